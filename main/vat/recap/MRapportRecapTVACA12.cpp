/*
 * Computes the CA12 boxes of a period into one record, keeps the totals in step with the amounts
 * typed into it and answers clicks on a box. CalculRapport sums one grouped pass over the
 * accounting lines, writes the boxes, then runs a chain of totals in which each step reads from
 * the record what the earlier ones wrote. Validators on the typed fields run that chain again,
 * from CASE_19 or from CASE_26. NouveauRapport must have appended the record before.
 * DetailRubrique depends on the header's period and the basis, not on the record.
 */
#include "MRapportRecapTVACA12.h"

#include "DeclarationModule.h"
#include "EvenementsCoupes.h"
#include "FormatNombre.h"
#include "LignesRapportCA12.h"
#include "MRapportRecapTVA.h"
#include "OutilsDonnees.h"
#include "SommesCases.h"
#include "UPaiCom1.h"

#include <algorithm>

namespace {

// The boxes whose lines a click lists, with the window they open in.
const TClicRequetes Clics[] = {
    {"CASE_02", {"02"}, TGenreDetail::Simple},
    {"CASE_03", {"03"}, TGenreDetail::Simple},
    {"CASE_5A", {"5A"}, TGenreDetail::Base},
    {"CASE_5AT", {"5A"}, TGenreDetail::Taxe},
    {"CASE_06", {"06"}, TGenreDetail::Base},
    {"CASE_06T", {"06"}, TGenreDetail::Taxe},
    {"CASE_6C", {"6C"}, TGenreDetail::Base},
    {"CASE_6CT", {"6C"}, TGenreDetail::Taxe},
    {"CASE_07", {"07"}, TGenreDetail::Base},
    {"CASE_07T", {"07"}, TGenreDetail::Taxe},
    {"CASE_08", {"08"}, TGenreDetail::Base},
    {"CASE_08T", {"08"}, TGenreDetail::Taxe},
    {"CASE_09", {"09"}, TGenreDetail::Base},
    {"CASE_09T", {"09"}, TGenreDetail::Taxe},
    {"CASE_AC", {"AC"}, TGenreDetail::Base},
    {"CASE_ACT", {"AC"}, TGenreDetail::Taxe},
    // Line 14 adds the expenses up, its drill-down lists their VAT lines.
    {"CASE_14", {"14T"}, TGenreDetail::Base},
    {"CASE_14T", {"14T"}, TGenreDetail::Taxe},
    {"CASE_15", {"15"}, TGenreDetail::Taxe},
    {"CASE_20", {"20"}, TGenreDetail::Taxe},
    {"CASE_23", {"23", "23a"}, TGenreDetail::Taxe},
};

// The boxes the report computes nothing for.
const char* const SansDonnees[] = {"CASE_01", "CASE_3A", "CASE_04", "CASE_04B", "CASE_04D", "CASE_10", "CASE_10T", "CASE_AA", "CASE_AAT", "CASE_AB",
    "CASE_ABT", "CASE_11", "CASE_11T", "CASE_12", "CASE_12T", "CASE_13", "CASE_13T"};

const QString TexteForfait = QStringLiteral(
    "La déduction forfaitaire est égale à 2% du montant des cases 03, 04, 4B, 4D, 51, 06, 6C, 07, 08, 8B, 09 et 10. Si ce montant est supérieur "
    "aux déductions sur factures, ce montant est pris en compte pour la TVA déductible");
const QString TexteNonCalcule = QStringLiteral("Non calculé dans cette version");

// The taxed lines of the sales, each from its own query.
const char* const CasesTaxees[] = {"5A", "06", "6C", "07", "08", "09", "AC"};
// The bases of the flat-rate deduction.
const char* const BasesForfait[] = {
    "CASE_02", "CASE_03", "CASE_04", "CASE_04B", "CASE_04D", "CASE_5A", "CASE_06", "CASE_6C", "CASE_07", "CASE_08", "CASE_8B", "CASE_09", "CASE_10"};
// CASE_16 adds these up from the record; those the report computes nothing for count as the 0 that
// NouveauRapport wrote.
const char* const TaxesDues[] = {"CASE_5AT", "CASE_06T", "CASE_6CT", "CASE_07T", "CASE_08T", "CASE_09T", "CASE_10T", "CASE_AAT", "CASE_ABT",
    "CASE_ACT", "CASE_11T", "CASE_12T", "CASE_13T", "CASE_14T"};

} // namespace

