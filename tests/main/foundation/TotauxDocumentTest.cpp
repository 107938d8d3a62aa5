// Totals of a sales document and its breakdown by VAT rate, on the template database with its VAT
// codes (03 at 20 %, 01 at 5.5 %, 02 at 10 %), checked against exact decimal arithmetic.
#include "Globales.h"
#include "ParametersFixture.h"
#include "TotauxDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

// Exact decimal arithmetic: fractions of 128-bit integers, kept reduced.
struct Fraction {
    // A value keeps d above zero and shares no common factor with n, and zero is held as 0/1. The
    // comparisons in centimes() and attendu() rely on the positive denominator, and the default
    // value is a ready zero for sums.
    __int128 n = 0;
    __int128 d = 1;

    // The sign moves to the numerator first, then both parts are divided by their greatest common
    // divisor: "-12.5" arrives as -125/10, the divisor is 5, and the result is -25/2.
    static Fraction reduite(__int128 n, __int128 d)
    {
        if (d < 0)
            n = -n, d = -d;
        __int128 a = n < 0 ? -n : n, b = d;
        // Euclid's algorithm leaves the divisor in a. For n = 0 it leaves d itself, so zero comes
        // out as 0/1; a is zero here only if n and d both were.
        while (b != 0)
            a = std::exchange(b, a % b);
        return a == 0 ? Fraction{0, 1} : Fraction{n / a, d / a};
    }
    // "60.00", "-12.5", "5.5"
    static Fraction decimal(const char* texte)
    {
        // The digits build one integer and each digit after the point multiplies the denominator
        // by ten: "5.5" gives 55/10, reduced to 11/2. No double is involved. Any character other
        // than '-' and '.' is taken as a digit, so the text must hold a plain decimal number
        // without spaces or exponent.
        __int128 n = 0, d = 1;
        bool negatif = false, decimales = false;
        for (const char* c = texte; *c; ++c) {
            if (*c == '-')
                negatif = true;
            else if (*c == '.')
                decimales = true;
            else {
                n = n * 10 + (*c - '0');
                if (decimales)
                    d *= 10;
            }
        }
        return reduite(negatif ? -n : n, d);
    }
    // The operators cross-multiply, then reduce. Reducing after each step keeps the 128-bit
    // products small enough for chains of prices, quantities and percentages.
    friend Fraction operator+(Fraction a, Fraction b) { return reduite(a.n * b.d + b.n * a.d, a.d * b.d); }
    friend Fraction operator-(Fraction a, Fraction b) { return reduite(a.n * b.d - b.n * a.d, a.d * b.d); }
    friend Fraction operator*(Fraction a, Fraction b) { return reduite(a.n * b.n, a.d * b.d); }
    // The divisor must not be zero, which is why attendu() tests the base with nulle() before it
    // divides by it. A negative divisor is fine, as reduite() moves the sign back to the
    // numerator.
    friend Fraction operator/(Fraction a, Fraction b) { return reduite(a.n * b.d, a.d * b.n); }
    bool nulle() const { return n == 0; }

    // Rounded half away from zero to cents, as the amount the user reads.
    long long centimes() const
    {
        // Integer division truncates towards zero and the remainder takes the sign of x, so twice
        // the size of the remainder is compared with d, and q moves one step away from zero.
        // 0.0165 is 33/2000: x = 3300, q = 1, r = 1300, and 2600 >= 2000 gives 2 cents. -0.005
        // gives -1 cent.
        const __int128 x = n * 100;
        __int128 q = x / d;
        const __int128 r = x % d;
        if (2 * (r < 0 ? -r : r) >= d)
            q += x < 0 ? -1 : 1;
        return static_cast<long long>(q);
    }
};

Fraction F(const char* texte)
{
    return Fraction::decimal(texte);
}
// These two serve the percentage formulas in attendu(); un is also the factor that leaves an
// amount unchanged.
const Fraction cent = F("100");
const Fraction un = F("1");

// The rates are written out here instead of being read from the database, so the expected amounts
// don't depend on the code under test. An unknown code bears no VAT, as RechTauxTVA() also answers
// for "ZZ". The string_view makes the comparison one of text and not of pointers.
Fraction taux(const char* code)
{
    const std::string_view c(code);
    return c == "03" ? F("20") : c == "01" ? F("5.5") : c == "02" ? F("10") : F("0");
}

// Numbers stay as text so that attendu() can read them exactly while the fixture converts the same
// text to double for the module.
struct LigneDocument {
    const char* pu; // in the document's entry mode
    const char* qte;
    // "A" is no discount, "M" an amount taken off the whole line and "P" a percentage. Another
    // value is legal here and has its own rule, see compte in attendu().
    const char* type;
    const char* remise;
    const char* code;
};

// The documents are built by position, so the order of the fields matters: shipping amount and
// code, file fee amount and code, then the two discount flags follow the lines.
struct Document {
    const char* nom;
    bool ttc;
    // "M" and "P" are the global discounts, read with remise as an amount or a percentage; another
    // value means none.
    const char* typeRemise;
    const char* remise;
    std::vector<LigneDocument> lignes;
    const char* fraisPort = "0";
    const char* codePort = "03";
    const char* fraisDossier = "0";
    const char* codeDossier = "03";
    // "T" puts the shipping under the global discount, and remFDD does the same for the file fee.
    const char* remFDP = "F";
    const char* remFDD = "F";
};

