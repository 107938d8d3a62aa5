/*
 * Checks the table of lines on a printed invoice: which columns appear, where they stand and what
 * their cells say. Tests store invoices whose lines fill chosen fields, print them, and read the
 * record by component name through geometrie, textes and imprime. prepare gives a layout ready to
 * be read, while tests that choose the layout or act on the opened data call ouvrirPourImpression,
 * membre and preparer in that order. The designation column gives way to the optional ones, so one
 * more column shifts several expected numbers.
 */
#include "EditionTauxFixture.h"
#include "FEFactureAE2_IMPPDF_TVA.h"
#include "FEFactureAE2_PDF.h"
#include "FEFactureAE2_PDF_TVA.h"
#include "FEFacturesAE2.h"
#include "FEFacturesAE2IMPPDF.h"
#include "FEFacturesAE2_TVA.h"
#include "FormatNombre.h"
#include "MBaseFactDev.h"
#include "UClassesParam.h"

#include <functional>

namespace {

QRect geometrie(const TEditionVente& E, const char* Nom)
{
    const auto impressions = E.QRFactDev.Releve().Impressions(QString::fromLatin1(Nom));
    return impressions.empty() ? QRect() : impressions.front().Geometrie;
}

// Gives one entry per printed occurrence. A blank cell stays in as an empty string, so that an
// index still points to the same line.
std::vector<QString> textes(const TEditionVente& E, const char* Nom)
{
    std::vector<QString> t;
    for (const TComposantImprime& c : E.QRFactDev.Releve().Impressions(QString::fromLatin1(Nom)))
        t.push_back(c.Texte.trimmed());
    return t;
}

// The unchecked widths belong to captions, which can differ from their cells: without VAT, a later
// test expects 71 for LblPU, against 70 for ArtPU here.
struct Colonne {
    const char* Nom;
    int Gauche, Largeur; // Largeur 0: not checked
};

struct CasColonnes {
    const char* Cas;
    bool TVA, Code, Unite;
    const char* TypeRemise;
    double Remise;
    std::vector<Colonne> Imprimees;
    std::vector<const char*> Absentes;
    const char* LegendeQuantite;
};

// With code, unit and discount, the columns run: code 0 to 110, designation 115 to 310, quantity
// 310 to 390, VAT 395 to 450, unit 455 to 515, price 515 to 585, discount 585 to 649, net 650 to
// 723. The designation shrinks from 430 to 195 to make room. A discount counts only when its kind
// is not A and its value is above zero; two cases break one condition each. The quantity caption
// becomes Quantité when the unit column prints.
const CasColonnes cas[] = {
    {"VAT, only designations", true, false, false, "A", 0,
        {{"LblDesignation", 0, 430}, {"EdDesignation", 5, 430}, {"LblQte", 440, 80}, {"ArtQte", 440, 80}, {"LblPU", 530, 70}, {"ArtPU", 530, 70},
            {"LblTVA", 600, 55}, {"TauxTVA", 600, 55}, {"LblMontantNet", 660, 73}, {"Df_Mnt_Lig_TTC", 660, 73}},
        {"LblArtCode", "ArtCode", "LblUnite", "ArtUnite", "LblTotalBrutlig", "DfMntLig", "LblRemiseLig", "QrRemise"}, "Qté / Hr."},
    {"VAT, kind A with a value is no discount", true, false, false, "A", 5, {{"LblDesignation", 0, 430}, {"LblQte", 440, 80}},
        {"LblRemiseLig", "QrRemise"}, "Qté / Hr."},
    {"VAT, a zero rate is no discount", true, false, false, "P", 0, {{"LblDesignation", 0, 430}}, {"LblRemiseLig", "QrRemise"}, "Qté / Hr."},
    {"VAT, code, unit and discount", true, true, true, "M", 5,
        {{"LblArtCode", 6, 104}, {"ArtCode", 0, 110}, {"LblDesignation", 115, 195}, {"EdDesignation", 115, 195}, {"LblQte", 310, 80},
            {"LblTVA", 395, 55}, {"LblUnite", 455, 60}, {"ArtUnite", 455, 60}, {"LblPU", 515, 0}, {"ArtPU", 515, 70}, {"LblRemiseLig", 585, 64},
            {"QrRemise", 585, 64}, {"LblMontantNet", 650, 73}},
        {"LblTotalBrutlig", "DfMntLig"}, "Quantité"},
    {"VAT, code only", true, true, false, "A", 0,
        {{"LblArtCode", 6, 144}, {"ArtCode", 0, 150}, {"LblDesignation", 155, 275}, {"ArtQte", 435, 80}, {"LblPU", 515, 70}, {"LblTVA", 590, 55},
            {"LblMontantNet", 650, 73}},
        {"LblUnite", "LblTotalBrutlig", "LblRemiseLig"}, "Qté / Hr."},
    {"no VAT, only designations", false, false, false, "A", 0,
        {{"LblDesignation", 0, 425}, {"EdDesignation", 5, 420}, {"LblQte", 430, 80}, {"LblPU", 510, 0}, {"ArtPU", 510, 70},
            {"LblTotalBrutlig", 580, 0}, {"DfMntLig", 580, 70}, {"LblMontantNet", 650, 73}},
        {"LblTVA", "TauxTVA", "LblArtCode", "LblUnite", "LblRemiseLig"}, "Qté / Hr."},
    {"no VAT, unit and discount", false, false, true, "P", 10,
        {{"EdDesignation", 5, 300}, {"LblQte", 310, 80}, {"LblUnite", 390, 60}, {"ArtPU", 450, 70}, {"DfMntLig", 520, 70}, {"QrRemise", 590, 64},
            {"Df_Mnt_Lig_TTC", 655, 70}},
        {"LblTVA", "LblArtCode"}, "Quantité"},
};

} // namespace

