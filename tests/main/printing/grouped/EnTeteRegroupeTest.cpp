// The page header of the grouped layouts: title, letterhead, customer block, header block and
// stamps, read from what the last pass printed.
#include "RegroupeFixture.h"

#include "CouleursEdition.h"
#include "EnTeteFixture.h"
#include "FEFacturesAE3.h"
#include "FEFacturesAE3_PDF.h"
#include "FEFacturesAE3_PDF_TVA.h"
#include "FEFacturesAE3_TVA.h"
#include "Globales.h"
#include "LogosEntreprise.h"
#include "Texte.h"
#include "UClassesParam.h"

namespace {

// The stamp flags are cleared on both sides of a test, because one test sets ImpRelance2 and its
// banner would otherwise show up in the next one that prints. The base fixture is set up first and
// torn down last, so the flags change while it is ready.
struct EnTeteRegroupe : Regroupe {
    void SetUp() override
    {
        Regroupe::SetUp();
        ImpDuplicata = ImpRelance1 = ImpRelance2 = ImpRelance3 = false;
    }
    void TearDown() override
    {
        ImpDuplicata = ImpRelance1 = ImpRelance2 = ImpRelance3 = false;
        Regroupe::TearDown();
    }

    // The member of class T on the document, prepared as a preview does.
    template <class T = TFrmEFactureAE3_TVA>
    std::unique_ptr<T> imprimer(const QString& Num = NumRegroupe, const QString& Type = QStringLiteral("FA"), bool NoirEtBlanc = false)
    {
        // The order matters: the document is opened first, the member is then made on it, and
        // preparer runs the pass that Imprime and Place read. Data and settings must therefore be
        // changed before this call. The caller owns the member and has to keep it while it reads
        // the results.
        ouvrirRegroupe(Num, Type);
        auto e = membre<T>(NoirEtBlanc);
        preparer(*e);
        return e;
    }
    void colonneDocument(const char* Colonne, const QVariant& Valeur)
    {
        // A bound parameter can stand for a value but not for a column name, so the name is put
        // into the text of the statement and the value is bound. The change touches the document
        // NumRegroupe alone; a quote made by a test keeps its own values.
        sql(QStringLiteral("UPDATE FACTDEV SET %1 = :V WHERE DF_NUM = :N").arg(QString::fromLatin1(Colonne)),
            {{QStringLiteral("V"), Valeur}, {QStringLiteral("N"), NumRegroupe}});
    }
    void lignesActivite(const QString& L1, const QString& L2, const QString& L3)
    {
        // These are the company-wide lines, and without a WHERE clause the update reaches all rows
        // of PREFIXE. An entity's own lines are in ENTITE, under the same column names.
        sql(QStringLiteral("UPDATE PREFIXE SET ENTETE_FACT_LIG1 = :A, ENTETE_FACT_LIG2 = :B, ENTETE_FACT_LIG3 = :C"),
            {{QStringLiteral("A"), L1}, {QStringLiteral("B"), L2}, {QStringLiteral("C"), L3}});
    }
    // The layout options, one row made when none exists.
    void miseEnPage(const char* Colonne, const QVariant& Valeur)
    {
        // An UPDATE on an empty table succeeds and changes nothing, so the option would be lost
        // silently without this row. The settings are reread at the end because they were loaded
        // before the change.
        if (valeur(QStringLiteral("SELECT COUNT(*) FROM PARAM_MEP_EDT")).toInt() == 0)
            sql(QStringLiteral("INSERT INTO PARAM_MEP_EDT (MEP_CHOIX, MEP_POLICE_HEADER) VALUES (0, 'T')"));
        sql(QStringLiteral("UPDATE PARAM_MEP_EDT SET %1 = :V").arg(QString::fromLatin1(Colonne)), {{QStringLiteral("V"), Valeur}});
        relireParametres();
    }
    // The document printed under an entity of that name with its own activity lines.
    void documentEntite(const QString& Nom, const QString& L1, const QString& L2, const QString& L3)
    {
        // The document refers to its entity by name, so the row and the document's ENTITE_RAISOC
        // must hold the same text.
        inserer(QStringLiteral("ENTITE"),
            {{QStringLiteral("ENTITE_RAISOC"), Nom}, {QStringLiteral("ENTETE_FACT_LIG1"), L1}, {QStringLiteral("ENTETE_FACT_LIG2"), L2},
                {QStringLiteral("ENTETE_FACT_LIG3"), L3}});
        colonneDocument("ENTITE_RAISOC", Nom);
    }
};

// The captions both header tests go through. The caption of the customer's order isn't among them,
// since it prints only when the document has such a number.
const char* const Legendes[] = {"LblNumero", "LblDate", "LblCodeClient", "LblReglementHeader", "LblEcheance"};

} // namespace