// The document by the book: each amount after its discounts, the VAT it holds or bears rounded
// once per code and summed, the total rounded once at the end.
std::pair<double, double> attendu(const Document& doc)
{
    // The computation runs in a fixed order: line amounts, the base of the global discount, the
    // factor drawn from it, then the amounts after that factor gathered by VAT code. Nothing is
    // rounded before the last step.
    const std::string_view global(doc.typeRemise);
    const bool avecRemise = global == "M" || global == "P";
    // A discount in amount comes off the line once, not per unit: 4 x 7.35 less 1.20 is 28.20. A
    // percentage scales the line: 1.5 x 112.40 less 12.5 % is 147.525.
    const auto montant = [](const LigneDocument& l) {
        const std::string_view t(l.type);
        const Fraction brut = F(l.pu) * F(l.qte);
        return t == "M" ? brut - F(l.remise) : t == "P" ? brut * (un - F(l.remise) / cent) : brut;
    };
    // A line whose discount kind is none of A, M and P counts at its full amount when the document
    // has no global discount, and is left out entirely when it has one.
    const auto compte = [&](const LigneDocument& l) {
        const std::string_view t(l.type);
        return t == "A" || t == "M" || t == "P" || !avecRemise;
    };

    // The base is what an amount discount is spread over: the counted lines after their own
    // discounts, plus each fee whose flag is "T". For the three-rate document excluding VAT it is
    // 238.845 + 8.90 + 15.00 = 262.745.
    Fraction base;
    for (const LigneDocument& l : doc.lignes)
        if (compte(l))
            base = base + montant(l);
    if (std::string_view(doc.remFDP) == "T")
        base = base + F(doc.fraisPort);
    if (std::string_view(doc.remFDD) == "T")
        base = base + F(doc.fraisDossier);
    // Both kinds of global discount become one factor, so each code bears its share in proportion.
    // An amount of 12.00 over a base of 120.00 gives 0.9, the same as 10 %. With a zero base there
    // is nothing to share and the factor stays at one.
    Fraction facteur = un;
    if (global == "P")
        facteur = un - F(doc.remise) / cent;
    else if (global == "M" && !base.nulle())
        facteur = un - F(doc.remise) / base;

    Fraction total;
    std::map<std::string, Fraction> tva;
    // When prices include VAT, the VAT is extracted from the amount: 60.00 at 20 % holds 60 x 20 /
    // 120 = 10.00. When they exclude it, the VAT comes on top: 60 x 20 / 100 = 12.00. The sum of
    // each code stays unrounded here.
    const auto ajouter = [&](Fraction m, const char* code) {
        const Fraction t = taux(code);
        total = total + m;
        tva[code] = tva[code] + (doc.ttc ? m * t / (cent + t) : m * t / cent);
    };
    for (const LigneDocument& l : doc.lignes)
        if (compte(l))
            ajouter(montant(l) * facteur, l.code);
    // Fees take the factor only when it really lowers the amount. Comparing n with d tests for a
    // factor below one because d is positive.
    const bool fraisRemises = avecRemise && facteur.n < facteur.d;
    ajouter(F(doc.fraisDossier) * (fraisRemises && std::string_view(doc.remFDD) == "T" ? facteur : un), doc.codeDossier);
    ajouter(F(doc.fraisPort) * (fraisRemises && std::string_view(doc.remFDP) == "T" ? facteur : un), doc.codePort);
    long long totalTVA = 0;
    // Each code is rounded to cents before it joins the sum, so the VAT total equals the sum of
    // the rows of a printed breakdown.
    for (const auto& [code, montant] : tva)
        totalTVA += montant.centimes();
    // With prices including VAT the total already holds it and is rounded as it is. Otherwise the
    // rounded VAT is added to the rounded net total: 0.30 + 0.02 = 0.32. Dividing whole cents by
    // 100 last gives the double nearest to the amount, so the tests can compare closely.
    return {totalTVA / 100.0, (doc.ttc ? total.centimes() : total.centimes() + totalTVA) / 100.0};
}

// The tests share three places: the lines in module->CdsLigFact, the fees and flags in the FACTOPT
// row, and the global TabTVA that receives the breakdown. preparer() comes first, then stocker()
// if the database must know the document, then calculer() or ventiler().
struct Totaux : ParametersFixture {
    void SetUp() override
    {
        ParametersFixture::SetUp();
        // A fatal assertion in the parent's SetUp leaves only that function, so this check keeps
        // the lines below from using a module that may not be ready.
        if (HasFatalFailure())
            return;
        module->CdsLigFact.CreateDataSet();
        // TabTVA is a global and would otherwise carry the breakdown of an earlier test.
        TabTVA.clear();
    }
    // Reads or writes the current record, which after saisir() is the line just posted.
    TField& champ(const char* nom) { return module->CdsLigFact.FieldByName(QString::fromLatin1(nom)); }

    // A line entered on the screen: its price in the entry mode, the other one filled at the post.
    void saisir(const LigneDocument& l, bool ttc)
    {
        module->CdsLigFact.Append();
        champ("FACTURER_TTC").SetAsString(ttc ? QStringLiteral("T") : QStringLiteral("F"));
        // Only the price of the entry mode is set. The other one is left to the post, and tests
        // read it back with champ().
        champ(ttc ? "ART_PU" : "ART_PU_HT").SetAsFloat(std::stod(l.pu));
        champ("ART_QTE").SetAsFloat(std::stod(l.qte));
        champ("DF_TYPE_REMISE").SetAsString(QString::fromLatin1(l.type));
        champ("DF_REMISE").SetAsFloat(std::stod(l.remise));
        champ("DF_TYPE_TVA").SetAsString(QString::fromLatin1(l.code));
        // Excluding VAT, the entry also supplies the net line amount, price times quantity before
        // the line's discount. Including VAT, this amount is filled at the post.
        if (!ttc)
            champ("DF_MNT_LIG_HT").SetAsFloat(std::stod(l.pu) * std::stod(l.qte));
        module->CdsLigFact.Post();
    }

    // The document in memory and its options row in the database.
    void preparer(const Document& doc, const QString& numero = QStringLiteral("FA-2024-00001"))
    {
        // Emptying the lines and the options first lets one test prepare several documents in a
        // loop without adding them together.
        module->CdsLigFact.EmptyDataSet();
        for (const LigneDocument& l : doc.lignes)
            saisir(l, doc.ttc);
        sql(QStringLiteral("DELETE FROM FACTOPT"));
        // The totals get fees, their codes and their flags through this row alone: calculer()
        // passes only the number, the mode and the global discount.
        sql(QStringLiteral("INSERT INTO FACTOPT (DF_NUM, DF_TYPE, DF_FRAIS_PORT, DF_TYPE_TVA_PORT, DF_FRAIS_DOSSIER, DF_TYPE_TVA_DOSSIER, REM_FDP, "
                           "REM_FDD) VALUES (:N, 'FA', :FP, :CP, :FD, :CD, :RP, :RD)"),
            {{QStringLiteral("N"), numero}, {QStringLiteral("FP"), std::stod(doc.fraisPort)},
                {QStringLiteral("CP"), QString::fromLatin1(doc.codePort)}, {QStringLiteral("FD"), std::stod(doc.fraisDossier)},
                {QStringLiteral("CD"), QString::fromLatin1(doc.codeDossier)}, {QStringLiteral("RP"), QString::fromLatin1(doc.remFDP)},
                {QStringLiteral("RD"), QString::fromLatin1(doc.remFDD)}});
    }

