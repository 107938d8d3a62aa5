#include "NumerotationCodes.h"

#include "FbClient.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <optional>

namespace {

// More digits than this would not fit the counter's 64 bits once incremented.
constexpr int ChiffresCode = 18;

// A counter is written in plain decimal digits; anything else is not a counter.
std::optional<qlonglong> Compteur(QStringView texte)
{
    if (texte.isEmpty() || texte.size() > ChiffresCode)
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

} // namespace

TNumerotationCodes::TNumerotationCodes(TQuery& QrRechNbClient, TQuery& QrRechNbIntervenant)
    : rechNbClient(QrRechNbClient)
    , rechNbIntervenant(QrRechNbIntervenant)
{
}

void TNumerotationCodes::NouveauCodeClient(QString& Code)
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

void TNumerotationCodes::NouveauCodeIntervenant(QString& Code)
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
