/*
 * Checks which colour a document prints in and which text colour goes on top of it. The colour
 * comes from the general parameters or from the document's entity, is replaced by black or white
 * in black and white, and is black for a kind that has none. A test updates the database, rereads
 * the parameters, opens the document and only then creates the member. The results are read from
 * the print record, from the member itself and, for the column header, from a pixel of the
 * rendered PDF.
 */
#include "CouleursEdition.h"
#include "EditionFixture.h"
#include "FEFactureAE2_PDF_TVA.h"
#include "FEFacturesAE2_TVA.h"
#include "Geometrie.h"

#include <QImage>

namespace {

// These numbers hold red in the lowest byte: 15000546 is 228 * 65536 + 227 * 256 + 226, and
// 1330408 is 20 * 65536 + 76 * 256 + 232.
const QColor gris(226, 227, 228); // 15000546, the colour of a kind whose colour row is missing
const QColor orange(232, 76, 20); // 1330408, colour row 1

} // namespace

TEST_F(Edition, TheKindsColourFillsTheColumnHeaderAndTitlesTheDocument)
{
    // This entity has colour 1 of its own, and counts only when the document carries the same
    // company name.
    inserer(
        QStringLiteral("ENTITE"), {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Dupont Agencement")}, {QStringLiteral("ID_COULEUR_FACT"), 1}});
    struct Cas {
        const char* nom;
        int idCouleur; // of the general parameters, 99 naming no row
        const char* entite;
        bool noirEtBlanc;
        QColor couleur; // of the title and of the column header's fill
        QColor fond;
    };
    // The third case names no valid row in the parameters and still expects orange, so the
    // entity's colour comes first. In black and white the title is black but the fill white, hence
    // two separate colours.
    const Cas cas[] = {
        {"no colour row", 99, "Menuiserie Dupont", false, gris, gris},
        {"colour row 1", 1, "Menuiserie Dupont", false, orange, orange},
        {"the entity's colour", 99, "Dupont Agencement", false, orange, orange},
        {"black and white", 1, "Menuiserie Dupont", true, Qt::black, Qt::white},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Both updates run on every pass, so no case depends on the colour or the entity left by
        // the one before.
        sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET ID_COULEUR_FACT = :C"), {{QStringLiteral("C"), c.idCouleur}});
        sql(QStringLiteral("UPDATE FACTDEV SET ENTITE_RAISOC = :E"), {{QStringLiteral("E"), QString::fromUtf8(c.entite)}});
        relireParametres();
        ouvrirPourImpression();
        auto e = membre<TFrmEFactureAE2_PDF_TVA>(c.noirEtBlanc);
        // Making the PDF also fills the record, so it has to come before the readings below.
        const QString f = pdf(*e);
        const TReleve& r = e->QRFactDev.Releve();
        EXPECT_EQ(r.Impressions(QStringLiteral("LblFactDev")).front().CouleurTexte, c.couleur);
        EXPECT_EQ(e->QrColumnHeader->Color, c.fond);
        const auto recap = r.Impressions(QStringLiteral("LblRecap"));
        ASSERT_EQ(recap.size(), 1u);
        EXPECT_EQ(recap.front().CouleurFond, c.fond);
        EXPECT_EQ(recap.front().CouleurTexte, c.noirEtBlanc ? QColor(Qt::black) : CouleurQt(e->CouleurTexteEntete));
        // At 96 dots per inch one pixel of the page is one layout pixel.
        const QImage page = PdfImage(f, 1);
        ASSERT_FALSE(page.isNull());
        const TBandeImprimee entete = r.ImpressionsBande(QStringLiteral("QrColumnHeader")).front();
        // The 8 mm margin is about 30 pixels, so the sample is taken at column 397, one pixel
        // under the top of the band.
        const QColor pixel = page.pixelColor(int(std::lround(MmEnPixels(8))) + 367, int(entete.Haut) + 1);
        // A difference of 3 per channel is accepted for rounding in the rendering.
        EXPECT_NEAR(pixel.red(), c.fond.red(), 3);
        EXPECT_NEAR(pixel.green(), c.fond.green(), 3);
        EXPECT_NEAR(pixel.blue(), c.fond.blue(), 3);
    }
}

TEST_F(Edition, TheTextOnTheKindsColourIsTheOneThatReadsOnIt)
{
    struct Cas {
        const char* nom;
        int idCouleur;
        QColor texte;
    };
    // A light grey, 240 in each channel, on which white text would hardly show.
    inserer(QStringLiteral("COULEUR_FACT"), {{QStringLiteral("ID"), 90}, {QStringLiteral("COULEUR"), QStringLiteral("$00F0F0F0")}});
    const Cas cas[] = {
        {"dark orange", 1, Qt::white},
        {"light grey", 90, Qt::black},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET ID_COULEUR_FACT = :C"), {{QStringLiteral("C"), c.idCouleur}});
        relireParametres();
        ouvrirPourImpression();
        auto e = membre<TFrmEFactureAE2_TVA>();
        preparer(*e);
        // The colour kept by the member and the one recomputed from its background have to agree.
        EXPECT_EQ(CouleurQt(e->CouleurTexteEntete), c.texte);
        EXPECT_EQ(TexteSurFondDocument(*e), c.texte);
    }
}

TEST_F(Edition, AKindWithoutAColourPrintsInBlack)
{
    // Invoices, quotes and orders all get a colour, so black on the CO document cannot come from
    // missing settings elsewhere.
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET ID_COULEUR_FACT = 1, ID_COULEUR_DEV = 1, ID_COULEUR_BDC = 1"));
    relireParametres();
    facture(QStringLiteral("CO-2024-00001"), QStringLiteral("CO"), {{1, 10, 12}});
    ouvrirPourImpression(QStringLiteral("CO-2024-00001"), QStringLiteral("CO"));
    auto e = membre<TFrmEFactureAE2_TVA>();
    preparer(*e);
    EXPECT_EQ(e->CouleurDocument, 0);
    EXPECT_EQ(e->QrColumnHeader->Color, QColor(Qt::black));
}

TEST_F(Edition, InBlackAndWhiteTheRichTextsPrintBlack)
{
    // The text is red in its own markup, so printing it black requires overriding that markup.
    sql(QStringLiteral("UPDATE LIGNE_DF SET ART_DESIGNATION = '<p><span style=\"color:#ff0000\">Porte en chêne</span></p>'"));
    for (const bool noirEtBlanc : {false, true}) {
        SCOPED_TRACE(noirEtBlanc);
        ouvrirPourImpression();
        auto e = membre<TFrmEFactureAE2_TVA>(noirEtBlanc);
        preparer(*e);
        const auto designation = e->QRFactDev.Releve().Impressions(QStringLiteral("EdDesignation"));
        ASSERT_EQ(designation.size(), 1u);
        EXPECT_TRUE(designation.front().Texte.contains(QStringLiteral("Porte en chêne")));
        // In colour a rich text keeps its own colours.
        EXPECT_EQ(designation.front().CouleurTexte, noirEtBlanc ? QColor(Qt::black) : QColor());
    }
}