    // The document saved: its header and its lines as the screen posted them.
    void stocker(const Document& doc, const QString& numero = QStringLiteral("FA-2024-00001"))
    {
        // The lines are read back from the data set, so preparer() must have run. Nothing is
        // deleted here, so a test that stores several documents under the same number goes through
        // seul().
        sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, DF_TYPE_REMISE, DF_REMISE, FACTURER_TTC) VALUES (:N, 'FA', :T, :R, :TTC)"),
            {{QStringLiteral("N"), numero}, {QStringLiteral("T"), QString::fromLatin1(doc.typeRemise)}, {QStringLiteral("R"), std::stod(doc.remise)},
                {QStringLiteral("TTC"), doc.ttc ? QStringLiteral("T") : QStringLiteral("F")}});
        int numeroLigne = 0;
        // The fields are copied as posted, including the prices and amounts filled at the post.
        // The walk leaves the data set at its end.
        for (module->CdsLigFact.First(); !module->CdsLigFact.Eof(); module->CdsLigFact.Next())
            sql(QStringLiteral("INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, ID_EXERCICE, ART_QTE, ART_PU, ART_PU_HT, DF_MNT_LIG, DF_MNT_LIG_HT, "
                               "DF_TYPE_REMISE, "
                               "DF_REMISE, DF_TYPE_TVA) VALUES (:N, 'FA', :L, 1, :Q, :PU, :PUHT, :M, :MHT, :TR, :R, :C)"),
                {{QStringLiteral("N"), numero}, {QStringLiteral("L"), ++numeroLigne}, {QStringLiteral("Q"), champ("ART_QTE").Value()},
                    {QStringLiteral("PU"), champ("ART_PU").Value()}, {QStringLiteral("PUHT"), champ("ART_PU_HT").Value()},
                    {QStringLiteral("M"), champ("DF_MNT_LIG").Value()}, {QStringLiteral("MHT"), champ("DF_MNT_LIG_HT").Value()},
                    {QStringLiteral("TR"), champ("DF_TYPE_REMISE").Value()}, {QStringLiteral("R"), champ("DF_REMISE").Value()},
                    {QStringLiteral("C"), champ("DF_TYPE_TVA").Value()}});
    }

    // The document alone in memory and in the database.
    void seul(const Document& doc)
    {
        // The header and lines are cleared here and the options row in preparer(). The order of
        // the next two calls matters, because the stored lines come from those in memory.
        sql(QStringLiteral("DELETE FROM FACTDEV"));
        sql(QStringLiteral("DELETE FROM LIGNE_DF"));
        preparer(doc);
        stocker(doc);
    }

    // What the print of a document does: its breakdown by code, from the rates the opening loads.
    void ventiler(const Document& doc, const QString& numero = QStringLiteral("FA-2024-00001"))
    {
        // The rates are loaded before the breakdown, which needs them, and the result lands in
        // TabTVA, where attendreVentilation() reads it.
        module->ChargerTabTauxTVA();
        module->VentilerTabTVA(numero, QStringLiteral("FA"), QString::fromLatin1(doc.typeRemise), doc.ttc ? QStringLiteral("T") : QStringLiteral("F"),
            std::stod(doc.remise));
    }

    // The lines are taken from memory and the fees from the options row of that number. The call
    // also fills the Mnt members of the module, which is why some tests call it and drop the pair.
    std::pair<double, double> calculer(const Document& doc, const QString& numero = QStringLiteral("FA-2024-00001"))
    {
        // No document here has negative totals, so -1 shows up if the module returns without
        // writing its results.
        double tva = -1, ttc = -1;
        module->CalculTotauxDocument(numero, QStringLiteral("FA"), QString::fromLatin1(doc.typeRemise),
            doc.ttc ? QStringLiteral("T") : QStringLiteral("F"), std::stod(doc.remise), tva, ttc);
        return {tva, ttc};
    }
};

const LigneDocument deuxFois60{"60.00", "2", "A", "0", "03"};

// Several tests pick documents by index (0 to 4, 6 and 8), so new ones belong at the end. After
// the lines come shipping, its code, file fee, its code, and the flags for shipping and file fee.
const Document documents[] = {
    {"deux lignes TTC et une remise en montant", true, "M", "12.00", {{"60.00", "1", "A", "0", "03"}, {"60.00", "1", "A", "0", "03"}}},
    {"frais de dossier seuls en HT", false, "A", "0", {}, "0", "03", "10.00", "03"},
    {"remise en % sur le port", true, "P", "10", {deuxFois60}, "6.00", "03", "0", "03", "T", "F"},
    {"remise en % sans le port", true, "P", "10", {deuxFois60}, "6.00", "03", "0", "03", "F", "F"},
    {"HT, trois taux, remises de ligne, remise en montant sur les frais", false, "M", "25.00",
        {{"19.99", "3", "A", "0", "03"}, {"7.35", "4", "M", "1.20", "01"}, {"112.40", "1.5", "P", "12.5", "02"}, {"0.45", "7", "A", "0", "03"}},
        "8.90", "01", "15.00", "03", "T", "T"},
    {"TTC, trois taux, remise en %", true, "P", "7.5",
        {{"24.90", "2", "P", "5", "03"}, {"3.17", "9", "M", "0.85", "01"}, {"58.00", "1", "A", "0", "02"}}, "4.95", "03", "12.00", "02", "T", "F"},
    {"TVA arrondie une fois par taux", false, "A", "0",
        {{"0.10", "1", "A", "0", "01"}, {"0.10", "1", "A", "0", "01"}, {"0.10", "1", "A", "0", "01"}}},
    {"remise en montant sans rien a remiser", false, "M", "5.00", {}, "0", "03", "10.00", "03", "F", "F"},
    {"deux taux arrondis chacun au demi-centime", false, "A", "0", {{"25.05", "0.5", "A", "0", "03"}, {"24.50", "0.5", "A", "0", "02"}}},
    {"TTC, deux taux arrondis chacun, frais a leur taux", true, "P", "3",
        {{"12.07", "1", "A", "0", "03"}, {"8.45", "1", "A", "0", "01"}, {"3.03", "1", "A", "0", "03"}}, "2.35", "02", "1.15", "01", "T", "T"},
};

} // namespace

