// The options row of a document: its VAT codes and accounts when it is created, the fees
// converted with their rates while the options dialog is open, the totals of the fees, the cash
// discount, the split of a deposit, and the rows written with the header.
#include "FacturesFixture.h"

#include "Globales.h"

namespace {

// ouvrir() serves the tests that need a stored invoice already open. The tests that run through a
// table of cases create a document for each case themselves.
struct Options : Factures {
    TField& option(const char* nom) { return md->TblFactOpt.FieldByName(QString::fromLatin1(nom)); }
    // A stored invoice with one line and an options row, opened.
    void ouvrir(const char* facturerTTC, const ParametresSql& options, double prixHT = 10)
    {
        // Code 03 stands for a rate of 20 % here: the default price of 10 gives 12 with VAT.
        document(QStringLiteral("FA-1"), QStringLiteral("FA"), {{1, prixHT, prixHT * 1.2, "03"}},
            {{QStringLiteral("FACTURER_TTC"), QString::fromLatin1(facturerTTC)}}, options);
        ouvrirDocument(QStringLiteral("FA-1"), QStringLiteral("FA"));
    }
};

} // namespace

TEST_F(Options, NewOptionsBearTheDefaultVATOnlyFromTheLiabilityDate)
{
    // The code and the accounts expected for each liability date. An empty compteTVA means that no
    // VAT account is filled in.
    struct Cas {
        const char* nom;
        QDate assujettiDepuis;
        const char* code;
        const char* compteTVA;
        const char* compteVenteDossier;
    };
    // The document is dated 10/03/2026.
    const Cas cas[] = {{"liable before the date", QDate(2026, 1, 1), "03", "4457110000", "7060300000"},
        {"liable on the date", Jour, "03", "4457110000", "7060300000"}, {"liable after the date", QDate(2026, 4, 1), "00", "", "7060000000"},
        {"not liable", QDate(), "00", "", "7060000000"}};
    // The two settings are given opposite values, so that a mix-up between REM_FDD and REM_FDP
    // would show below.
    ParamGeneraux->SetRemFDD(true);
    ParamGeneraux->SetRemFDP(false);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        assujetti(c.assujettiDepuis);
        nouveauDocument(QStringLiteral("FA"));
        TSQuery& options = md->TblFactOpt;
        // The query is closed before its parameters change and opened again on the temporary
        // number. Append then creates the row, and the values checked below are the ones it
        // receives without the test setting them.
        options.Close();
        options.ParamByName(QStringLiteral("DF_NUM")).SetAsString(NumTemporaire);
        options.ParamByName(QStringLiteral("DF_TYPE")).SetAsString(QStringLiteral("FA"));
        options.Open();
        options.Append();
        EXPECT_EQ(option("DF_NUM").AsString(), NumTemporaire);
        EXPECT_EQ(option("DF_TYPE").AsString(), QStringLiteral("FA"));
        EXPECT_EQ(option("DF_TYPE_TVA_PORT").AsString(), QLatin1String(c.code));
        EXPECT_EQ(option("DF_TYPE_TVA_DOSSIER").AsString(), QLatin1String(c.code));
        EXPECT_EQ(option("COMPTE_TVA_FDP").AsString(), QLatin1String(c.compteTVA));
        EXPECT_EQ(option("COMPTE_TVA_FDD").AsString(), QLatin1String(c.compteTVA));
        // The shipping account is the same in all four cases, while the account of the file fees
        // follows the liability.
        EXPECT_EQ(option("COMPTE_COMPTA_FDP").AsString(), QStringLiteral("7085100000"));
        EXPECT_EQ(option("COMPTE_COMPTA_FDD").AsString(), QLatin1String(c.compteVenteDossier));
        EXPECT_EQ(option("REM_FDD").AsString(), QStringLiteral("T"));
        EXPECT_EQ(option("REM_FDP").AsString(), QStringLiteral("F"));
        EXPECT_EQ(cents(option("DF_FRAIS_PORT").AsFloat()), 0);
        EXPECT_EQ(cents(option("DF_ESCOMPTE").AsFloat()), 0);
        // Neither row is posted: both are cancelled so that the next case starts with nothing
        // pending.
        options.Cancel();
        md->TblFactures.Cancel();
    }
}

