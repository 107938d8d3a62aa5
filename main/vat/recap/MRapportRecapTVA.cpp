/*
 * Computes the CA3 boxes of a period into the record of CdsRapportTVA and lists what lies behind a
 * clicked box. CalculRapport gathers amounts in a map keyed by field name, first from the receipts
 * visit on that basis, then from the grouped accounting lines, derives the totals and copies the
 * map into the record. DetailRubrique answers with a message, with the box queries or, for 01, 05
 * and 7B on the receipts basis, with a new run of the same visit. NouveauRapport must come first,
 * as CalculRapport writes into the record it appends.
 */
#include "MRapportRecapTVA.h"

#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "LignesDeriveesCA3.h"
#include "OutilsDonnees.h"
#include "SommesCases.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <stdexcept>

using donnees::Champ;
using donnees::Rouvrir;

namespace {

// Code 08T gives CASE_08T. DetailRubrique undoes this by dropping five characters, so the prefix
// must keep that length.
QString Colonne(const QString& Code)
{
    return QStringLiteral("CASE_") + Code;
}

QStringList ChampsRapport()
{
    QStringList champs;
    for (const QString& code : TMdDeclaTVA::CodesCases())
        champs << Colonne(code);
    return champs;
}

// The box queries whose lines a click lists, with the window they open in. Lines 01, 05 and 7B
// on the receipts basis list the receipts instead.
const TClicRequetes Clics[] = {
    {"CASE_01", {"01"}, TGenreDetail::Simple},
    {"CASE_2A", {"2A"}, TGenreDetail::Simple},
    {"CASE_03", {"03"}, TGenreDetail::Simple},
    {"CASE_04", {"04"}, TGenreDetail::Simple},
    {"CASE_05", {"05"}, TGenreDetail::Simple},
    {"CASE_08", {"08", "08b"}, TGenreDetail::Base},
    {"CASE_08T", {"08", "08b"}, TGenreDetail::Taxe},
    {"CASE_09", {"09", "09a"}, TGenreDetail::Base},
    {"CASE_09T", {"09", "09a"}, TGenreDetail::Taxe},
    {"CASE_9B", {"9B", "9Ba"}, TGenreDetail::Base},
    {"CASE_9BT", {"9B", "9Ba"}, TGenreDetail::Taxe},
    {"CASE_10", {"10"}, TGenreDetail::Base},
    {"CASE_10T", {"10"}, TGenreDetail::Taxe},
    {"CASE_11", {"11"}, TGenreDetail::Base},
    {"CASE_11T", {"11"}, TGenreDetail::Taxe},
    {"CASE_14", {"14", "14a"}, TGenreDetail::Base},
    {"CASE_14T", {"14", "14a"}, TGenreDetail::Taxe},
    {"CASE_17", {"17"}, TGenreDetail::Taxe},
    {"CASE_19", {"19", "19a"}, TGenreDetail::Taxe},
    {"CASE_20", {"20"}, TGenreDetail::Taxe},
};

// The lines the report computes nothing for.
const char* const SansDonnees[] = {"CASE_02", "CASE_3A", "CASE_3B", "CASE_3C", "CASE_06", "CASE_6A", "CASE_07", "CASE_7A", "CASE_13", "CASE_15",
    "CASE_21", "CASE_29", "CASE_30", "CASE_31"};

} // namespace

// The constructor and CalculRapport both choose through here, so the drill-down queries and the
// totals use the same filters for a basis.
TFamilleFiltres FamilleRapportCA3(bool Encaissement)
{
    return Encaissement ? FamilleRecapEncaissements : FamilleRecapDebits;
}

const QStringList& TMdRapportRecapTVA::Champs()
{
    static const QStringList champs = ChampsRapport();
    return champs;
}