TEST_F(EnTeteRegroupe, AQuoteTitleOfTheSettingsTakesItsSizeByLength)
{
    facture(QStringLiteral("DV-2024-00002"), QStringLiteral("DV"), {{1, 50, 60, "03", "A", 0, "Biens"}});
    // The size falls with the length, 17 points at 20 characters, 15 at 25 and 13 from 30 to 40,
    // but at 41 it returns to 17 instead of shrinking further. The pairs at 40 and 41 hold that
    // edge.
    const std::pair<int, int> cas[] = {{20, 17}, {25, 15}, {30, 13}, {40, 13}, {41, 17}};
    for (const auto& [longueur, points] : cas) {
        SCOPED_TRACE(longueur);
        const QString titre = QString(longueur, QLatin1Char('D'));
        Prefixe->SetLibelleDevis(titre);
        auto e = imprimer(QStringLiteral("DV-2024-00002"), QStringLiteral("DV"));
        const auto t = Imprime(*e, "LblFactDev");
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Texte, titre);
        EXPECT_EQ(t->Police.pointSize(), points);
        // At the top right, sized to its text.
        EXPECT_EQ(t->Geometrie.topLeft(), QPoint(455, 0));
        EXPECT_EQ(t->Geometrie.height(), 30);
    }
    // With an empty label a quote has its standard title again.
    Prefixe->SetLibelleDevis(QString());
}

TEST_F(EnTeteRegroupe, TheCompanyNameTakesItsSizeByLength)
{
    struct Cas {
        const char* nom;
        int points, hauteur;
    } cas[] = {{"Dupon", 15, 25}, {"Menuiserie Dupont et Fils", 11, 21}, {"Menuiserie Dupont et Fille", 10, 20}};
    // The last two names are 25 and 26 characters long and hold the edge between 11 and 10 points.
    // In all three cases the label is 10 higher than its point size, as with 15 points and a
    // height of 25.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        sql(QStringLiteral("UPDATE ENTREPRISE SET ENT_RAISOC = :N"), {{QStringLiteral("N"), QString::fromLatin1(c.nom)}});
        // The company's name is part of the settings already loaded, so they are read again before
        // the next member is made.
        relireParametres();
        auto e = imprimer();
        const auto nom = Imprime(*e, "LblEntRaisoc");
        ASSERT_TRUE(nom);
        EXPECT_EQ(nom->Texte, QString::fromLatin1(c.nom));
        EXPECT_EQ(nom->Police.pointSize(), c.points);
        EXPECT_EQ(nom->Geometrie.height(), c.hauteur);
    }
}

TEST_F(EnTeteRegroupe, TheNameIsCentredOnTheLogoByTheCompanyLines)
{
    Logo(FichierLogoEntreprise(), 97, 94);
    struct Cas {
        // The name starts at the logo's top, 10, plus half the free height. Without activity lines
        // that is 79, so 10 + 40 = 50. Two lines take 15 each and leave 49, so 10 + 24 = 34.
        // Halves go to the even number, which is why one case rounds up and the other down.
        // Across, the name stands 20 to the right of the logo.
        int lignes, haut;
    } cas[] = {{0, 50}, {2, 34}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.lignes);
        lignesActivite(c.lignes > 0 ? QStringLiteral("Menuiserie") : QString(), c.lignes > 1 ? QStringLiteral("Agencement") : QString(), QString());
        auto e = imprimer();
        EXPECT_EQ(Imprime(*e, "AdvPicture")->Geometrie, QRect(40, 10, 97, 94));
        // 79 / 2 = 39.5 goes to 40, 49 / 2 = 24.5 to 24.
        EXPECT_EQ(Place(*e, "LblEntRaisoc"), QPoint(40 + 97 + 20, c.haut));
        // The company column 29 under the logo.
        EXPECT_EQ(Place(*e, "LblEntAdrSiege").y(), 10 + 94 + 29);
    }
}

