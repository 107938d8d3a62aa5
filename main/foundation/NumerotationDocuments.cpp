#include "NumerotationDocuments.h"

#include "FbClient.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdDate.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <optional>

const QString CompteurNumeroSQL
    = QStringLiteral("IIF(POSITION('-' IN REVERSE(DF_NUM)) = 0, DF_NUM, RIGHT(DF_NUM, POSITION('-' IN REVERSE(DF_NUM)) - 1))");

namespace {

// DF_NUM holds 15 characters.
constexpr int LongueurNumero = 15;
// More digits than this would not fit the counter's 64 bits once incremented.
constexpr int ChiffresMax = 18;

// A counter is written in plain decimal digits; anything else is not a counter.
std::optional<qlonglong> Compteur(QStringView texte)
{
    if (texte.isEmpty() || texte.size() > ChiffresMax)
        return std::nullopt;
    qlonglong valeur = 0;
    for (const QChar c : texte) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        valeur = valeur * 10 + (c.unicode() - '0');
    }
    return valeur;
}

// The highest counter among the codes of the query's first column, read from the Longueur
// characters that follow the prefix, or from all of them when Longueur is negative; codes that
// carry no counter there are left out.
qlonglong PlusGrandCode(TQuery& requete, int debut, int longueur)
{
    qlonglong plusGrand = 0;
    const TField& code = requete.Fields(0);
    for (requete.First(); !requete.Eof(); requete.Next()) {
        const QString texte = code.AsString();
        const QStringView partie = longueur != 0 && debut <= texte.size() ? QStringView(texte).mid(debut, longueur) : QStringView();
        if (const auto valeur = Compteur(partie))
            plusGrand = std::max(plusGrand, *valeur);
    }
    return plusGrand;
}

// A save waits this long for another workstation's save in the same series to end.
constexpr int AttenteSerieMs = 10000;

// Locks the series of Genre under Prefixe for the open transaction of Base. The engine refuses a
// row another transaction holds at once: the lock is asked again until that one ends, so that two
// saves in one series follow each other.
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
            // The first number of a series: the other save made its row first.
            const bool occupee = e.isLockConflict() || e.has(fb::gds::unique_key);
            if (!occupee || fin.hasExpired())
                throw;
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

TNumerotationDocuments::TNumerotationDocuments(TQuery& QrRechPref, TQuery& QrRechNbFact, TQuery& QrRechNbClient, TQuery& QrRechNbIntervenant)
    : rechPref(QrRechPref)
    , rechNbFact(QrRechNbFact)
    , rechNbClient(QrRechNbClient)
    , rechNbIntervenant(QrRechNbIntervenant)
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

void TNumerotationDocuments::NouveauCodeClient(QString& Code)
{
    const bool avecPrefixe = ParamGeneraux->WPrefCLI();
    const QString prefixe = avecPrefixe ? ParamGeneraux->WPrefCLIVal() : QString();
    const int largeur = ParamGeneraux->WPrefCLINb() - int(prefixe.size());

    rechNbClient.Close();
    if (avecPrefixe) {
        rechNbClient.SetSQL(QStringLiteral("SELECT CLI_CODE FROM CLIENT WHERE CLI_CODE STARTING WITH :PREFIXE"));
        rechNbClient.ParamByName(QStringLiteral("PREFIXE")).SetAsString(prefixe);
    } else {
        rechNbClient.SetSQL(QStringLiteral("SELECT CLI_CODE FROM CLIENT"));
    }
    rechNbClient.Open();

    if (rechNbClient.IsEmpty())
        Code = prefixe + StrFillEntier(ParamGeneraux->WNumDepCLI(), largeur);
    else
        // Every digit after the prefix counts: past the width, CL999 is followed by CL1000, then CL1001.
        Code = prefixe + StrFillEntier(PlusGrandCode(rechNbClient, int(prefixe.size()), -1) + 1, largeur);
}

void TNumerotationDocuments::NouveauCodeIntervenant(QString& Code)
{
    // Worker codes all begin with "IN": another code typed by hand is no worker counter, whatever
    // the customer-code settings say.
    const QString prefixe = QStringLiteral("IN");
    rechNbIntervenant.Close();
    rechNbIntervenant.SetSQL(QStringLiteral("SELECT INT_CODE FROM INTERVENANT WHERE INT_CODE STARTING WITH :PREFIXE"));
    rechNbIntervenant.ParamByName(QStringLiteral("PREFIXE")).SetAsString(prefixe);
    rechNbIntervenant.Open();

    if (rechNbIntervenant.IsEmpty())
        Code = QStringLiteral("IN00001");
    else
        Code = prefixe + StrFillEntier(PlusGrandCode(rechNbIntervenant, 2, 7) + 1, 5);
}

