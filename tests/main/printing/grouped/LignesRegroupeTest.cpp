// The line table of the grouped layouts: the column titles on the group band over each group, the
// columns the lines fill, the discount cell, the web link under a line and the group bands' design.
#include "RegroupeFixture.h"

#include "CouleursEdition.h"
#include "EditionRegroupee.h"
#include "Etiquettes.h"
#include "FEFacturesAE3.h"
#include "FEFacturesAE3IMPPDF.h"
#include "FEFacturesAE3_IMPPDF_TVA.h"
#include "FEFacturesAE3_PDF.h"
#include "FEFacturesAE3_PDF_TVA.h"
#include "FEFacturesAE3_TVA.h"
#include "FormatNombre.h"
#include "Geometrie.h"
#include "MBaseFactDev.h"
#include "Texte.h"
#include "UClassesParam.h"

#include <QImage>

#include <cmath>
#include <string_view>
#include <tuple>

namespace {

// A column's title and field: left and width of each; a column left out has no print at all.
struct Place {
    // Lefts and widths are in the same units as the printed geometry they are compared with, and
    // are measured from the left of the band.
    int GaucheLegende, LargeurLegende, GaucheChamp, LargeurChamp;
};
// A negative left marks a column that must not print. The test looks only at GaucheLegende, so a
// title and its cell are present or absent together.
constexpr Place X{-1, 0, -1, 0};

// One row of the expectation table: the flags say how to build the document and which member
// prints it, and the places say what must then appear.
struct ColonnesAttendues {
    const char* Cas;
    bool TVA, Remise, Code, Unite;
    // The order is that of NomsColonnes, index for index. A title and its cell may start apart:
    // with codes the title runs from 6 for 144 and the cell from 0 for 150, and both end at 150.
    Place Colonnes[9];
};

// Each pair is the title's component name, then its cell's. The index ties a pair to
// ColonnesAttendues::Colonnes, and the last test also relies on this order to compare neighbouring
// titles, so a column inserted here moves both.
const std::pair<const char*, const char*> NomsColonnes[9]
    = {{"LblArtCode", "ArtCode"}, {"LblDesignation", "EdDesignation"}, {"LblQte", "ArtQte"}, {"LblUnite", "ArtUnite"}, {"LblPU", "ArtPU"},
        {"LblTVA", "TauxTVA"}, {"LblTotalBrutlig", "DfMntLig"}, {"LblRemiseLig", "QrRemise"}, {"LblMontantNet", "Df_Mnt_Lig_TTC"}};

// Code, designation, quantity, unit, unit price, VAT rate, gross, discount, net. Where a title
// keeps its design width: quantity 52, unit price 71, gross 67, net 73.
const ColonnesAttendues CasColonnes[] = {
    {"VAT, designations only", true, false, false, false,
        {X, {0, 430, 5, 430}, {440, 80, 440, 80}, X, {530, 70, 530, 70}, {600, 55, 600, 55}, X, X, {660, 73, 660, 73}}},
    {"VAT, units", true, false, false, true,
        {X, {0, 360, 5, 355}, {365, 80, 365, 80}, {450, 60, 450, 60}, {515, 70, 515, 70}, {590, 55, 590, 55}, X, X, {650, 73, 650, 73}}},
    {"VAT, codes and units", true, false, true, true,
        {{6, 144, 0, 150}, {155, 215, 155, 215}, {375, 52, 375, 80}, {455, 60, 455, 60}, {515, 71, 515, 70}, {590, 55, 590, 55}, X, X,
            {650, 73, 650, 73}}},
    {"VAT, codes", true, false, true, false,
        {{6, 144, 0, 150}, {155, 275, 155, 275}, {435, 52, 435, 80}, X, {515, 70, 515, 70}, {590, 55, 590, 55}, X, X, {650, 73, 650, 73}}},
    {"VAT, discounts", true, true, false, false,
        {X, {0, 255, 5, 255}, {260, 80, 260, 80}, X, {345, 71, 345, 70}, {420, 55, 420, 55}, {480, 67, 480, 70}, {560, 64, 560, 64},
            {650, 73, 650, 73}}},
    {"VAT, discounts and units: the rate before the unit", true, true, false, true,
        {X, {0, 235, 5, 235}, {235, 80, 235, 80}, {390, 60, 390, 60}, {450, 71, 450, 70}, {330, 55, 330, 55}, {520, 67, 520, 70}, {590, 64, 590, 64},
            {655, 73, 655, 70}}},
    {"VAT, discounts, codes and units", true, true, true, true,
        {{6, 104, 0, 110}, {115, 195, 115, 195}, {310, 80, 310, 80}, {455, 60, 455, 60}, {515, 71, 515, 70}, {395, 55, 395, 55}, X,
            {585, 64, 585, 64}, {650, 73, 650, 73}}},
    {"VAT, discounts and codes", true, true, true, false,
        {{6, 124, 0, 130}, {135, 225, 135, 225}, {360, 80, 360, 80}, X, {440, 71, 440, 70}, {515, 55, 515, 55}, X, {575, 65, 575, 65},
            {650, 73, 650, 73}}},
    {"no VAT, designations only: the gross amount prints", false, false, false, false,
        {X, {0, 425, 5, 420}, {430, 80, 430, 80}, X, {510, 71, 510, 70}, X, {580, 67, 580, 70}, X, {650, 73, 650, 73}}},
    {"no VAT, units", false, false, false, true,
        {X, {0, 345, 5, 340}, {350, 80, 350, 80}, {430, 60, 430, 60}, {490, 71, 490, 70}, X, {565, 67, 565, 70}, X, {650, 73, 650, 73}}},
    {"no VAT, codes and units", false, false, true, true,
        {{6, 144, 0, 150}, {155, 280, 155, 280}, {440, 52, 440, 80}, {520, 60, 520, 60}, {580, 71, 580, 70}, X, X, X, {650, 73, 650, 73}}},
    {"no VAT, codes", false, false, true, false,
        {{6, 144, 0, 150}, {155, 320, 155, 320}, {480, 52, 480, 80}, X, {560, 71, 560, 70}, X, X, X, {650, 73, 650, 73}}},
    {"no VAT, discounts", false, true, false, false,
        {X, {0, 320, 5, 320}, {330, 80, 330, 80}, X, {410, 71, 410, 70}, X, {480, 67, 480, 70}, {560, 64, 560, 64}, {650, 73, 650, 73}}},
    {"no VAT, discounts and units", false, true, false, true,
        {X, {0, 300, 5, 300}, {310, 80, 310, 80}, {390, 60, 390, 60}, {450, 71, 450, 70}, X, {520, 67, 520, 70}, {590, 64, 590, 64},
            {655, 73, 655, 70}}},
    {"no VAT, discounts, codes and units", false, true, true, true,
        {{6, 104, 0, 110}, {115, 260, 115, 260}, {375, 80, 375, 80}, {455, 60, 455, 60}, {515, 71, 515, 70}, X, X, {585, 64, 585, 64},
            {650, 73, 650, 73}}},
    {"no VAT, discounts and codes", false, true, true, false,
        {{6, 124, 0, 130}, {135, 280, 135, 280}, {415, 80, 415, 80}, X, {495, 71, 495, 70}, X, X, {575, 65, 575, 65}, {650, 73, 650, 73}}},
};

// Each case writes its own document, opens it, prepares the member with or without VAT and
// compares what was recorded as printed with the table, so no file has to be rendered to check the
// positions.
TEST_F(Regroupe, TheLineTableShowsOnlyTheColumnsTheLinesFillUnderEachGroupHeading)
{
    for (const ColonnesAttendues& c : CasColonnes) {
        SCOPED_TRACE(c.Cas);
        // The number comes from the case's index in the array, so each case has its own document:
        // the first is FA-2024-00110, the second FA-2024-00111. Starting at 10 keeps two digits
        // for the sixteen cases.
        const QString num = QStringLiteral("FA-2024-001%1").arg(10 + int(&c - CasColonnes));
        // One goods line and one services line: two groups, each with its titles.
        facture(num, QStringLiteral("FA"),
            {{2, 60, 72, "03", c.Remise ? "P" : "A", c.Remise ? 10.0 : 0.0, "Biens"}, {1, 30, 36, "03", "A", 0, "Services"}});
        // Only the goods line gets a code, yet the column is expected over both groups: one filled
        // line is enough to open it for the whole document. The discount works the same way, as
        // only the first line has one.
        if (c.Code)
            sql(QStringLiteral("UPDATE LIGNE_DF SET ART_CODE = 'ART-1' WHERE DF_NUM = :N AND DF_LIG = 1"), {{QStringLiteral("N"), num}});
        // The unit goes on the services line instead, which shows that a value found only in the
        // second group also opens the column over the first. Both updates come before the document
        // is opened.
        if (c.Unite)
            sql(QStringLiteral("UPDATE LIGNE_DF SET UNITE = 'h' WHERE DF_NUM = :N AND DF_LIG = 2"), {{QStringLiteral("N"), num}});
        ouvrirRegroupe(num);
        // A fatal assertion inside a helper returns from that helper only, so the test has to ask
        // for the failure itself and stop before it uses a document that did not open.
        ASSERT_FALSE(HasFatalFailure());
        // The two members are different classes; holding them by their common base lets the rest
        // of the loop serve both.
        const std::unique_ptr<TEditionVente> e
            = c.TVA ? std::unique_ptr<TEditionVente>(membre<TFrmEFactureAE3_TVA>()) : std::unique_ptr<TEditionVente>(membre<TFrmEFactureAE3>());
        preparer(*e);
        const TReleve& r = e->QRFactDev.Releve();
        for (int i = 0; i < 9; ++i) {
            const auto& [legende, champ] = NomsColonnes[i];
            const Place& p = c.Colonnes[i];
            const auto titres = r.Impressions(QString::fromLatin1(legende));
            const auto cellules = r.Impressions(QString::fromLatin1(champ));
            // An absent column must leave neither title nor cell, not even an empty one, and there
            // is then no place to compare.
            if (p.GaucheLegende < 0) {
                EXPECT_TRUE(titres.empty()) << legende;
                EXPECT_TRUE(cellules.empty()) << champ;
                continue;
            }
            // Two titles for two groups, and two cells because each group has a single line. These
            // are fatal checks, as the code below takes the first cell.
            ASSERT_EQ(titres.size(), 2u) << legende;
            ASSERT_EQ(cellules.size(), 2u) << champ;
            // Titles are checked over both groups, so a second heading that moved or lost its
            // style fails too; for the cells the place of the first is compared.
            for (const TComposantImprime& t : titres) {
                EXPECT_EQ(t.Bande, QStringLiteral("QRGroup1")) << legende;
                EXPECT_EQ(t.Geometrie.left(), p.GaucheLegende) << legende;
                EXPECT_EQ(t.Geometrie.width(), p.LargeurLegende) << legende;
                EXPECT_EQ(t.Geometrie.top(), 17) << legende;
                // Without VAT the titles are 8 points, but the unit price's, which would not hold on
                // its one line so: it is set smaller.
                const bool prix = std::string_view(legende) == "LblPU";
                // The name was compared as a string_view, by its characters and not by its
                // address. The sizes are 7 points with VAT; without it, 6 for the unit price and 8
                // for the others.
                EXPECT_EQ(t.Police.pointSize(), c.TVA ? 7 : prix ? 6 : 8) << legende;
                EXPECT_TRUE(t.Police.bold()) << legende;
            }
            EXPECT_EQ(cellules.front().Geometrie.left(), p.GaucheChamp) << champ;
            EXPECT_EQ(cellules.front().Geometrie.width(), p.LargeurChamp) << champ;
        }
        // The quantity's title depends on the unit column: the longer word when units print, the
        // form covering both when they do not. The vector holds the text twice, once for each
        // group.
        EXPECT_EQ(imprimes(*e, "LblQte"), std::vector<QString>(2, c.Unite ? QStringLiteral("Quantité") : QStringLiteral("Qté / Hr.")));
        EXPECT_EQ(e->RemiseSurLignes, c.Remise);
    }
}

// A group starts whenever the type changes from one line to the next, so a type that comes back
// later opens a new group with its own band, titles and footer.
TEST_F(Regroupe, TheColumnTitlesRepeatOverEveryGroupEvenWhenTheTypesAlternate)
{
    // Lines in their entry order, goods, services, goods: three groups, each goods footer with the
    // whole document's goods sub-total.
    facture(QStringLiteral("FA-2024-00005"), QStringLiteral("FA"),
        {{1, 10, 12, "03", "A", 0, "Biens"}, {1, 20, 24, "03", "A", 0, "Services"}, {1, 30, 36, "03", "A", 0, "Biens"}});
    ouvrirRegroupe(QStringLiteral("FA-2024-00005"));
    ASSERT_FALSE(HasFatalFailure());
    // The sort must follow the opening, which supplies the lines, and precede the preparation,
    // which walks them. It is what makes the types alternate; with the goods lines side by side
    // there would be two groups.
    MdBaseFactDev->CdsLigFact.SortOn(QStringLiteral("DF_NB_LIG"));
    const auto e = membre<TFrmEFactureAE3_TVA>();
    preparer(*e);
    const TReleve& r = e->QRFactDev.Releve();
    EXPECT_EQ(r.ImpressionsBande(QStringLiteral("QRGroup1")).size(), 3u);
    EXPECT_EQ(r.Impressions(QStringLiteral("LblDesignation")).size(), 3u);
    EXPECT_EQ(r.Impressions(QStringLiteral("LblMontantNet")).size(), 3u);
    EXPECT_EQ(
        imprimes(*e, "LblGroupHeader"), (std::vector<QString>{QStringLiteral("Produits"), QStringLiteral("Services"), QStringLiteral("Produits")}));
    // Both goods footers print 10 + 30 = 40, not 10 and then 30, and the services footer 20. The
    // sums use the amounts excluding VAT; including it, goods would give 12 + 36 = 48.
    EXPECT_EQ(imprimes(*e, "LblMntTot"), (std::vector<QString>{QStringLiteral("40,00 €"), QStringLiteral("20,00 €"), QStringLiteral("40,00 €")}));
}

// The letter before the discount's value chooses the form of the cell: P prints the value as a
// rate, M as an amount in euros, and A leaves the cell empty.
TEST_F(Regroupe, TheDiscountCellShowsTheRateOrTheAmountOfEachLine)
{
    facture(QStringLiteral("FA-2024-00006"), QStringLiteral("FA"),
        {{1, 100, 120, "03", "P", 10, "Biens"}, {1, 100, 120, "03", "M", 15, "Biens"}, {1, 100, 120, "03", "A", 0, "Services"},
            {1, 2000, 2400, "03", "M", 1234.5, "Services"}});
    // The third text is empty but still counts: the column is open because other lines have a
    // discount, so the cell prints with nothing in it. The last value, 1234.5, checks the
    // thousands separator and the second decimal.
    const std::vector<QString> attendus = {QStringLiteral("10,00%"), QStringLiteral("15,00€"), QString(), QStringLiteral("1 234,50€")};
    const std::pair<const char*, Edition::TFabrique> membres[]
        = {{"TFrmEFactureAE3_TVA", Edition::De<TFrmEFactureAE3_TVA>()}, {"TFrmFacturesAE3_PDF_TVA", Edition::De<TFrmFacturesAE3_PDF_TVA>()},
            {"TFrmEFactureAE3", Edition::De<TFrmEFactureAE3>()}, {"TFrmFacturesAE3_PDF", Edition::De<TFrmFacturesAE3_PDF>()}};
    for (const auto& [classe, creer] : membres) {
        SCOPED_TRACE(classe);
        ouvrirRegroupe(QStringLiteral("FA-2024-00006"));
        ASSERT_FALSE(HasFatalFailure());
        // The member belongs to this pass of the loop and is destroyed at its end, before the
        // document is opened again for the next class.
        const std::unique_ptr<TEditionVente> e = creer(*this);
        preparer(*e);
        EXPECT_EQ(imprimes(*e, "QrRemise"), attendus);
    }
}

TEST_F(Regroupe, TheLineCellsShowThePricesOfTheDocumentsMode)
{
    struct Cas {
        const char* Classe;
        Edition::TFabrique Creer;
        const char* FacturerTTC;
        // The expected texts of the first line. A null Brut means that the gross column must not
        // print at all, which differs from printing an empty cell.
        const char *PrixUnitaire, *Brut;
    } cas[] = {
        // With VAT and no line discount the gross amount does not print.
        {"VAT, excluding VAT", Edition::De<TFrmEFactureAE3_TVA>(), "F", "50,00", nullptr},
        {"VAT, including VAT", Edition::De<TFrmEFactureAE3_TVA>(), "T", "60,00", nullptr},
        // Without VAT the cells print the prices as they were entered.
        {"no VAT", Edition::De<TFrmEFactureAE3>(), "F", "60,00", "120,00"},
        {"no VAT, PDF", Edition::De<TFrmFacturesAE3_PDF>(), "F", "60,00", "120,00"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Classe);
        // Every case writes the mode, even when it is the usual one, so that the value left by the
        // case before cannot decide the result. The document is reopened afterwards to take it
        // into account.
        sql(QStringLiteral("UPDATE FACTDEV SET FACTURER_TTC = :T WHERE DF_NUM = :N"),
            {{QStringLiteral("T"), QString::fromLatin1(c.FacturerTTC)}, {QStringLiteral("N"), NumRegroupe}});
        ouvrirRegroupe();
        ASSERT_FALSE(HasFatalFailure());
        // As the entry screen does before it prints.
        for (const char* prix : {"ART_PU", "ART_PU_HT"})
            FormaterChamp(MdBaseFactDev->CdsLigFact.FieldByName(QString::fromLatin1(prix)), FormatMontant, QStringLiteral("0.00"));
        const std::unique_ptr<TEditionVente> e = c.Creer(*this);
        preparer(*e);
        // The first line printed is the first goods line, 2 × 50.00 (60.00 including VAT).
        const std::vector<QString> prix = imprimes(*e, "ArtPU");
        const std::vector<QString> bruts = imprimes(*e, "DfMntLig");
        ASSERT_EQ(prix.size(), 3u);
        // With VAT the same line shows 50,00 or 60,00 according to FACTURER_TTC. Without VAT it
        // shows 60,00 although the mode is F.
        EXPECT_EQ(prix.front(), QString::fromLatin1(c.PrixUnitaire));
        if (c.Brut == nullptr) {
            EXPECT_TRUE(bruts.empty());
            continue;
        }
        ASSERT_EQ(bruts.size(), 3u);
        // The gross amount is the quantity times the price shown beside it: 2 × 60,00 = 120,00.
        EXPECT_EQ(bruts.front(), QString::fromLatin1(c.Brut));
    }
}

TEST_F(Regroupe, EveryLineIsFollowedByItsWebLinkOnlyWhenTheSettingAsksForIt)
{
    sql(QStringLiteral("UPDATE LIGNE_DF SET ART_LIEN_WEB = 'https://dupont.example/porte' WHERE DF_NUM = :N AND DF_LIG = 2"),
        {{QStringLiteral("N"), NumRegroupe}});
    struct Cas {
        const char* Classe;
        Edition::TFabrique Creer;
        bool Lien;
        // Height of the band under a line. It is 0 when the setting is off and is then not
        // compared, since no band prints.
        int Hauteur;
    } cas[] = {
        {"print, off", Edition::De<TFrmEFactureAE3_TVA>(), false, 0},
        {"print", Edition::De<TFrmEFactureAE3_TVA>(), true, 20},
        {"PDF", Edition::De<TFrmFacturesAE3_PDF_TVA>(), true, 24},
        {"no VAT PDF", Edition::De<TFrmFacturesAE3_PDF>(), true, 24},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Classe);
        // The setting lives outside the member and outlasts a pass, so each case sets it, on or
        // off, before the member is created and prepared.
        ParamEdt->SetImpArtlibcourt(c.Lien);
        ouvrirRegroupe();
        ASSERT_FALSE(HasFatalFailure());
        const std::unique_ptr<TEditionVente> e = c.Creer(*this);
        preparer(*e);
        const TReleve& r = e->QRFactDev.Releve();
        const auto bandes = r.ImpressionsBande(QStringLiteral("ChildBand1"));
        const auto liens = r.Impressions(QStringLiteral("EdArtLibCourt"));
        if (!c.Lien) {
            EXPECT_TRUE(bandes.empty());
            EXPECT_TRUE(liens.empty());
            continue;
        }
        // Goods lines 2 and 3, then the services line; a line without link leaves its band empty.
        ASSERT_EQ(bandes.size(), 3u);
        for (const TBandeImprimee& b : bandes)
            EXPECT_EQ(b.Hauteur, c.Hauteur);
        EXPECT_EQ(imprimes(*e, "EdArtLibCourt"), (std::vector<QString>{QStringLiteral("https://dupont.example/porte"), QString(), QString()}));
        const TComposantImprime& lien = liens.front();
        // The place is the same in every member although the band is 20 high in print and 24 in
        // the PDF: the text ends at 1 + 17 = 18, inside both.
        EXPECT_EQ(lien.Geometrie, QRect(7, 1, 743, 17));
        EXPECT_EQ(lien.Police.pointSize(), 7);
        EXPECT_TRUE(lien.Police.underline());
        EXPECT_EQ(lien.CouleurTexte, QColor(Qt::blue));
    }
}