// Each document goes through both computations, the module's in double and attendu()'s in
// fractions, and must agree once both are in cents.
TEST_F(Totaux, DocumentTotalsMatchTheExactComputation)
{
    for (const Document& doc : documents) {
        SCOPED_TRACE(doc.nom);
        preparer(doc);
        const auto [tva, ttc] = calculer(doc);
        const auto [tvaAttendue, ttcAttendu] = attendu(doc);
        EXPECT_DOUBLE_EQ(tva, tvaAttendue);
        EXPECT_DOUBLE_EQ(ttc, ttcAttendu);
    }
}

// The 12.00 over 120.00 leaves a factor of 0.9: 108.00 including VAT, of which 108 x 20 / 120 =
// 18.00 is VAT and 90.00 net. Before the discount the net lines were 120 / 1.2 = 100.00.
TEST_F(Totaux, AmountDiscountOnTwoLinesIncludingVAT)
{
    preparer(documents[0]);
    const auto [tva, ttc] = calculer(documents[0]);
    EXPECT_DOUBLE_EQ(ttc, 108.00);
    EXPECT_DOUBLE_EQ(tva, 18.00);
    EXPECT_NEAR(module->MntTTCLignesAvantRemise, 120.00, 1e-9);
    EXPECT_NEAR(module->MntTTCLignes, 108.00, 1e-9);
    EXPECT_NEAR(module->MntHT, 90.00, 1e-9);
    EXPECT_NEAR(module->MntHTLignesAvantRemise, 100.00, 1e-9);
}

TEST_F(Totaux, VATIsRoundedOncePerCodeAndTheCodesAreSummed)
{
    // 3 x 0.0055 at one code is 0.0165: 0.02, not three times 0.01. 2.505 at 20 % and 1.225 at
    // 10 % are 2.51 and 1.23: 3.74, where rounding their sum would give 3.73.
    for (const auto& [doc, attendus] :
        {std::pair{&documents[6], std::make_pair(0.02, 0.32)}, std::pair{&documents[8], std::make_pair(3.74, 28.52)}}) {
        SCOPED_TRACE(doc->nom);
        preparer(*doc);
        // In the second document the net total is 12.525 + 12.25 = 24.775, rounded once to 24.78;
        // with 3.74 of VAT it makes 28.52.
        EXPECT_EQ(calculer(*doc), attendus);
    }
}

TEST_F(Totaux, FileFeesWithoutLines)
{
    preparer(documents[1]);
    const auto [tva, ttc] = calculer(documents[1]);
    EXPECT_DOUBLE_EQ(tva, 2.00);
    EXPECT_DOUBLE_EQ(ttc, 12.00);
    EXPECT_NEAR(module->MntHT, 10.00, 1e-9);
    EXPECT_NEAR(module->MntTTCFraisDossier, 12.00, 1e-9);
    // The fee was stored as 10.00 excluding VAT, yet this member is expected with VAT included.
    EXPECT_NEAR(module->MntFraisDossierSaisi, 12.00, 1e-9);
}

// At 10 % the 6.00 of shipping falls to 5.40, holding 0.90 of VAT, when its flag is "T". With "F"
// it stays at 6.00 and 1.00. The amount as entered stays 6.00 in both cases.
TEST_F(Totaux, ShippingTakesThePercentageDiscountOnlyWhenItsFlagSaysSo)
{
    for (const auto& [doc, ttcPort, tvaPort] : {std::tuple{&documents[2], 5.40, 0.90}, std::tuple{&documents[3], 6.00, 1.00}}) {
        SCOPED_TRACE(doc->nom);
        preparer(*doc);
        calculer(*doc);
        EXPECT_NEAR(module->MntTTCFraisPort, ttcPort, 1e-9);
        EXPECT_NEAR(module->MntTVAFraisPort, tvaPort, 1e-9);
        EXPECT_NEAR(module->MntFraisPortSaisi, 6.00, 1e-9);
    }
}

TEST_F(Totaux, LineOfUnknownDiscountKind)
{
    Document doc{"", false, "A", "0", {{"10.00", "2", "A", "0", "03"}, {"5.00", "1", "", "0", "03"}}};
    preparer(doc);
    // Both lines count: 20.00 + 5.00 = 25.00 net, so 5.00 of VAT and 30.00 in all. The separate
    // total of the lines leaves the second one out and gives 20.00.
    EXPECT_EQ(calculer(doc), std::make_pair(5.00, 30.00)) << "sans remise globale, elle compte sans remise";
    EXPECT_NEAR(module->TotalLignesHT(), 20.00, 1e-9) << "le total des lignes l'ignore";

    // The global discount travels as an argument of the call, so the lines need no new
    // preparation. Only the first line remains: 20.00 less 10 % is 18.00, with 3.60 of VAT.
    doc.typeRemise = "P";
    doc.remise = "10";
    EXPECT_EQ(calculer(doc), std::make_pair(3.60, 21.60)) << "avec une remise globale, elle est laissee de cote";
}

// With a shipping flag that is neither "T" nor "F", the amount discount is not applied and the
// total stays at 120.00. The values are written out because attendu() takes such a flag as "F" and
// would give 108.00.
TEST_F(Totaux, AmountDiscountWithFlagsItDoesNotKnowIsNotShared)
{
    Document doc{"", true, "M", "12.00", {deuxFois60}, "0", "03", "0", "03", "X", "F"};
    preparer(doc);
    EXPECT_EQ(calculer(doc), std::make_pair(20.00, 120.00));
}

TEST_F(Totaux, LineTotalsAfterLineDiscountLeaveTheCurrentLine)
{
    for (const LigneDocument& l :
        {LigneDocument{"10.00", "3", "M", "5.00", "03"}, LigneDocument{"10.00", "3", "P", "10", "03"}, LigneDocument{"10.00", "3", "Z", "0", "03"}})
        saisir(l, false);
    module->CdsLigFact.First();
    module->CdsLigFact.Next();
    // The connection comes after the two moves above, so the counter sees only moves made by the
    // computations. The record number alone would not reveal a move away and back.
    int deplacements = 0;
    QObject::connect(&module->CdsLigFact, &TDataSet::scrolled, [&] { ++deplacements; });

    // Net, the lines give 30 - 5 = 25 and 30 less 10 % = 27; the "Z" line is ignored. Including
    // VAT each line is 36.00, and the same 5.00 comes off that amount: 31.00 and 32.40.
    EXPECT_NEAR(module->TotalLignesHT(), 52.00, 1e-9);
    EXPECT_NEAR(module->TotalLignesTTC(), 31.00 + 32.40, 1e-9);
    double tva = 0, ttc = 0;
    // No options row is created for this number, and the lines alone make up the total. Without a
    // global discount the "Z" line counts: (25 + 27 + 30) x 1.2 = 98.40.
    module->CalculTotauxDocument(QStringLiteral("SANS-OPTIONS"), QStringLiteral("FA"), QStringLiteral("A"), QStringLiteral("F"), 0, tva, ttc);
    EXPECT_DOUBLE_EQ(ttc, 98.40);

    EXPECT_EQ(module->CdsLigFact.RecNo(), 2);
    EXPECT_EQ(deplacements, 0);
    EXPECT_EQ(champ("DF_TYPE_REMISE").AsString(), QStringLiteral("P"));
}

