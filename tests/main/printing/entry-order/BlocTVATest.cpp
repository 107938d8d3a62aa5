/*
 * Checks the VAT block of the printed summary: the table with a row per rate, the exemption
 * mentions that replace it, and the optional frame around it. A test stores a document with its
 * lines and options, has prepare return a member that has printed it, then looks components up by
 * name in the print record. A component that did not print is a null pointer there, which is how
 * absence is tested. The frame option is set on ParamMEP before prepare, since the layout is
 * settled during the print.
 */
#include "EditionTauxFixture.h"
#include "FEFacturesAE2.h"
#include "FEFacturesAE2_TVA.h"
#include "CouleursEdition.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"

namespace {

// The light background of the odd rows when printing in colour.
const QColor Teinte(243, 243, 244);

} // namespace

TEST_F(EditionTaux, TheVATTableGivesTheRateTheBaseAndTheVATOfTheDocument)
{
    auto e = prepare<TFrmEFactureAE2_TVA>();
    // The test stops if no member came back, since all the checks below dereference it.
    ASSERT_NE(e, nullptr);
    const TComposantImprime* entete = impression(*e, "QrPdfTVA");
    ASSERT_NE(entete, nullptr);
    EXPECT_EQ(entete->Geometrie.top(), e->TopBlocTVA);
    EXPECT_EQ(texte(*e, "LblCodeTVA"), QStringLiteral("Taux"));
    EXPECT_EQ(texte(*e, "LblTauxTVA"), QStringLiteral("Base HT"));
    EXPECT_EQ(texte(*e, "LblMntTVA"), QStringLiteral("Montant TVA"));
    // The first row starts 25 below the top of the table header; later rows are counted from
    // there.
    EXPECT_EQ(impression(*e, "QrPdfTVA1")->Geometrie.top(), e->TopBlocTVA + 25);
    EXPECT_EQ(texte(*e, "LblTauxTVA1"), QStringLiteral("20,00%"));
    EXPECT_EQ(texte(*e, "LblBaseTVA1"), QStringLiteral("120,00 €"));
    // 20% of the base of 120 is 24.
    EXPECT_EQ(texte(*e, "MntTVA1"), QStringLiteral("24,00 €"));
    // With a single rate and no option set, there is no second row, mention or frame.
    for (const char* absent : {"QrPdfTVA2", "MntTVA2", "QrPdfTVA3", "LblAutoLiquidation", "LblMentionUE", "LblMentionHorsUE", "QrShapeTVA"})
        EXPECT_EQ(impression(*e, absent), nullptr) << absent;
    EXPECT_EQ(texte(*e, "TauxTVA"), QStringLiteral("20,00%"));
}

TEST_F(EditionTaux, AForeignBusinessCustomerChargedNoVATGetsTheMentionOfItsExemption)
{
    struct Cas {
        const char* Pays;
        const char* CodeTVA;
        const char* Civilite;
        const char* Imprime; // the component that shows
        const char* Texte;
    };
    // A mention needs everything at once: code 00, a business title and a known foreign country.
    // Changing one of them brings the table back, as with code 03, the title PP, France, or
    // Atlantide, which is not a known country.
    const Cas cas[] = {
        {"Allemagne", "00", "SARL", "LblMentionUE",
            "Autoliquidation par le preneur, article 262 ter 1° du CGI ou selon l'article 138 de la directive 2006/112/CE - Allemagne"},
        {"Suisse", "00", "SARL", "LblMentionHorsUE", "Exonération de TVA - Article 262 1° du CGI"},
        {"Allemagne", "03", "SARL", "LblTauxTVA1", "20,00%"},
        {"Suisse", "03", "SARL", "LblTauxTVA1", "20,00%"},
        {"Allemagne", "00", "PP", "LblTauxTVA1", "0,00%"},
        {"Atlantide", "00", "SARL", "LblTauxTVA1", "0,00%"},
        {"France", "00", "SARL", "LblTauxTVA1", "0,00%"},
    };
    // Starting at 10 gives numbers from FA-2024-00010 to FA-2024-00016, one stored invoice per
    // case, all of the same length.
    int n = 10;
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.Pays) + " " + c.CodeTVA + " " + c.Civilite);
        const QString num = QStringLiteral("FA-2024-000%1").arg(n++);
        // The prices stay at 60 and 72 in every case, yet code 00 prints 0,00%: the rate shown
        // follows the code of the line, not the ratio of its prices.
        facture(num, QStringLiteral("FA"), {{2, 60, 72, c.CodeTVA}},
            {{QStringLiteral("CLI_PAYS"), QString::fromUtf8(c.Pays)}, {QStringLiteral("COD_CIV"), QString::fromLatin1(c.Civilite)}});
        auto e = prepare<TFrmEFactureAE2_TVA>(num);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(texte(*e, c.Imprime), QString::fromUtf8(c.Texte));
        // The QByteArray makes this a comparison of characters; comparing the two pointers would
        // not be reliable.
        const bool tableau = QByteArray(c.Imprime) == "LblTauxTVA1";
        EXPECT_EQ(impression(*e, "LblCodeTVA") != nullptr, tableau);
        if (!tableau) {
            // With a mention, the box is 26 high, the table captions are gone and no rate row is
            // printed.
            EXPECT_EQ(impression(*e, "QrPdfTVA")->Geometrie.height(), 26);
            EXPECT_EQ(impression(*e, "QrPdfTVA1"), nullptr);
        }
    }
}

