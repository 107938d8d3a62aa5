/*
 * Checks a print from start to finish: the bands a member prints, its pages, the stability of
 * repeated passes and the PDF that comes out. A document is stored if needed and opened, then a
 * member is created and either prepared or exported with pdf. Both ways leave a record of the
 * printed bands, which gives the tests their expected places and counts. Where the record is not
 * enough, the PDF itself is examined through its text, fonts, page count or pixels. Layout options
 * are set before the member is created.
 */
#include "EditionFixture.h"
#include "FEFactureAE2_IMPPDF_TVA.h"
#include "FEFactureAE2_PDF.h"
#include "FEFactureAE2_PDF_TVA.h"
#include "FEFacturesAE2.h"
#include "FEFacturesAE2IMPPDF.h"
#include "FEFacturesAE2_TVA.h"
#include "Geometrie.h"
#include "Globales.h"

#include <QImage>
#include <QRegularExpression>

TEST_F(Edition, AMemberPreparesTheInvoiceOnOnePage)
{
    ouvrirPourImpression();
    // An ASSERT that fails inside a helper only leaves the helper, so the test has to stop itself
    // before using a document that did not open.
    ASSERT_FALSE(HasFatalFailure());
    auto e = membre<TFrmEFactureAE2_TVA>();
    preparer(*e);
    EXPECT_EQ(e->QRFactDev.ReportTitle, Numero);
    EXPECT_EQ(e->QRFactDev.NombrePages(), 1);
    const TReleve& releve = e->QRFactDev.Releve();
    for (const char* bande : {"QRBand1", "QrColumnHeader", "QrRecap", "PageFooterBand"})
        EXPECT_EQ(releve.ImpressionsBande(QString::fromLatin1(bande)).size(), 1u) << bande;
    // One detail band for the single line of the invoice.
    EXPECT_EQ(releve.ImpressionsBande(QStringLiteral("QrBandDetail")).size(), 1u);
}

TEST_F(Edition, EveryMemberHasTheBandHeightsOfItsLayout)
{
    ouvrirPourImpression();
    struct Cas {
        const char* nom;
        std::unique_ptr<TEditionVente> e;
        double detail, recap, pied;
    };
    // The six members share the one open document and are never prepared here, so their heights
    // are still those of the design.
    Cas cas[] = {
        {"VAT print", membre<TFrmEFactureAE2_TVA>(), 5.82, 91.55, 35.98},
        {"VAT PDF", membre<TFrmEFactureAE2_PDF_TVA>(), 5.82, 92.87, 35.45},
        {"print", membre<TFrmEFactureAE2>(), 5.82, 80.43, 35.98},
        {"PDF", membre<TFrmEFactureAE2_PDF>(), 5.82, 81.49, 34.40},
        {"VAT PDF from the print layout", membre<TFrmEFactureAE2_IMPPDF_TVA>(), 5.82, 92.87, 35.45},
        {"PDF from the print layout", membre<TFrmEFactureAE2_IMPPDF>(), 6.09, 91.55, 35.98},
    };
    // The design heights, before the regions fit the bands to their contents.
    const auto pixels = [](double mm) { return int(std::lround(MmEnPixels(mm))); };
    for (Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.e->QRBand1->Height, pixels(138.64));
        EXPECT_EQ(c.e->QrColumnHeader->Height, pixels(6.61));
        EXPECT_EQ(c.e->QrBandDetail->Height, pixels(c.detail));
        EXPECT_EQ(c.e->QrRecap->Height, pixels(c.recap));
        EXPECT_EQ(c.e->PageFooterBand->Height, pixels(c.pied));
        EXPECT_TRUE(c.e->QrRecap->AlignToBottom);
    }
}

