/*
 * Prints an invoice under varied company, entity, logo and paper settings and checks where the
 * parts of the letterhead land and what they say. A test writes its rows, activity lines or logo
 * file first, then prints, then looks printed components up by name. Positions hang together: the
 * logo's height centres the name, the name's height places the activity lines, and without a logo
 * these place the company block. A change to one height therefore moves the expected values of
 * several tests.
 */
#include "EnTeteFixture.h"
#include "FEFactureAE2_PDF_TVA.h"
#include "Globales.h"
#include "LogosEntreprise.h"
#include "Texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The name stands 20 to the right of the logo: 40 + 120 + 20 = 180. The first activity line
// follows at the name's printed height, 32 + 22 = 54, and the second 16 lower at 70. The address
// lines step by 13 from their heading: 129, 142, 155.
TEST_F(EnTete, TheNameIsCentredBesideTheLogoByTheActivityLines)
{
    activites(QStringLiteral("Menuiserie"), QStringLiteral("Agencement"), QString());
    Logo(FichierLogoEntreprise(), 120, 90);
    auto e = imprimer();
    const auto logo = Imprime(*e, "AdvPicture");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->Geometrie, QRect(40, 10, 120, 90));
    // (90 - 15 - 2 × 15) / 2 = 22.5 goes to 22: top 32; "Menuiserie Dupont" has 17 characters.
    EXPECT_EQ(Place(*e, "LblEntRaisoc"), QPoint(180, 32));
    EXPECT_EQ(Imprime(*e, "LblEntRaisoc")->Police.pointSize(), 12);
    EXPECT_EQ(Place(*e, "LblActiviteLig1"), QPoint(180, 54));
    EXPECT_EQ(Place(*e, "LblActiviteLig2"), QPoint(180, 70));
    EXPECT_FALSE(Imprime(*e, "LblActiviteLig3"));
    // The company block under the logo, at the left edge of the missing rule.
    EXPECT_EQ(Place(*e, "LblEntAdrSiege"), QPoint(33, 129));
    EXPECT_EQ(imprime(*e, "LblEntAdrLig1"), QStringLiteral("12 rue des Artisans"));
    EXPECT_EQ(Place(*e, "LblEntAdrLig1"), QPoint(33, 142));
    EXPECT_EQ(Place(*e, "LblEntCP"), QPoint(33, 155));
    EXPECT_EQ(Place(*e, "LblEntVille"), QPoint(85, 155));
    // No separate billing address stored: its heading alone, the telephone line 20 below it.
    EXPECT_EQ(Place(*e, "LblEntAdr_Fact"), QPoint(33, 175));
    EXPECT_FALSE(Imprime(*e, "LblEntAdrLig1_Fact"));
    EXPECT_EQ(Place(*e, "LblStaticTel"), QPoint(33, 195));
    // The snapshot drops the blanks that end a printed line.
    EXPECT_EQ(imprime(*e, "LblStaticTel"), QStringLiteral("Téléphone :"));
    EXPECT_EQ(Place(*e, "LblEntTelFixe"), QPoint(141, 195));
    EXPECT_EQ(imprime(*e, "LblEntTelFixe"), QStringLiteral("0478000000"));
    for (const char* absent : {"LblStaticFax", "LblEntFax", "LblEntPortable", "LblCourriel", "LblSiteWeb", "LblAgrement", "LblDateObtention"})
        EXPECT_FALSE(Imprime(*e, absent)) << absent;
}

// The top is 10 + (logo height - 15 - 15 × lines) / 2, a half going to the even neighbour. For 88
// and three lines that is 10 + 14 = 24; for 91 and two, 10 + 23 = 33. A logo of 20 is lower than
// the text beside it, so -12.5 goes to -12 and the name starts at -2.
TEST_F(EnTete, TheNameTopFollowsTheLogoHeightAndTheLineCount)
{
    struct Cas {
        int hauteur;
        int lignes;
        int haut;
    } cas[] = {{88, 3, 24}, {91, 2, 33}, {90, 2, 32}, {20, 2, -2}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.hauteur);
        activites(
            QStringLiteral("Ligne 1"), c.lignes > 1 ? QStringLiteral("Ligne 2") : QString(), c.lignes > 2 ? QStringLiteral("Ligne 3") : QString());
        Logo(FichierLogoEntreprise(), 100, c.hauteur);
        auto e = imprimer();
        EXPECT_EQ(Place(*e, "LblEntRaisoc"), QPoint(160, c.haut));
    }
}