// The members share most of the design, so the table keeps what may vary: the heading's size, the
// detail band's name and the footer's height. The places common to all are written in the checks.
TEST_F(Regroupe, TheGroupHeadingAndSubtotalStandWhereEachMemberPutsThem)
{
    struct Cas {
        const char* Classe;
        Edition::TFabrique Creer;
        QRect Libelle;
        TAlignment Alignement;
        int PointsTitre;
        // The band is looked up by name, and TFrmFacturesAE3_PDF names it differently from the
        // others. With the wrong name the search would find no band and the count of three would
        // fail.
        const char* Detail;
        int HauteurPied;
    } cas[] = {
        {"TFrmEFactureAE3_TVA", Edition::De<TFrmEFactureAE3_TVA>(), QRect(195, 3, 381, 20), taRightJustify, 9, "QrBandDetail", 26},
        {"TFrmFacturesAE3_PDF_TVA", Edition::De<TFrmFacturesAE3_PDF_TVA>(), QRect(195, 3, 381, 20), taRightJustify, 10, "QrBandDetail", 25},
        {"TFrmEFactureAE3", Edition::De<TFrmEFactureAE3>(), QRect(195, 3, 381, 20), taRightJustify, 9, "QrBandDetail", 25},
        {"TFrmFacturesAE3_PDF", Edition::De<TFrmFacturesAE3_PDF>(), QRect(195, 3, 381, 20), taRightJustify, 10, "QrDetailBand", 25},
        {"TFrmEFactureAE3IMPPDF_TVA", Edition::De<TFrmEFactureAE3IMPPDF_TVA>(), QRect(195, 3, 381, 20), taRightJustify, 9, "QrBandDetail", 26},
        {"TFrmEFactureAE3IMPPDF", Edition::De<TFrmEFactureAE3IMPPDF>(), QRect(195, 3, 381, 20), taRightJustify, 9, "QrBandDetail", 25},
    };
    // The document is opened once for all the members, as nothing in the loop changes it.
    ouvrirRegroupe();
    ASSERT_FALSE(HasFatalFailure());
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Classe);
        const std::unique_ptr<TEditionVente> e = c.Creer(*this);
        preparer(*e);
        const TReleve& r = e->QRFactDev.Releve();
        // As printed: two groups of their lines, three lines in all.
        const std::tuple<const char*, size_t, int> bandes[] = {{"QRGroup1", 2, 35}, {c.Detail, 3, 23}, {"FooterBand", 2, c.HauteurPied}};
        // Each row gives a band's name, how many times it prints and its height. The count is
        // checked first, since an empty list would pass the loop over heights without comparing
        // anything.
        for (const auto& [nom, nombre, hauteur] : bandes) {
            const auto impressions = r.ImpressionsBande(QString::fromLatin1(nom));
            ASSERT_EQ(impressions.size(), nombre) << nom;
            for (const TBandeImprimee& b : impressions)
                EXPECT_EQ(b.Hauteur, hauteur) << nom;
        }
        const auto titres = r.Impressions(QStringLiteral("LblGroupHeader"));
        const auto libelles = r.Impressions(QStringLiteral("LblGroupFooter"));
        const auto montants = r.Impressions(QStringLiteral("LblMntTot"));
        ASSERT_EQ(titres.size(), 2u);
        ASSERT_EQ(libelles.size(), 2u);
        ASSERT_EQ(montants.size(), 2u);
        EXPECT_EQ(titres.front().Geometrie, QRect(7, 2, 163, 19));
        EXPECT_EQ(titres.front().Police.pointSize(), c.PointsTitre);
        EXPECT_EQ(libelles.front().Bande, QStringLiteral("FooterBand"));
        EXPECT_EQ(libelles.front().Geometrie, c.Libelle);
        EXPECT_EQ(e->C<TQRLabel>("LblGroupFooter")->Alignment, c.Alignement);
        // The caption starts at 195 and is 381 wide, so its last pixel is 575; the amount starts
        // at 582, which leaves a small gap between them.
        EXPECT_EQ(montants.front().Geometrie, QRect(582, 3, 127, 20));
        // The longest caption, right-aligned, ends before its amount.
        EXPECT_LT(libelles.back().Geometrie.right(), montants.back().Geometrie.left());
        EXPECT_EQ(e->C<TQRLabel>("LblMntTot")->Alignment, taRightJustify);
        for (const TComposantImprime& t : {libelles.front(), montants.front()}) {
            EXPECT_EQ(t.Police.pointSize(), 11) << t.Nom.toStdString();
            EXPECT_TRUE(t.Police.bold()) << t.Nom.toStdString();
        }
    }
}

