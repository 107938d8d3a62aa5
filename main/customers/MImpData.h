#pragma once
// The lookups of the customer import: a legal category, a prospect origin, a commune, a country by
// its code or by its name; each selects by equality on its parameters.

#include "QrSigma.h"

#include <QObject>

class TMdImpData : public QObject {
    Q_OBJECT
public:
    explicit TMdImpData(QObject* owner = nullptr);

    TSQuery QrCivilites, QrProspect, QrCodePostaux, QrPaysIso, QrPaysLibelle;
};