// The box queries are declared for both bases, each with its own filter family, so a change of
// setting needs no new module: DetailRubrique picks the query by its suffix.
TMdRapportRecapTVA::TMdRapportRecapTVA(QObject* owner)
    : TMdRapportPeriode(QStringLiteral("MdRapportRecapTVA"), QString(), owner, QStringLiteral("Trimestre courant"))
    , visite_(this, false)
    , cases_(this, FiltresCases(), {TTranche::Periode, TTranche::PeriodeEncaissement},
          [](TTranche Tranche) { return FamilleRapportCA3(TrancheEncaissement(Tranche)); })
{
    CdsRapportTVA.setObjectName(QStringLiteral("CdsRapportTVA"));
    // The third part of the format applies to zero, which shows as a dash.
    for (const QString& champ : Champs())
        FormaterChamp(CdsRapportTVA.AddField(champ, ftFloat), QStringLiteral("### ##0.00;-### ##0.00;-"), QStringLiteral("0.00"));
    CdsDetailRubrique.setObjectName(QStringLiteral("CdsDetailRubrique"));
    // The untaxed sales of one invoice that the receipts basis takes off box 01, as the visit
    // of the receipts sums them.
    DeclarerLecture(QrCase05E_Fact, QStringLiteral("QrCase05E_Fact"),
        SqlLignesCase(FiltreCase(QStringLiteral("05")), ConditionDate(TTranche::PeriodeEncaissement) + QStringLiteral(" AND T.DF_NUM = :DF_NUM")));
}

TSQuery& TMdRapportRecapTVA::QrCase(const QString& Nom)
{
    return cases_(Nom);
}

// Only the setting D selects the debits basis; another value, or no ParamGeneraux at all, means
// receipts.
bool TMdRapportRecapTVA::Encaissement()
{
    return !ParamGeneraux || ParamGeneraux->WGestionTVA() != QStringLiteral("D");
}

// A dataset already active is emptied, not created again, so the report starts over with a single
// record. No Post follows: CalculRapport fills the record just appended.
void TMdRapportRecapTVA::NouveauRapport()
{
    if (CdsRapportTVA.Active())
        CdsRapportTVA.EmptyDataSet();
    else
        CdsRapportTVA.CreateDataSet();
    CdsRapportTVA.Append();
}

double TMdRapportRecapTVA::Case(const QString& Champ) const
{
    return CdsRapportTVA.FieldByName(Champ).AsFloat();
}

// The totals and the drill-down both go through this visit, so the list behind a box draws on the
// same contributions as its amount.
void TMdRapportRecapTVA::VisiterRecettes(const QDate& Debut, const QDate& Fin, const TApportsRecettes& Apport)
{
    // The lines no return has claimed, whatever return is under way.
    visite_.VisiterRecettesPeriode(0, Debut, Fin, Apport);
}