// The fields must be added before the validators, which look them up by name. The box queries and
// the grouped query are declared for both bases, so a calculation or a click just picks the one it
// needs.
TMdRapportRecapTVACA12::TMdRapportRecapTVACA12(QObject* owner)
    : TMdRapportPeriode(QStringLiteral("MdRapportRecapTVACA12"), QString(), owner, QStringLiteral("Année courante"))
    , cases_(this, FiltresCasesCA12(), {TTranche::Periode, TTranche::PeriodeEncaissement}, FamilleRapportCA12)
{
    CdsRapportTVA.setObjectName(QStringLiteral("CdsRapportTVA"));
    for (const QString& champ : ChampsRapportCA12())
        FormaterChamp(CdsRapportTVA.AddField(champ, ftFloat), QStringLiteral("### ##0.00;-### ##0.00;-"), QStringLiteral("0.00"));
    // A typed amount sets the totals below it going.
    const auto lier = [this](std::initializer_list<const char*> Champs, bool Brute) {
        // Brute is copied into each handler, because the handlers outlive the call of lier.
        for (const char* champ : Champs)
            CdsRapportTVA.FieldByName(QLatin1StringView(champ)).OnValidate = [this, Brute](TField&) {
                // CalculTotaux starts at CASE_26 and only reads CASE_19, so that box has to be
                // brought up to date first.
                if (Brute)
                    CalculCase19();
                CalculTotaux();
            };
    };
    // These three are terms of CASE_19; the fields of the next call enter the chain only at
    // CASE_26 or CASE_30.
    lier({"CASE_17", "CASE_18", "CASE_AD"}, true);
    lier({"CASE_24", "CASE_25", "CASE_AE", "CASE_AC1_A", "CASE_AC1_B", "CASE_AC2_A", "CASE_AC2_B"}, false);
    CdsDetailRubrique.setObjectName(QStringLiteral("CdsDetailRubrique"));
    DeclarerLecture(groupes_, QStringLiteral("QrGroupesCases"), SqlGroupesCases(TTranche::Periode));
    DeclarerLecture(groupesEncaissement_, QStringLiteral("QrGroupesCasesE"), SqlGroupesCases(TTranche::PeriodeEncaissement));
}

TSQuery& TMdRapportRecapTVACA12::QrCase(const QString& Nom)
{
    return cases_(Nom);
}

// Every field starts at 0, typed ones included, so the totals have a value to read before the user
// enters anything.
void TMdRapportRecapTVACA12::NouveauRapport()
{
    if (CdsRapportTVA.Active())
        CdsRapportTVA.EmptyDataSet();
    else
        CdsRapportTVA.CreateDataSet();
    CdsRapportTVA.Append();
    // With the validators left on, the first 0 written to a typed field would run the totals over
    // a half-filled record. The list must match the fields hooked in the constructor.
    const TValidateursCoupes coupes(
        CdsRapportTVA, {"CASE_17", "CASE_18", "CASE_AD", "CASE_24", "CASE_25", "CASE_AE", "CASE_AC1_A", "CASE_AC1_B", "CASE_AC2_A", "CASE_AC2_B"});
    for (const QString& champ : ChampsRapportCA12())
        CdsRapportTVA.FieldByName(champ).SetAsFloat(0);
}

double TMdRapportRecapTVACA12::Case(const QString& Champ) const
{
    return CdsRapportTVA.FieldByName(Champ).AsFloat();
}