TEST_F(EnTeteRegroupe, ActivityLinesStepUnderTheName)
{
    // The entity's own lines; the centring counts the company-wide ones, none here.
    Logo(FichierLogoEntite(QStringLiteral("Dupont Escaliers et Rampes SA")), 97, 94);
    struct Cas {
        const char *l1, *l2, *l3;
        // A top of -1000 is what Place gives for a label that wasn't printed. The name ends at 50
        // + 20 = 70, where the first line present starts, and the following ones step by 16, to 86
        // and 102. When the second line is missing the third steps by 20 instead, from 70 to 90.
        int haut1, haut2, haut3;
    } cas[] = {
        {"Escaliers", "Rampes", "Garde-corps", 70, 86, 102},
        // A missing line: the next one steps by the name's height again.
        {"Escaliers", "", "Garde-corps", 70, -1000, 90},
        {"", "Rampes", "", -1000, 70, -1000},
    };
    // The company-wide lines are emptied because they would count in the centring and raise the
    // name above 50, even though the entity's lines are the ones printed.
    lignesActivite(QString(), QString(), QString());
    inserer(QStringLiteral("ENTITE"), {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Dupont Escaliers et Rampes SA")}});
    colonneDocument("ENTITE_RAISOC", QStringLiteral("Dupont Escaliers et Rampes SA"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.l1 << "/" << c.l2 << "/" << c.l3);
        // The one entity row is rewritten for each case. Inserting another would leave two
        // entities of the same name for the document to find.
        sql(QStringLiteral("UPDATE ENTITE SET ENTETE_FACT_LIG1 = :A, ENTETE_FACT_LIG2 = :B, ENTETE_FACT_LIG3 = :C"),
            {{QStringLiteral("A"), QString::fromLatin1(c.l1)}, {QStringLiteral("B"), QString::fromLatin1(c.l2)},
                {QStringLiteral("C"), QString::fromLatin1(c.l3)}});
        auto e = imprimer();
        // 29 characters: 10 points, 20 high, at 10 + 79 / 2 rounded to even.
        const auto nom = Imprime(*e, "LblEntRaisoc");
        ASSERT_TRUE(nom);
        EXPECT_EQ(nom->Geometrie.height(), 20);
        EXPECT_EQ(nom->Geometrie.y(), 50);
        EXPECT_EQ(Place(*e, "LblActiviteLig1").y(), c.haut1);
        EXPECT_EQ(Place(*e, "LblActiviteLig2").y(), c.haut2);
        EXPECT_EQ(Place(*e, "LblActiviteLig3").y(), c.haut3);
        // The text is compared only where the third line is expected, as its top is negative in
        // the case without it.
        if (c.haut3 > 0) {
            EXPECT_EQ(imprime(*e, "LblActiviteLig3"), QStringLiteral("Garde-corps"));
        }
    }
}

TEST_F(EnTeteRegroupe, WithoutNameOrLogoTheThirdLineLeavesTheColumnWhereItWas)
{
    // This setting takes away both the name and the logo, so the lines start at 23, with no name's
    // height to step over, and follow at 39 and 55.
    ParamEdt->SetImpEnt(false);
    struct Cas {
        const char *l1, *l2, *l3;
        // The address column starts 17 under the place worked out for the third line, printed or
        // not. With two lines it is still at 55 + 17 = 72, not at 39 + 17 = 56. With the third
        // line alone, that line moves up to 23 and the column to 40.
        int haut1, haut2, haut3, colonne;
    } cas[] = {
        {"Escaliers", "Rampes", "Garde-corps", 23, 39, 55, 55 + 17},
        {"Escaliers", "Rampes", "", 23, 39, -1000, 55 + 17},
        {"", "", "Garde-corps", -1000, -1000, 23, 23 + 17},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.l1 << "/" << c.l2 << "/" << c.l3);
        lignesActivite(QString::fromLatin1(c.l1), QString::fromLatin1(c.l2), QString::fromLatin1(c.l3));
        auto e = imprimer();
        EXPECT_FALSE(Imprime(*e, "LblEntRaisoc"));
        EXPECT_FALSE(Imprime(*e, "AdvPicture"));
        EXPECT_EQ(Place(*e, "LblActiviteLig1").y(), c.haut1);
        EXPECT_EQ(Place(*e, "LblActiviteLig2").y(), c.haut2);
        EXPECT_EQ(Place(*e, "LblActiviteLig3").y(), c.haut3);
        EXPECT_EQ(Place(*e, "LblEntAdrSiege").y(), c.colonne);
    }
}

TEST_F(EnTeteRegroupe, EveryMemberLoadsTheEntityLogoForAnEntityDocument)
{
    documentEntite(QStringLiteral("Dupont Escaliers"), QString(), QString(), QString());
    // The company's logo is there too: an entity document never falls back on it.
    Logo(FichierLogoEntreprise(), 120, 90);
    // The factories let one loop make members of four unrelated template arguments, and the class
    // names go into the trace to tell which one failed.
    const std::pair<const char*, Edition::TFabrique> membres[]
        = {{"TFrmEFactureAE3_TVA", Edition::De<TFrmEFactureAE3_TVA>()}, {"TFrmFacturesAE3_PDF_TVA", Edition::De<TFrmFacturesAE3_PDF_TVA>()},
            {"TFrmEFactureAE3", Edition::De<TFrmEFactureAE3>()}, {"TFrmFacturesAE3_PDF", Edition::De<TFrmFacturesAE3_PDF>()}};
    for (const bool logoEntite : {true, false}) {
        // The file is removed at the start of both rounds, so the second one can't find the logo
        // written by the first. Removing a file that doesn't exist just returns false.
        QFile::remove(FichierLogoEntite(QStringLiteral("Dupont Escaliers")));
        if (logoEntite)
            Logo(FichierLogoEntite(QStringLiteral("Dupont Escaliers")), 80, 60);
        for (const auto& [classe, creer] : membres) {
            SCOPED_TRACE(testing::Message() << classe << (logoEntite ? " with" : " without") << " the entity's logo");
            // The document is reopened for each member, so none of them starts from data another
            // has already read through.
            ouvrirRegroupe();
            auto e = creer(*this);
            preparer(*e);
            const auto logo = Imprime(*e, "AdvPicture");
            // In the round without the entity's logo this also proves that the company's 120 x 90
            // picture isn't taken in its place. In the other round, the size below tells the two
            // pictures apart.
            ASSERT_EQ(logo.has_value(), logoEntite);
            if (logo) {
                EXPECT_EQ(logo->Geometrie.size(), QSize(80, 60));
            }
            EXPECT_EQ(imprime(*e, "LblEntRaisoc"), QStringLiteral("Dupont Escaliers"));
        }
    }
}

TEST_F(EnTeteRegroupe, ThePostcodeTextGrowsWithThePostcodeAndTheTownFollows)
{
    // The left edge stays at 457 and the width follows the text, and the town begins 3 after its
    // end: 457 + 57 + 3 = 517 for the five digits, 457 + 77 + 3 = 537 for the longest code.
    const std::tuple<const char*, int, int> cas[] = {{"69003", 57, 517}, {"B-69003", 62, 522}, {"CH-1200 GE", 77, 537}};
    for (const auto& [cp, largeur, ville] : cas) {
        SCOPED_TRACE(cp);
        colonneDocument("CLI_CP", QString::fromLatin1(cp));
        auto e = imprimer();
        const auto code = Imprime(*e, "LblCP");
        ASSERT_TRUE(code);
        EXPECT_EQ(code->Texte, QString::fromLatin1(cp));
        EXPECT_EQ(code->Geometrie.left(), 457);
        EXPECT_EQ(code->Geometrie.width(), largeur);
        EXPECT_EQ(Place(*e, "LblVille"), QPoint(ville, code->Geometrie.top()));
    }
}

TEST_F(EnTeteRegroupe, ALongCustomerNameGoesDownToSixPointsWithVATOnly)
{
    // The name is 51 characters long. The two members with VAT reduce it to 6 points, while the
    // two without VAT print the same name in 8, so a change to this rule must keep the two pairs
    // apart.
    colonneDocument("CLI_RAISOC", QString(51, QLatin1Char('D')));
    const std::tuple<const char*, Edition::TFabrique, int> cas[]
        = {{"TFrmEFactureAE3_TVA", Edition::De<TFrmEFactureAE3_TVA>(), 6}, {"TFrmFacturesAE3_PDF_TVA", Edition::De<TFrmFacturesAE3_PDF_TVA>(), 6},
            {"TFrmEFactureAE3", Edition::De<TFrmEFactureAE3>(), 8}, {"TFrmFacturesAE3_PDF", Edition::De<TFrmFacturesAE3_PDF>(), 8}};
    for (const auto& [classe, creer, points] : cas) {
        SCOPED_TRACE(classe);
        ouvrirRegroupe();
        auto e = creer(*this);
        preparer(*e);
        EXPECT_EQ(Imprime(*e, "LblRaisoc")->Police.pointSize(), points);
    }
}

TEST_F(EnTeteRegroupe, TheStripRunsAcrossThePageUnderTheBlocks)
{
    miseEnPage("MEP_HEADER", QStringLiteral("T"));
    // Without an order number the caption LblBdcClient and its value wouldn't print, and their
    // places couldn't be checked.
    colonneDocument("NUM_BDC_CLIENT", QStringLiteral("CMD-778"));
    auto e = imprimer();
    // The two rows touch: the captions go from 267 to 267 + 23 = 290 and the values from 290 to
    // 313. Their texts start 3 lower, at 270 and 293. The frame begins 1 above the captions and
    // ends with the values, 266 + 47 = 313.
    EXPECT_EQ(Imprime(*e, "PdfShapeHeader")->Geometrie, QRect(1, 267, 754, 23));
    for (const char* legende : Legendes)
        EXPECT_EQ(Place(*e, legende).y(), 270) << legende;
    EXPECT_EQ(Place(*e, "LblBdcClient"), QPoint(584, 270));
    EXPECT_EQ(Imprime(*e, "QRPDFShape4")->Geometrie, QRect(1, 290, 754, 23));
    EXPECT_EQ(Place(*e, "QRDfNum"), QPoint(15, 293));
    EXPECT_EQ(imprime(*e, "QRDfNum"), NumRegroupe);
    EXPECT_EQ(imprime(*e, "QrNumBdcClient"), QStringLiteral("CMD-778"));
    EXPECT_EQ(Imprime(*e, "QrShapeHeader")->Geometrie, QRect(0, 266, 756, 47));
    // Nothing under the strip: the band is 340 high at least.
    EXPECT_EQ(e->QRFactDev.Releve().ImpressionsBande(QStringLiteral("QrBand1")).front().Hauteur, 340);
    // The captions take the document's colour, whatever it is, while the values stand on a fixed
    // light grey.
    EXPECT_EQ(Imprime(*e, "LblNumero")->CouleurFond, CouleurQt(e->CouleurDocument));
    EXPECT_EQ(Imprime(*e, "QRDfNum")->CouleurFond, QColor(243, 244, 244));
}

TEST_F(EnTeteRegroupe, InvoicesMadeFromAQuoteNameItUnderTheStrip)
{
    facture(QStringLiteral("DV-2024-00002"), QStringLiteral("DV"), {{1, 50, 60, "03", "A", 0, "Biens"}});
    // The quote's number reaches the invoice through this link row, not through a column of the
    // invoice itself.
    inserer(QStringLiteral("LIEN_DEV_FACT"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("NUM_DEVIS"), QStringLiteral("DV-2024-00002")}, {QStringLiteral("NUM_FACT"), NumRegroupe}});
    auto e = imprimer();
    const auto ligne = Imprime(*e, "LblRefContrat");
    ASSERT_TRUE(ligne);
    // Only the end of the line is compared, which leaves the wording of its caption open. The line
    // stands 17 under the strip, whose bottom is 313.
    EXPECT_TRUE(ligne->Texte.endsWith(QStringLiteral(" : DV-2024-00002"))) << ligne->Texte.toStdString();
    EXPECT_EQ(ligne->Geometrie.topLeft(), QPoint(5, 313 + 17));
}

