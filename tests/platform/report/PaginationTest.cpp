// Where the bands of a report print: in order down the page, the headers on every page, a group
// per family, the summary at the foot of the last page, the footer at the foot of each page with
// "Page N / M", over two passes as the layouts run them.
#include "Geometrie.h"
#include "ImpressionQt.h"
#include "Lignes.h"
#include "RapportEssai.h"
#include "TexteRiche.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A printed band reduced to what the tests compare; haut is its top, in layout pixels from the top
// of the sheet.
struct Bande {
    QString nom;
    double haut;
};

// Keeps the order of the record, which the tests index by: page header first, column header
// second, page footer last.
std::vector<Bande> BandesDeLaPage(const TReleve& Releve, int Page)
{
    std::vector<Bande> bandes;
    for (const TBandeImprimee& b : Releve.Bandes)
        if (b.Page == Page)
            bandes.push_back({b.Nom, b.Haut});
    return bandes;
}

QStringList Textes(const TReleve& Releve, const QString& Nom)
{
    QStringList textes;
    for (const TComposantImprime& c : Releve.Impressions(Nom))
        textes.append(c.Texte);
    return textes;
}

int Compter(const TReleve& Releve, const QString& Nom, int Page)
{
    int nombre = 0;
    for (const TBandeImprimee& b : Releve.ImpressionsBande(Nom))
        nombre += b.Page == Page;
    return nombre;
}

} // namespace

TEST(Pagination, OnePageDocumentStacksItsBandsAndPutsTheSummaryJustAboveTheFooter)
{
    auto lignes = CreerLignes({{"A", "Ligne 1", {}, {}}, {"A", "Ligne 2", {}, {}}, {"B", "Ligne 3", {}, {}}});
    TRapportEssai essai(*lignes);
    essai.Preparer();
    const TReleve& releve = essai.Rapport.Releve();
    const double h = HautPage(essai.Rapport);
    const double bas = BasPage(essai.Rapport);
    // Each top is the one before plus the height of that band: 100 for the page header, 25 for the
    // column header, 20 for a group header, 22 for a detail, 21 for its child, 16 for a group
    // footer. The summary leaves this chain: it is placed up from bas, the top of the page footer,
    // by its own height of 150.
    const std::vector<Bande> attendues = {
        {"QRBand1", h},
        {"QrColumnHeader", h + 100},
        {"QrGroupe", h + 125},
        {"QrBandDetail", h + 145},
        {"ChildBand1", h + 167},
        {"QrBandDetail", h + 188},
        {"ChildBand1", h + 210},
        {"QrPiedGroupe", h + 231},
        {"QrGroupe", h + 247},
        {"QrBandDetail", h + 267},
        {"ChildBand1", h + 289},
        {"QrPiedGroupe", h + 310},
        {"QrRecap", bas - 150},
        {"PageFooterBand", bas},
    };
    const std::vector<Bande> imprimees = BandesDeLaPage(releve, 1);
    ASSERT_EQ(imprimees.size(), attendues.size()) << releve.Texte().toStdString();
    for (size_t i = 0; i < attendues.size(); ++i) {
        EXPECT_EQ(imprimees[i].nom, attendues[i].nom) << i;
        EXPECT_NEAR(imprimees[i].haut, attendues[i].haut, 1e-9) << attendues[i].nom.toStdString();
    }
    EXPECT_EQ(releve.Pages, 1);
    EXPECT_EQ(Textes(releve, "ArtDesignation"), QStringList({"Ligne 1", "Ligne 2", "Ligne 3"}));
}