// Works in a map, where a box not yet filled reads as 0, and touches the record only at the end.
// It needs the record of NouveauRapport to be there.
void TMdRapportRecapTVA::CalculRapport()
{
    const bool encaissement = Encaissement();
    const QDate debut = DateDebut();
    const QDate fin = DateFin();
    const TFamilleFiltres famille = FamilleRapportCA3(encaissement);
    TCases cases;

    // Contributions add up box by box: receipts of 100 and 50 for box 01 leave 150. This has to
    // run before box 05 below, which adds to what it finds.
    if (encaissement)
        VisiterRecettes(debut, fin, [&cases](const TApportRecette& Apport) { cases[Colonne(Apport.Case)] += Apport.Montant; });

    // One pass over the lines of the period, grouped by what the filters tell apart.
    std::map<QString, TSommesCase> sommes = SommerCases(
        visite_.LireGroupes(encaissement ? TTranche::PeriodeEncaissement : TTranche::Periode, debut, fin, SansLimite), FiltresCases(), famille);
    // The index operator adds an empty entry for a query without a sum, so the map can't be const
    // here.
    const auto montant = [&sommes](const char* Requete) { return sommes[QString::fromLatin1(Requete)].Montant; };
    const auto base = [&sommes](const char* Requete) { return sommes[QString::fromLatin1(Requete)].Base; };

    // On the receipts basis box 01 already holds the receipts, which the amount of the lines must
    // not overwrite.
    if (!encaissement)
        cases[Colonne(QStringLiteral("01"))] = arrondi(montant("01"), 2);
    cases[QStringLiteral("CASE_2A")] = arrondi(montant("2A"), 2);
    cases[QStringLiteral("CASE_03")] = arrondi(montant("03"), 2);
    cases[QStringLiteral("CASE_04")] = arrondi(montant("04"), 2);
    // The lines come on top of the receipts' share; on the debits basis there is none and the
    // amount of query 05 stands alone.
    cases[QStringLiteral("CASE_05")] = arrondi(cases.value(QStringLiteral("CASE_05")) + montant("05"), 2);
    // Lines with two queries round after each; the tax of line 9B to three decimals.
    const struct {
        const char* Case;
        const char* Premiere;
        const char* Seconde;
        int DecimalesTaxe;
    } taxees[] = {{"08", "08", "08b", 2}, {"09", "09", "09a", 2}, {"9B", "9B", "9Ba", 3}, {"10", "10", nullptr, 2}, {"11", "11", nullptr, 2}};
    for (const auto& t : taxees) {
        double b = arrondi(base(t.Premiere), 2);
        double m = arrondi(montant(t.Premiere), t.DecimalesTaxe);
        // Rounding at each step can differ from rounding once: 10.004 and 5.004 give 10.00, then
        // 15.00, where their plain sum would round to 15.01.
        if (t.Seconde) {
            b = arrondi(b + base(t.Seconde), 2);
            m = arrondi(m + montant(t.Seconde), t.DecimalesTaxe);
        }
        cases[Colonne(QString::fromLatin1(t.Case))] = b;
        cases[Colonne(QString::fromLatin1(t.Case) + QLatin1Char('T'))] = m;
    }
    // Here the two queries are added before the single rounding, so 10.004 and 5.004 give 15.01.
    cases[QStringLiteral("CASE_14")] = arrondi(base("14") + base("14a"), 2);
    cases[QStringLiteral("CASE_14T")] = arrondi(montant("14") + montant("14a"), 2);
    // This call and the Deriver calls below work on the map as filled so far, so each has to stay
    // after the boxes it draws on.
    DeriverTotalTVABrute(cases);
    cases[QStringLiteral("CASE_17")] = montant("17");
    cases[QStringLiteral("CASE_19")] = arrondi(montant("19") + montant("19a"), 2);
    cases[QStringLiteral("CASE_20")] = arrondi(montant("20"), 2);
    DeriverTotalTVADeductible(cases);
    DeriverCreditTVA(cases);
    // Takes 25 and 26 as the map holds them at this point; a box 26 that nothing filled counts as
    // 0.
    cases[QStringLiteral("CASE_27")] = cases.value(QStringLiteral("CASE_25")) - cases.value(QStringLiteral("CASE_26"));
    DeriverTVANetteDue(cases);
    DeriverTotalAPayer(cases);

    // Going through Champs() writes every field, 0 where nothing was computed, so no amount of an
    // earlier calculation stays behind.
    for (const QString& champ : Champs())
        CdsRapportTVA.FieldByName(champ).SetAsFloat(cases.value(champ));
}