// Only the posted line of 120.00 enters the total. The computation must also leave the open entry
// alone: still in insert state, with a single record in the set.
TEST_F(Totaux, LineBeingEnteredIsNeitherPostedNorCounted)
{
    saisir(deuxFois60, true);
    module->CdsLigFact.Append();
    champ("ART_PU").SetAsFloat(99);
    champ("ART_QTE").SetAsFloat(1);
    champ("DF_TYPE_REMISE").SetAsString(QStringLiteral("A"));
    double tva = 0, ttc = 0;
    module->CalculTotauxDocument(QStringLiteral("SANS-OPTIONS"), QStringLiteral("FA"), QStringLiteral("A"), QStringLiteral("T"), 0, tva, ttc);
    EXPECT_DOUBLE_EQ(ttc, 120.00);
    EXPECT_EQ(module->CdsLigFact.State(), dsInsert);
    EXPECT_EQ(module->CdsLigFact.RecordCount(), 1);
}

TEST_F(Totaux, PostedLineGetsThePriceItsEntryModeDoesNotGive)
{
    // Excluding VAT, 10.00 at 20 % gives a price of 12.00 and 36.00 for three. In the other
    // direction, 105.50 at 5.5 % gives 100.00 net and 200.00 for two.
    saisir({"10.00", "3", "A", "0", "03"}, false);
    EXPECT_NEAR(champ("ART_PU").AsFloat(), 12.00, 1e-9);
    EXPECT_NEAR(champ("DF_MNT_LIG").AsFloat(), 36.00, 1e-9);

    saisir({"105.50", "2", "A", "0", "01"}, true);
    EXPECT_NEAR(champ("ART_PU_HT").AsFloat(), 100.00, 1e-9);
    EXPECT_NEAR(champ("DF_MNT_LIG_HT").AsFloat(), 200.00, 1e-9);
    // Full precision is kept: 10 TTC at 20 % is 8.333... HT.
    saisir({"10.00", "1", "A", "0", "03"}, true);
    EXPECT_DOUBLE_EQ(champ("ART_PU_HT").AsFloat(), 10.0 / 1.2);
}

TEST_F(Totaux, PostedLineTakesTheLoadedRateAndAsksTheDatabaseOnlyForACodeTheTableLacks)
{
    // The load must come before the changes to the TVA table, so that memory holds 20 % for "03"
    // while the database says 19.6 %. A price of 119.60 instead of 120.00 would betray a query.
    module->ChargerTabTauxTVA();
    // Changed in the database after the load, as only the database shows it: a line posted now
    // tells which rate it took.
    sql(QStringLiteral("UPDATE TVA SET DF_TVA_POURC = 19.6 WHERE DF_TYPE_TVA = '03'"));
    // This code exists only in the database, so a price of 107.00 proves that the lookup went
    // there when the loaded table had no answer.
    sql(QStringLiteral("INSERT INTO TVA (DF_TYPE_TVA, DF_TVA_LIB, DF_TVA_POURC) VALUES ('99', 'TAUX D''ESSAI 7 %', 7)"));
    const struct {
        const char* cas;
        const char* code;
        const char* prixSaisi; // the same price, typed including VAT
        double prixTTC;
    } cas[] = {
        {"a code of the loaded table", "03", "120.00", 120},
        {"a code created since the load", "99", "107.00", 107},
        {"a code of no table", "ZZ", "100.00", 100},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // Both directions are checked at each rate: 100.00 net must give the price including VAT,
        // and that price typed in must lead back to 100.00. "ZZ" is in neither place and counts as
        // 0 %, so both prices are equal.
        saisir({"100.00", "2", "A", "0", c.code}, false);
        EXPECT_NEAR(champ("ART_PU").AsFloat(), c.prixTTC, 1e-9);
        EXPECT_NEAR(champ("DF_MNT_LIG").AsFloat(), 2 * c.prixTTC, 1e-9);
        saisir({c.prixSaisi, "1", "A", "0", c.code}, true);
        EXPECT_NEAR(champ("ART_PU_HT").AsFloat(), 100, 1e-9);
    }
}

// SetText() turns the words into the stored code and DisplayText() turns the code back into words.
TEST_F(Totaux, DiscountKindShownAndTypedInWords)
{
    module->CdsLigFact.Append();
    TField& type = champ("DF_TYPE_REMISE");
    for (const auto& [code, texte] : {std::pair{"A", "Aucune"}, std::pair{"M", "En montant"}, std::pair{"P", "En %"}}) {
        type.SetText(QString::fromUtf8(texte));
        EXPECT_EQ(type.AsString(), QString::fromLatin1(code));
        EXPECT_EQ(type.DisplayText(), QString::fromUtf8(texte));
    }
    // An unknown word is refused and the field keeps the "P" of the last loop pass. An unknown
    // code set directly is stored, but shown as empty text.
    type.SetText(QStringLiteral("Beaucoup"));
    EXPECT_EQ(type.AsString(), QStringLiteral("P"));
    type.SetAsString(QStringLiteral("Z"));
    EXPECT_EQ(type.DisplayText(), QString());
}

