/*
 * Checks the block of totals on a printed invoice: which rows print, their amounts, places and
 * colours, down to the net to pay. A test sets options on ParamGeneraux, ParamEdt or ParamMEP, or
 * stores documents and related rows, and does so before prepare lays the invoice out. impression
 * then looks a component up in the record and gives null when it did not print, while texte reads
 * its text. Rows close up when one is left out, so the place of a row depends on those printed
 * above it.
 */
#include "EditionTauxFixture.h"
#include "FEFactureAE2_PDF.h"
#include "FEFacturesAE2.h"
#include "FEFacturesAE2_TVA.h"
#include "CouleursEdition.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"

namespace {

// Background of the odd rows, counting from the gross total. The even ones are white, and the net
// to pay has a colour of its own.
const QColor TeinteTotaux(243, 243, 244);

// Gives -1 for a component that did not print. impression is called through its class because this
// helper stands outside the fixture.
int haut(const TEditionVente& E, const char* Nom)
{
    const TComposantImprime* c = EditionTaux::impression(E, Nom);
    return c != nullptr ? c->Geometrie.top() : -1;
}

// Forme names the background shape of a row. Its text can stand lower: LblFraisDoss is at 54 on a
// row that starts at 51.
struct Ligne {
    const char* Forme;
    int Haut;
    bool Teintee;
};

} // namespace

TEST_F(EditionTaux, TheTotalsOfTheInvoiceFollowEachOtherUnderTheGrossTotal)
{
    auto e = prepare<TFrmEFactureAE2_TVA>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(texte(*e, "LblMontantTTC"), QStringLiteral("Total HT"));
    EXPECT_EQ(texte(*e, "MontantTTC"), QStringLiteral("120,00 €"));
    EXPECT_EQ(texte(*e, "LblTotTVA"), QStringLiteral("Total TVA"));
    EXPECT_EQ(texte(*e, "MntTVA"), QStringLiteral("24,00 €"));
    EXPECT_EQ(texte(*e, "LblTotalBrut"), QStringLiteral("Total TTC"));
    EXPECT_EQ(texte(*e, "MontantBrut"), QStringLiteral("144,00 €"));
    EXPECT_EQ(texte(*e, "NetAPayer"), QStringLiteral("144,00 €"));
    // Without fees nor discount the VAT comes right under the gross total, white.
    for (const Ligne& l : {Ligne{"QrPdfTotalBrut", 25, true}, Ligne{"QrPdfMntTVA", 51, false}, Ligne{"QrPdfMontantBrut", 77, true},
             Ligne{"QrPdflblMntTotal", 103, false}}) {
        // Rows are 26 apart: 25, 51, 77, then the net to pay at 103. Only places are compared
        // here; the backgrounds follow below.
        EXPECT_EQ(haut(*e, l.Forme), l.Haut) << l.Forme;
    }
    EXPECT_EQ(impression(*e, "QrPdfTotalBrut")->CouleurFond, TeinteTotaux);
    EXPECT_EQ(impression(*e, "QrPdfMntTVA")->CouleurFond, QColor(Qt::white));
    EXPECT_EQ(impression(*e, "QrPdfMontantBrut")->CouleurFond, TeinteTotaux);
    // A null result is stricter than an empty text: the component must not be in the record at
    // all.
    for (const char* absent : {"QrPdfFraisDoss", "FraisPort", "QrPdfRemise", "MntHT", "QrPdfReglement", "Acompte", "LblMntAvoir", "QrMentionRemise"})
        EXPECT_EQ(impression(*e, absent), nullptr) << absent;
}