namespace {

// A save that keeps losing its code to other workstations gives up after this many tries.
constexpr int EssaisCode = 20;

using Cle = std::vector<std::pair<QString, QString>>;

// The key the engine names when it refuses a duplicate, ("COLONNE" = 'texte', "AUTRE" = 12):
// its columns in order with their values, a text without its quotes. Empty for any other failure.
Cle CleRefusee(const std::exception& E)
{
    const auto* e = dynamic_cast<const fb::Error*>(&E);
    if (!e || !(e->has(fb::gds::unique_key) || e->has(fb::gds::no_dup)))
        return {};
    static const QRegularExpression colonne(QStringLiteral(R"re("([^"]+)" = (?:'((?:[^']|'')*)'|([^,)]*))(, |\)))re"));
    const QString& message = e->message();
    qsizetype position = message.indexOf(QLatin1String("(\""));
    if (position < 0)
        return {};
    Cle cle;
    for (++position;;) {
        const QRegularExpressionMatch m
            = colonne.match(message, position, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            return {};
        cle.emplace_back(m.captured(1), m.capturedStart(2) >= 0 ? m.captured(2).replace(QLatin1String("''"), QLatin1String("'")) : m.captured(3));
        if (m.captured(4) == QLatin1String(")"))
            return cle;
        position = m.capturedEnd();
    }
}

// Where the counter of a code begins: its trailing digits are the counter.
qsizetype DebutCompteur(const QString& Code)
{
    qsizetype debut = Code.size();
    while (debut > 0 && Code[debut - 1] >= QLatin1Char('0') && Code[debut - 1] <= QLatin1Char('9'))
        --debut;
    return debut;
}

// The code Pas counters after Code, as wide.
QString CodeSuivant(const QString& Code, int Pas)
{
    if (Pas == 0)
        return Code;
    const qsizetype debut = DebutCompteur(Code);
    const QString compteur = Code.mid(debut);
    return Code.left(debut) + StrFillEntier(compteur.toLongLong() + Pas, int(compteur.size()));
}

// The code of ours the engine refused: the key it names is Communes then Colonne, and the code is
// one of the Nombre from Code; empty otherwise.
QString CodePris(const std::exception& E, const QString& Code, int Nombre, const QString& Colonne, const Cle& Communes)
{
    const Cle cle = CleRefusee(E);
    const auto memeColonne = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    if (cle.size() != Communes.size() + 1 || !memeColonne(cle.back().first, Colonne))
        return {};
    for (size_t i = 0; i < Communes.size(); ++i)
        if (!memeColonne(cle[i].first, Communes[i].first) || cle[i].second != Communes[i].second)
            return {};
    for (int rang = 0; rang < Nombre; ++rang)
        if (CodeSuivant(Code, rang) == cle.back().second)
            return cle.back().second;
    return {};
}

// The code after Pris: the one computed again from the stored codes when it is past Pris, else
// (the other workstation has not committed yet) Pris with its counter one higher, as wide.
QString CodeApres(const QString& Calcule, const QString& Pris)
{
    const qsizetype debut = DebutCompteur(Pris);
    const qsizetype debutCalcule = DebutCompteur(Calcule);
    if (Calcule.left(debutCalcule) != Pris.left(debut) || Calcule.mid(debutCalcule).toLongLong() > Pris.mid(debut).toLongLong())
        return Calcule;
    return CodeSuivant(Pris, 1);
}

} // namespace

void EnregistrerSousCodeAutomatique(QString& Code, const QString& Colonne, const std::function<void(QString&)>& Calculer,
    const std::function<void(const QString&)>& Enregistrer, int Nombre, const Cle& Communes)
{
    for (int essai = 1;; ++essai) {
        QString pris;
        try {
            Enregistrer(Code);
            return;
        } catch (const std::exception& e) {
            pris = CodePris(e, Code, Nombre, Colonne, Communes);
            if (essai == EssaisCode || pris.isEmpty())
                throw;
        }
        QString calcule;
        Calculer(calcule);
        Code = CodeApres(calcule, pris);
    }
}

void EcrireLignesInserees(TDataSet& DataSet, const std::function<void(int Rang)>& Ecrire)
{
    TDataSet::Event* const evenements[]
        = {&DataSet.BeforeEdit, &DataSet.AfterEdit, &DataSet.BeforePost, &DataSet.AfterPost, &DataSet.BeforeScroll, &DataSet.AfterScroll};
    std::vector<TDataSet::Event> suspendus;
    for (TDataSet::Event* evenement : evenements)
        suspendus.push_back(std::exchange(*evenement, nullptr));
    const auto rendre = qScopeGuard([&] {
        for (size_t i = 0; i < suspendus.size(); ++i)
            *evenements[i] = std::move(suspendus[i]);
    });
    if (!DataSet.Active())
        return;
    const int courante = DataSet.RecNo();
    int rang = 0;
    for (DataSet.First(); !DataSet.Eof(); DataSet.Next()) {
        if (DataSet.UpdateStatus() != usInserted)
            continue;
        DataSet.Edit();
        Ecrire(rang++);
        DataSet.Post();
    }
    DataSet.SetRecNo(courante);
}