TEST_F(Totaux, GlobalDiscountAmount)
{
    // CalculRemiseGlobale() starts from these two members, which a computation of the totals
    // normally fills; setting them by hand spares the test a document.
    module->MntHTLignesAvantRemise = 200;
    module->MntTTCLignesAvantRemise = 240;
    const auto remise = [&](const char* type, const char* fdd, double remise, double fd, double fp, double escompte, const char* fdp, bool surTTC) {
        return module->CalculRemiseGlobale(
            QString::fromLatin1(type), QString::fromLatin1(fdd), remise, fd, fp, escompte, QString::fromLatin1(fdp), surTTC);
    };
    // A percentage applies to the lines plus the flagged fees: (200 + 20) x 10 % = 22.00 here, and
    // (240 + 10) x 10 % = 25.00 on the next line, where the base includes VAT. The rate of 2 in
    // the third call first divides the lines by 1.02.
    EXPECT_NEAR(remise("P", "F", 10, 10, 20, 0, "T", false), 22.00, 1e-9);
    EXPECT_NEAR(remise("P", "T", 10, 10, 20, 0, "F", true), 25.00, 1e-9);
    EXPECT_NEAR(remise("P", "F", 10, 10, 20, 2, "F", false), 200 / 1.02 * 0.1, 1e-9);
    // An amount discount comes back as it is, whatever the flags and fees, and kind "A" gives
    // zero.
    EXPECT_NEAR(remise("M", "T", 15.5, 10, 20, 0, "T", false), 15.5, 1e-9);
    EXPECT_NEAR(remise("A", "T", 10, 10, 20, 0, "T", false), 0, 1e-9);

    // Empty flags follow the general parameters.
    ParamGeneraux->SetRemFDD(true);
    ParamGeneraux->SetRemFDP(false);
    // With the file fee set to be discounted and the shipping not, the base is 200 + 10, hence
    // 21.00.
    EXPECT_NEAR(remise("P", "", 10, 10, 20, 0, "", false), 21.00, 1e-9);
}

TEST_F(Totaux, RatesOfTheVATCodes)
{
    EXPECT_DOUBLE_EQ(module->RechTauxTVA(QStringLiteral("03")), 20.0);
    EXPECT_DOUBLE_EQ(module->RechTauxTVA(QStringLiteral("01")), 5.5);
    EXPECT_DOUBLE_EQ(module->RechTauxTVA(QStringLiteral("ZZ")), 0.0);

    // A leftover entry shows that the load replaces the table instead of adding to it: the size
    // must match the row count, and the old code must no longer give 99.
    TabTauxTVA = {{QStringLiteral("ancien"), 99, QString()}};
    module->ChargerTabTauxTVA();
    TQuery nombre;
    nombre.SetDatabase(&module->VaDovuzADO);
    nombre.SetSQL(QStringLiteral("SELECT COUNT(*) FROM TVA"));
    nombre.Open();
    EXPECT_EQ(qlonglong(TabTauxTVA.size()), nombre.Fields(0).AsLargeInt());
    EXPECT_DOUBLE_EQ(TauxTVACode(QStringLiteral("03")), 20.0);
    EXPECT_DOUBLE_EQ(TauxTVACode(QStringLiteral("01")), 5.5);
    EXPECT_DOUBLE_EQ(TauxTVACode(QStringLiteral("ancien")), 0.0);
    // Codes match as whole text, so "3" does not find "03".
    EXPECT_DOUBLE_EQ(TauxTVACode(QStringLiteral("3")), 0.0);
    const auto normal = std::find_if(TabTauxTVA.begin(), TabTauxTVA.end(), [](const TStructTVA& e) { return e.CodeTVA == QLatin1String("03"); });
    // This stops the test before the iterator is read if the code was not found.
    ASSERT_NE(normal, TabTauxTVA.end());
    EXPECT_EQ(normal->Libelle, QStringLiteral("TAUX NORMAL 20 %"));
    EXPECT_EQ(normal->MontantTTC, 0.0);
}

TEST(TabTVA, RoundedToCentsTheEntryModeKeepsItsAmountAndTheOtherFollows)
{
    struct Cas {
        bool ttc;
        double base, tva, ttcMontant;
        double baseAttendue, tvaAttendue, ttcAttendu;
    };
    for (const Cas& c : {Cas{true, 100.004, 20.004, 120.006, 100.01, 20.00, 120.01}, Cas{true, 10.005, 2.001, 12.006, 10.01, 2.00, 12.01},
             Cas{true, -50.004, -10.006, -60.01, -50.00, -10.01, -60.01}, Cas{true, 83.335, 16.665, 100.00, 83.33, 16.67, 100.00},
             Cas{false, 100.004, 20.004, 120.008, 100.00, 20.00, 120.00}, Cas{false, 12.525, 2.505, 15.03, 12.53, 2.51, 15.04},
             Cas{false, -50.004, -10.006, -60.01, -50.00, -10.01, -60.01}}) {
        std::vector<TStructTVA> ventilation = {{QStringLiteral("03"), 20, QStringLiteral("TAUX NORMAL 20 %"), c.base, c.tva, c.ttcMontant}};
        ArrondirTabTVA(ventilation, c.ttc);
        EXPECT_DOUBLE_EQ(ventilation[0].BaseHT, c.baseAttendue) << c.ttc << ' ' << c.base;
        EXPECT_DOUBLE_EQ(ventilation[0].MontantTVA, c.tvaAttendue) << c.ttc << ' ' << c.tva;
        EXPECT_DOUBLE_EQ(ventilation[0].MontantTTC, c.ttcAttendu) << c.ttc << ' ' << c.ttcMontant;
    }
}

namespace {

struct Element {
    const char* code;
    double base, tva, ttc;
};

// Rows are compared by position, so the order of the codes is part of what is checked. The size
// assertion leaves this function before an index could run past the end of TabTVA.
void attendreVentilation(const std::vector<Element>& attendus)
{
    ASSERT_EQ(TabTVA.size(), attendus.size());
    for (size_t i = 0; i < attendus.size(); ++i) {
        SCOPED_TRACE(attendus[i].code);
        EXPECT_EQ(TabTVA[i].CodeTVA, QString::fromLatin1(attendus[i].code));
        EXPECT_DOUBLE_EQ(TabTVA[i].BaseHT, attendus[i].base);
        EXPECT_DOUBLE_EQ(TabTVA[i].MontantTVA, attendus[i].tva);
        EXPECT_DOUBLE_EQ(TabTVA[i].MontantTTC, attendus[i].ttc);
    }
}

} // namespace

TEST_F(Totaux, BreakdownOfALineExcludingVAT)
{
    const Document doc{"", false, "A", "0", {{"100.00", "1", "A", "0", "01"}}};
    preparer(doc);
    stocker(doc);
    ventiler(doc);
    attendreVentilation({{"01", 100.00, 5.50, 105.50}});
    EXPECT_EQ(TabTVA[0].Libelle, QStringLiteral("TAUX REDUIT 5,5 %"));
    EXPECT_DOUBLE_EQ(TabTVA[0].Taux, 5.5);
}