// Runs the receipts visit again, keeps the contributions to one box, given by its bare code such
// as 05, and adds them to Montant, which the caller starts at zero.
void TMdRapportRecapTVA::ListerRecettes(const QString& Case, double& Montant)
{
    const QDate debut = DateDebut();
    const QDate fin = DateFin();
    // Document of the deposit row just listed. Another kind of listed contribution clears it, so
    // only receipts of one deposit that follow each other are merged.
    QString depotCumule;
    VisiterRecettes(debut, fin, [&](const TApportRecette& Apport) {
        if (Apport.Case != Case || Apport.Montant == 0)
            return;
        Montant += Apport.Montant;
        if (Apport.Etape == TEtapeRecette::NonTaxeeFacture) {
            // The untaxed sales themselves, each taking its amount off the box.
            Rouvrir(QrCase05E_Fact, {{"DATE_DEBUT", debut}, {"DATE_FIN", fin}, {"DF_NUM", Apport.Document}});
            // These sales lower the box, so a sale credited with 200 shows as 200 in the debit
            // column. Montant has already taken the whole contribution, hence the rows add nothing
            // to it.
            for (QrCase05E_Fact.First(); !QrCase05E_Fact.Eof(); QrCase05E_Fact.Next())
                AjouterLigneDetail(CdsDetailRubrique,
                    {Champ(QrCase05E_Fact, "DATE_PIECE").AsDateTime().date(), Apport.Document, QString(), QString(), 0,
                        Champ(QrCase05E_Fact, "MONTANT_CREDIT").AsFloat() - Champ(QrCase05E_Fact, "MONTANT_DEBIT").AsFloat(), 0});
            QrCase05E_Fact.Close();
            depotCumule.clear();
            return;
        }
        if (Case == QStringLiteral("05")) {
            AjouterLigneDetail(CdsDetailRubrique, {Apport.Date, Apport.Document, QString(), Apport.Nature, Apport.Montant, 0, Apport.BaseHT});
            return;
        }
        const bool depot = Apport.Etape == TEtapeRecette::AcompteFacture || Apport.Etape == TEtapeRecette::Acompte
            || Apport.Etape == TEtapeRecette::AcompteAnterieur;
        // A deposit whose invoice has no receipt in the period shows once, its receipts summed.
        if (Apport.Etape == TEtapeRecette::Acompte && depotCumule == Apport.Document) {
            TField& credit = Champ(CdsDetailRubrique, "MONTANT_CREDIT");
            // The row to extend must still be the current one: a second receipt of 50 turns a
            // deposit listed at 100 into 150.
            CdsDetailRubrique.Edit();
            credit.SetAsFloat(credit.AsFloat() + Apport.Montant);
            CdsDetailRubrique.Post();
            return;
        }
        depotCumule = Apport.Etape == TEtapeRecette::Acompte ? Apport.Document : QString();
        // These contributions move to the debit column with their sign turned: -120 shows as a
        // debit of 120, while Montant keeps -120.
        const bool enDebit = Apport.Etape == TEtapeRecette::AvoirAcompte || Apport.TypeDocument == QStringLiteral("AV");
        AjouterLigneDetail(CdsDetailRubrique,
            {depot ? Apport.DateActe : Apport.Date, Apport.Document, QString(), QString(), enDebit ? 0 : Apport.Montant,
                enDebit ? -Apport.Montant : 0, 0});
    });
}

// Fixed messages come first, then the box queries, then the receipts. The test of 7B on the debits
// basis has to precede the queries, since Clics has no entry for that box.
std::optional<TMdRapportRecapTVA::TDetail> TMdRapportRecapTVA::DetailRubrique(const QString& Champ_)
{
    for (const char* champ : SansDonnees)
        if (Champ_ == QLatin1StringView(champ))
            return TDetail{AucuneDonnee};
    const bool encaissement = Encaissement();
    if (Champ_ == QStringLiteral("CASE_7B") && !encaissement)
        return TDetail{AucuneDonnees};
    if (!encaissement || (Champ_ != QStringLiteral("CASE_01") && Champ_ != QStringLiteral("CASE_05") && Champ_ != QStringLiteral("CASE_7B"))) {
        const QString suffixe = encaissement ? QStringLiteral("E") : QString();
        return DetailClicRequetes(
            Clics, Champ_, [&](const QString& Requete) -> TQuery& { return QrCase(QStringLiteral("QrCase") + Requete + suffixe); }, CdsDetailRubrique,
            DateDebut(), DateFin());
    }
    // ListerRecettes only appends or extends rows, so those of the previous click must go first.
    ViderDetailRubrique(CdsDetailRubrique);
    TDetail detail;
    const QString code = Champ_.mid(5);
    ListerRecettes(code, detail.Montant);
    // Box 05 adds its own lines after the receipts.
    if (code == QStringLiteral("05"))
        ListerLignesCases(CdsDetailRubrique, {&QrCase(QStringLiteral("QrCase05E"))}, DateDebut(), DateFin(), false, detail.Montant, "DATE_ECHEANCE");
    detail.Genre = code == QStringLiteral("05") ? TGenreDetail::Simple : TGenreDetail::Encaissements;
    // Rows decide, not the amount: contributions of 100 and -100 still open a window, with a total
    // of 0.
    if (CdsDetailRubrique.IsEmpty())
        return TDetail{AucuneDonnee};
    return detail;
}
