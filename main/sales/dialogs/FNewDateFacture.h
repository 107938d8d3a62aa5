#pragma once
// A new date for an existing document, starting from its current one. The window closes only on
// a date: its close box confirms as "Valider" does.

#include "FDateDocument.h"

class TFrmNewDateFacture : public TFrmDateDocument {
    Q_OBJECT
public:
    TFrmNewDateFacture(const QString& TypeDF, const QDate& DateActuelle, QWidget* parent = nullptr);
};
