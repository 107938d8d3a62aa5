/*
 * Drives the preview window of an invoice: page buttons, zoom limits and printing from it.
 * Previsualiser is modal, so each test first queues a handler with OnNextModal; the handler runs
 * while the window is open and has to close it for the test to go on. What is asserted after the
 * call reads the state the window left behind, such as the report's pages or the file printed. The
 * current printer outlives a test, so the fixture puts the default one back.
 */
#include "AttenteEnregistree.h"
#include "EditionFixture.h"
#include "FEFacturesAE2_TVA.h"
#include "FEdition.h"
#include "Globales.h"
#include "ImpressionQt.h"
#include "ImprimanteCourante.h"
#include "ModalDriver.h"

#include <QAbstractButton>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QSpinBox>

namespace {

struct Apercu : Edition {
    void TearDown() override
    {
        // Some tests send the current printer to a PDF file; without this the next test would
        // inherit that output.
        RetablirImprimanteParDefaut();
        Edition::TearDown();
    }

    // The invoice FA-2024-00003 with enough lines for three pages, open for printing.
    void troisPages()
    {
        // The round parentheses matter: they ask for 80 copies of the line {1, 10, 12}, that is
        // quantity 1, 10 excluding VAT and 12 including it.
        facture(QStringLiteral("FA-2024-00003"), QStringLiteral("FA"), std::vector<TLigneStockee>(LignesTroisPages, {1, 10, 12}));
        ouvrirPourImpression(QStringLiteral("FA-2024-00003"));
    }
    static constexpr int LignesTroisPages = 80;