TEST_F(EditionTaux, TheLineTableShowsOnlyTheColumnsTheLinesFill)
{
    for (const CasColonnes& c : cas) {
        SCOPED_TRACE(c.Cas);
        // c has to be a reference, because its index is its distance from the start of cas. The
        // third case gives 10 + 2, so FA-2024-0012.
        const QString num = QStringLiteral("FA-2024-00%1").arg(10 + int(&c - cas));
        // The second line has no discount, and the code and the unit go to different lines below:
        // one line filling a column is enough to bring it.
        facture(num, QStringLiteral("FA"), {{2, 60, 72, "03", c.TypeRemise, c.Remise}, {1, 30, 36}});
        if (c.Code)
            sql(QStringLiteral("UPDATE LIGNE_DF SET ART_CODE = 'ART-1' WHERE DF_NUM = :N AND DF_LIG = 1"), {{QStringLiteral("N"), num}});
        if (c.Unite)
            sql(QStringLiteral("UPDATE LIGNE_DF SET UNITE = 'h' WHERE DF_NUM = :N AND DF_LIG = 2"), {{QStringLiteral("N"), num}});
        ouvrirPourImpression(num);
        // A fatal assertion inside a helper leaves only that helper, so the test has to stop
        // itself here.
        ASSERT_FALSE(HasFatalFailure());
        std::unique_ptr<TEditionVente> e;
        if (c.TVA)
            e = membre<TFrmEFactureAE2_TVA>();
        else
            e = membre<TFrmEFactureAE2>();
        preparer(*e);
        for (const Colonne& col : c.Imprimees) {
            const QRect g = geometrie(*e, col.Nom);
            // A null rectangle has left() 0, which is also where LblDesignation is expected in
            // several cases. Without this stop, a missing column could pass the next check.
            ASSERT_FALSE(g.isNull()) << col.Nom;
            EXPECT_EQ(g.left(), col.Gauche) << col.Nom;
            if (col.Largeur > 0) {
                EXPECT_EQ(g.width(), col.Largeur) << col.Nom;
            }
        }
        for (const char* nom : c.Absentes)
            EXPECT_TRUE(geometrie(*e, nom).isNull()) << nom;
        EXPECT_EQ(imprime(*e, QStringLiteral("LblQte")), QString::fromUtf8(c.LegendeQuantite));
        // The flag follows the rule of the column: 5 of kind A and 0 of kind P give false, 5 of
        // kind M gives true. QByteArray compares the text, where two char pointers would compare
        // addresses.
        EXPECT_EQ(e->RemiseSurLignes, c.Remise > 0 && QByteArray(c.TypeRemise) != "A");
    }
}

TEST_F(EditionTaux, TheDiscountCellShowsTheRateOrTheAmountOfEachLine)
{
    facture(QStringLiteral("FA-2024-00002"), QStringLiteral("FA"),
        {{1, 100, 120, "03", "P", 10}, {1, 100, 120, "03", "M", 15}, {1, 100, 120, "03", "M", 0}});
    auto e = prepare<TFrmEFactureAE2_TVA>(QStringLiteral("FA-2024-00002"));
    ASSERT_NE(e, nullptr);
    // The third line has kind M with amount 0: its cell is blank, while the other two lines keep
    // the column.
    EXPECT_EQ(textes(*e, "QrRemise"), (std::vector<QString>{QStringLiteral("10,00%"), QStringLiteral("15,00€"), QString()}));
}

