/*
 * Writes a year of sales, receipts, expenses, manual entries and deposits to the test base, and
 * works out from the same amounts what the VAT returns should show. The helpers write an operation
 * through operations_ or base_; sales, receipts and expenses are also recorded in Factures,
 * Recettes and Depenses, while manual entries and deposits add straight to the boxes in ajouts_.
 * The generators must run before the expected boxes are asked. AttenduCA3 starts from ajouts_ and
 * filters the lists by quarter; AttenduCA12 sums the lists alone, without ajouts_.
 */
#include "AnneeTVA.h"

#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <algorithm>

// Two entries have a rate of 0, so the expected boxes are chosen by code and not by rate. The
// recorded sales point into this table.
const TauxVente TauxVentes[5]
    = {{"03", "7060300000", 0.2}, {"02", "7060200000", 0.1}, {"01", "7060100000", 0.055}, {"00", "7060000000", 0}, {"10", "7061000000", 0}};

TAnneeTVA::TAnneeTVA(BaseFixture& Base, int Annee)
    : base_(Base)
    , operations_(Base)
    , annee_(Annee)
    , parametres_(std::make_unique<TMdParamComp>())
{
    // The global points to an object this class owns, so the TAnneeTVA must outlive whatever uses
    // it.
    MdParamComp = parametres_.get();
    Entreprise->SetAssujettiTVA(true);
    base_.sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('BANQUE', '5121000000', 'BQ')"));
}

TAnneeTVA::~TAnneeTVA()
{
    // Cleared only if it is still ours: another object may have put its own module there since.
    if (MdParamComp == parametres_.get())
        MdParamComp = nullptr;
}

// A credit note is given with a positive amount and turned negative in the record alone: 200 at 20
// % is written as 200 and counted as -200 with -40 of VAT.
void TAnneeTVA::facture(const QString& Num, const char* Type, const QDate& Date, const TauxVente& V, double Ht)
{
    const double tva = arrondi(Ht * V.Taux, 2);
    operations_.Document(Num, Type, Date, V.Code, V.Compte, V.Taux, Ht);
    const double signe = QString::fromLatin1(Type) == QStringLiteral("AV") ? -1 : 1;
    Factures.push_back({Date, &V, signe * Ht, signe * tva});
}

// A receipt of a part of a document, with its amount before tax and its VAT as the payment
// window stores them.
void TAnneeTVA::recette(const QString& Num, const char* Type, const QDate& Date, const TauxVente& V, double Ht)
{
    // Unlike facture, the sign is the caller's: a refund comes in as -200 and counts as -200 with
    // -40 of VAT.
    const double tva = arrondi(Ht * V.Taux, 2);
    operations_.Recette(Num, Type, Date, V.Taux, Ht);
    Recettes.push_back({Date, &V, Ht, tva});
}

// An expense of one line: its account, VAT code and place decide the boxes it fills.
void TAnneeTVA::depense(const QDate& Date, const char* Compte, const char* Code, double Ht, bool Intracommunautaire)
{
    // Codes 43, 03 and 23 bear 20 %; another code would be written and counted without VAT.
    const double taux = std::string(Code) == "43" || std::string(Code) == "03" || std::string(Code) == "23" ? 0.2 : 0;
    const double tva = arrondi(Ht * taux, 2);
    operations_.Depense(Date, Compte, Code, taux, Ht, Intracommunautaire);
    Depenses.push_back({Date, QString::fromLatin1(Code), Ht, tva, Intracommunautaire});
}