// The value is in the record at once for the next call of Case. No field written through here has
// a validator, so the totals never set themselves off again; a new total must keep to that.
void TMdRapportRecapTVACA12::Ecrire(const char* Champ, double Valeur)
{
    CdsRapportTVA.FieldByName(QLatin1StringView(Champ)).SetAsFloat(Valeur);
}

// Typed amounts are left alone, so calculating again takes them into the new totals. CASE_16 must
// be written before CalculCase19 and CASE_22 before CalculTotaux.
void TMdRapportRecapTVACA12::CalculRapport()
{
    const bool encaissement = TMdRapportRecapTVA::Encaissement();
    const TTranche tranche = encaissement ? TTranche::PeriodeEncaissement : TTranche::Periode;
    // One pass over the lines of the period, grouped by what the filters tell apart.
    std::map<QString, TSommesCase> sommes
        = SommerCases(TMdDeclaTVA::LireGroupes(encaissement ? groupesEncaissement_ : groupes_, tranche, DateDebut(), DateFin(), SansLimite),
            FiltresCasesCA12(), FamilleRapportCA12);
    // at() throws for a name without an entry, so SommerCases has to return one for each query
    // asked for below.
    const auto montant = [&sommes](const char* Requete) { return sommes.at(QString::fromLatin1(Requete)).Montant; };
    const auto base = [&sommes](const char* Requete) { return sommes.at(QString::fromLatin1(Requete)).Base; };

    Ecrire("CASE_02", arrondi(montant("02"), 0));
    Ecrire("CASE_03", arrondi(montant("03"), 0));
    // Each code fills two fields, 5A giving CASE_5A for the base and CASE_5AT for the tax, both
    // rounded to whole units.
    for (const char* code : CasesTaxees) {
        const QString champ = QStringLiteral("CASE_") + QString::fromLatin1(code);
        CdsRapportTVA.FieldByName(champ).SetAsFloat(arrondi(base(code), 0));
        CdsRapportTVA.FieldByName(champ + QLatin1Char('T')).SetAsFloat(arrondi(montant(code), 0));
    }
    Ecrire("CASE_14", arrondi(montant("14"), 0));
    Ecrire("CASE_14T", arrondi(montant("14T"), 0));
    Ecrire("CASE_15", arrondi(montant("15"), 0));
    Ecrire("CASE_23", arrondi(montant("23") + montant("23a"), 2));
    // Read back from the record, so rounded amounts are added: taxes of 100.40 and 50.40 count as
    // 100 and 50 and give 150, not 151.
    double taxeDue = 0;
    for (const char* champ : TaxesDues)
        taxeDue += Case(QString::fromLatin1(champ));
    Ecrire("CASE_16", taxeDue);
    CalculCase19();

    const double factures = arrondi(montant("20"), 2);
    double bases = 0;
    for (const char* champ : BasesForfait)
        bases += Case(QString::fromLatin1(champ));
    const double forfait = arrondi(0.002 * bases, 2);
    // A tie keeps the flat-rate deduction.
    Ecrire("CASE_20", forfait >= factures ? 0 : factures);
    // At most one of boxes 20 and 21 is filled, and box 22 takes the larger amount: with 80 on
    // invoices and a flat rate of 100 they hold 0, 100 and 100.
    Ecrire("CASE_21", forfait >= factures ? forfait : 0);
    Ecrire("CASE_22", std::max(forfait, factures));
    CalculTotaux();
}

// Has to run again whenever CASE_16 or one of the three typed amounts changes, and before CASE_28
// and CASE_29, which start from it.
void TMdRapportRecapTVACA12::CalculCase19()
{
    Ecrire("CASE_19",
        Case(QStringLiteral("CASE_16")) + Case(QStringLiteral("CASE_17")) + Case(QStringLiteral("CASE_18")) + Case(QStringLiteral("CASE_AD")));
}

// The terms are added first and the sum rounded once to a whole number: 100.30 and 50.40 give 151.
void TMdRapportRecapTVACA12::CalculCase26()
{
    Ecrire("CASE_26",
        arrondi(Case(QStringLiteral("CASE_22")) + Case(QStringLiteral("CASE_23")) + Case(QStringLiteral("CASE_24")) + Case(QStringLiteral("CASE_25"))
                + Case(QStringLiteral("CASE_AE")),
            0));
}