TEST_F(Options, FeesAreConvertedWithTheirRateWhileTheDialogIsOpen)
{
    // Amounts are in cents. portTTC is what DF_FRAIS_PORT_TTC must hold, which in the TTC entry is
    // the amount without VAT: 100 / 1.2 = 83.33.
    struct Cas {
        const char* nom;
        const char* facturerTTC;
        const char* code;
        long long portTTC, fraisHT, fraisTTC;
        const char* total;
        const char* totalTTC;
    };
    // Shipping of 100 typed without VAT, with it, or at the code without VAT.
    const Cas cas[] = {{"HT entry", "F", "03", 12000, 10000, 12000, "100,00", "120,00"},
        {"TTC entry", "T", "03", 8333, 8333, 10000, "83,33", "100,00"}, {"without VAT", "F", "00", 10000, 10000, 10000, "100,00", "100,00"}};
    // Documents stay stored from one case to the next, so each case needs a number of its own.
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString numero = QStringLiteral("FA-%1").arg(++n);
        document(numero, QStringLiteral("FA"), {{1, 10, 12, "03"}}, {{QStringLiteral("FACTURER_TTC"), QString::fromLatin1(c.facturerTTC)}},
            {{QStringLiteral("DF_TYPE_TVA_PORT"), QString::fromLatin1(c.code)}, {QStringLiteral("DF_TYPE_TVA_DOSSIER"), QStringLiteral("02")},
                {QStringLiteral("DF_FRAIS_PORT"), 0.0}, {QStringLiteral("DF_FRAIS_DOSSIER"), 0.0}});
        ouvrirDocument(numero, QStringLiteral("FA"));
        // The view is emptied first, so a label left by the previous case cannot satisfy the
        // checks.
        options = {};
        // Having a view attached is what makes the module treat the dialog as open. The next test
        // leaves it out and sees no conversion.
        md->VueOptions = &options;
        md->TblFactOpt.Edit();
        // Setting the field is what starts the conversion. At 20 %, 100 typed without VAT gives
        // 120.00 with it; typed with VAT it gives 83.33 without; at code 00 both stay at 100.00.
        option("DF_FRAIS_PORT").SetAsFloat(100);
        EXPECT_EQ(cents(option("DF_FRAIS_PORT_TTC").AsFloat()), c.portTTC);
        EXPECT_EQ(cents(md->FraisHT()), c.fraisHT);
        EXPECT_EQ(cents(md->FraisTTC()), c.fraisTTC);
        EXPECT_EQ(options.texte(QStringLiteral("LblTotal")).trimmed(), QLatin1String(c.total));
        EXPECT_EQ(options.texte(QStringLiteral("LblTotalTTC")).trimmed(), QLatin1String(c.totalTTC));
        // The VAT accounts come from the file fees' code.
        EXPECT_EQ(option("COMPTE_TVA_FDD").AsString(), QStringLiteral("4457120000"));
        md->TblFactOpt.Cancel();
        // Detaching the view puts the module back in the state of a closed dialog before the next
        // case attaches it again.
        md->VueOptions = nullptr;
        md->TblFactures.Cancel();
    }
}

TEST_F(Options, FeesEditedWithTheDialogClosedAreNotConverted)
{
    // The shipping code is 03, the one that turns 100 into 120.00 when the dialog is open. The TTC
    // field starts at 0 and must stay there, as no view is attached.
    ouvrir("F", {{QStringLiteral("DF_TYPE_TVA_PORT"), QStringLiteral("03")}, {QStringLiteral("DF_FRAIS_PORT_TTC"), 0.0}});
    md->TblFactOpt.Edit();
    option("DF_FRAIS_PORT").SetAsFloat(100);
    EXPECT_EQ(cents(option("DF_FRAIS_PORT_TTC").AsFloat()), 0);
}

TEST_F(Options, CashDiscountIsAShareOfTheLastHTTotal)
{
    ouvrir("F", {{QStringLiteral("DF_ESCOMPTE"), 0.0}}, 1234.56);
    double tva = 0, ttc = 0;
    // The totals have to be computed first, since the discount is taken on the HT total they leave
    // in the module. The two results returned here are not used.
    md->CalculTotaux(QStringLiteral("A"), 0, tva, ttc);
    md->TblFactOpt.Edit();
    option("DF_ESCOMPTE").SetAsFloat(2);
    // 2 % of 1234.56 is 24.6912, rounded to 24.69, and held as a negative amount because it is
    // deducted.
    EXPECT_EQ(cents(option("DF_MNT_ESC").AsFloat()), -2469);
    // The format pads the amount after its sign.
    EXPECT_EQ(option("DF_MNT_ESC").DisplayText().remove(QLatin1Char(' ')), QStringLiteral("-24,69"));
}