TEST_F(Edition, ADocumentWithoutLinesPrintsItsHeaderSummaryAndFooter)
{
    facture(QStringLiteral("FA-2024-00002"), QStringLiteral("FA"), {});
    ouvrirPourImpression(QStringLiteral("FA-2024-00002"));
    auto e = membre<TFrmEFactureAE2_PDF_TVA>();
    preparer(*e);
    const TReleve& r = e->QRFactDev.Releve();
    EXPECT_EQ(r.Pages, 1);
    for (const char* bande : {"QRBand1", "QrRecap", "PageFooterBand"})
        EXPECT_EQ(r.ImpressionsBande(QString::fromLatin1(bande)).size(), 1u) << bande;
    // No line means no detail band at all, not an empty one; the page still prints.
    EXPECT_TRUE(r.ImpressionsBande(QStringLiteral("QrBandDetail")).empty());
}

TEST_F(Edition, TwoPassesGiveTheSamePages)
{
    // Forty lines are enough to need more than one page, so that page breaks are compared too.
    facture(QStringLiteral("FA-2024-00002"), QStringLiteral("FA"), std::vector<TLigneStockee>(40, {1, 10, 12}));
    ouvrirPourImpression(QStringLiteral("FA-2024-00002"));
    auto e = membre<TFrmEFactureAE2_TVA>();
    preparer(*e);
    // The text is kept in a string of its own before the second pass runs.
    const QString premiere = e->QRFactDev.Releve().Texte();
    const int pages = e->QRFactDev.NombrePages();
    EXPECT_GT(pages, 1);
    // The same member runs again, so anything left over from its first pass would show as extra
    // pages or a different text.
    e->QRFactDev.Preparer();
    EXPECT_EQ(e->QRFactDev.NombrePages(), pages);
    EXPECT_EQ(e->QRFactDev.Releve().Texte(), premiere);
}

TEST_F(Edition, WithoutTheWebLinkOptionNoLinkRowPrintsUnderTheLines)
{
    sql(QStringLiteral("UPDATE LIGNE_DF SET ART_LIEN_WEB = 'https://dupont.example/porte'"));
    for (const bool lien : {true, false}) {
        SCOPED_TRACE(lien);
        // Set before the member is created: with the option off, the link band and its component
        // do not exist, rather than being hidden.
        ParamEdt->SetImpArtlibcourt(lien);
        ParamMEP->SetMEPTableau(true);
        ouvrirPourImpression();
        auto e = membre<TFrmEFactureAE2_TVA>();
        const QString texte = PdfTexte(pdf(*e));
        EXPECT_EQ(texte.contains(QStringLiteral("https://dupont.example/porte")), lien) << texte.toStdString();
        EXPECT_EQ(e->ChildBand1() != nullptr, lien);
        EXPECT_EQ(e->Existe("EdArtLibCourt"), lien);
        EXPECT_EQ(e->QRFactDev.Releve().ImpressionsBande(QStringLiteral("ChildBand1")).size(), lien ? 1u : 0u);
    }
}

namespace {

// The darkest grey level of the pixels of that row between two columns.
int PlusSombre(const QImage& Image, int Y, int X1, int X2)
{
    // Starting from white means that an empty range of columns gives 255. Both end columns are
    // included, so 300 to 310 reads 11 pixels.
    int minimum = 255;
    for (int x = X1; x <= X2; ++x)
        minimum = std::min(minimum, qGray(Image.pixel(x, Y)));
    return minimum;
}

} // namespace