TEST_F(EditionTaux, EveryTotalsRowPrintsAtItsPlaceWithAlternateTints)
{
    // These options bring their rows even when the amount is zero, as the file fees, the payment
    // and the deposit show below.
    ParamGeneraux->SetFraisDossier(true);
    ParamGeneraux->SetAppFraisPort(true);
    ParamEdt->SetImpRglthorsacpt(true);
    ParamEdt->SetImpAcompte(true);
    facture(QStringLiteral("FA-2024-00002"), QStringLiteral("FA"), {{2, 60, 72}},
        {{QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("P")}, {QStringLiteral("DF_REMISE"), 10.0}});
    // The client's credit is 10 plus 2 of VAT, so 12 comes off the net to pay.
    inserer(QStringLiteral("CLI_AVOIR"),
        {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_NUM"), QStringLiteral("AV-2024-00001")},
            {QStringLiteral("DF_AVOIR"), QStringLiteral("AV-2024-00001")}, {QStringLiteral("MNT_AVOIR"), 10.0},
            {QStringLiteral("MNT_AVOIR_TVA"), 2.0}, {QStringLiteral("DF_RBT"), QStringLiteral("F")}});
    auto e = prepare<TFrmEFactureAE2_TVA>(QStringLiteral("FA-2024-00002"));
    ASSERT_NE(e, nullptr);
    // Eleven rows stand 26 apart, from 25 to 285. Only the discount shape is off the grid: its
    // slot starts at 103 and the shape at 106, and the next row is back in step at 129.
    const Ligne lignes[] = {{"QrPdfTotalBrut", 25, true}, {"QrPdfFraisDoss", 51, false}, {"QrPdfFraisPort", 77, true}, {"QrPdfRemise", 106, false},
        {"QrPdfMntHT", 129, true}, {"QrPdfMntTVA", 155, false}, {"QrPdfMontantBrut", 181, true}, {"QrPdfReglement", 207, false},
        {"QrPdfAcompte", 233, true}, {"QrPdfAvoir", 259, false}, {"QrPdflblMntTotal", 285, false}};
    for (const Ligne& l : lignes) {
        EXPECT_EQ(haut(*e, l.Forme), l.Haut) << l.Forme;
        // The net to pay takes no part in the alternation, since it has the document's colour, so
        // its background is left out here.
        if (qstrcmp(l.Forme, "QrPdflblMntTotal") != 0) {
            EXPECT_EQ(impression(*e, l.Forme)->CouleurFond, l.Teintee ? TeinteTotaux : QColor(Qt::white)) << l.Forme;
        }
    }
    EXPECT_EQ(haut(*e, "NetAPayer"), 291);
    EXPECT_EQ(haut(*e, "QrMentionRemise"), 319);
    EXPECT_EQ(haut(*e, "LblFraisDoss"), 54);
    EXPECT_EQ(texte(*e, "FraisDossier"), QStringLiteral("0,00 €"));
    EXPECT_EQ(texte(*e, "LblRemise"), QStringLiteral("Remise sur HT : 10,00 %"));
    // The amounts follow from each other: 10 % of 120 is 12, which leaves 108; VAT at 20 % adds
    // 21,60 and makes 129,60; less the credit of 12, the net to pay is 117,60.
    EXPECT_EQ(texte(*e, "Remise"), QStringLiteral("-12,00 €"));
    EXPECT_EQ(texte(*e, "MntHT"), QStringLiteral("108,00 €"));
    EXPECT_EQ(texte(*e, "MntTVA"), QStringLiteral("21,60 €"));
    EXPECT_EQ(texte(*e, "MontantBrut"), QStringLiteral("129,60 €"));
    EXPECT_EQ(texte(*e, "MntReglement"), QStringLiteral("0,00 €"));
    EXPECT_EQ(texte(*e, "LblAcompte"), QStringLiteral("Acompte demandé"));
    EXPECT_EQ(texte(*e, "Acompte"), QStringLiteral("0,00 €"));
    EXPECT_EQ(texte(*e, "LblMntAvoir"), QStringLiteral("12,00 €"));
    EXPECT_EQ(texte(*e, "NetAPayer"), QStringLiteral("117,60 €"));
    // The mention does print, as its place checked above shows, but with an empty text. The layout
    // without VAT fills it with the amount and the rate.
    EXPECT_EQ(texte(*e, "QrMentionRemise"), QString());
}