TEST_F(EnTete, TheNameBesideTheLogoIsCentredByTheProgramsTextHeights)
{
    activites(QStringLiteral("Menuiserie"), QStringLiteral("Agencement"), QString());
    Logo(FichierLogoEntreprise(), 120, 90);
    // The height table outlives this test, so its opening values are copied here and put back at
    // the end; otherwise later tests would lay out with the altered heights.
    const auto ouverture = TabHauteurs;
    struct Cas {
        int entree;
        int hauteur;
        int haut;
    } cas[] = {
        // The name's height: (90 - 35 - 2 × 15) / 2 = 12.5 goes to 12.
        {5, 35, 22},
        // An activity line's: (90 - 15 - 2 × (7 + 3)) / 2 = 27.5 goes to 28.
        {3, 7, 38},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.entree);
        // Each case starts from the opening table, so that the name's altered height does not
        // carry into the second case.
        TabHauteurs = ouverture;
        TabHauteurs[c.entree] = c.hauteur;
        auto e = imprimer();
        EXPECT_EQ(Place(*e, "LblEntRaisoc"), QPoint(180, c.haut));
    }
    TabHauteurs = ouverture;
}

// With the rule, drawn at 30, the name starts at 40; without it at 33, the left edge of the
// company block. The vertical places are the same both ways: name at 7, activity line at 7 + 22 =
// 29, block at 29 + 16 + 17 = 62.
TEST_F(EnTete, WithoutALogoTheNameStartsBesideTheRule)
{
    for (const bool regle : {true, false}) {
        SCOPED_TRACE(regle);
        sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET EDT_MARGE_LOGO = :R"), {{QStringLiteral("R"), regle ? "T" : "F"}});
        relireParametres();
        activites(QStringLiteral("Menuiserie"), QString(), QString());
        auto e = imprimer();
        EXPECT_FALSE(Imprime(*e, "AdvPicture"));
        EXPECT_EQ(Place(*e, "LblEntRaisoc"), QPoint(regle ? 40 : 33, 7));
        // One activity line under the name (22 high), the block 17 below the line's next place.
        EXPECT_EQ(Place(*e, "LblActiviteLig1"), QPoint(regle ? 40 : 33, 29));
        EXPECT_EQ(Place(*e, "LblEntAdrSiege"), QPoint(regle ? 33 : 33, 29 + 16 + 17));
        const auto trait = Imprime(*e, "LigneVerticalImg");
        ASSERT_EQ(trait.has_value(), regle);
        if (regle) {
            EXPECT_EQ(trait->Geometrie.topLeft(), QPoint(30, 5));
            // QRect::bottom() is the last row inside the rectangle, so + 1 gives the row after the
            // rule; the block at 62 starts 2 below that.
            EXPECT_EQ(trait->Geometrie.bottom() + 1 + 2, 62);
        }
    }
}

// Each paper setting is tried on the default layout and on the PDF member with the same invoice.
// Turning the address block off also moves the paper logo from (40, 10) to (48, 6), while the PDF
// member keeps its logo's place and its texts.
TEST_F(EnTete, ThePaperOptionsBindThePrintLayoutsOnly)
{
    Logo(FichierLogoEntreprise(), 100, 60);
    sql(QStringLiteral("UPDATE PARAM_EDT SET LOGO_ENTREPRISE = 'F'"));
    relireParametres();
    EXPECT_FALSE(Imprime(*imprimer(), "AdvPicture"));
    EXPECT_TRUE(Imprime(*imprimer<TFrmEFactureAE2_PDF_TVA>(), "AdvPicture"));

    sql(QStringLiteral("UPDATE PARAM_EDT SET LOGO_ENTREPRISE = 'T', BLOCK_ADRESSE = 'F'"));
    relireParametres();
    auto papier = imprimer();
    EXPECT_EQ(Imprime(*papier, "AdvPicture")->Geometrie.topLeft(), QPoint(48, 6));
    for (const char* absent : {"LblEntRaisoc", "LblEntAdrSiege", "LblEntAdrLig1", "LblStaticTel", "LblEntTelFixe"})
        EXPECT_FALSE(Imprime(*papier, absent)) << absent;
    auto pdf = imprimer<TFrmEFactureAE2_PDF_TVA>();
    EXPECT_EQ(Imprime(*pdf, "AdvPicture")->Geometrie.topLeft(), QPoint(40, 10));
    EXPECT_EQ(imprime(*pdf, "LblEntRaisoc"), QStringLiteral("Menuiserie Dupont"));
    EXPECT_EQ(imprime(*pdf, "LblEntAdrLig1"), QStringLiteral("12 rue des Artisans"));
}

