#include "NumerotationDocuments.h"

#include "FbClient.h"
#include "Messages.h"
#include "UPaiCom1Commun.h"
#include "UStdDate.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

const QString CompteurNumeroSQL
    = QStringLiteral("IIF(POSITION('-' IN REVERSE(DF_NUM)) = 0, DF_NUM, RIGHT(DF_NUM, POSITION('-' IN REVERSE(DF_NUM)) - 1))");

namespace {

// DF_NUM holds 15 characters.
constexpr int LongueurNumero = 15;
// More digits than this would not fit the counter's 64 bits once incremented.
constexpr int ChiffresMax = 18;

// A save waits this long for the other workstations' saves in the same series, one after the
// other: each of them lasts the writing of one document, longer on a loaded machine.
constexpr int AttenteSerieMs = 120000;

// Locks the series of Genre under Prefixe for the open transaction of Base. The engine refuses a
// row another transaction holds at once: the lock is asked again until that one ends, so that two
// saves in one series follow each other. Still held at the end of the wait, the save is refused as
// a record locked elsewhere.
void VerrouillerSerie(TDatabase& Base, const QString& Genre, const QString& Prefixe)
{
    TQuery verrou;
    verrou.SetDatabase(&Base);
    verrou.SetSQL(QStringLiteral("EXECUTE PROCEDURE VERROUILLER_SERIE(:GENRE, :PREFIXE)"));
    verrou.ParamByName(QStringLiteral("GENRE")).SetAsString(Genre);
    verrou.ParamByName(QStringLiteral("PREFIXE")).SetAsString(Prefixe);
    const QDeadlineTimer fin(AttenteSerieMs);
    for (;;) {
        try {
            verrou.ExecSQL();
            return;
        } catch (const fb::Error& e) {
            // The first number of a series: the other save made its row first, and committed it.
            const bool occupee = e.isLockConflict() || e.has(fb::gds::unique_key);
            if (!occupee)
                throw;
            if (fin.hasExpired())
                throw fb::Error(QStringLiteral("Enregistrement verrouillé par un autre poste"), {fb::gds::lock_conflict});
        }
        QThread::msleep(5);
    }
}

// The counter drawn, kept on the row of its series.
void NoterSerie(TDatabase& Base, const QString& Genre, const QString& Prefixe, qlonglong Compteur)
{
    TQuery note;
    note.SetDatabase(&Base);
    note.SetSQL(QStringLiteral("UPDATE COMPTEUR_DOCUMENT SET DERNIER = :DERNIER WHERE GENRE = :GENRE AND PREFIXE = :PREFIXE"));
    note.ParamByName(QStringLiteral("DERNIER")).SetValue(Compteur);
    note.ParamByName(QStringLiteral("GENRE")).SetAsString(Genre);
    note.ParamByName(QStringLiteral("PREFIXE")).SetAsString(Prefixe);
    note.ExecSQL();
}

const QString messageFacture
    = QStringLiteral("Calcul impossible du numéro de facture, vous allez être redirigé vers la saisie manuelle du numéro de facture");

} // namespace

TNumerotationDocuments::TNumerotationDocuments(TQuery& QrRechPref, TQuery& QrRechNbFact)
    : rechPref(QrRechPref)
    , rechNbFact(QrRechNbFact)
{
}