// In the first quarter an invoice is of 400, or 800 at 10 %, and its credit note of 200; invoices
// grow by 200 a quarter, so a quarter taken for another shows in the boxes.
void TAnneeTVA::Generer()
{
    int numero = 0;
    for (int t = 0; t < 4; ++t) {
        // Quarters 0 to 3 begin in months 1, 4, 7 and 10.
        const QDate debut(annee_, t * 3 + 1, 1);
        for (const TauxVente& v : TauxVentes) {
            const double ht = 200 * (t + 2) + (v.Taux == 0.1 ? 400 : 0);
            // The number runs through the year, FA-1 to FA-20, and the credit note takes that of
            // its invoice.
            const QString fa = QStringLiteral("FA-%1").arg(++numero);
            facture(fa, "FA", debut.addDays(9), v, ht);
            recette(fa, "FA", debut.addDays(20), v, ht / 2);
            // The other half in the next quarter, when there is one in the year.
            if (t < 3)
                recette(fa, "FA", debut.addMonths(3).addDays(5), v, ht / 2);
            const QString av = QStringLiteral("AV-%1").arg(numero);
            facture(av, "AV", debut.addDays(40), v, 200);
            // Its refund, which the receipts book holds below zero.
            recette(av, "AV", debut.addDays(45), v, -200);
        }
        // In the first quarter these three bear 60, 200 and 100 of VAT: box 19 gets the 200 of
        // code 23, box 20 gets 60 + 100.
        depense(debut.addDays(15), "6064000000", "03", 300 + 100 * t, false);
        depense(debut.addDays(16), "2183000000", "23", 1000, false);
        depense(debut.addDays(17), "6064000000", "43", 500, true);
    }
}

// Nothing goes to Factures, Recettes or Depenses here, so the boxes are added by hand to ajouts_.
void TAnneeTVA::GenererEcritures()
{
    for (int t = 0; t < 4; ++t) {
        const QDate debut(annee_, t * 3 + 1, 1);
        const double vente = 300 + 50 * t;
        const double tvaVente = arrondi(vente * 0.2, 2);
        // Amounts are signed by side and the VAT is given beside its base: in the first quarter
        // 360 faces 300 and 60 of VAT, and below 80 and 16 of VAT face 96.
        operations_.Ecriture(debut.addDays(25), {{"4110000000", vente + tvaVente}, {"7060300000", -vente, "03", "4457110000", tvaVente}});
        const double achat = 80 + 10 * t;
        const double tvaAchat = arrondi(achat * 0.2, 2);
        operations_.Ecriture(debut.addDays(26), {{"6064000000", achat, "03", "4456610000", tvaAchat}, {"5121000000", -(achat + tvaAchat)}});
        for (int encaissement = 0; encaissement < 2; ++encaissement) {
            Reference& r = ajouts_[encaissement][t];
            // On the receipts basis box 01 takes the receipts only; a manual sale has none.
            if (!encaissement)
                r["01"] += vente;
            r["08"] += vente;
            r["08T"] += tvaVente;
            r["20"] += tvaAchat;
        }
    }
}

// Writes the deposit and its receipt but counts nothing: the caller must add it to ajouts_. A
// deposit of 200 is stored as 240 with 40 of VAT.
void TAnneeTVA::acompte(const QString& Num, const QString& Facture, const char* Creation, const QDate& Valide, const QDate& Paye, double Ht)
{
    const double tva = arrondi(Ht * 0.2, 2);
    base_.inserer(QStringLiteral("FACTACT"),
        {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_FACT_ASS"), Facture}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")},
            {QStringLiteral("DF_DATE_ACT"), Valide}, {QStringLiteral("DF_DATE_VALID"), Valide}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
            {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("CREATION"), QString::fromLatin1(Creation)},
            {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("TYPE_ART"), QStringLiteral("Services")},
            {QStringLiteral("DF_MONTANT"), Ht + tva}, {QStringLiteral("DF_MONTANT_TVA"), tva}, {QStringLiteral("DF_MONTANT_HT"), Ht},
            {QStringLiteral("DF_MONTANT_SOUMIS_TVA"), Ht + tva}, {QStringLiteral("DF_MONTANT_NON_SOUMIS_TVA"), 0.0},
            {QStringLiteral("DF_REGLEE"), QStringLiteral("T")}, {QStringLiteral("DF_DATE_REGLEE"), Paye},
            {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}, {QStringLiteral("ID_EXERCICE"), 1}});
    operations_.Recette(Num, "AC", Paye, 0.2, Ht);
}