TEST_F(EditionTaux, InBlackAndWhiteTheTotalsAreWhiteWithBlackTexts)
{
    // The second argument asks for black and white. The names below include rows that are tinted
    // in a colour print.
    auto e = prepare<TFrmEFactureAE2_TVA>(Numero, true);
    ASSERT_NE(e, nullptr);
    for (const char* nom :
        {"QRPDFShape8", "LblRecap", "QrPdfTotalBrut", "MontantTTC", "QrPdfMontantBrut", "QrPdflblMntTotal", "LblNetAPayer", "NetAPayer"})
        EXPECT_EQ(impression(*e, nom)->CouleurFond, QColor(Qt::white)) << nom;
    for (const char* nom : {"LblRecap", "LblNetAPayer", "NetAPayer"})
        EXPECT_EQ(impression(*e, nom)->CouleurTexte, QColor(Qt::black)) << nom;
}

TEST_F(EditionTaux, TheNetToPayIsTheDocumentColourWithItsReadableText)
{
    auto e = prepare<TFrmEFactureAE2_TVA>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(impression(*e, "QrPdflblMntTotal")->CouleurFond, CouleurQt(e->CouleurDocument));
    EXPECT_EQ(impression(*e, "NetAPayer")->CouleurFond, CouleurQt(e->CouleurDocument));
    // Both colours are derived from CouleurDocument, so the test holds for whatever colour the
    // document has, and the text colour must be the one computed for that same background.
    EXPECT_EQ(impression(*e, "NetAPayer")->CouleurTexte, CouleurQt(CouleurTexteSurFond(e->CouleurDocument)));
}