TEST_F(EditionTaux, TheUnitPriceFollowsThePriceModeOfTheDocument)
{
    for (const char* ttc : {"F", "T"}) {
        SCOPED_TRACE(ttc);
        const QString num = QStringLiteral("FA-2024-0000") + (ttc[0] == 'T' ? QStringLiteral("3") : QStringLiteral("4"));
        facture(num, QStringLiteral("FA"), {{2, 60, 72, "03", "P", 10}}, {{QStringLiteral("FACTURER_TTC"), QString::fromLatin1(ttc)}});
        ouvrirPourImpression(num);
        ASSERT_FALSE(HasFatalFailure());
        // As the entry screen does before it prints.
        for (const char* prix : {"ART_PU", "ART_PU_HT"})
            FormaterChamp(module->CdsLigFact.FieldByName(QString::fromLatin1(prix)), FormatMontant, QStringLiteral("0.00"));
        auto e = membre<TFrmEFactureAE2_TVA>();
        preparer(*e);
        const bool enTTC = ttc[0] == 'T';
        // The line holds 2 at 60 before tax or 72 with tax. DfMntLig is 120 or 144, so the 10 %
        // discount is not taken off there. at(0) throws if nothing printed, which fails the test.
        EXPECT_EQ(textes(*e, "ArtPU").at(0), enTTC ? QStringLiteral("72,00") : QStringLiteral("60,00"));
        EXPECT_EQ(textes(*e, "DfMntLig").at(0), enTTC ? QStringLiteral("144,00") : QStringLiteral("120,00"));
    }
}

TEST_F(EditionTaux, EveryLineIsFollowedByItsWebLinkOnlyWhenTheSettingAsksForIt)
{
    facture(QStringLiteral("FA-2024-00002"), QStringLiteral("FA"), {{1, 10, 12}, {1, 20, 24}});
    for (bool lien : {false, true}) {
        SCOPED_TRACE(lien);
        ParamEdt->SetImpArtlibcourt(lien);
        auto e = prepare<TFrmEFactureAE2_TVA>(QStringLiteral("FA-2024-00002"));
        ASSERT_NE(e, nullptr);
        // The band is counted as well as its text, because an empty band would go unnoticed if
        // only the text were checked.
        EXPECT_EQ(e->QRFactDev.Releve().ImpressionsBande(QStringLiteral("ChildBand1")).size(), lien ? 2u : 0u);
        EXPECT_EQ(e->QRFactDev.Releve().Impressions(QStringLiteral("EdArtLibCourt")).size(), lien ? 2u : 0u);
    }
}

TEST_F(EditionTaux, AUnitOnALineOfAnotherYearStillBringsTheUnitColumn)
{
    // This line has the invoice's number and type, so the search for units must not be limited to
    // the invoice's own year.
    inserer(QStringLiteral("LIGNE_DF"),
        {{QStringLiteral("DF_NUM"), Numero}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_LIG"), 9},
            {QStringLiteral("DF_NB_LIG"), 9}, {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("UNITE"), QStringLiteral("h")}});
    auto e = prepare<TFrmEFactureAE2_TVA>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(geometrie(*e, "LblUnite").left(), 450);
    EXPECT_EQ(imprime(*e, QStringLiteral("LblQte")), QStringLiteral("Quantité"));
}

TEST_F(EditionTaux, EveryMemberPlacesTheColumnsAlikeWithItsOwnCaptionHeights)
{
    struct Cas {
        const char* Membre;
        // A function is stored because the layout class is a template argument and cannot be a
        // value in the table. It also delays each preparation until its turn in the loop.
        std::function<std::unique_ptr<TEditionVente>()> Construire;
        int HautLegende, HauteurLegende, LargeurPrix;
        int Points;
    };
    const Cas cas[] = {
        {"VAT print", [this] { return prepare<TFrmEFactureAE2_TVA>(); }, 4, 16, 70, 7},
        {"VAT PDF", [this] { return prepare<TFrmEFactureAE2_PDF_TVA>(); }, 3, 19, 70, 7},
        {"VAT PDF from print", [this] { return prepare<TFrmEFactureAE2_IMPPDF_TVA>(); }, 3, 19, 70, 7},
        {"no VAT print", [this] { return prepare<TFrmEFactureAE2>(); }, 2, 20, 71, 8},
        {"no VAT PDF", [this] { return prepare<TFrmEFactureAE2_PDF>(); }, 3, 19, 71, 8},
        {"no VAT PDF from print", [this] { return prepare<TFrmEFactureAE2_IMPPDF>(); }, 2, 20, 71, 8},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Membre);
        auto e = c.Construire();
        ASSERT_NE(e, nullptr);
        const QRect prix = geometrie(*e, "LblPU");
        EXPECT_EQ(prix.top(), c.HautLegende);
        EXPECT_EQ(prix.height(), c.HauteurLegende);
        EXPECT_EQ(prix.width(), c.LargeurPrix);
        EXPECT_EQ(e->QRFactDev.Releve().Impressions(QStringLiteral("LblDesignation")).front().Police.pointSize(), c.Points);
        // The net column starts 10 further left without VAT. The net to pay differs too: 2 at 72
        // make 144, 2 at 60 make 120.
        EXPECT_EQ(geometrie(*e, "LblMontantNet").left(), e->Membre.AvecTVA() ? 660 : 650);
        EXPECT_EQ(textes(*e, "NetAPayer").at(0), e->Membre.AvecTVA() ? QStringLiteral("144,00 €") : QStringLiteral("120,00 €"));
    }
}