// The receipt of 800 is the invoice of 1000 less its deposit of 200. Calling operations_ directly
// keeps both out of Factures and Recettes, where they would count a second time.
void TAnneeTVA::acompteFacture(const QString& Suffixe, const QDate& DateFacture, const QDate& Acompte, const QDate& Solde)
{
    const QString facture = QStringLiteral("FA-") + Suffixe;
    operations_.Document(facture, "FA", DateFacture, "03", "7060300000", 0.2, 1000);
    acompte(QStringLiteral("AC-") + Suffixe, facture, "A", Acompte, Acompte.addDays(1), 200);
    operations_.Recette(facture, "FA", Solde, 0.2, 800);
    base_.sql(QStringLiteral("UPDATE FACTDEV SET DF_REGLEE = 'T', DF_DATE_REGLEE = :J WHERE DF_NUM = :N"),
        {{QStringLiteral("J"), Solde}, {QStringLiteral("N"), facture}});
}

// The bases added to boxes 01 and 08 come to 1300 in the first quarter (100 + 1000 + 200), then
// 2200 (200 + 1000 + 200 + 800), 2300 and 2200.
void TAnneeTVA::GenererAcomptes()
{
    // A deposit is taxed on its payment on either basis.
    const auto ajouter = [this](int T, double Ht) {
        for (auto& ajouts : ajouts_) {
            Reference& r = ajouts[T];
            r["01"] += Ht;
            r["08"] += Ht;
            r["08T"] += arrondi(Ht * 0.2, 2);
        }
    };
    for (int t = 0; t < 4; ++t) {
        const QDate debut(annee_, t * 3 + 1, 1);
        const double ht = 100 * (t + 1);
        acompte(QStringLiteral("AC-%1").arg(t + 1), QStringLiteral("NUM_TEMPO"), "M", debut.addDays(12), debut.addDays(14), ht);
        ajouter(t, ht);

        // A deposit of an invoice of the same quarter: the sale is declared once, the deposit's
        // base and the invoice's rest.
        acompteFacture(QStringLiteral("B%1").arg(t + 1), debut.addDays(40), debut.addDays(5), debut.addDays(50));
        ajouter(t, 1000);

        // A deposit of an invoice of the next quarter, validated and paid in full in this one: it
        // is taxed here, and its invoice's quarter takes only the rest.
        if (t == 3)
            continue;
        const QDate suivant = debut.addMonths(3);
        acompteFacture(QStringLiteral("A%1").arg(t + 1), suivant.addDays(30), debut.addDays(3), suivant.addDays(35));
        ajouter(t, 200);
        // The skip of the last quarter above keeps T + 1 within 0 to 3.
        ajouter(t + 1, 800);
    }
}

// With Generer alone, on debits and with no credit, the first quarter gives 40 + 60 + 11 of VAT on
// sales and 100 on the intra-community purchase, so 16 is 211. Deductions are 200 + 160, so 23 is
// 360 and the credit in 25 is 149.
TAnneeTVA::Reference TAnneeTVA::AttenduCA3(int T, bool Encaissement, double CreditReporte) const
{
    const auto duTrimestre = [this, T](const QDate& Jour) { return Jour.year() == annee_ && (Jour.month() - 1) / 3 == T; };
    const auto ajouts = ajouts_[Encaissement ? 1 : 0].find(T);
    // A quarter without manual entries or deposits starts from an empty map; find is needed
    // because the method is const.
    Reference r = ajouts == ajouts_[Encaissement ? 1 : 0].end() ? Reference() : ajouts->second;
    for (const VenteComptee& vente : Encaissement ? Recettes : Factures) {
        if (!duTrimestre(vente.Date))
            continue;
        const std::string code = vente.Taux->Code;
        if (code == "10")
            r["04"] += vente.Ht;
        else if (code == "00")
            r["05"] += vente.Ht;
        else {
            r["01"] += vente.Ht;
            const std::string ligne = code == "03" ? "08" : code == "02" ? "9B" : "09";
            r[ligne] += vente.Ht;
            r[ligne + "T"] += vente.Tva;
        }
    }
    for (const DepenseComptee& depense : Depenses) {
        if (!duTrimestre(depense.Date))
            continue;
        if (depense.Intracommunautaire) {
            r["03"] += depense.Ht;
            r["08"] += depense.Ht;
            r["08T"] += depense.Tva;
            r["17"] += depense.Tva;
            r["20"] += depense.Tva;
        } else
            r[depense.Code == QStringLiteral("23") ? "19" : "20"] += depense.Tva;
    }
    // Reading an absent box through the brackets creates it at 0, so a quarter without some rate
    // still adds up. The lines below depend on one another and must keep their order.
    r["16"] = r["08T"] + r["09T"] + r["9BT"];
    r["22"] = CreditReporte;
    r["23"] = r["19"] + r["20"] + r["22"];
    r["25"] = std::max(r["23"] - r["16"], 0.0);
    r["28"] = std::max(r["16"] - r["23"], 0.0);
    r["27"] = r["25"];
    r["32"] = r["28"];
    return r;
}

