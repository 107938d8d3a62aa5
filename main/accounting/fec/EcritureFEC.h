#pragma once
// The writing of the "Fichier des écritures comptables": the accounting lines of a period, entry
// by entry, into a tab-separated .txt and its ";" copy .csv, both in ISO 8859-15 with CR LF line
// ends. The lines are read and written as they come, one entry at a time, so that a year of a
// million lines needs no more memory than a small one; each entry is checked before it is
// written, and both files are written under temporary names that take their own only at the end:
// a failure never leaves a partial FEC behind, nor replaces an earlier one.

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

class TDatabase;

// The 18 columns of the file, in their order.
extern const QStringList ColonnesFEC;
// The lines of the period :DEBUT to :LENDEMAIN (excluded) but the closing's, in the key's order,
// with what the file takes of each; its last column is 0 but for the lines of journal AN, which go
// first in their year.
extern const QString SqlLignesFEC;

struct TParametresFEC {
    QString Siren; // the company's, spaces left out of the names
    QDate Debut;
    QDate Fin;
    // The chosen format of the auxiliary numbers (0 no prefix, 1 "411"/"401", 2 "C"/"F", 3 "0"/"9",
    // 4 "9"/"0"); -1 when the auxiliary accounts are not given.
    int FormatAuxiliaire = -1;
    QString Dossier; // where both files go, created when missing
};

struct TResultatFEC {
    QString CheminTxt;
    QString CheminCsv;
    int Ecritures = 0;
    qint64 Lignes = 0;
};

// A refusal or a failure of the generation: Message() is the whole text of the error box.
class EGenerationFEC : public std::runtime_error {
public:
    explicit EGenerationFEC(const QString& Message)
        : std::runtime_error(Message.toStdString())
        , message_(Message)
    {
    }
    const QString& Message() const { return message_; }

private:
    QString message_;
};

inline const QString SirenManquant = QStringLiteral("Le numéro SIREN de l'entreprise doit être renseigné pour générer le fichier FEC");
inline const QString PeriodeNonValidee
    = QStringLiteral("Des écritures de la période ne sont pas validées, veuillez valider la période avant de générer le fichier FEC");
inline const QString PeriodeVide = QStringLiteral("Aucune écriture sur la période, le fichier FEC n'a pas été généré");
inline const QString EchecGenerationFEC = QStringLiteral("La génération du fichier FEC a échoué : ");

// The prefix of a customer's or a supplier's auxiliary number in a format of the list PER_PREFIXE
// (0 none, 1 "411"/"401", 2 "C"/"F", 3 "0"/"9", 4 "9"/"0"); nothing for another format.
std::optional<QString> PrefixeAuxiliaire(int Format, bool Client);

// "<SIREN>FEC<AAAAMMJJ>.<Extension>", AAAAMMJJ the last day of the period.
QString NomFichierFEC(const QString& Siren, const QDate& Fin, const QString& Extension);

// A decimal comma, no thousands separator, two decimals: 1234,50 -1000000,00 0,00.
QByteArray MontantFEC(double Montant);

class TEcritureFEC {
public:
    explicit TEcritureFEC(TDatabase& Base);

    // Both paths the parameters name.
    static QString CheminTxt(const TParametresFEC& Parametres);
    static QString CheminCsv(const TParametresFEC& Parametres);

    // Writes both files, replacing those of the same names; EGenerationFEC when refused (no
    // SIREN, no entry in the period, lines of the period not validated) or failed (an entry that does not hold together,
    // a database or file error), with the earlier files left as they were.
    TResultatFEC Ecrire(const TParametresFEC& Parametres);

private:
    TDatabase& base_;
};