TEST_F(EditionTaux, AReverseChargeDocumentPrintsItsBoxWhateverTheCountry)
{
    facture(QStringLiteral("FA-2024-00002"), QStringLiteral("FA"), {{2, 60, 72}}, {{QStringLiteral("AUTO_LIQUIDATION"), QStringLiteral("T")}});
    // Turns the frame on, so that its fit around the smaller box can be checked too.
    ParamMEP->SetMEPTVA(true);
    auto e = prepare<TFrmEFactureAE2_TVA>(QStringLiteral("FA-2024-00002"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(texte(*e, "LblAutoLiquidation"), QStringLiteral("AUTO-LIQUIDATION"));
    EXPECT_EQ(texte(*e, "LblMentionAutoLiq"), QStringLiteral("justifiant l'absence de collecte de la taxe par le sous-traitant"));
    const QRect boite = impression(*e, "QrPdfTVA")->Geometrie;
    EXPECT_EQ(boite.height(), 33);
    // The mention lies under the title: 2 of margin, 14 of title and 2 of gap put it 18 below the
    // top of the box.
    EXPECT_EQ(impression(*e, "LblMentionAutoLiq")->Geometrie.top(), boite.top() + 2 + 14 + 2);
    // The frame starts one pixel up and left of the box. Its height of 34 is the 33 of the box
    // plus that pixel.
    EXPECT_EQ(impression(*e, "QrShapeTVA")->Geometrie, QRect(boite.left() - 1, boite.top() - 1, boite.width() + 1, 34));
    EXPECT_EQ(impression(*e, "QrPdfTVA1"), nullptr);
    EXPECT_EQ(impression(*e, "MntTVA"), nullptr);
}

TEST_F(EditionTaux, RowsAlternateTintAndWhiteInColourOnly)
{
    // Code 03 is the 20% rate and 02 the 10% rate, so this invoice has two rows.
    facture(QStringLiteral("FA-2024-00002"), QStringLiteral("FA"), {{1, 100, 120, "03"}, {1, 100, 110, "02"}});
    for (bool noirEtBlanc : {false, true}) {
        SCOPED_TRACE(noirEtBlanc);
        auto e = prepare<TFrmEFactureAE2_TVA>(QStringLiteral("FA-2024-00002"), noirEtBlanc);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(texte(*e, "LblTauxTVA2"), QStringLiteral("10,00%"));
        EXPECT_EQ(texte(*e, "MntTVA2"), QStringLiteral("10,00 €"));
        EXPECT_EQ(impression(*e, "QrPdfTVA1")->CouleurFond, noirEtBlanc ? QColor(Qt::white) : Teinte);
        // The second row is white in both modes; only the first one changes between colour and
        // black and white.
        EXPECT_EQ(impression(*e, "QrPdfTVA2")->CouleurFond, QColor(Qt::white));
        EXPECT_EQ(impression(*e, "QrPdfTVA3"), nullptr);
        EXPECT_EQ(impression(*e, "LblMntTVA")->CouleurTexte, noirEtBlanc ? QColor(Qt::black) : CouleurQt(CouleurTexteSurFond(e->CouleurDocument)));
    }
}

TEST_F(EditionTaux, EveryRateOfTheDocumentPrintsAtTheSamePitchAndTheBandGrows)
{
    // The prices match the codes: 105.5 for 100 is 5.5% and 102.1 for 100 is 2.1%.
    facture(QStringLiteral("FA-2024-00002"), QStringLiteral("FA"),
        {{1, 100, 120, "03"}, {1, 100, 110, "02"}, {1, 100, 105.5, "01"}, {1, 100, 102.1, "04"}});
    ParamMEP->SetMEPTVA(true);
    auto e = prepare<TFrmEFactureAE2_TVA>(QStringLiteral("FA-2024-00002"));
    ASSERT_NE(e, nullptr);
    const int haut = impression(*e, "QrPdfTVA")->Geometrie.top();
    const char* taux[] = {"20,00%", "10,00%", "5,50%", "2,10%"};
    for (int n = 1; n <= 4; ++n) {
        const QByteArray i = QByteArray::number(n);
        // Rows are 22 apart, so the four tops are 25, 47, 69 and 91 below the header's top.
        EXPECT_EQ(impression(*e, ("QrPdfTVA" + i).constData())->Geometrie.top(), haut + 25 + 22 * (n - 1)) << n;
        EXPECT_EQ(texte(*e, ("LblTauxTVA" + i).constData()), QString::fromLatin1(taux[n - 1])) << n;
    }
    EXPECT_EQ(impression(*e, "QrPdfTVA4")->CouleurFond, QColor(Qt::white));
    // The last row starts at 25 + 66 = 91 and is 20 high, so the rows end 111 below the top of the
    // header.
    const int basLignes = haut + 25 + 22 * 3 + 20;
    // QRect::bottom() is the last row of pixels inside the rectangle, so 1 is added to get its
    // edge, which lies 2 below the rows.
    EXPECT_EQ(impression(*e, "QrShapeTVA")->Geometrie.bottom() + 1, basLignes + 2);
    // A lower bound only: the summary band has to contain the last row but may be taller.
    EXPECT_GE(e->QRFactDev.Releve().ImpressionsBande(QStringLiteral("QrRecap")).front().Hauteur, basLignes);
}

TEST_F(EditionTaux, APricesIncludingVATDocumentShowsTheBaseOutOfItsTotal)
{
    facture(QStringLiteral("FA-2024-00002"), QStringLiteral("FA"), {{1, 100, 120}}, {{QStringLiteral("FACTURER_TTC"), QStringLiteral("T")}});
    auto e = prepare<TFrmEFactureAE2_TVA>(QStringLiteral("FA-2024-00002"));
    ASSERT_NE(e, nullptr);
    // The total of 120 includes the tax, so the base is 120 / 1.2 = 100 and the VAT 20.
    EXPECT_EQ(texte(*e, "LblBaseTVA1"), QStringLiteral("100,00 €"));
    EXPECT_EQ(texte(*e, "MntTVA1"), QStringLiteral("20,00 €"));
}

TEST_F(EditionTaux, ADisbursementInvoicePrintsNeitherTableNorFrame)
{
    facture(QStringLiteral("FA-2024-00002"), QStringLiteral("FA"), {{2, 60, 72}}, {{QStringLiteral("DF_DEBOURS"), QStringLiteral("T")}});
    // The frame is asked for on purpose: a disbursement invoice leaves it out even then.
    ParamMEP->SetMEPTVA(true);
    auto e = prepare<TFrmEFactureAE2_TVA>(QStringLiteral("FA-2024-00002"));
    ASSERT_NE(e, nullptr);
    for (const char* absent : {"QrPdfTVA", "LblCodeTVA", "QrPdfTVA1", "QrShapeTVA"})
        EXPECT_EQ(impression(*e, absent), nullptr) << absent;
}

TEST_F(EditionTaux, WithoutVATThereIsNoVATBlock)
{
    auto e = prepare<TFrmEFactureAE2>();
    ASSERT_NE(e, nullptr);
    for (const char* absent : {"QrPdfTVA", "LblCodeTVA", "QrPdfTVA1", "QrShapeTVA", "LblMentionUE", "LblTVA", "TauxTVA"})
        EXPECT_EQ(impression(*e, absent), nullptr) << absent;
    // The text of the PDF is searched as well, which would catch the rate printed by a component
    // the list above does not name.
    const QString pdfTexte = PdfTexte(pdf(*e));
    EXPECT_FALSE(pdfTexte.contains(QStringLiteral("20,00%")));
}