TEST_F(EnTeteRegroupe, TheBoxHoldsEveryRowAtTheTopRight)
{
    // This choice replaces the strip across the page by a box at the top right, with captions and
    // values side by side.
    miseEnPage("MEP_CHOIX", 1);
    colonneDocument("NUM_BDC_CLIENT", QStringLiteral("CMD-778"));
    for (const auto& [classe, creer] :
        {std::pair{"TFrmEFactureAE3_TVA", Edition::De<TFrmEFactureAE3_TVA>()}, std::pair{"TFrmEFactureAE3", Edition::De<TFrmEFactureAE3>()}}) {
        SCOPED_TRACE(classe);
        ouvrirRegroupe();
        auto e = creer(*this);
        preparer(*e);
        EXPECT_EQ(Imprime(*e, "LblFactDev")->Geometrie, QRect(450, 4, 272, 19));
        // The rows step by 15 from 35. The sixth ends at 110 + 15 = 125 and the frame at 1 + 128 =
        // 129, so 4 stay free under the last row.
        const std::pair<const char*, int> rangs[]
            = {{"LblNumero", 35}, {"LblDate", 50}, {"LblCodeClient", 65}, {"LblReglementHeader", 80}, {"LblEcheance", 95}, {"LblBdcClient", 110}};
        for (const auto& [nom, haut] : rangs)
            EXPECT_EQ(Imprime(*e, nom)->Geometrie, QRect(450, haut, 95, 15)) << nom;
        EXPECT_EQ(Imprime(*e, "QrNumBdcClient")->Geometrie, QRect(550, 110, 173, 15));
        EXPECT_EQ(Imprime(*e, "QrShapeHeader")->Geometrie, QRect(444, 1, 280, 128));
    }
    // A quote has no due date; without a customer's order the payment row ends the box.
    facture(QStringLiteral("DV-2024-00002"), QStringLiteral("DV"), {{1, 50, 60, "03", "A", 0, "Biens"}});
    // The order number was set on the invoice alone, so this quote has none. Two rows fewer take 2
    // x 15 off the frame, 128 - 30 = 98, and leave the same 4 under the payment row, which ends at
    // 95.
    auto devis = imprimer(QStringLiteral("DV-2024-00002"), QStringLiteral("DV"));
    EXPECT_FALSE(Imprime(*devis, "LblEcheance"));
    EXPECT_FALSE(Imprime(*devis, "LblBdcClient"));
    EXPECT_EQ(Place(*devis, "LblReglementHeader"), QPoint(450, 80));
    EXPECT_EQ(Imprime(*devis, "QrShapeHeader")->Geometrie, QRect(444, 1, 280, 98));
}