TEST(Pagination, GroupHeaderAndFooterFrameEachFamilyAndTheFooterReadsItsGroupsLastLine)
{
    auto lignes = CreerLignes(
        {{"A", "Ligne 1", {}, {}}, {"A", "Ligne 2", {}, {}}, {"B", "Ligne 3", {}, {}}, {"C", "Ligne 4", {}, {}}, {"C", "Ligne 5", {}, {}}});
    TRapportEssai essai(*lignes);
    // The footer of a group prints while its last line is current.
    essai.Rapport.Composant<TQRDBText>(QStringLiteral("QrFamillePied"))->DataField = QStringLiteral("DESIGNATION");
    essai.Preparer();
    const TReleve& releve = essai.Rapport.Releve();
    EXPECT_EQ(Textes(releve, "QrFamille"), QStringList({"A", "B", "C"}));
    // The family is the same on each line of a group, while the designation tells which line was
    // current. Ligne 3 in the first place would mean that the dataset had already moved on to
    // family B.
    EXPECT_EQ(Textes(releve, "QrFamillePied"), QStringList({"Ligne 2", "Ligne 3", "Ligne 5"}));
}

TEST(Pagination, LongDocumentRepeatsItsHeadersOnEveryPageAndPrintsPageNOfMOnTheSecondPass)
{
    auto lignes = CreerLignes(LignesNumerotees(40));
    TRapportEssai essai(*lignes);
    essai.Preparer();
    const TReleve& premiere = essai.Rapport.Releve();
    // 881.9 pixels between the headers and the footer: 20 lines of 43 on page 1 under the group
    // header, 20 on page 2 with the group footer, and the summary of 150 goes to a third page.
    ASSERT_EQ(premiere.Pages, 3) << premiere.Texte().toStdString();
    // The total printed is the one the pass before found, and the first pass has none yet.
    EXPECT_EQ(Textes(premiere, "LblPageSur"), QStringList({"/ 0", "/ 0", "/ 0"}));

    essai.Preparer();
    const TReleve& releve = essai.Rapport.Releve();
    ASSERT_EQ(releve.Pages, 3);
    EXPECT_EQ(essai.PassesDuRapport, 2);
    EXPECT_EQ(Textes(releve, "LblPageNumber"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Textes(releve, "LblPageSur"), QStringList({"/ 3", "/ 3", "/ 3"}));
    const double h = HautPage(essai.Rapport);
    const double bas = BasPage(essai.Rapport);
    for (int page = 1; page <= 3; ++page) {
        const std::vector<Bande> bandes = BandesDeLaPage(releve, page);
        ASSERT_GE(bandes.size(), 3u);
        EXPECT_EQ(bandes[0].nom, "QRBand1");
        EXPECT_NEAR(bandes[0].haut, h, 1e-9);
        EXPECT_EQ(bandes[1].nom, "QrColumnHeader");
        EXPECT_NEAR(bandes[1].haut, h + 100, 1e-9);
        EXPECT_EQ(bandes.back().nom, "PageFooterBand");
        EXPECT_NEAR(bandes.back().haut, bas, 1e-9);
    }
    for (const TBandeImprimee& b : releve.Bandes) {
        if (b.Nom != "PageFooterBand") {
            EXPECT_LE(b.Haut + b.Hauteur, bas + 1e-9) << b.Nom.toStdString() << " page " << b.Page;
        }
    }
    // Page 1 takes 20 + 20 * 43 = 880 of the 881.9 pixels. Page 2 takes 20 * 43 + 16 = 876, which
    // leaves less than 6 for a summary of 150.
    EXPECT_EQ(Compter(releve, "QrBandDetail", 1), 20);
    EXPECT_EQ(Compter(releve, "QrBandDetail", 2), 20);
    EXPECT_EQ(Compter(releve, "QrPiedGroupe", 2), 1);
    ASSERT_EQ(releve.ImpressionsBande("QrRecap").size(), 1u);
    EXPECT_EQ(releve.ImpressionsBande("QrRecap")[0].Page, 3);
    // Even with page 3 to itself, the summary stands against the footer and not under the headers.
    EXPECT_NEAR(releve.ImpressionsBande("QrRecap")[0].Haut, bas - 150, 1e-9);
}

TEST(Pagination, GroupHeaderReprintedOnNewPageStandsUnderThePageHeadersWhileItsGroupGoesOn)
{
    struct Cas {
        bool repris;
        std::vector<const char*> page2, page3; // after the page and column headers
    };
    // Reprinted, the group header brings page 2 to 20 + 20 * 43 = 880, and the 16 of the group
    // footer would pass 881.9; without it the footer still fits, at 876.
    const Cas cas[] = {{false, {"QrBandDetail"}, {"QrRecap"}},
        // The header takes 20 pixels of page 2, so the group footer goes to page 3, under the
        // header again; the summary, after the group, has none.
        {true, {"QrGroupe", "QrBandDetail"}, {"QrGroupe", "QrPiedGroupe", "QrRecap"}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.repris);
        auto lignes = CreerLignes(LignesNumerotees(40));
        TRapportEssai essai(*lignes);
        essai.EnteteGroupe.ReprintOnNewPage = c.repris;
        essai.Preparer();
        const TReleve& releve = essai.Rapport.Releve();
        ASSERT_EQ(releve.Pages, 3);
        EXPECT_EQ(Compter(releve, "QrBandDetail", 2), 20);
        for (const auto& [page, attendues] : {std::pair{2, c.page2}, std::pair{3, c.page3}}) {
            const std::vector<Bande> bandes = BandesDeLaPage(releve, page);
            ASSERT_GE(bandes.size(), attendues.size() + 2);
            // Only the bands named in the case are compared, starting after the page and column
            // headers at 0 and 1.
            for (std::size_t i = 0; i < attendues.size(); ++i)
                EXPECT_EQ(bandes[i + 2].nom, attendues[i]) << page;
        }
    }
}

TEST(Pagination, HeightSetByABandsBeforePrintHandlerIsTheHeightItPrintsWith)
{
    auto lignes = CreerLignes({{"A", "Ligne 1", {}, {}}, {"A", "Ligne longue", {}, {}}, {"A", "Ligne 3", {}, {}}});
    TRapportEssai essai(*lignes);
    // Without the child band the details touch, so the tops checked below differ by the height of
    // one detail alone.
    essai.Rapport.Supprimer(QStringLiteral("ChildBand1"));
    // Reads the record the pass stands on, and sets the height for the short lines too, so that
    // the third line does not depend on the 40 given to the second.
    essai.Detail.BeforePrint = [&](TQRBand& Sender) {
        Sender.Height = lignes->FieldByName(QStringLiteral("DESIGNATION")).AsString().contains(QStringLiteral("longue")) ? 40 : 22;
    };
    essai.Preparer();
    const std::vector<TBandeImprimee> details = essai.Rapport.Releve().ImpressionsBande("QrBandDetail");
    ASSERT_EQ(details.size(), 3u);
    EXPECT_EQ(details[0].Hauteur, 22);
    EXPECT_EQ(details[1].Hauteur, 40);
    EXPECT_EQ(details[2].Hauteur, 22);
    EXPECT_NEAR(details[1].Haut, details[0].Haut + 22, 1e-9);
    EXPECT_NEAR(details[2].Haut, details[1].Haut + 40, 1e-9);
}

TEST(Pagination, BandDisabledByItsHandlerTakesNoRoomAndItsChildBandDoesNotPrint)
{
    auto lignes = CreerLignes(LignesNumerotees(3));
    TRapportEssai essai(*lignes);
    // Enabled is set in both directions for each record: Ligne 3 must print although the handler
    // turned the band off for the record before it.
    essai.Detail.BeforePrint
        = [&](TQRBand& Sender) { Sender.Enabled = lignes->FieldByName(QStringLiteral("DESIGNATION")).AsString() != QLatin1String("Ligne 2"); };
    essai.Preparer();
    const TReleve& releve = essai.Rapport.Releve();
    EXPECT_EQ(Textes(releve, "ArtDesignation"), QStringList({"Ligne 1", "Ligne 3"}));
    ASSERT_EQ(releve.ImpressionsBande("ChildBand1").size(), 2u);
    // The second detail printed is that of Ligne 3; it starts right under the first child, 21
    // high, with no gap for Ligne 2.
    EXPECT_NEAR(releve.ImpressionsBande("QrBandDetail")[1].Haut, releve.ImpressionsBande("ChildBand1")[0].Haut + 21, 1e-9);
}

TEST(Pagination, KeepTogetherMovesABandWithItsChildToTheNextPageWhenBothDoNotFit)
{
    struct Cas {
        bool ensemble;
        int detailsPage1;
        const char* premiereBandePage2; // after the page and column headers
    };
    // The page header is given the height that leaves 30 pixels, or a fraction more as int cuts
    // the decimals, after the column header of 25, the group header of 20 and 19 lines of 43. With
    // KeepTogether the twentieth line needs 43 and goes whole to page 2. Without it the detail
    // takes 22 of the 30, and its child of 21 opens page 2 by itself.
    const Cas cas[] = {{true, 19, "QrBandDetail"}, {false, 20, "ChildBand1"}};
    for (const Cas& c : cas) {
        auto lignes = CreerLignes(LignesNumerotees(25));
        TRapportEssai essai(*lignes);
        // 30 pixels left on page 1 after 19 lines: room for a detail (22), not for it and its
        // web link (43).
        essai.Entete.Height = int(BasPage(essai.Rapport) - HautPage(essai.Rapport) - 25 - 20 - 19 * 43 - 30);
        essai.Detail.KeepTogether = c.ensemble;
        essai.Preparer();
        const TReleve& releve = essai.Rapport.Releve();
        EXPECT_EQ(Compter(releve, "QrBandDetail", 1), c.detailsPage1) << c.ensemble;
        const std::vector<Bande> page2 = BandesDeLaPage(releve, 2);
        ASSERT_GE(page2.size(), 3u);
        EXPECT_EQ(page2[2].nom, c.premiereBandePage2) << c.ensemble;
    }
}

TEST(Pagination, DetailGrowsWithItsStretchingRichTextAndAFixedOneIsCutAtItsHeight)
{
    const QString longue
        = QStringLiteral("<p>") + QStringLiteral("Pose de carrelage grès cérame, joints compris. ").repeated(6) + QStringLiteral("</p>");
    struct Cas {
        bool etire;
        QString html;
        bool grandit;
        const char* debut;
    };
    // A short text leaves the band at its design height even with AutoStretch, and a long one
    // makes it grow only with AutoStretch. In each case the text recorded starts with the
    // beginning of the field.
    const Cas cas[] = {{true, "<p>Court</p>", false, "Court"}, {true, longue, true, "Pose de"}, {false, longue, false, "Pose de"}};
    for (const Cas& c : cas) {
        auto lignes = CreerLignes({{"A", "Ligne 1", {}, c.html}});
        TRapportEssai essai(*lignes);
        TQRDBRichText& texte = essai.Detail.Ajouter<TQRDBRichText>(QStringLiteral("EdDesignation"));
        texte.SetBounds(5, 3, 200, 17);
        // The report component holds a plain pointer; lignes is declared before essai and so
        // outlives it.
        texte.DataSet = lignes.get();
        texte.DataField = QStringLiteral("TEXTE");
        texte.AutoStretch = c.etire;
        essai.Preparer();
        const TReleve& releve = essai.Rapport.Releve();
        const TComposantImprime imprime = releve.Impressions("EdDesignation").at(0);
        const TBandeImprimee detail = releve.ImpressionsBande("QrBandDetail").at(0);
        if (c.grandit) {
            // More than four rows of 12 pixels, so the text did wrap. A text 60 high, for example,
            // would give a band of 22 + 60 - 17 = 65.
            EXPECT_GT(imprime.Geometrie.height(), 4 * 12) << releve.Texte().toStdString();
            // The band keeps the 2 pixels the design leaves under the text.
            EXPECT_EQ(detail.Hauteur, 22 + imprime.Geometrie.height() - 17);
        } else {
            EXPECT_EQ(imprime.Geometrie.height(), 17);
            EXPECT_EQ(detail.Hauteur, 22);
        }
        // The child follows the height the detail printed with, not the one of the design.
        EXPECT_NEAR(releve.ImpressionsBande("ChildBand1").at(0).Haut, detail.Haut + detail.Hauteur, 1e-9);
        EXPECT_TRUE(imprime.Texte.startsWith(QLatin1String(c.debut))) << imprime.Texte.toStdString();
    }
}

TEST(Pagination, DocumentWithoutLinesPrintsItsPageOnlyWhenPrintIfEmpty)
{
    struct Cas {
        bool siVide;
        int pages;
    };
    for (const Cas& c : {Cas{true, 1}, Cas{false, 0}}) {
        auto lignes = CreerLignes({});
        TRapportEssai essai(*lignes);
        essai.Rapport.PrintIfEmpty = c.siVide;
        essai.Preparer();
        const TReleve& releve = essai.Rapport.Releve();
        EXPECT_EQ(essai.Rapport.NombrePages(), c.pages);
        QStringList noms;
        for (const TBandeImprimee& b : releve.Bandes)
            noms.append(b.Nom);
        // Without a record the group and detail bands are absent, and the page header, column
        // header, summary and footer alone make up the page.
        EXPECT_EQ(noms, c.siVide ? QStringList({"QRBand1", "QrColumnHeader", "QrRecap", "PageFooterBand"}) : QStringList());
    }
}

TEST(Pagination, PageCountRunsTheHandlersAsAPassAndLeavesTheLastPreparationAsItWas)
{
    struct Cas {
        int lignes;
        bool siVide;
        int pages;
    };
    for (const Cas& c : {Cas{3, true, 1}, Cas{40, true, 5}, Cas{0, true, 1}, Cas{0, false, 0}}) {
        auto lignes = CreerLignes(LignesNumerotees(c.lignes));
        TRapportEssai essai(*lignes);
        essai.Rapport.PrintIfEmpty = c.siVide;
        essai.Preparer();
        const QString avant = essai.Rapport.Releve().Texte();
        const int pagesAvant = essai.Rapport.NombrePages();
        // Taller lines since: the count is the layout's as it stands now.
        essai.Detail.Height *= 3;
        EXPECT_EQ(essai.Rapport.CompterPages(), c.pages) << c.lignes;
        // One pass for Preparer and one for the count, even when the report gives no page.
        EXPECT_EQ(essai.PassesDuRapport, 2);
        EXPECT_EQ(essai.Rapport.NombrePages(), pagesAvant);
        EXPECT_EQ(essai.Rapport.Releve().Texte(), avant);
        essai.Rapport.Preparer();
        EXPECT_EQ(essai.Rapport.NombrePages(), c.pages) << c.lignes;
    }
}

TEST(Pagination, FirstPageHeaderAndLastPageFooterOptionsLeaveOutThoseBands)
{
    struct Cas {
        bool entetePremiere;
        bool piedDerniere;
        QList<int> pagesEntete;
        QList<int> pagesPied;
    };
    // A header of 150 leaves about 832 pixels under the headers of a page, and 982 on page 1 when
    // it is left out there. Page 1 then holds 22 lines and page 2 the other 18, whose 774 pixels
    // and the group footer of 16 leave no room for the summary of 150: still three pages.
    const Cas cas[] = {{true, true, {1, 2, 3}, {1, 2, 3}}, {false, true, {2, 3}, {1, 2, 3}}, {true, false, {1, 2, 3}, {1, 2}}};
    for (const Cas& c : cas) {
        auto lignes = CreerLignes(LignesNumerotees(40));
        TRapportEssai essai(*lignes);
        essai.Entete.Height = 150; // the pages hold fewer lines without the header of page 1
        essai.Rapport.FirstPageHeader = c.entetePremiere;
        essai.Rapport.LastPageFooter = c.piedDerniere;
        essai.Preparer();
        const TReleve& releve = essai.Rapport.Releve();
        ASSERT_EQ(releve.Pages, 3) << releve.Texte().toStdString();
        QList<int> entete;
        for (const TBandeImprimee& b : releve.ImpressionsBande("QRBand1"))
            entete.append(b.Page);
        QList<int> pied;
        for (const TBandeImprimee& b : releve.ImpressionsBande("PageFooterBand"))
            pied.append(b.Page);
        EXPECT_EQ(entete, c.pagesEntete);
        EXPECT_EQ(pied, c.pagesPied);
        if (!c.entetePremiere) {
            // The column header moves up to the top margin when the page header is left out.
            EXPECT_NEAR(BandesDeLaPage(releve, 1)[0].haut, HautPage(essai.Rapport), 1e-9);
        }
    }
}

TEST(Pagination, PassTakesThePageValuesTheReportsHandlerSets)
{
    auto lignes = CreerLignes(LignesNumerotees(1));
    TRapportEssai essai(*lignes);
    // The handler the report already has is kept and called first, since the new one takes its
    // place.
    const auto pageSur = essai.Rapport.BeforePrint;
    essai.Rapport.BeforePrint = [&](TQuickRep& Sender) {
        pageSur(Sender);
        // Changed from inside the pass, the margins must count for that same pass.
        Sender.TopMargin = 25;
        Sender.BottomMargin = 20;
    };
    essai.Preparer();
    const TReleve& releve = essai.Rapport.Releve();
    EXPECT_NEAR(releve.Bandes.front().Haut, MmEnPixels(25), 1e-9);
    // On a sheet 297 mm high the footer, 40 pixels tall, ends 20 mm above the lower edge.
    EXPECT_NEAR(releve.Bandes.back().Haut, MmEnPixels(297 - 20) - 40, 1e-9);
}

TEST(Pagination, RemovedComponentOrBandIsGoneForTheReportsLife)
{
    auto lignes = CreerLignes(LignesNumerotees(2));
    TRapportEssai essai(*lignes);
    essai.Rapport.Supprimer(QStringLiteral("LblDesignation"));
    // Removing a band also removes its child band and the components they carry; the unknown name
    // on the next line has no effect and raises no error.
    essai.Rapport.Supprimer(QStringLiteral("QrBandDetail"));
    essai.Rapport.Supprimer(QStringLiteral("Inconnu"));
    // The second pass shows that a removal is not undone when the report is prepared again.
    for (int passe = 0; passe < 2; ++passe) {
        essai.Preparer();
        const TReleve& releve = essai.Rapport.Releve();
        EXPECT_TRUE(releve.Impressions("LblDesignation").empty());
        EXPECT_TRUE(releve.ImpressionsBande("QrBandDetail").empty());
        EXPECT_TRUE(releve.ImpressionsBande("ChildBand1").empty());
        // The group footer still prints, once, in a report that has no detail band left.
        EXPECT_EQ(releve.ImpressionsBande("QrPiedGroupe").size(), 1u);
    }
    // A lookup by name gives null for what was removed, and also for what stood on a removed band.
    EXPECT_EQ(essai.Rapport.Composant<TQRLabel>(QStringLiteral("LblDesignation")), nullptr);
    EXPECT_EQ(essai.Rapport.Composant<TQRDBText>(QStringLiteral("ArtDesignation")), nullptr);
    EXPECT_EQ(essai.Rapport.Bande(QStringLiteral("ChildBand1")), nullptr);
    EXPECT_FALSE(essai.Rapport.Existe(QStringLiteral("EdArtLibCourt")));
}

TEST(Pagination, ErrorOfAHandlerEndsThePassWithoutPages)
{
    auto lignes = CreerLignes(LignesNumerotees(2));
    TRapportEssai essai(*lignes);
    essai.Preparer();
    // A page must exist first, or the zero expected below would prove nothing.
    ASSERT_EQ(essai.Rapport.NombrePages(), 1);
    essai.Detail.BeforePrint = [](TQRBand&) { throw std::runtime_error("Erreur de lecture"); };
    EXPECT_THROW(essai.Rapport.Preparer(), std::runtime_error);
    // The pages of the earlier pass are gone as well, so a failed pass leaves nothing old to
    // print.
    EXPECT_EQ(essai.Rapport.NombrePages(), 0);
    EXPECT_EQ(essai.Rapport.Releve().Pages, 0);
}
