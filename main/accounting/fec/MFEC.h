#pragma once
// The FEC window's data: the period presets and the formats of the auxiliary numbers it offers,
// and the generation of both files with what it tells the user.

#include "EcritureFEC.h"
#include "QrSigma.h"

#include <QObject>

#include <optional>

// The format offered first: auxiliary numbers without a prefix.
inline const QString FormatSansPrefixe = QStringLiteral("Format : pas de préfixe");

class TMdFEC : public QObject {
    Q_OBJECT
public:
    explicit TMdFEC(QObject* owner = nullptr);
    ~TMdFEC() override;

    TSQuery QrPeriode;
    TSQuery QrCompteAux;

    // The names of both lists, the formats in the order of their names.
    QStringList Periodes();
    QStringList FormatsAuxiliaires();
    // The format that a name of the list PER_PREFIXE names (TParametresFEC::FormatAuxiliaire); -1
    // for a name of no known format.
    static int FormatAuxiliaire(const QString& Nom);

    // Writes both files of the period in the data folder, after asking whether to replace those
    // already there; says it is done, or why it is not, in the error box. The paths written, or
    // nothing when refused, declined or failed.
    std::optional<TResultatFEC> GenererFichiersFEC(const QDate& Debut, const QDate& Fin, int FormatAuxiliaire);
};

inline TMdFEC* MdFEC = nullptr;