// A balance to pay goes to box 28, a credit to box 29 as a positive amount: 500 less 620 leaves 0
// and 120. A net of 0 leaves nothing in either.
void TMdRapportRecapTVACA12::CalculCases28Et29()
{
    const double net = Case(QStringLiteral("CASE_19")) - Case(QStringLiteral("CASE_26"));
    Ecrire("CASE_28", net > 0 ? net : 0);
    Ecrire("CASE_29", net > 0 ? 0 : -net);
}

// Payments of 300 and 200 with 100 still due on the first give 400. The result may fall below 0
// and is passed on as it is.
void TMdRapportRecapTVACA12::CalculCase30()
{
    // What remains to be paid of a deposit comes off what it paid.
    Ecrire("CASE_30",
        Case(QStringLiteral("CASE_AC1_A")) - Case(QStringLiteral("CASE_AC1_B")) + Case(QStringLiteral("CASE_AC2_A"))
            - Case(QStringLiteral("CASE_AC2_B")));
}

// Needs boxes 28, 29 and 30 up to date. With 28 at 500 and 30 at 300, box 33 is 200 and box 34 is
// 0. With a credit of 120 in box 29 and 300 in box 30, box 33 is 0, box 34 is 300 and box 35 is
// 420.
void TMdRapportRecapTVACA12::CalculCases33A35()
{
    const auto positif = [](double Valeur) { return Valeur > 0 ? Valeur : 0; };
    const double c28 = Case(QStringLiteral("CASE_28"));
    const double c29 = Case(QStringLiteral("CASE_29"));
    const double c30 = Case(QStringLiteral("CASE_30"));
    const double c34 = positif(c30 - c28);
    Ecrire("CASE_33", positif(c28 - (c29 + c30)));
    Ecrire("CASE_34", c34);
    Ecrire("CASE_35", std::max(positif(c29 + c34), positif(c29 + c30)));
}

// The order follows the dependencies: 28 and 29 need 26, and the last step needs 28, 29 and 30.
// CASE_19 isn't redone here, so a caller that changed one of its terms must do that first.
void TMdRapportRecapTVACA12::CalculTotaux()
{
    CalculCase26();
    CalculCases28Et29();
    CalculCase30();
    CalculCases33A35();
}

std::optional<TDetailClic> TMdRapportRecapTVACA12::DetailRubrique(const QString& Champ_)
{
    // Taking the list by reference keeps its array type, from which std::begin and std::end get
    // the length.
    const auto parmi = [&Champ_](const auto& Champs) {
        return std::any_of(std::begin(Champs), std::end(Champs), [&Champ_](const char* c) { return Champ_ == QLatin1StringView(c); });
    };
    if (parmi(SansDonnees))
        return TDetailClic{AucuneDonnee};
    // The flat rate is worked out from other boxes and has no lines of its own to list, so the
    // click explains the rule instead.
    if (Champ_ == QStringLiteral("CASE_21"))
        return TDetailClic{TexteForfait};
    // Either field of such a line gives the same text, so a click on its base or count is answered
    // like one on its tax.
    for (const TLigneRapportCA12& ligne : LignesRapportCA12())
        if (ligne.Genre == TGenreLigneCA12::AutreTaxe && (ligne.Base == Champ_ || ligne.Taxe == Champ_))
            return TDetailClic{TexteNonCalcule};
    // The suffix picks the query of the current basis: box 5A opens QrCase5AE on receipts and
    // QrCase5A otherwise.
    const QString suffixe = TMdRapportRecapTVA::Encaissement() ? QStringLiteral("E") : QString();
    return DetailClicRequetes(
        Clics, Champ_, [&](const QString& Requete) -> TQuery& { return QrCase(QStringLiteral("QrCase") + Requete + suffixe); }, CdsDetailRubrique,
        DateDebut(), DateFin());
}
