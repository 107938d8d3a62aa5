#pragma once
// The FEC window's data: the period presets and the formats of the auxiliary numbers it offers,
// and the generation of both files with what it tells the user.

#include "EcritureFEC.h"
#include "QrSigma.h"

#include <QObject>

#include <optional>

class TMdFEC : public QObject {
    Q_OBJECT
public:
    explicit TMdFEC(QObject* owner = nullptr);
    ~TMdFEC() override;

    TSQuery QrPeriode;
    TSQuery QrCompteAux;

    // The names of both lists, in the order the database gives them (a format is known by its
    // position).
    QStringList Periodes();
    QStringList FormatsAuxiliaires();

    // Writes both files of the period in the data folder, after asking whether to replace those
    // already there; says it is done, or why it is not, in the error box. The paths written, or
    // nothing when refused, declined or failed.
    std::optional<TResultatFEC> GenererFichiersFEC(const QDate& Debut, const QDate& Fin, int FormatAuxiliaire);
};

inline TMdFEC* MdFEC = nullptr;