// There is no filter on dates: what the lists hold is taken as the year. A second half due after
// the last quarter is not among the receipts, so the two bases differ.
TAnneeTVA::Reference TAnneeTVA::AttenduCA12(bool Encaissement, const std::string& Intra, double Acomptes) const
{
    Reference r;
    for (const VenteComptee& vente : Encaissement ? Recettes : Factures) {
        const std::string code = vente.Taux->Code;
        if (code == "10")
            r["02"] += vente.Ht;
        else if (code == "00")
            r["03"] += vente.Ht;
        else {
            const std::string ligne = code == "03" ? "5A" : code == "02" ? "6C" : "06";
            r[ligne] += vente.Ht;
            r[ligne + "T"] += vente.Tva;
        }
    }
    for (const DepenseComptee& depense : Depenses) {
        if (depense.Intracommunautaire) {
            r[Intra] += depense.Ht;
            r[Intra + "T"] += depense.Tva;
            r["20"] += depense.Tva;
        } else
            r[depense.Code == QStringLiteral("23") ? "23" : "20"] += depense.Tva;
    }
    for (const std::string& ligne : {std::string("02"), std::string("03"), std::string("5A"), std::string("5AT"), std::string("06"),
             std::string("06T"), std::string("6C"), std::string("6CT"), Intra, Intra + "T"})
        r[ligne] = arrondi(r[ligne], 0);
    r["16"] = r["5AT"] + r["06T"] + r["6CT"] + r[Intra + "T"];
    r["19"] = r["16"];
    // The flat rate is 0.2 % of the rounded sales, purchases on line Intra left out. With Generer
    // on debits, sales of 11600 give 23.20 against 760 of VAT on expenses, so the latter is kept.
    const double forfait = arrondi(0.002 * (r["02"] + r["03"] + r["5A"] + r["06"] + r["6C"]), 2);
    const double factures = arrondi(r["20"], 2);
    // The larger deduction, a tie to the flat rate.
    r["22"] = std::max(factures, forfait);
    r["20"] = forfait >= factures ? 0 : factures;
    r["21"] = forfait >= factures ? forfait : 0;
    r["23"] = arrondi(r["23"], 2);
    r["26"] = arrondi(r["22"] + r["23"], 0);
    r["28"] = std::max(r["19"] - r["26"], 0.0);
    r["29"] = std::max(r["26"] - r["19"], 0.0);
    r["30"] = Acomptes;
    // With 500 due on 28, deposits of 300 leave 200 on 33, while deposits of 700 leave 200 on 34.
    r["33"] = std::max(r["28"] - (r["29"] + r["30"]), 0.0);
    r["34"] = std::max(r["30"] - r["28"], 0.0);
    r["35"] = std::max({r["29"] + r["34"], r["29"] + r["30"], 0.0});
    return r;
}