QString TNumerotationDocuments::ProchainNumero(const Recherche& recherche, const QDate& DateDoc)
{
    rechPref.Close();
    rechPref.Open();
    const QString motif = recherche.colonnePrefixe.isEmpty() ? QString() : rechPref.FieldByName(recherche.colonnePrefixe).AsString();

    // Both tokens are found in the pattern as stored; the replacements keep its length.
    QString prefixe = motif;
    const qsizetype annee = motif.indexOf(QLatin1String("AAAA"));
    const qsizetype mois = motif.indexOf(QLatin1String("MM"));
    if (annee >= 0)
        prefixe.replace(annee, 4, StrFillEntier(Annee(DateDoc), 4));
    if (mois >= 0)
        prefixe.replace(mois, 2, StrFillEntier(Mois(DateDoc), 2));

    const int dernierTiret = int(prefixe.lastIndexOf(QLatin1Char('-'))) + 1;
    // A pattern that goes on after its last "-" would have that text read as part of the counter
    // and would overflow DF_NUM: its counter is what follows the whole prefix, cut to fit.
    const bool suiteApresTiret = dernierTiret < prefixe.size();
    const int largeur = recherche.colonnePrefixe.isEmpty() ? 0 : std::min(int(motif.size()) + 5 - dernierTiret, LongueurNumero - int(prefixe.size()));

    // The engine gives the highest counter of the series and says whether a number of the series
    // is no counter (which stops the numbering); with the counter index both take a few reads.
    const QString compteur = suiteApresTiret ? QStringLiteral("SUBSTRING(DF_NUM FROM CAST(:DEBUT AS INTEGER))") : CompteurNumeroSQL;
    const QString valeur = QStringLiteral("IIF(%1 SIMILAR TO '[0-9]{1,%2}', CAST(%1 AS BIGINT), NULL)").arg(compteur).arg(ChiffresMax);
    TDatabase* const base = rechNbFact.Database();
    const bool enTransaction = base && base->InTransaction();
    const QString genre = recherche.type.isEmpty() ? QStringLiteral("AC") : recherche.type;
    if (enTransaction)
        VerrouillerSerie(*base, genre, prefixe);

    const QString serie = QStringLiteral("FROM %1 WHERE %2DF_NUM STARTING WITH :PREFIXE")
                              .arg(recherche.table, recherche.type.isEmpty() ? QString() : QStringLiteral("DF_TYPE = :DF_TYPE AND "));
    rechNbFact.Close();
    rechNbFact.SetSQL(QStringLiteral("SELECT (SELECT COUNT(*) %1 AND %2 IS NULL) AS INVALIDES, (SELECT MAX(%2) %1) AS PLUS_GRAND "
                                     "FROM RDB$DATABASE")
                          .arg(serie, valeur));
    rechNbFact.ParamByName(QStringLiteral("PREFIXE")).SetAsString(prefixe);
    if (suiteApresTiret)
        rechNbFact.ParamByName(QStringLiteral("DEBUT")).SetAsInteger(int(prefixe.size()) + 1);
    if (!recherche.type.isEmpty())
        rechNbFact.ParamByName(QStringLiteral("DF_TYPE")).SetAsString(recherche.type);
    rechNbFact.Open();

    if (rechNbFact.FieldByName(QStringLiteral("INVALIDES")).AsLargeInt() > 0) {
        if (enTransaction)
            throw ENumerotationImpossible{recherche.messageEchec};
        MessageDlgErreur(recherche.messageEchec);
        return {};
    }
    const qlonglong suivant = rechNbFact.FieldByName(QStringLiteral("PLUS_GRAND")).AsLargeInt() + 1;
    if (enTransaction)
        NoterSerie(*base, genre, prefixe, suivant);
    return prefixe + StrFillEntier(suivant, largeur);
}

void TNumerotationDocuments::Num_Fact(const QString& Kind, QString& Numero, const QDate& DateDoc)
{
    static const std::pair<const char*, const char*> colonnes[]
        = {{"FA", "PREF_FACT"}, {"DV", "PREF_DEV"}, {"BC", "PREF_BDC"}, {"AV", "PREF_FACT_AV"}, {"AA", "PREF_FACT_AV"}, {"CO", "PREF_CONTRAT"}};
    QString colonne;
    for (const auto& [genre, nom] : colonnes)
        if (Kind == QLatin1String(genre))
            colonne = QString::fromLatin1(nom);
    Numero = ProchainNumero({colonne, QStringLiteral("FACTDEV"), Kind, messageFacture}, DateDoc);
}

void TNumerotationDocuments::Num_Fact_AV(QString& Numero, const QDate& DateDoc)
{
    Numero = ProchainNumero({QStringLiteral("PREF_FACT_AV"), QStringLiteral("FACTDEV"), QStringLiteral("AV"),
                                QStringLiteral("Calcul impossible du numéro de bon de l'avoir, vous allez être redirigé vers la saisie "
                                               "manuelle du numéro de l'avoir")},
        DateDoc);
}

void TNumerotationDocuments::Num_Fact_AA(QString& Numero, const QDate& DateDoc)
{
    Numero = ProchainNumero({QStringLiteral("PREF_FACT_AA"), QStringLiteral("FACTDEV"), QStringLiteral("AA"),
                                QStringLiteral("Calcul impossible du numéro de l'avoir d'acompte, vous allez être redirigé vers la "
                                               "saisie manuelle du numéro de l'avoir d'acompte.")},
        DateDoc);
}

void TNumerotationDocuments::Num_Fact_AC(QString& Numero, const QDate& DateDoc)
{
    Numero = ProchainNumero({QStringLiteral("PREF_FACT_D"), QStringLiteral("FACTACT"), QString(),
                                QStringLiteral("Calcul impossible du numéro de la facture d'acompte, vous allez être redirigé vers la "
                                               "saisie manuelle du numéro de l'acompte")},
        DateDoc);
}