// Shorter names print larger: 4 characters at 15 points, 10 at 14, 16 at 12 and 28 at 10. In these
// four cases the box is 10 higher than the point size.
TEST_F(EnTete, TheNameSizeFollowsItsLength)
{
    struct Cas {
        const char* nom;
        int points, hauteur;
    } cas[] = {{"Bois", 15, 25}, {"Menuiserie", 14, 24}, {"Menuiserie Dupon", 12, 22}, {"Menuiserie Dupont et Fils SA", 10, 20}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        entreprise({{QStringLiteral("ENT_RAISOC"), QString::fromUtf8(c.nom)}});
        sql(QStringLiteral("UPDATE FACTDEV SET ENTITE_RAISOC = :N"), {{QStringLiteral("N"), QString::fromUtf8(c.nom)}});
        auto e = imprimer();
        const auto nom = Imprime(*e, "LblEntRaisoc");
        ASSERT_TRUE(nom);
        EXPECT_EQ(nom->Texte, QString::fromUtf8(c.nom));
        EXPECT_EQ(nom->Police.pointSize(), c.points);
        EXPECT_EQ(nom->Geometrie.height(), c.hauteur);
    }
}

TEST_F(EnTete, ActivityLinesStepByTheNameHeightAfterAMissingLine)
{
    activites(QStringLiteral("Menuiserie"), QString(), QStringLiteral("Escaliers"));
    auto e = imprimer();
    // Name 22 high at 7: line 1 at 29, line 3 at 29 + 22 (not + 16).
    EXPECT_EQ(Place(*e, "LblActiviteLig1").y(), 29);
    EXPECT_FALSE(Imprime(*e, "LblActiviteLig2"));
    EXPECT_EQ(Place(*e, "LblActiviteLig3").y(), 51);
}

// Without the name the first activity line starts at 23 instead of 29, and the lines keep their
// step of 16.
TEST_F(EnTete, WithoutTheNameTheBlockStartsUnderTheLastActivityLine)
{
    sql(QStringLiteral("UPDATE PARAM_EDT SET IMP_ENT = 'F'"));
    relireParametres();
    activites(QStringLiteral("Menuiserie"), QStringLiteral("Agencement"), QStringLiteral("Escaliers"));
    auto e = imprimer();
    EXPECT_FALSE(Imprime(*e, "LblEntRaisoc"));
    EXPECT_EQ(Place(*e, "LblActiviteLig1").y(), 23);
    EXPECT_EQ(Place(*e, "LblActiviteLig2").y(), 39);
    EXPECT_EQ(Place(*e, "LblActiviteLig3").y(), 55);
    // 16 below the last line as with the name, then 17: the heading clears the third line.
    EXPECT_EQ(Place(*e, "LblEntAdrSiege").y(), 55 + 16 + 17);
}