TEST_F(Totaux, BreakdownOfALineIncludingVAT)
{
    const Document doc{"", true, "A", "0", {{"105.50", "1", "A", "0", "01"}}};
    preparer(doc);
    stocker(doc);
    ventiler(doc);
    attendreVentilation({{"01", 100.00, 5.50, 105.50}});
}

// The two lines at "03" merge into one row of 40.00 in the place of the first. The shipping at
// "02" comes after the lines, and the zero file fee adds nothing to "03".
TEST_F(Totaux, BreakdownKeepsTheOrderInWhichCodesAppear)
{
    const Document doc{"", false, "A", "0", {{"10.00", "1", "A", "0", "03"}, {"20.00", "1", "A", "0", "01"}, {"30.00", "1", "A", "0", "03"}}, "5.00",
        "02", "0", "03"};
    preparer(doc);
    stocker(doc);
    ventiler(doc);
    attendreVentilation({{"03", 40.00, 8.00, 48.00}, {"01", 20.00, 1.10, 21.10}, {"02", 5.00, 0.50, 5.50}});
}

// The amount discount is shared over the same base as in the totals: the breakdown of a document
// adds up to the totals printed above it.
TEST_F(Totaux, BreakdownOfAnAmountDiscountAddsUpToTheTotals)
{
    const Document casDocuments[] = {
        documents[0],
        {"HT, remise en montant sur le port", false, "M", "12.00", {{"100.00", "1", "A", "0", "03"}}, "20.00", "03", "0", "03", "T", "F"},
    };
    for (const Document& doc : casDocuments) {
        SCOPED_TRACE(doc.nom);
        seul(doc);
        const auto [tva, ttc] = calculer(doc);
        ventiler(doc);
        ASSERT_EQ(TabTVA.size(), 1u);
        EXPECT_DOUBLE_EQ(TabTVA[0].MontantTVA, tva);
        EXPECT_DOUBLE_EQ(TabTVA[0].MontantTTC, ttc);
        // The net base is expected as a difference of whole cents, which keeps the noise of
        // subtracting two doubles out of the comparison.
        EXPECT_DOUBLE_EQ(TabTVA[0].BaseHT, double(std::llround(ttc * 100) - std::llround(tva * 100)) / 100);
    }
    // TabTVA still holds the last document of the loop: 12.00 over 100.00 + 20.00 leaves 108.00
    // net, with 21.60 of VAT.
    attendreVentilation({{"03", 108.00, 21.60, 129.60}});
}

// The print's breakdown, the totals and the database's breakdown of the stored document are one
// computation: the rows of the codes add up to the VAT total, and the database gives each code the
// same VAT.
TEST_F(Totaux, TheBreakdownAddsUpToTheTotalAndTheDatabaseBreaksDownAlike)
{
    for (const Document& doc : documents) {
        SCOPED_TRACE(doc.nom);
        // The database procedures read the stored header, lines and options, so the document must
        // be saved here and not just prepared in memory.
        seul(doc);
        const auto [tva, ttc] = calculer(doc);
        ventiler(doc);
        long long somme = 0;
        QStringList imprimes;
        for (const TStructTVA& t : TabTVA) {
            somme += std::llround(t.MontantTVA * 100);
            // Each row becomes a code and its VAT in whole cents, such as "03 1800", the same text
            // the query builds. The list is then sorted, because the printed rows follow the order
            // of appearance and those of the query the order of the codes.
            imprimes << QStringLiteral("%1 %2").arg(t.CodeTVA).arg(std::llround(t.MontantTVA * 100));
        }
        EXPECT_EQ(somme, std::llround(tva * 100));
        imprimes.sort();
        EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(DF_TYPE_TVA || ' ' || CAST(ROUND(MONTANT_TVA * 100) AS BIGINT), ',') FROM (SELECT * FROM "
                                        "VENTILATION_TVA_DOCUMENT('FA-2024-00001', 'FA', NULL) WHERE DF_TYPE_TVA IN (SELECT DF_TYPE_TVA FROM TVA) "
                                        "ORDER BY DF_TYPE_TVA)"))
                      .toString(),
            imprimes.join(QLatin1Char(',')));
        EXPECT_EQ(std::llround(valeur(QStringLiteral("SELECT TOTAL_TVA FROM MONTANTS_DOCUMENT('FA-2024-00001', 'FA', NULL)")).toDouble() * 100),
            std::llround(tva * 100));
        EXPECT_EQ(std::llround(valeur(QStringLiteral("SELECT TOTAL_TTC FROM MONTANTS_DOCUMENT('FA-2024-00001', 'FA', NULL)")).toDouble() * 100),
            std::llround(ttc * 100));
    }
}

// With its flag the shipping is discounted too: 90.00 + 4.50 = 94.50 net. Without it, the 5.00 net
// stays whole and the base is 95.00.
TEST_F(Totaux, BreakdownLeavesTheShippingOutOfADiscountThatDoesNotCoverIt)
{
    for (const auto& [doc, element] :
        {std::pair{&documents[2], Element{"03", 94.50, 18.90, 113.40}}, std::pair{&documents[3], Element{"03", 95.00, 19.00, 114.00}}}) {
        SCOPED_TRACE(doc->nom);
        seul(*doc);
        ventiler(*doc);
        attendreVentilation({element});
    }
}

// Unlike saisir(), this entry leaves the net line amount empty, and the post does not fill it when
// prices exclude VAT. The assertion secures that starting point; the totals must then come from 2
// x 50.00.
TEST_F(Totaux, PostedLineWithoutItsAmountExcludingVATStillBearsVAT)
{
    module->CdsLigFact.Append();
    champ("FACTURER_TTC").SetAsString(QStringLiteral("F"));
    champ("ART_PU_HT").SetAsFloat(50);
    champ("ART_QTE").SetAsFloat(2);
    champ("DF_TYPE_REMISE").SetAsString(QStringLiteral("A"));
    champ("DF_TYPE_TVA").SetAsString(QStringLiteral("03"));
    module->CdsLigFact.Post();
    ASSERT_TRUE(champ("DF_MNT_LIG_HT").IsNull());
    double tva = 0, ttc = 0;
    module->CalculTotauxDocument(QStringLiteral("SANS-OPTIONS"), QStringLiteral("FA"), QStringLiteral("A"), QStringLiteral("F"), 0, tva, ttc);
    EXPECT_DOUBLE_EQ(tva, 20.00);
    EXPECT_DOUBLE_EQ(ttc, 120.00);
}