// The same member is printed in colour and then in black and white. The colours are checked twice:
// on the recorded components, then on a pixel of the PDF, which shows what was really painted.
TEST_F(Regroupe, InBlackAndWhiteTheGroupBandAndItsTitlesAreWhiteWithBlackTexts)
{
    for (const bool noirEtBlanc : {false, true}) {
        SCOPED_TRACE(noirEtBlanc);
        ouvrirRegroupe();
        ASSERT_FALSE(HasFatalFailure());
        const auto e = membre<TFrmFacturesAE3_PDF_TVA>(noirEtBlanc);
        // The record is read after the PDF is produced, as it describes that printing.
        const QString fichier = pdf(*e);
        const TReleve& r = e->QRFactDev.Releve();
        // In colour the expected values come from the member's own document colours, so the test
        // does not depend on a particular palette.
        const QColor fond = noirEtBlanc ? QColor(Qt::white) : CouleurQt(e->CouleurDocument);
        const QColor texte = noirEtBlanc ? QColor(Qt::black) : CouleurQt(e->CouleurTexteEntete);
        // If the document's colour were white, the two passes would expect the same background and
        // the test would prove nothing.
        ASSERT_NE(CouleurQt(e->CouleurDocument), QColor(Qt::white));
        EXPECT_EQ(e->QrColumnHeader->Color, fond);
        for (const char* nom : {"LblDesignation", "LblQte", "LblPU", "LblTVA", "LblMontantNet"}) {
            const auto titres = r.Impressions(QString::fromLatin1(nom));
            ASSERT_EQ(titres.size(), 2u) << nom;
            EXPECT_EQ(titres.front().CouleurFond, fond) << nom;
            EXPECT_EQ(titres.front().CouleurTexte, texte) << nom;
        }
        EXPECT_EQ(r.Impressions(QStringLiteral("LblGroupHeader")).front().CouleurTexte, texte);
        // The line cells stay black in both passes: the heading's text colour must not spread to
        // the lines.
        EXPECT_EQ(r.Impressions(QStringLiteral("ArtQte")).front().CouleurTexte, QColor(Qt::black));
        // What the page shows: the group band's fill between the heading and the titles.
        const QImage page = PdfImage(fichier, 1);
        ASSERT_FALSE(page.isNull());
        const TBandeImprimee bande = r.ImpressionsBande(QStringLiteral("QRGroup1")).front();
        // The point must fall on bare fill. The heading ends at 7 + 163 = 170 across and the
        // titles start 17 down, so 400 across and 5 down, counted from the band, touches neither.
        // The 5 mm turned into pixels shift the point from the band to the page.
        const QColor pixel = page.pixelColor(int(std::lround(MmEnPixels(5))) + 400, int(bande.Haut) + 5);
        // Each channel may differ by up to 3, which absorbs the rounding of colours between the
        // PDF and its image.
        EXPECT_NEAR(pixel.red(), fond.red(), 3);
        EXPECT_NEAR(pixel.green(), fond.green(), 3);
        EXPECT_NEAR(pixel.blue(), fond.blue(), 3);
    }
}

} // namespace