// Lines step by 13 from the heading at y0, and an empty part gives its line up to the next one.
// The telephone line comes 20 below the town: y0 + 52 + 20 = y0 + 72 for the complete address, and
// y0 + 65 + 20 = y0 + 85 once the box takes a line of its own.
TEST_F(EnTete, AddressLinesMoveUpOverEmptyParts)
{
    const ParametresSql complete = {{QStringLiteral("ENT_ADR2"), QStringLiteral("Bâtiment B")},
        {QStringLiteral("ENT_LIEU_DIT"), QStringLiteral("Les Prés")}, {QStringLiteral("ENT_BP"), QStringLiteral("BP 12")},
        {QStringLiteral("ENT_PORTABLE"), QStringLiteral("0612345678")}, {QStringLiteral("ENT_MAIL"), QStringLiteral("contact@dupont.fr")},
        {QStringLiteral("ENT_WEB"), QStringLiteral("www.dupont.fr")}, {QStringLiteral("ENT_ADR_F"), QStringLiteral("F")}};
    entreprise(complete);
    auto e = imprimer();
    // Every part filled: the post-office box follows the lieu-dit on its line.
    const int x = 33, y0 = Place(*e, "LblEntAdrSiege").y();
    EXPECT_EQ(Place(*e, "LblEntAdrLig2"), QPoint(x, y0 + 26));
    EXPECT_EQ(Place(*e, "LblEntLieuDit"), QPoint(x, y0 + 39));
    const auto lieuDit = Imprime(*e, "LblEntLieuDit");
    EXPECT_EQ(imprime(*e, "LblEntBP"), QStringLiteral(" - BP 12"));
    EXPECT_EQ(Place(*e, "LblEntBP"), QPoint(x + lieuDit->Geometrie.width() + 3, y0 + 39));
    EXPECT_EQ(Place(*e, "LblEntCP").y(), y0 + 52);
    EXPECT_FALSE(Imprime(*e, "LblEntAdr_Fact"));
    EXPECT_EQ(Place(*e, "LblStaticTel").y(), y0 + 72);
    EXPECT_EQ(Place(*e, "LblEntPortable"), QPoint(x + 108, y0 + 85));
    EXPECT_EQ(Place(*e, "LblCourriel"), QPoint(x + 108, y0 + 98));
    EXPECT_EQ(Place(*e, "LblSiteWeb"), QPoint(x + 108, y0 + 111));

    // Without a web site the address is not complete: the box takes its own line; without a
    // postcode the town starts the next line at the left edge.
    entreprise({{QStringLiteral("ENT_WEB"), QString()}, {QStringLiteral("ENT_CP"), QString()}});
    // Only two columns were changed; the other parts of the complete address stay in the row, and
    // y0 still holds from the first print.
    e = imprimer();
    EXPECT_EQ(Place(*e, "LblEntBP"), QPoint(x, y0 + 52));
    EXPECT_FALSE(Imprime(*e, "LblEntCP"));
    EXPECT_EQ(Place(*e, "LblEntVille"), QPoint(x, y0 + 65));
    EXPECT_EQ(Place(*e, "LblStaticTel").y(), y0 + 85);
}

// After a telephone number the fax caption opens with a dash and is placed by the width of what
// precedes it. A telephone made of blanks counts as none: the caption loses its dash and moves to
// the left edge, with the number at 33 + 108 = 141.
TEST_F(EnTete, TheFaxFollowsTheTelephoneOrTakesItsPlace)
{
    entreprise({{QStringLiteral("ENT_FAX"), QStringLiteral("0478000001")}});
    auto e = imprimer();
    const auto tel = Imprime(*e, "LblEntTelFixe");
    const auto legende = Imprime(*e, "LblStaticFax");
    ASSERT_TRUE(tel && legende);
    EXPECT_EQ(legende->Texte, QStringLiteral(" - Fax :"));
    EXPECT_EQ(legende->Geometrie.left(), tel->Geometrie.right() + 1 + 3);
    // The width is measured with the caption's closing blank, which the recorded text above has
    // lost.
    EXPECT_EQ(legende->Geometrie.width(), TailleTexteImprime(QStringLiteral(" - Fax : "), legende->Police).width() + 3);
    EXPECT_EQ(Place(*e, "LblEntFax"), QPoint(legende->Geometrie.right() + 1 + 3, tel->Geometrie.top()));

    entreprise({{QStringLiteral("ENT_TEL"), QStringLiteral("  ")}});
    e = imprimer();
    EXPECT_FALSE(Imprime(*e, "LblStaticTel"));
    EXPECT_EQ(imprime(*e, "LblStaticFax"), QStringLiteral("Fax :"));
    EXPECT_EQ(Place(*e, "LblStaticFax").x(), 33);
    EXPECT_EQ(Place(*e, "LblEntFax").x(), 33 + 108);
}