TEST_F(EnTeteRegroupe, ASettledInvoicePrintedAsAReminderShowsBothBannersAtOnePlace)
{
    colonneDocument("DF_REGLEE", QStringLiteral("T"));
    // The flag is read during the pass, so it has to be set before imprimer. TearDown clears it
    // again.
    ImpRelance2 = true;
    auto e = imprimer();
    const auto relance = Imprime(*e, "ImgRelance2");
    const auto paye = Imprime(*e, "ImgPaye");
    ASSERT_TRUE(relance);
    ASSERT_TRUE(paye);
    EXPECT_EQ(relance->Geometrie, QRect(450, 50, 296, 70));
    EXPECT_EQ(paye->Geometrie, relance->Geometrie);
    // The frame goes 8 beyond the banner on all sides: 450 - 8 = 442 and 50 - 8 = 42 for its
    // corner, 296 + 16 = 312 and 70 + 16 = 86 for its size.
    EXPECT_EQ(Imprime(*e, "ShapeImg")->Geometrie, QRect(442, 42, 312, 86));
    // No stamp of a credit note in the recap.
    EXPECT_FALSE(Imprime(*e, "ImgShapeDuplicata"));
    EXPECT_FALSE(Imprime(*e, "ImgDuplicata"));
}

TEST_F(EnTeteRegroupe, InBlackAndWhiteTheColouredPartsTurnWhiteAndTheirTextsBlack)
{
    auto e = imprimer(NumRegroupe, QStringLiteral("FA"), true);
    // The colour of the band is read from the component itself, those of the captions below from
    // what was printed. Both are checked because a white band would still show coloured cells if
    // the labels kept their own background.
    EXPECT_EQ(e->QrColumnHeader->Color, QColor(Qt::white));
    for (const char* tete : {"LblDesignation", "LblQte", "LblPU", "LblTVA"}) {
        const auto c = Imprime(*e, tete);
        ASSERT_TRUE(c) << tete;
        EXPECT_EQ(c->CouleurFond, QColor(Qt::white)) << tete;
        EXPECT_EQ(c->CouleurTexte, QColor(Qt::black)) << tete;
    }
    for (const char* nom : {"PdfShapeHeader", "QRPDFShape4"})
        EXPECT_EQ(Imprime(*e, nom)->CouleurFond, QColor(Qt::white)) << nom;
    for (const char* legende : Legendes) {
        EXPECT_EQ(Imprime(*e, legende)->CouleurFond, QColor(Qt::white)) << legende;
        EXPECT_EQ(Imprime(*e, legende)->CouleurTexte, QColor(Qt::black)) << legende;
    }
    // The values on white keep their dark text.
    EXPECT_EQ(Imprime(*e, "QRDfNum")->CouleurFond, QColor(Qt::white));
    EXPECT_EQ(Imprime(*e, "QRDfNum")->CouleurTexte, QColor(26, 26, 26));
    EXPECT_EQ(Imprime(*e, "LblFactDev")->CouleurTexte, QColor(Qt::black));
}