    static bool actif(QWidget* fenetre, const char* nom) { return Control<QWidget>(fenetre, QLatin1String(nom))->isEnabled(); }
    static void cliquer(QWidget* fenetre, const char* nom, int fois = 1)
    {
        for (int i = 0; i < fois; ++i)
            ClickButton(fenetre, QLatin1String(nom));
    }
};

const char* const BoutonsPage[] = {"BtPremier", "BtPrec", "BtSuiv", "BtDernier"};

TEST_F(Apercu, AOnePageDocumentHasNoPageToGoTo)
{
    ouvrirPourImpression();
    auto e = membre<TFrmEFactureAE2_TVA>();
    // Records the waiting message from here on: its texts are checked after the preview, and that
    // it is no longer visible while the window is open.
    AttenteEnregistree attente;
    OnNextModal([&](QWidget* fenetre) {
        EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Prévisualisation - page 1/1"));
        for (const char* nom : BoutonsPage)
            EXPECT_FALSE(actif(fenetre, nom)) << nom;
        EXPECT_TRUE(fenetre->isMaximized());
        EXPECT_FALSE(attente.visible);
        PressKey(fenetre, Qt::Key_Escape);
    });
    EXPECT_TRUE(Previsualiser(e->QRFactDev));
    EXPECT_EQ(attente.textes, QStringList{QStringLiteral("Génération du document...")});
    // The global page count is left at the total of the document previewed.
    EXPECT_EQ(NombrePagesDocument, 1);
}

// Walks 1, 2, 3, 2, 1 so that each button is used once. The first two must be disabled on page 1,
// the last two on page 3, and all four enabled in between.
TEST_F(Apercu, ThePageButtonsFollowThePageShown)
{
    troisPages();
    auto e = membre<TFrmEFactureAE2_TVA>();
    OnNextModal([&](QWidget* fenetre) {
        EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Prévisualisation - page 1/3"));
        EXPECT_FALSE(actif(fenetre, "BtPremier"));
        EXPECT_FALSE(actif(fenetre, "BtPrec"));
        EXPECT_TRUE(actif(fenetre, "BtSuiv"));
        EXPECT_TRUE(actif(fenetre, "BtDernier"));
        cliquer(fenetre, "BtSuiv");
        EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Prévisualisation - page 2/3"));
        for (const char* nom : BoutonsPage)
            EXPECT_TRUE(actif(fenetre, nom)) << nom;
        cliquer(fenetre, "BtDernier");
        EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Prévisualisation - page 3/3"));
        EXPECT_FALSE(actif(fenetre, "BtSuiv"));
        EXPECT_FALSE(actif(fenetre, "BtDernier"));
        cliquer(fenetre, "BtPrec");
        EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Prévisualisation - page 2/3"));
        cliquer(fenetre, "BtPremier");
        EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Prévisualisation - page 1/3"));
        cliquer(fenetre, "BtnQuitter");
    });
    Previsualiser(e->QRFactDev);
    ASSERT_EQ(e->QRFactDev.NombrePages(), 3);
    // Every page prints the total that the first pass counted.
    const auto totaux = e->QRFactDev.Releve().Impressions(QStringLiteral("LblPageSur"));
    // One label per page, hence three; stopping here on a wrong count keeps the loop from passing
    // on an empty list.
    ASSERT_EQ(totaux.size(), 3u);
    for (const auto& total : totaux)
        EXPECT_EQ(total.Texte, QStringLiteral("/ 3"));
}

TEST_F(Apercu, TheZoomStaysBetweenTenAndTwoHundred)
{
    ouvrirPourImpression();
    auto e = membre<TFrmEFactureAE2_TVA>();
    OnNextModal([&](QWidget* fenetre) {
        auto* apercu = static_cast<TFrmApercu*>(fenetre);
        EXPECT_EQ(apercu->Zoom(), 100);
        // Each click moves the zoom by 10: eight from 100 give 20, where the button still works,
        // and the ninth reaches the floor of 10 and disables it.
        cliquer(fenetre, "BtZoomMoins", 8);
        ASSERT_EQ(apercu->Zoom(), 20);
        EXPECT_TRUE(actif(fenetre, "BtZoomMoins"));
        cliquer(fenetre, "BtZoomMoins");
        EXPECT_EQ(apercu->Zoom(), 10);
        EXPECT_FALSE(actif(fenetre, "BtZoomMoins"));
        // From 10, eighteen clicks give 190 and the nineteenth reaches the ceiling of 200. The
        // checks on both sides of each limit show that the button goes dead at the limit and not
        // one step early.
        cliquer(fenetre, "BtZoomPlus", 18);
        ASSERT_EQ(apercu->Zoom(), 190);
        EXPECT_TRUE(actif(fenetre, "BtZoomPlus"));
        cliquer(fenetre, "BtZoomPlus");
        EXPECT_EQ(apercu->Zoom(), 200);
        EXPECT_FALSE(actif(fenetre, "BtZoomPlus"));
        EXPECT_TRUE(actif(fenetre, "BtZoomMoins"));
        cliquer(fenetre, "BtZoom100");
        EXPECT_EQ(apercu->Zoom(), 100);
        // The percentage must also reach the Qt widget, whose factor for 100 % is 1.0.
        EXPECT_EQ(apercu->QRPreview->zoomFactor(), 1.0);
        cliquer(fenetre, "BtnQuitter");
    });
    Previsualiser(e->QRFactDev);
}

// The print dialog as the user fills it: a page range or all pages, a number of copies.
void Imprimer(QWidget* fenetre, int De, int A, int Copies)
{
    // Queued before the click at the end, because that click opens the dialog and does not return
    // until it is closed. The values are captured by copy.
    OnNextModal([=](QWidget* dialogue) {
        auto* impression = qobject_cast<QPrintDialog*>(dialogue);
        ASSERT_NE(impression, nullptr);
        EXPECT_EQ(impression->minPage(), 1);
        // Ties this helper to a three-page document.
        EXPECT_EQ(impression->maxPage(), 3);
        // A De of 0 leaves the dialog on its initial choice, which prints all the pages.
        if (De > 0) {
            ClickButton(dialogue, QStringLiteral("printRange"));
            Control<QSpinBox>(dialogue, QStringLiteral("from"))->setValue(De);
            Control<QSpinBox>(dialogue, QStringLiteral("to"))->setValue(A);
        }
        Control<QSpinBox>(dialogue, QStringLiteral("copies"))->setValue(Copies);
        impression->accept();
    });
    ClickButton(fenetre, QStringLiteral("BtnImprimer"));
}

TEST_F(Apercu, PrintingPrintsThePreparedPagesOfTheRangeChosen)
{
    troisPages();
    auto e = membre<TFrmEFactureAE2_TVA>();
    const QString fichier = home.path() + QStringLiteral("/imprime.pdf");
    int passes = 0;
    OnNextModal([&](QWidget* fenetre) {
        ImprimanteCourante().setOutputFileName(fichier);
        // The original handler is kept and still called, so a new preparation would behave as
        // usual and merely be counted. It is captured by copy because the wrapper stays in the
        // report after this local is gone.
        const auto avant = e->QRFactDev.BeforePrint;
        e->QRFactDev.BeforePrint = [&, avant](TQuickRep& r) {
            ++passes;
            avant(r);
        };
        // Pages 2 to 3 in one copy make 2 pages in the file. The second print, of all 3 pages in
        // two copies, replaces it with 6.
        Imprimer(fenetre, 2, 3, 1);
        EXPECT_EQ(PdfInfo(fichier, QStringLiteral("Pages")), QStringLiteral("2"));
        const QString texte = PdfTexte(PdfVerifie(fichier));
        // The pattern allows spaces before the slash, since extraction may separate the page
        // number from its total. The total stays 3 although only two pages are printed.
        EXPECT_FALSE(texte.contains(QRegularExpression(QStringLiteral("Page\\s+1\\s*/")))) << texte.toStdString();
        EXPECT_TRUE(texte.contains(QRegularExpression(QStringLiteral("Page\\s+2\\s*/3"))));
        EXPECT_TRUE(texte.contains(QRegularExpression(QStringLiteral("Page\\s+3\\s*/3"))));
        Imprimer(fenetre, 0, 0, 2);
        EXPECT_EQ(PdfInfo(fichier, QStringLiteral("Pages")), QStringLiteral("6"));
        cliquer(fenetre, "BtnQuitter");
    });
    Previsualiser(e->QRFactDev);
    // The counter was installed once the preview was ready, so 0 means that both prints reused the
    // prepared pages.
    EXPECT_EQ(passes, 0);
}

TEST_F(Apercu, CancellingThePrintDialogPrintsNothing)
{
    ouvrirPourImpression();
    auto e = membre<TFrmEFactureAE2_TVA>();
    const QString fichier = home.path() + QStringLiteral("/imprime.pdf");
    OnNextModal([&](QWidget* fenetre) {
        ImprimanteCourante().setOutputFileName(fichier);
        // This second handler answers the print dialog that the next click opens, while the outer
        // one is still running.
        OnNextModal([](QWidget* dialogue) { qobject_cast<QDialog*>(dialogue)->reject(); });
        ClickButton(fenetre, QStringLiteral("BtnImprimer"));
        cliquer(fenetre, "BtnQuitter");
    });
    Previsualiser(e->QRFactDev);
    // The output file was named beforehand, so any print would have created it.
    EXPECT_FALSE(QFile::exists(fichier));
}

} // namespace