// Both sources are filled at the second print, since the agreement row stays in place. The
// trainer's line then replaces the agreement's caption and number, and the date line under them
// goes as well.
TEST_F(EnTete, TheTrainerLineWinsOverTheAgreement)
{
    inserer(QStringLiteral("SERV_PERS"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("SP_AGR_QUALITE"), QStringLiteral("T")},
            {QStringLiteral("SP_NUM_AGR_QUALITE"), QStringLiteral("SAP123")},
            {QStringLiteral("SP_DATE_AGR_QUALITE"), QDateTime(QDate(2021, 6, 1), QTime())}});
    relireParametres();
    auto e = imprimer();
    const int y = Place(*e, "LblAgrement").y();
    EXPECT_EQ(imprime(*e, "LblAgrement"), QStringLiteral("Agrément N° :"));
    EXPECT_EQ(imprime(*e, "LblNumAgrement"), QStringLiteral("SAP123"));
    EXPECT_EQ(Place(*e, "LblDateObtention"), QPoint(33, y + 13));
    EXPECT_EQ(imprime(*e, "LblDateAgrement"), QStringLiteral("01/06/2021"));

    entreprise({{QStringLiteral("ENT_FORMATEUR"), QStringLiteral("T")}, {QStringLiteral("NUM_FORMATEUR"), QStringLiteral("82 69 12345 69")}});
    e = imprimer();
    EXPECT_EQ(imprime(*e, "LblAgrement"), QStringLiteral("Formateur - N° déclaration activité :"));
    EXPECT_EQ(Imprime(*e, "LblAgrement")->Geometrie.width(), 185);
    EXPECT_EQ(Place(*e, "LblNumAgrement").x(), 33 + 188);
    EXPECT_FALSE(Imprime(*e, "LblDateObtention"));
    EXPECT_FALSE(Imprime(*e, "LblDateAgrement"));
}

// The entity supplies the name, activity line, contacts and logo, while the address still comes
// from the company. The company's e-mail is stored to show that it does not stand in for an entity
// e-mail made of blanks.
TEST_F(EnTete, AnEntityDocumentPrintsTheEntityNameLinesContactsAndLogo)
{
    entreprise({{QStringLiteral("ENT_MAIL"), QStringLiteral("contact@dupont.fr")}});
    inserer(QStringLiteral("ENTITE"),
        {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Dupont/Escaliers")}, {QStringLiteral("ENT_MAIL"), QStringLiteral("   ")},
            {QStringLiteral("ENT_WEB"), QStringLiteral("escaliers.fr")},
            {QStringLiteral("ENTETE_FACT_LIG1"), QStringLiteral("Escaliers sur mesure")}});
    sql(QStringLiteral("UPDATE FACTDEV SET ENTITE_RAISOC = 'Dupont/Escaliers'"));
    // The settings write an entity's logo in the data folder under a plain file name.
    Logo(FichierLogoEntite(QStringLiteral("Dupont/Escaliers")), 80, 60);
    // A slash would act as a folder separator in the path, so it becomes a dash in the file name.
    EXPECT_EQ(QFileInfo(FichierLogoEntite(QStringLiteral("Dupont/Escaliers"))).fileName(), QStringLiteral("logo_Dupont-Escaliers.jpg"));
    auto e = imprimer();
    EXPECT_EQ(Imprime(*e, "AdvPicture")->Geometrie.size(), QSize(80, 60));
    EXPECT_EQ(imprime(*e, "LblEntRaisoc"), QStringLiteral("Dupont/Escaliers"));
    EXPECT_EQ(imprime(*e, "LblActiviteLig1"), QStringLiteral("Escaliers sur mesure"));
    EXPECT_FALSE(Imprime(*e, "LblCourriel"));
    EXPECT_EQ(imprime(*e, "LblSiteWeb"), QStringLiteral("escaliers.fr"));
    EXPECT_EQ(imprime(*e, "LblEntAdrLig1"), QStringLiteral("12 rue des Artisans"));
}

// A file that exists but holds no image leads to the layout without a logo: the name at (33, 7),
// its place when there is no rule either.
TEST_F(EnTete, AnUnreadableLogoPrintsTheLetterheadWithoutIt)
{
    // QFile::open does not create missing folders, so the path is made first.
    QDir().mkpath(QFileInfo(FichierLogoEntreprise()).path());
    QFile f(FichierLogoEntreprise());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pas une image");
    // Closing writes the buffered bytes out before the print looks for the file.
    f.close();
    auto e = imprimer();
    EXPECT_FALSE(Imprime(*e, "AdvPicture"));
    EXPECT_EQ(Place(*e, "LblEntRaisoc"), QPoint(33, 7));
}