TEST_F(Totaux, AmountsAsTheDatabaseComputesThem)
{
    const Document& doc = documents[4];
    const QString numero = QStringLiteral("FA-2024-00001"), fa = QStringLiteral("FA");
    preparer(doc);
    stocker(doc);

    // Lines after their own discounts, before the global one: 238.845 excluding VAT.
    EXPECT_DOUBLE_EQ(module->MontantHT(numero, fa, false), 238.85);
    double ttc = 0, ht = 0, tva = 0;
    module->MontantsFacture(numero, fa, QStringLiteral("F"), ttc, ht, tva);
    // This call returns unrounded amounts. The VAT is 63.12 at 20 %, 28.20 at 5.5 % and 147.525 at
    // 10 %: 12.624 + 1.551 + 14.7525 = 28.9275.
    EXPECT_NEAR(ht, 238.845, 1e-9);
    EXPECT_NEAR(tva, 28.9275, 1e-9);
    EXPECT_NEAR(ttc, 267.7725, 1e-9);
    // Before any discount the lines are worth 59.97 + 29.40 + 168.60 + 3.15 = 261.12. The line
    // discounts are the gap to 238.845, that is 22.275, rounded to 22.28.
    EXPECT_DOUBLE_EQ(module->MontantHorsRemise(numero, fa), 261.12);
    EXPECT_DOUBLE_EQ(module->MontantRemise(numero, fa, QStringLiteral("F"), 1), 22.28);
    EXPECT_DOUBLE_EQ(module->MontantRemise(numero, fa, QStringLiteral("F"), 2), 0.00);

    // The detail agrees with the computation of the document in memory.
    calculer(doc);
    // The module keeps unrounded amounts in its members while the detail comes back in cents, so
    // the members are rounded before each comparison.
    const auto cents = [](double x) { return double(std::llround(x * 100)) / 100; };
    double htLigne, htTotal, htPort, htDossier, tvaLignes, ttcLignes, tvaDossier, tvaPort, ttcDossier, ttcPort, ttcLigne;
    module->DetailMontantsTVA(
        numero, fa, false, htLigne, htTotal, htPort, htDossier, tvaLignes, ttcLignes, tvaDossier, tvaPort, ttcDossier, ttcPort, ttcLigne);
    EXPECT_DOUBLE_EQ(htLigne, cents(module->MntHTLignes));
    EXPECT_DOUBLE_EQ(htTotal, cents(module->MntHT));
    EXPECT_DOUBLE_EQ(tvaLignes, cents(module->MntTVALignes));
    EXPECT_DOUBLE_EQ(ttcLignes, cents(module->MntTTCLignes));
    EXPECT_DOUBLE_EQ(tvaDossier, cents(module->MntTVAFraisDossier));
    EXPECT_DOUBLE_EQ(tvaPort, cents(module->MntTVAFraisPort));
    EXPECT_DOUBLE_EQ(ttcDossier, cents(module->MntTTCFraisDossier));
    EXPECT_DOUBLE_EQ(ttcPort, cents(module->MntTTCFraisPort));
    EXPECT_DOUBLE_EQ(htDossier, cents(module->MntTTCFraisDossier - module->MntTVAFraisDossier));
    EXPECT_DOUBLE_EQ(htPort, cents(module->MntTTCFraisPort - module->MntTVAFraisPort));
    // This output is compared with the lines before the global discount, whereas ttcLignes above
    // is compared with the lines after it.
    EXPECT_DOUBLE_EQ(ttcLigne, cents(module->MntTTCLignesAvantRemise));

    // A supplier order: 3 x 10.005 and 2 x 5.00 less 0.50.
    sql(QStringLiteral("INSERT INTO FOU_BDC (DF_NUM, DF_TYPE_REMISE) VALUES ('CF-00001', 'A')"));
    sql(QStringLiteral("INSERT INTO LIGNE_CF (DF_NUM, DF_TYPE, DF_LIG, ART_QTE, ART_PU, DF_TYPE_REMISE, DF_REMISE) VALUES "
                       "('CF-00001', 'CF', 1, 3, 10.005, 'A', 0)"));
    sql(QStringLiteral("INSERT INTO LIGNE_CF (DF_NUM, DF_TYPE, DF_LIG, ART_QTE, ART_PU, DF_TYPE_REMISE, DF_REMISE) VALUES "
                       "('CF-00001', 'CF', 2, 2, 5, 'M', 0.5)"));
    double htCommande = -1;
    module->MontantHT_BDC(QStringLiteral("CF-00001"), htCommande);
    // 30.015 + 9.50 = 39.515, rounded once on the sum to 39.52.
    EXPECT_DOUBLE_EQ(htCommande, 39.52);
}

TEST_F(Totaux, DatabaseErrorReachesTheCallerWithTheLinesAsTheyWere)
{
    saisir(deuxFois60, false);
    saisir({"10.00", "1", "A", "0", "01"}, false);
    module->CdsLigFact.First();
    // Pointing the rate lookup at a procedure that doesn't exist makes the database raise an error
    // in the middle of the computation. The lines are posted before this, since a post may need
    // the same lookup.
    module->SpRecTauxTVA.StoredProcName = QStringLiteral("PROCEDURE_ABSENTE");
    double tva = -1, ttc = -1;
    EXPECT_THROW(
        module->CalculTotauxDocument(QStringLiteral("SANS-OPTIONS"), QStringLiteral("FA"), QStringLiteral("A"), QStringLiteral("F"), 0, tva, ttc),
        std::exception);
    // The outputs keep their starting value after a failure, and the data set is back on its first
    // line in browse state.
    EXPECT_EQ(tva, -1);
    EXPECT_EQ(module->CdsLigFact.RecNo(), 1);
    EXPECT_EQ(module->CdsLigFact.State(), dsBrowse);

    // The lines still fill their prices when they are posted.
    module->SpRecTauxTVA.StoredProcName = QStringLiteral("REC_TAUX_TVA");
    // With the procedure name restored, a post fills 60.00 from 50.00 at 20 %, so the failed
    // computation has not left the filling of prices switched off.
    saisir({"50.00", "1", "A", "0", "03"}, false);
    EXPECT_NEAR(champ("ART_PU").AsFloat(), 60.00, 1e-9);
    EXPECT_TRUE(messages.calls().empty());
}