TEST_F(Options, ADepositIsSplitIntoItsPartSubjectToVATAndTheRest)
{
    // A deposit of 1000.00 at code 03, linked to FA-1 by DF_FACT_ASS, the column the query
    // searches on.
    inserer(QStringLiteral("FACTACT"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("AC-1")}, {QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA-1")},
            {QStringLiteral("DF_MONTANT"), 1000.0}, {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}});
    TSQuery& acompte = md->QrRechFactAC;
    acompte.ParamByName(QStringLiteral("DF_FACT_ASS")).SetAsString(QStringLiteral("FA-1"));
    acompte.Open();
    acompte.Edit();
    // The return type is spelled out because a plain lambda would return the field by value and
    // not by reference.
    const auto champ = [&](const char* nom) -> TField& { return acompte.FieldByName(QString::fromLatin1(nom)); };
    struct Etape {
        const char* champ;
        QVariant valeur;
        long long soumis, nonSoumis, tva, ht;
    };
    // The steps build on each other in the same row. Setting 200 as not subject leaves 800
    // subject, that is 666.67 and 133.33 of VAT. Setting 600 as subject leaves 400, with 500 and
    // 100 of VAT. Code 00 keeps the split but drops the VAT, so the HT becomes 600. The two parts
    // add up to 1000 throughout.
    const Etape etapes[] = {{"DF_MONTANT_NON_SOUMIS_TVA", 200.0, 80000, 20000, 13333, 66667},
        {"DF_MONTANT_SOUMIS_TVA", 600.0, 60000, 40000, 10000, 50000}, {"DF_TYPE_TVA", QStringLiteral("00"), 60000, 40000, 0, 60000}};
    for (const Etape& e : etapes) {
        SCOPED_TRACE(e.champ);
        champ(e.champ).SetValue(e.valeur);
        EXPECT_EQ(cents(champ("DF_MONTANT_SOUMIS_TVA").AsFloat()), e.soumis);
        EXPECT_EQ(cents(champ("DF_MONTANT_NON_SOUMIS_TVA").AsFloat()), e.nonSoumis);
        EXPECT_EQ(cents(champ("DF_MONTANT_TVA").AsFloat()), e.tva);
        EXPECT_EQ(cents(champ("DF_MONTANT_HT").AsFloat()), e.ht);
    }
}

TEST_F(Options, OptionsAndCreditBalancesAreWrittenWithTheHeader)
{
    ouvrir("F", {{QStringLiteral("DF_FRAIS_PORT"), 0.0}});
    // The header must be at rest here, or the dsEdit checked next would prove nothing.
    ASSERT_EQ(md->TblFactures.State(), dsBrowse);
    md->TblFactOpt.Edit();
    // Editing the options puts the header in edit too, so that it has a Post to come, with which
    // the options are written.
    EXPECT_EQ(md->TblFactures.State(), dsEdit);
    option("DF_FRAIS_PORT").SetAsFloat(25);
    md->TblFactOpt.Post();
    // The options are posted first, then the header; the table is read only after both.
    md->TblFactures.Post();
    EXPECT_EQ(cents(valeur(QStringLiteral("SELECT DF_FRAIS_PORT FROM FACTOPT WHERE DF_NUM = 'FA-1'")).toDouble()), 2500);

    TSQuery& avoirs = md->QrCliAvoir_3;
    avoirs.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(QStringLiteral("CL00001"));
    avoirs.Open();
    avoirs.Append();
    for (const auto& [nom, v] :
        ParametresSql{{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-1")},
            {QStringLiteral("DF_AVOIR"), QStringLiteral("AV-1")}, {QStringLiteral("MNT_AVOIR"), 40.0}})
        avoirs.FieldByName(nom).SetValue(v);
    avoirs.Post();
    // The header was back at rest after its own Post, so it is the credit row that has put it in
    // edit again.
    EXPECT_EQ(md->TblFactures.State(), dsEdit);
    md->TblFactures.Post();
    EXPECT_EQ(cents(valeur(QStringLiteral("SELECT MNT_AVOIR FROM CLI_AVOIR WHERE DF_AVOIR = 'AV-1'")).toDouble()), 4000);
}