TEST_F(EnTeteRegroupe, AnotherPassPrintsTheSameHeader)
{
    Logo(FichierLogoEntreprise(), 97, 94);
    lignesActivite(QStringLiteral("Menuiserie"), QString(), QStringLiteral("Agencement"));
    colonneDocument("DF_REGLEE", QStringLiteral("T"));
    colonneDocument("NUM_BDC_CLIENT", QStringLiteral("CMD-778"));
    // The data above bring in the parts a second pass could move or lose: a logo, a gap between
    // the activity lines, the paid banner and the order row. Both the strip and the box are tried.
    for (const int disposition : {0, 1}) {
        SCOPED_TRACE(disposition);
        miseEnPage("MEP_CHOIX", disposition);
        auto e = imprimer();
        // The text is copied before the second pass, since the record then describes that pass.
        // Running preparer on the same member is the point here; a new one would start from its
        // design places and hide any shift that adds up.
        const QString premiere = e->QRFactDev.Releve().Texte();
        preparer(*e);
        EXPECT_EQ(e->QRFactDev.Releve().Texte(), premiere);
        EXPECT_TRUE(Imprime(*e, "ImgPaye"));
        EXPECT_EQ(imprime(*e, "LblActiviteLig3"), QStringLiteral("Agencement"));
    }
}