TEST_F(Edition, TheLineTableIsFramedGreyOnPaperBlackInPdfAndNotAtAllWhenOff)
{
    struct Cas {
        const char* nom;
        bool encadre;
        bool pdf;
        int gris; // the darkest grey under the line
        int entete; // the darkest grey along the top of the column header
    };
    // The paper member draws grey around the lines and nothing along the top of the column header,
    // while the PDF member draws black at both places.
    const Cas cas[] = {
        {"print member", true, false, 128, 255},
        {"PDF member", true, true, 0, 0},
        {"off", false, false, 255, 255},
        {"off in PDF", false, true, 255, 255},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ParamMEP->SetMEPTableau(c.encadre);
        ouvrirPourImpression();
        std::unique_ptr<TEditionVente> e;
        // In black and white the column header is white: only its frame can darken it.
        if (c.pdf)
            e = membre<TFrmEFactureAE2_PDF_TVA>(true);
        else
            e = membre<TFrmEFactureAE2_TVA>(true);
        // The print member is exported too, so that its frame can be measured on an image in the
        // same way.
        const QString f = pdf(*e);
        const TBandeImprimee detail = e->QRFactDev.Releve().ImpressionsBande(QStringLiteral("QrBandDetail")).front();
        const QImage page = PdfImage(f, 1);
        ASSERT_FALSE(page.isNull());
        // Under the line, across the middle of the table, where no text prints.
        const int bas = int(detail.Haut) + detail.Hauteur - 1;
        // The line may fall on the last row of pixels of the band or on the next one, so the
        // darker of the two counts. Within 40, grey at 128 covers 88 to 168 and cannot be taken
        // for black or white.
        EXPECT_NEAR(std::min(PlusSombre(page, bas, 300, 310), PlusSombre(page, bas + 1, 300, 310)), c.gris, 40);
        // Left of the line.
        const int milieu = int(detail.Haut) + detail.Hauteur / 2;
        const int gauche = int(std::lround(MmEnPixels(8)));
        // The left edge is at about 30 pixels, so columns 29 to 31 are read to allow for rounding.
        EXPECT_NEAR(PlusSombre(page, milieu, gauche - 1, gauche + 1), c.gris, 40);
        const TBandeImprimee entete = e->QRFactDev.Releve().ImpressionsBande(QStringLiteral("QrColumnHeader")).front();
        EXPECT_NEAR(std::min(PlusSombre(page, int(entete.Haut), 300, 310), PlusSombre(page, int(entete.Haut) + 1, 300, 310)), c.entete, 40);
    }
}

TEST_F(Edition, ThePdfEmbedsEveryFont)
{
    ouvrirPourImpression();
    auto e = membre<TFrmEFactureAE2_PDF_TVA>();
    const QString f = pdf(*e);
    // The first two lines of the font list are its headings and are dropped.
    const QStringList polices = PdfPolices(f).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    // Without this check an empty list would pass, as the loop would have nothing to look at.
    ASSERT_FALSE(polices.isEmpty());
    for (const QString& ligne : polices) {
        const QStringList colonnes = ligne.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The column is counted from the right, because blanks inside an earlier column would
        // shift a count from the left.
        EXPECT_EQ(colonnes.at(colonnes.size() - 5), QStringLiteral("yes")) << ligne.toStdString();
    }
}

TEST_F(Edition, EveryPageOfALongDocumentPrintsThePageCount)
{
    facture(QStringLiteral("FA-2024-00002"), QStringLiteral("FA"), std::vector<TLigneStockee>(40, {1, 10, 12}));
    ouvrirPourImpression(QStringLiteral("FA-2024-00002"));
    auto e = membre<TFrmEFactureAE2_PDF_TVA>();
    // A count left by another document is not printed: the export runs its pass again.
    NombrePagesDocument = 7;
    const QString f = pdf(*e);
    const int pages = PdfInfo(f, QStringLiteral("Pages")).toInt();
    EXPECT_GT(pages, 1);
    // The export has replaced the stale 7 with the real number of pages.
    EXPECT_EQ(NombrePagesDocument, pages);
    const QStringList feuilles = PdfTexte(f).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Pages are separated by form feeds in the extracted text, and each one must be there before
    // its footer is searched.
    ASSERT_EQ(feuilles.size(), pages);
    // The text tool may close the narrow blank after the slash.
    const QRegularExpression total(QStringLiteral("Page +\\d+ */ ?%1\\b").arg(pages));
    // For a document of 2 pages, "Page 1 / 2" and "Page 1 /2" match, but "Page 1 / 20" does not,
    // thanks to the word boundary.
    for (const QString& feuille : feuilles)
        EXPECT_TRUE(feuille.contains(total)) << feuille.toStdString();
    // The record has to agree with the file: one total per page, all with the final count.
    const auto sur = e->QRFactDev.Releve().Impressions(QStringLiteral("LblPageSur"));
    ASSERT_EQ(sur.size(), size_t(pages));
    for (const TComposantImprime& c : sur)
        EXPECT_EQ(c.Texte, QStringLiteral("/ %1").arg(pages));
}