TEST_F(EditionTaux, ASettledInvoiceHasNothingLeftToPay)
{
    // The flag alone brings the balance to zero: no receipt is inserted for this invoice.
    facture(QStringLiteral("FA-2024-00002"), QStringLiteral("FA"), {{2, 60, 72}}, {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}});
    auto e = prepare<TFrmEFactureAE2_TVA>(QStringLiteral("FA-2024-00002"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(texte(*e, "NetAPayer"), QStringLiteral("0,00 €"));
    EXPECT_EQ(texte(*e, "LblNetAPayer"), QStringLiteral("Solde"));
    EXPECT_EQ(impression(*e, "Acompte"), nullptr);
}

TEST_F(EditionTaux, ARequestedDepositIsShownButNotDeducted)
{
    // DF_ACOMPTE is only a request: it adds a row and leaves the net at 144. That row takes 103,
    // where the net to pay stands on an invoice without a deposit.
    facture(QStringLiteral("FA-2024-00002"), QStringLiteral("FA"), {{2, 60, 72}}, {{QStringLiteral("DF_ACOMPTE"), 30.0}});
    auto e = prepare<TFrmEFactureAE2_TVA>(QStringLiteral("FA-2024-00002"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(texte(*e, "LblAcompte"), QStringLiteral("Acompte demandé"));
    EXPECT_EQ(texte(*e, "Acompte"), QStringLiteral("30,00 €"));
    EXPECT_EQ(haut(*e, "QrPdfAcompte"), 103);
    EXPECT_EQ(texte(*e, "NetAPayer"), QStringLiteral("144,00 €"));
}

TEST_F(EditionTaux, APaidDepositIsDeductedFromTheNetToPay)
{
    // A paid deposit is described by two rows: FACTACT ties the deposit invoice to this one
    // through DF_FACT_ASS, as settled and not cancelled, and RECETTE holds the money received
    // under the same DF_NUM.
    inserer(QStringLiteral("FACTACT"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("AC-2024-00001")}, {QStringLiteral("DF_FACT_ASS"), Numero},
            {QStringLiteral("DF_REGLEE"), QStringLiteral("T")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}});
    inserer(QStringLiteral("RECETTE"),
        {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("TYPE_DF"), QStringLiteral("AC")}, {QStringLiteral("DF_NUM"), QStringLiteral("AC-2024-00001")},
            {QStringLiteral("RC_MONTANT"), 36.0}, {QStringLiteral("RC_MONTANT_TVA"), 6.0}, {QStringLiteral("RC_MONTANT_HT"), 30.0}});
    auto e = prepare<TFrmEFactureAE2_TVA>();
    ASSERT_NE(e, nullptr);
    // The amount with tax is deducted, 30 plus 6, so 144 less 36 leaves 108. The label also
    // changes from requested to paid.
    EXPECT_EQ(texte(*e, "LblAcompte"), QStringLiteral("Acompte versé"));
    EXPECT_EQ(texte(*e, "Acompte"), QStringLiteral("36,00 €"));
    EXPECT_EQ(texte(*e, "NetAPayer"), QStringLiteral("108,00 €"));
}

TEST_F(EditionTaux, WithoutVATTheFeesBringTheNetTotal)
{
    // Without VAT, the MontantBrut row prints only when a fee changes the total: with carriage of
    // 10 it shows 130, and without any it would just repeat the 120 of the first row.
    for (double port : {0.0, 10.0}) {
        SCOPED_TRACE(port);
        const QString num = port > 0 ? QStringLiteral("FA-2024-00003") : QStringLiteral("FA-2024-00002");
        document(num, QStringLiteral("FA"), {{2, 60, 60}},
            {{QStringLiteral("DF_DATE"), QDateTime(DateFacture, QTime())}, {QStringLiteral("CLI_PAYS"), QStringLiteral("France")},
                {QStringLiteral("DF_TYPE_PAIEMENT"), QStringLiteral("Chèque")}},
            {{QStringLiteral("DF_FRAIS_PORT"), port}, {QStringLiteral("DF_FRAIS_DOSSIER"), 0.0}});
        auto e = prepare<TFrmEFactureAE2>(num);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(texte(*e, "LblMontantTTC"), QStringLiteral("Total"));
        EXPECT_EQ(texte(*e, "MontantTTC"), QStringLiteral("120,00 €"));
        // The block starts at 33 on this layout, against 25 on the one with VAT. The step is still
        // 26, hence 59 and 85 below.
        EXPECT_EQ(haut(*e, "QrPdfTotalBrut"), 33);
        EXPECT_EQ(impression(*e, "MntTVA"), nullptr);
        if (port > 0) {
            EXPECT_EQ(texte(*e, "LblFraisPort"), QStringLiteral("Frais de port"));
            EXPECT_EQ(haut(*e, "QrPdfFraisPort"), 59);
            EXPECT_EQ(texte(*e, "LblTotalBrut"), QStringLiteral("Total net de taxes"));
            EXPECT_EQ(haut(*e, "QrPdfMontantBrut"), 85);
            EXPECT_EQ(texte(*e, "MontantBrut"), QStringLiteral("130,00 €"));
        } else {
            EXPECT_EQ(impression(*e, "MontantBrut"), nullptr);
        }
        EXPECT_EQ(texte(*e, "NetAPayer"), port > 0 ? QStringLiteral("130,00 €") : QStringLiteral("120,00 €"));
        EXPECT_EQ(texte(*e, "LblNetAPayer"), QStringLiteral("Net à payer"));
    }
}

TEST_F(EditionTaux, WithoutVATTheDiscountMentionGivesItsAmountAndRate)
{
    // 2 at 600 make 1200, and 60 off leaves 1140. The discount is stored as an amount, so the rate
    // in the mention has to be worked out: 60 / 1200 is 5 %.
    document(QStringLiteral("FA-2024-00002"), QStringLiteral("FA"), {{2, 600, 600}},
        {{QStringLiteral("DF_DATE"), QDateTime(DateFacture, QTime())}, {QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("M")},
            {QStringLiteral("DF_REMISE"), 60.0}, {QStringLiteral("MNT_REMISE"), 60.0}});
    auto e = prepare<TFrmEFactureAE2_PDF>(QStringLiteral("FA-2024-00002"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(texte(*e, "Remise"), QStringLiteral("-60,00 €"));
    EXPECT_EQ(texte(*e, "MontantBrut"), QStringLiteral("1 140,00 €"));
    EXPECT_EQ(texte(*e, "QrMentionRemise"), QStringLiteral("Total avec remise 60,00 € soit (5,00 %)"));
    const TComposantImprime* net = impression(*e, "QrPdflblMntTotal");
    EXPECT_EQ(haut(*e, "QrMentionRemise"), net->Geometrie.top() + net->Geometrie.height() + 5);
}

TEST_F(EditionTaux, TheTotalsFrameEnclosesTheBlockWhenTheLayoutAsksForIt)
{
    for (bool cadre : {false, true}) {
        SCOPED_TRACE(cadre);
        ParamMEP->SetMEPRecap(cadre);
        auto e = prepare<TFrmEFactureAE2_TVA>();
        ASSERT_NE(e, nullptr);
        const TComposantImprime* c = impression(*e, "QrShapeRecap");
        if (!cadre) {
            EXPECT_EQ(c, nullptr);
            continue;
        }
        ASSERT_NE(c, nullptr);
        // The frame goes from the top of the block to just under the net to pay, which starts at
        // 103 and is 31 high; 1 more makes a height of 135.
        EXPECT_EQ(c->Geometrie, QRect(457, 0, 275, 103 + 31 + 1));
    }
}

TEST_F(EditionTaux, ThePdfShowsTheTotalsWithTheDecimalComma)
{
    ouvrirPourImpression();
    ASSERT_FALSE(HasFatalFailure());
    auto e = membre<TFrmEFactureAE2_TVA>();
    // This reads the finished PDF, so amounts are checked as they reach the file. Within this test
    // the local texte hides the fixture's helper of the same name.
    const QString texte = PdfTexte(pdf(*e));
    for (const char* attendu : {"PU HT", "Total HT", "120,00 €", "Total TVA", "24,00 €", "Total TTC", "144,00 €", "A payer", "20,00%"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu << "\n" << texte.toStdString();
}

TEST_F(EditionTaux, TheFileFeesPrintBeforeVATWhateverThePriceMode)
{
    for (const char* ttc : {"F", "T"}) {
        SCOPED_TRACE(ttc);
        const QString num = ttc[0] == 'T' ? QStringLiteral("FA-2024-00003") : QStringLiteral("FA-2024-00002");
        document(num, QStringLiteral("FA"), {{2, 60, 72}},
            {{QStringLiteral("DF_DATE"), QDateTime(DateFacture, QTime())}, {QStringLiteral("FACTURER_TTC"), QString::fromLatin1(ttc)}},
            {{QStringLiteral("DF_FRAIS_DOSSIER"), 12.0}, {QStringLiteral("DF_TYPE_TVA_DOSSIER"), QStringLiteral("03")}});
        auto e = prepare<TFrmEFactureAE2_TVA>(num);
        ASSERT_NE(e, nullptr);
        // The stored 12 is read in the document's price mode. Before tax it prints as it is; with
        // tax, at 20 %, it is brought back to 12 / 1.20 = 10.
        EXPECT_EQ(texte(*e, "FraisDossier"), ttc[0] == 'T' ? QStringLiteral("10,00 €") : QStringLiteral("12,00 €"));
        EXPECT_EQ(haut(*e, "QrPdfFraisDoss"), 51);
        EXPECT_EQ(impression(*e, "QrPdfFraisPort"), nullptr);
    }
}

TEST_F(EditionTaux, AReverseChargeInvoiceShowsNeitherVATNorTotalIncludingIt)
{
    facture(QStringLiteral("FA-2024-00002"), QStringLiteral("FA"), {{2, 60, 72}}, {{QStringLiteral("AUTO_LIQUIDATION"), QStringLiteral("T")}});
    auto e = prepare<TFrmEFactureAE2_TVA>(QStringLiteral("FA-2024-00002"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(impression(*e, "MntTVA"), nullptr);
    EXPECT_EQ(impression(*e, "MontantBrut"), nullptr);
    // With both rows gone, the net to pay moves up from 103 to 51, straight under the gross total.
    EXPECT_EQ(haut(*e, "QrPdflblMntTotal"), 51);
    EXPECT_EQ(texte(*e, "NetAPayer"), QStringLiteral("144,00 €"));
}