TEST_F(EnTeteRegroupe, ABillingAddressPrintsWithoutGapAndTheHeadOfficeUnderItsTitle)
{
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET EDT_MARGE_ADR = 'T'"));
    relireParametres();
    // The address holds a second line made of blanks, to check that it leaves no gap between the
    // street and the postcode.
    const std::pair<const char*, QVariant> colonnes[]
        = {{"CLI_ADR_FACT", 1}, {"CLI_ADR1_FACT", QStringLiteral("9 quai de la Facture")}, {"CLI_ADR2_FACT", QStringLiteral("   ")},
            {"CLI_CP_FACT", QStringLiteral("13002")}, {"CLI_VILLE_FACT", QStringLiteral("MARSEILLE")}, {"CLI_PAYS_FACT", QStringLiteral("France")}};
    for (const auto& [colonne, v] : colonnes)
        colonneDocument(colonne, v);
    // The VAT members print the customer's VAT number first.
    const std::tuple<const char*, Edition::TFabrique, int> membres[]
        = {{"TFrmEFactureAE3_TVA", Edition::De<TFrmEFactureAE3_TVA>(), 13}, {"TFrmEFactureAE3", Edition::De<TFrmEFactureAE3>(), 0}};
    for (const auto& [classe, creer, numeroTVA] : membres) {
        SCOPED_TRACE(classe);
        ouvrirRegroupe();
        auto e = creer(*this);
        preparer(*e);
        // The VAT number takes one line of 13, so the address starts at 186 with it and at 173
        // without. Postcode and country follow at 13 and 26, and the vertical line runs from 143
        // to 39 under the first line, 225 or 212. The head office below keeps its place at 285 in
        // both cases.
        const int haut = 173 + numeroTVA;
        EXPECT_EQ(Place(*e, "LblAdrPrincipale"), QPoint(457, 138));
        EXPECT_EQ(Imprime(*e, "LblCliNumTVAIntra").has_value(), numeroTVA != 0);
        EXPECT_EQ(imprime(*e, "LblAdr1"), QStringLiteral("9 quai de la Facture"));
        EXPECT_EQ(Place(*e, "LblAdr1"), QPoint(457, haut));
        // A line of blanks is no line.
        EXPECT_FALSE(Imprime(*e, "LblAdr2"));
        EXPECT_EQ(Place(*e, "LblCP"), QPoint(457, haut + 13));
        EXPECT_EQ(imprime(*e, "LblVille"), QStringLiteral("MARSEILLE"));
        EXPECT_EQ(imprime(*e, "LblPays"), QStringLiteral("France"));
        EXPECT_EQ(Place(*e, "LblPays"), QPoint(457, haut + 26));
        EXPECT_EQ(Imprime(*e, "LigneVerticalAdr")->Geometrie, QRect(444, 143, 1, haut + 39 - 143));
        EXPECT_EQ(Place(*e, "LblAdresseSiege"), QPoint(457, 285));
        EXPECT_EQ(Place(*e, "LblAdr1Siege").y(), 298);
    }
}