// Three checks keep the titles readable: no line break in the text, a box at least as wide as the
// text measured in its printed font, and no overlap with the title before.
TEST_F(Regroupe, WithoutVatEveryColumnTitleStandsWholeOnOneLineInsideItsOwnPlace)
{
    for (const TFabrique& fabrique : {De<TFrmEFactureAE3>(), De<TFrmFacturesAE3_PDF>(), De<TFrmEFactureAE3IMPPDF>()}) {
        ouvrirRegroupe();
        ASSERT_FALSE(HasFatalFailure());
        const auto e = fabrique(*this);
        preparer(*e);
        SCOPED_TRACE(e->Membre.Variante);
        EXPECT_EQ(imprime(*e, "LblPU"), QStringLiteral("Prix unitaire brut"));
        // A default QRect is not valid, so the first title printed has no neighbour to be compared
        // with.
        QRect precedente;
        for (const auto& [legende, champ] : NomsColonnes) {
            const auto titres = e->QRFactDev.Releve().Impressions(QString::fromLatin1(legende));
            // A column that does not print is skipped without touching precedente, so the next
            // title is compared with the last one really printed.
            if (titres.empty())
                continue;
            const TComposantImprime& t = titres.front();
            SCOPED_TRACE(legende);
            EXPECT_FALSE(t.Texte.contains(QLatin1Char('\n')));
            // The text is measured in the font recorded for this title, which matters because the
            // unit price is set smaller than the others.
            EXPECT_GE(t.Geometrie.width(), TailleTexteImprime(t.Texte, t.Police).width());
            if (precedente.isValid()) {
                // QRect::right() is left + width - 1, so titles that touch are accepted: one at
                // 430, 60 wide, ends at 489 and the next may start at 490. The comparison needs
                // NomsColonnes to run from left to right, which holds without VAT; with VAT,
                // discounts and units, the rate stands before the unit.
                EXPECT_LE(precedente.right(), t.Geometrie.left());
            }
            precedente = t.Geometrie;
        }
    }
}