TEST_F(EnTeteRegroupe, ThePaperSettingsLeaveOutLogoAndLetterheadOfThePrintMembersOnly)
{
    Logo(FichierLogoEntreprise(), 97, 94);
    // The print members leave out the letterhead, as for paper that already bears one. The PDF
    // members ignore the setting and still print name and address.
    ParamEdt->SetBlockAdresse(false);
    const std::tuple<const char*, Edition::TFabrique, bool> cas[] = {{"TFrmEFactureAE3_TVA", Edition::De<TFrmEFactureAE3_TVA>(), false},
        {"TFrmEFactureAE3", Edition::De<TFrmEFactureAE3>(), false}, {"TFrmFacturesAE3_PDF_TVA", Edition::De<TFrmFacturesAE3_PDF_TVA>(), true},
        {"TFrmFacturesAE3_PDF", Edition::De<TFrmFacturesAE3_PDF>(), true}};
    for (const auto& [classe, creer, pdf] : cas) {
        SCOPED_TRACE(classe);
        ouvrirRegroupe();
        auto e = creer(*this);
        preparer(*e);
        // Without the letterhead the logo keeps its design place.
        EXPECT_EQ(Place(*e, "AdvPicture"), pdf ? QPoint(40, 10) : QPoint(35, 0));
        EXPECT_EQ(Imprime(*e, "LblEntRaisoc").has_value(), pdf);
        EXPECT_EQ(Imprime(*e, "LblEntAdrLig1").has_value(), pdf);
        EXPECT_TRUE(Imprime(*e, "LblFactDev"));
        EXPECT_TRUE(Imprime(*e, "LblRaisoc"));
        if (!pdf) {
            // Only the customer block then lowers the strip: its bottom + 17.
            EXPECT_EQ(e->BasBlocEntreprise, e->HautSousClient + 17);
        }
    }
    // The second half swaps the settings: letterhead on, logo off. The print member then drops the
    // logo and the name moves to the left margin at 33, while the PDF member prints the logo all
    // the same.
    ParamEdt->SetBlockAdresse(true);
    ParamEdt->SetLogoEntreprise(false);
    auto e = imprimer();
    EXPECT_FALSE(Imprime(*e, "AdvPicture"));
    EXPECT_EQ(Place(*e, "LblEntRaisoc"), QPoint(33, 7));
    ouvrirRegroupe();
    auto pdf = membre<TFrmFacturesAE3_PDF>();
    preparer(*pdf);
    EXPECT_TRUE(Imprime(*pdf, "AdvPicture"));
}

TEST_F(EnTeteRegroupe, InTheBoxLayoutTheReferenceLinesTakeTheLeftColumn)
{
    miseEnPage("MEP_CHOIX", 1);
    colonneDocument("DF_TEXTE_LIBRE", QStringLiteral("<p>Livraison le matin</p>"));
    facture(QStringLiteral("DV-2024-00002"), QStringLiteral("DV"), {{1, 50, 60, "03", "A", 0, "Biens"}});
    inserer(QStringLiteral("LIEN_DEV_FACT"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("NUM_DEVIS"), QStringLiteral("DV-2024-00002")}, {QStringLiteral("NUM_FACT"), NumRegroupe}});
    // One language: its caption of the comment, longer than the French one.
    inserer(QStringLiteral("LANGUAGE"),
        {{QStringLiteral("CODE_LANG"), QStringLiteral("EN")}, {QStringLiteral("NOM_FACTURE"), QStringLiteral("INVOICE")},
            {QStringLiteral("REF_COMMENTAIRE"), QStringLiteral("Customer remarks")}});
    // With a single language row its captions are used without a choice to make, so the test needs
    // no answer to a language window.
    ParamGeneraux->SetMultiLingue(true);
    auto e = imprimer();
    EXPECT_FALSE(Imprime(*e, "ShapeImg"));
    EXPECT_EQ(Place(*e, "LblRefContrat"), QPoint(33, 297));
    const auto legende = Imprime(*e, "LblCommentaire");
    ASSERT_TRUE(legende);
    EXPECT_EQ(legende->Texte, QStringLiteral("Customer remarks"));
    EXPECT_EQ(legende->Geometrie, QRect(33, 327, 80, legende->Geometrie.height()));
    // Without an object line the text follows the caption's own width.
    const int largeur = TailleTexteImprime(QStringLiteral("Customer remarks"), legende->Police).width();
    // This makes the next check meaningful: the caption is wider than its box of 80, so a text
    // placed after the box would start at 119 and overlap it. The measured width plus 6 is what
    // counts.
    EXPECT_GT(largeur, 80);
    EXPECT_EQ(Place(*e, "EdTexteLibre"), QPoint(33 + largeur + 6, 327));

    // With the object line the text starts 86 after the margin.
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET SAISIE_REFERENCE = 'T'"));
    relireParametres();
    colonneDocument("DF_REF", QStringLiteral("Chantier Martin"));
    // The new document is opened and printed before the assignment frees the previous member, and
    // the lines above are checked against the old one for that reason.
    e = imprimer();
    // The object line comes 17 under the company block and pushes the other two down, the quote's
    // reference by 30 and the comment by 60. The texts share one column at 33 + 86 = 119, whatever
    // the width of the caption.
    const int objet = e->BasBlocEntreprise + 17;
    EXPECT_EQ(Place(*e, "LblReference"), QPoint(33, objet));
    EXPECT_EQ(Place(*e, "QrDfRef"), QPoint(119, objet));
    EXPECT_EQ(Place(*e, "LblRefContrat"), QPoint(33, objet + 30));
    EXPECT_EQ(Place(*e, "EdTexteLibre"), QPoint(119, objet + 60));
}
