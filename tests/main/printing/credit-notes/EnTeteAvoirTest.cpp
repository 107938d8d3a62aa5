// The top of a credit note's page: letterhead, customer block, references strip or box, stamps.
#include "AvoirFixture.h"
#include "EnTeteFixture.h"

#include "BlocClient.h"
#include "BlocDocument.h"
#include "EnTeteEntreprise.h"
#include "FEFactureAA_PDF.h"
#include "FEFactureAA_PDF_TVA.h"
#include "FEFacturesAA.h"
#include "FEFacturesAA_TVA.h"
#include "FEFacturesAV.h"
#include "FEFacturesAV_IMPPDF.h"
#include "FEFacturesAV_IMPPDF_TVA.h"
#include "FEFacturesAV_PDF.h"
#include "FEFacturesAV_PDF_TVA.h"
#include "FEFacturesAV_TVA.h"
#include "Etiquettes.h"
#include "Formes.h"
#include "Globales.h"
#include "LogosEntreprise.h"

namespace {

// Adds to the credit note fixture the means to change settings and to build two families of
// members. imprimer gives a fully prepared AV member, whose printed output can be read. acompte
// gives an AA member with its header filled but nothing printed, so its tests look at the controls
// themselves.
struct EnTeteAvoir : Avoir {
    // The duplicate flag is a global that outlives the test, so it is put back to false here;
    // otherwise the next test would print duplicates.
    void TearDown() override
    {
        ImpDuplicata = false;
        Avoir::TearDown();
    }
    // Columns of every row of the table (the credit note's row for FACTDEV), the settings read again.
    void modifier(const QString& Table, const ParametresSql& Colonnes)
    {
        // An UPDATE on an empty table changes nothing and reports no error, so a first row is
        // added when PARAM_MEP_EDT has none.
        if (Table == QLatin1String("PARAM_MEP_EDT") && valeur(QStringLiteral("SELECT COUNT(*) FROM PARAM_MEP_EDT")).toInt() == 0)
            sql(QStringLiteral("INSERT INTO PARAM_MEP_EDT (MEP_CHOIX, MEP_POLICE_HEADER) VALUES (0, 'T')"));
        // FACTDEV is narrowed to the credit note under test so that other documents keep their
        // values. Other tables are updated on every row.
        const QString filtre = Table == QLatin1String("FACTDEV") ? QStringLiteral(" WHERE DF_NUM = '%1'").arg(NumAvoir) : QString();
        // Runs one UPDATE per column. Table and column names cannot be bound as parameters, so
        // they go into the text, while the value is bound to :V.
        for (const auto& [nom, v] : Colonnes)
            sql(QStringLiteral("UPDATE %1 SET %2 = :V").arg(Table, nom) + filtre, {{QStringLiteral("V"), v}});
        relireParametres();
    }
    // Sets the three activity lines of the letterhead. An empty string stands for a line that is
    // not filled in.
    void activites(const QString& L1, const QString& L2, const QString& L3)
    {
        modifier(QStringLiteral("PREFIXE"),
            {{QStringLiteral("ENTETE_FACT_LIG1"), L1}, {QStringLiteral("ENTETE_FACT_LIG2"), L2}, {QStringLiteral("ENTETE_FACT_LIG3"), L3}});
    }
    // An AV member on the credit note, prepared as a preview does.
    template <class T> std::unique_ptr<T> imprimer(bool NoirEtBlanc = false)
    {
        // The credit note is opened again on each call, so whatever modifier has just written is
        // what the member prints.
        ouvrirAvoir();
        auto e = avoir<T>(NoirEtBlanc);
        preparer(*e);
        return e;
    }
    // A member on a deposit built on the credit note's row, its page header filled in the order of
    // its preparation.
    template <class T> std::unique_ptr<T> acompte(bool NoirEtBlanc = false)
    {
        // The AA member is built here on the AV credit note's row, through the same compile-time
        // choice of constructor as the fixture's: the customer query is passed when the class
        // accepts it.
        ouvrirAvoir();
        std::unique_ptr<T> e;
        if constexpr (std::is_constructible_v<T, TDataSet&, TQuery&, TQuery&, bool>)
            e = std::make_unique<T>(md->TblFactures, md->QrAvoirRbt_Edt, md->QrClient, NoirEtBlanc);
        else
            e = std::make_unique<T>(md->TblFactures, md->QrAvoirRbt_Edt, NoirEtBlanc);
        // These two fields are set before the three fill functions run: the bottom of the company
        // block starts from zero, and the top of the customer name is noted while it is still
        // where the form put it.
        e->BasBlocEntreprise = 0;
        // The word template is required because the type of e depends on T; without it the
        // compiler would read the angle bracket as a less-than sign.
        e->TopRaisocDessin = e->template C<TQRPrintable>("LblRaisoc")->Top;
        RemplirEnTeteEntreprise(*e);
        RemplirBlocClient(*e);
        RemplirBlocDocument(*e);
        return e;
    }
};

// Reads the place from the control, not from the printed output, so it also works on a member from
// acompte. A control that does not exist gives a null rectangle.
QRect Geometrie(const TEditionVente& E, const char* Nom)
{
    const TQRPrintable* c = E.C<TQRPrintable>(Nom);
    return c != nullptr ? QRect(c->Left, c->Top, c->Width, c->Height) : QRect();
}

// Needs a prepared member: it takes the first printing of the band, and there is none before that.
int HauteurEntete(const TEditionVente& E)
{
    return E.QRFactDev.Releve().ImpressionsBande(E.QRBand1->Name()).front().Hauteur;
}

} // namespace

// The logo sits at 10 and is 100 high. The name goes to 10 + 28 = 38, the first activity line to
// 38 + 22 = 60, and the third to 60 + 16 = 76. Across, the text starts 20 after the logo: 40 + 120
// + 20 = 180.
TEST_F(EnTeteAvoir, TheNameIsCentredOnTheLogoAndTheActivityLinesStepBy16)
{
    // The middle line is left empty on purpose, to show that the third one moves up into its
    // place.
    activites(QStringLiteral("Menuiserie"), QString(), QStringLiteral("Escaliers"));
    Logo(FichierLogoEntreprise(), 120, 100);
    auto e = imprimer<TFrmEFactureAV_TVA>();
    EXPECT_EQ(Imprime(*e, "AdvPicture")->Geometrie, QRect(40, 10, 120, 100));
    // Two lines: (100 - 15 - 30) / 2 = 27.5 goes to 28; "Menuiserie Dupont" is 12 points, 22 high.
    EXPECT_EQ(Place(*e, "LblEntRaisoc"), QPoint(180, 38));
    EXPECT_EQ(Imprime(*e, "LblEntRaisoc")->Police.pointSize(), 12);
    EXPECT_EQ(Place(*e, "LblActiviteLig1"), QPoint(180, 60));
    EXPECT_FALSE(Imprime(*e, "LblActiviteLig2"));
    // 16 under the line above, the missing line taking no place.
    EXPECT_EQ(Place(*e, "LblActiviteLig3"), QPoint(180, 76));
    // The address block starts 29 below the logo: 10 + 100 + 29 = 139.
    EXPECT_EQ(Place(*e, "LblEntAdrSiege"), QPoint(33, 139));
}

// Tries the two settings in turn, first the logo switched off, then the address block switched off
// with the logo back on. The paper and printer-PDF members obey both, while the PDF members print
// the full letterhead each time.
TEST_F(EnTeteAvoir, PrePrintedPaperHidesTheLetterheadInThePrintMembersOnly)
{
    Logo(FichierLogoEntreprise(), 100, 60);
    modifier(QStringLiteral("PARAM_EDT"), {{QStringLiteral("LOGO_ENTREPRISE"), QStringLiteral("F")}});
    EXPECT_FALSE(Imprime(*imprimer<TFrmEFactureAV>(), "AdvPicture"));
    EXPECT_FALSE(Imprime(*imprimer<TFrmEFacturesAV_IMPPDF_TVA>(), "AdvPicture"));
    EXPECT_TRUE(Imprime(*imprimer<TFrmEFacturesAV_PDF>(), "AdvPicture"));

    modifier(QStringLiteral("PARAM_EDT"),
        {{QStringLiteral("LOGO_ENTREPRISE"), QStringLiteral("T")}, {QStringLiteral("BLOCK_ADRESSE"), QStringLiteral("F")}});
    const char* const entete[]
        = {"LblEntRaisoc", "LblEntAdrSiege", "LblEntAdrLig1", "LblEntAdr_Fact", "LblStaticTel", "LblEntTelFixe", "LigneVerticalImg"};
    // Each case pairs a class with the place its logo takes once the address block is hidden.
    struct Cas {
        const char* Classe;
        std::function<std::unique_ptr<TEditionVente>(EnTeteAvoir&)> Creer;
        QPoint Logo;
    } papier[] = {
        {"TFrmEFactureAV", [](EnTeteAvoir& f) -> std::unique_ptr<TEditionVente> { return f.imprimer<TFrmEFactureAV>(); }, {27, 6}},
        {"TFrmEFacturesAV_IMPPDF", [](EnTeteAvoir& f) -> std::unique_ptr<TEditionVente> { return f.imprimer<TFrmEFacturesAV_IMPPDF>(); }, {27, 6}},
        {"TFrmEFactureAV_TVA", [](EnTeteAvoir& f) -> std::unique_ptr<TEditionVente> { return f.imprimer<TFrmEFactureAV_TVA>(); }, {27, 6}},
    };
    for (const Cas& c : papier) {
        SCOPED_TRACE(c.Classe);
        auto e = c.Creer(*this);
        // Without the address block the logo moves to (27, 6), where the PDF members keep it at
        // (40, 10).
        EXPECT_EQ(Place(*e, "AdvPicture"), c.Logo);
        for (const char* absent : entete)
            EXPECT_FALSE(Imprime(*e, absent)) << absent;
        // No letterhead bottom: the strip keeps its place under the customer block.
        EXPECT_EQ(Place(*e, "PdfShapeHeader").y(), 267);
    }
    // The deposit member is not printed, so absence is checked on the controls. Its logo has a
    // place of its own, 48 across instead of 27.
    auto aa = acompte<TFrmEFactureAA>();
    EXPECT_EQ(Geometrie(*aa, "AdvPicture").topLeft(), QPoint(48, 6));
    EXPECT_FALSE(aa->Existe("LblEntRaisoc"));
    EXPECT_FALSE(aa->Existe("LblEntAdrLig1"));

    auto pdf = imprimer<TFrmEFacturesAV_PDF_TVA>();
    EXPECT_EQ(Place(*pdf, "AdvPicture"), QPoint(40, 10));
    EXPECT_EQ(imprime(*pdf, "LblEntRaisoc"), QStringLiteral("Menuiserie Dupont"));
    EXPECT_EQ(imprime(*pdf, "LblEntAdrLig1"), QStringLiteral("12 rue des Artisans"));
    auto pdfAcompte = acompte<TFrmEFactureAA_PDF>();
    EXPECT_EQ(Geometrie(*pdfAcompte, "AdvPicture").topLeft(), QPoint(40, 10));
    EXPECT_TRUE(pdfAcompte->Existe("LblEntAdrLig1"));
}

// Two checks together show that words are cut from the end: what is left is a prefix of the full
// text and is shorter than it. The measured width then proves that it fits the 323 of the label.
TEST_F(EnTeteAvoir, TheLinesOfFixedWidthOfTheDepositPdfDropTheWordsThatDoNotFit)
{
    const QString longue = QStringLiteral("MENUISERIE GÉNÉRALE AGENCEMENT ESCALIERS PARQUETS");
    activites(longue, QStringLiteral("Pose"), QString());
    auto fixe = acompte<TFrmEFactureAA_PDF_TVA>();
    const auto* ligne = fixe->C<TQRLabel>("LblActiviteLig1");
    EXPECT_EQ(ligne->Width, 323);
    EXPECT_TRUE(longue.startsWith(ligne->Caption()));
    EXPECT_LT(ligne->Caption().size(), longue.size());
    EXPECT_LE(TailleTexteImprime(ligne->Caption(), ligne->Font()).width(), 323);
    EXPECT_EQ(fixe->C<TQRLabel>("LblActiviteLig2")->Caption(), QStringLiteral("Pose"));
    // The second line has a narrower fixed width than the first, 242 against 323, and "Pose" fits
    // it whole.
    EXPECT_EQ(fixe->C<TQRLabel>("LblActiviteLig2")->Width, 242);
    // The other members fit their lines to the whole text.
    EXPECT_EQ(acompte<TFrmEFactureAA_TVA>()->C<TQRLabel>("LblActiviteLig1")->Caption(), longue);
}

// Fills every part of the billing address so that the block is at its tallest. The rows step by
// 13: from the first address line at 186, four steps lead to the postcode at 238, and the country
// at 251 ends at 264.
TEST_F(EnTeteAvoir, TheFullBillingBlockEndsAt264AndTheHeadOfficeFollowsAt298)
{
    modifier(QStringLiteral("CLIENT"), {{QStringLiteral("NUM_TVA_INTRA"), QStringLiteral("FR12345678901")}});
    modifier(QStringLiteral("FACTDEV"),
        {{QStringLiteral("CLI_ADR_FACT"), 1}, {QStringLiteral("CLI_ADR1_FACT"), QStringLiteral("Service comptable")},
            {QStringLiteral("CLI_ADR2_FACT"), QStringLiteral("3 quai Perrache")}, {QStringLiteral("CLI_LIEU_DIT_FACT"), QStringLiteral("Confluence")},
            {QStringLiteral("CLI_BP_FACT"), QStringLiteral("BP 12")}, {QStringLiteral("CLI_CP_FACT"), QStringLiteral("69002")},
            {QStringLiteral("CLI_VILLE_FACT"), QStringLiteral("LYON")}, {QStringLiteral("CLI_PAYS_FACT"), QStringLiteral("France")}});
    auto e = imprimer<TFrmEFactureAV_TVA>();
    EXPECT_EQ(imprime(*e, "LblCliNumTVAIntra"), QStringLiteral("FR12345678901"));
    EXPECT_EQ(Place(*e, "LblCliNumTVAIntra"), QPoint(457, 173));
    EXPECT_EQ(Place(*e, "LblAdr1"), QPoint(457, 186));
    EXPECT_EQ(Place(*e, "LblCP"), QPoint(457, 238));
    // The town shares the postcode's row and starts 60 to its right.
    EXPECT_EQ(Place(*e, "LblVille"), QPoint(517, 238));
    EXPECT_EQ(Place(*e, "LblPays"), QPoint(457, 251));
    EXPECT_EQ(imprime(*e, "LblPays"), QStringLiteral("France"));
    // The title of the head office comes 21 below the end of the billing block, 264 + 21 = 285,
    // and its lines go on in steps of 13.
    EXPECT_EQ(Place(*e, "LblAdresseSiege"), QPoint(457, 285));
    EXPECT_EQ(Place(*e, "LblAdr1Siege"), QPoint(457, 298));
    EXPECT_EQ(imprime(*e, "LblAdr1Siege"), QStringLiteral("1 rue du Siège"));
    EXPECT_EQ(Place(*e, "LblCPSiege"), QPoint(457, 311));
    EXPECT_EQ(Place(*e, "LblPaysSiege"), QPoint(457, 324));
    // The head office ends at 337: the strip starts 17 below it.
    EXPECT_EQ(Place(*e, "PdfShapeHeader").y(), 354);
}

// A name of 51 characters brings the three AV members with VAT down to 6 points, while the other
// members in the table print it at 8. The civility also sits one unit lower in the members with
// VAT, at 153 against 152.
TEST_F(EnTeteAvoir, TheCustomerNameAndCivilityFollowTheMember)
{
    modifier(QStringLiteral("FACTDEV"), {{QStringLiteral("CLI_RAISOC"), QString(51, QLatin1Char('D'))}, {QStringLiteral("CIVILITE"), 3}});
    struct Cas {
        const char* Classe;
        std::function<std::unique_ptr<TEditionVente>(EnTeteAvoir&)> Creer;
        int Points;
        int HautCivilite;
    } cas[] = {
        {"TFrmEFactureAV_TVA", [](EnTeteAvoir& f) -> std::unique_ptr<TEditionVente> { return f.imprimer<TFrmEFactureAV_TVA>(); }, 6, 153},
        {"TFrmEFacturesAV_PDF_TVA", [](EnTeteAvoir& f) -> std::unique_ptr<TEditionVente> { return f.imprimer<TFrmEFacturesAV_PDF_TVA>(); }, 6, 153},
        {"TFrmEFacturesAV_IMPPDF_TVA", [](EnTeteAvoir& f) -> std::unique_ptr<TEditionVente> { return f.imprimer<TFrmEFacturesAV_IMPPDF_TVA>(); }, 6,
            153},
        {"TFrmEFactureAV", [](EnTeteAvoir& f) -> std::unique_ptr<TEditionVente> { return f.imprimer<TFrmEFactureAV>(); }, 8, 152},
        // The printer-PDF variant keeps its print member's block.
        {"TFrmEFacturesAV_IMPPDF", [](EnTeteAvoir& f) -> std::unique_ptr<TEditionVente> { return f.imprimer<TFrmEFacturesAV_IMPPDF>(); }, 8, 152},
        {"TFrmEFactureAA_TVA", [](EnTeteAvoir& f) -> std::unique_ptr<TEditionVente> { return f.acompte<TFrmEFactureAA_TVA>(); }, 8, 153},
        {"TFrmEFactureAA", [](EnTeteAvoir& f) -> std::unique_ptr<TEditionVente> { return f.acompte<TFrmEFactureAA>(); }, 8, 152},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Classe);
        auto e = c.Creer(*this);
        EXPECT_EQ(e->C<TQRCustomLabel>("LblRaisoc")->Font().pointSize(), c.Points);
        const auto* civilite = e->C<TQRLabel>("LblCivilite");
        EXPECT_EQ(civilite->Caption(), QStringLiteral("M."));
        EXPECT_EQ(QPoint(civilite->Left, civilite->Top), QPoint(457, c.HautCivilite));
        // The name follows the civility on the same row, 5 after its width, so its place depends
        // on the text "M." and is not a constant.
        EXPECT_EQ(e->C<TQRPrintable>("LblRaisoc")->Left, 457 + civilite->Width + 5);
    }
}

// A logo 165 high gives a letterhead bottom of 165 + 135 = 300, lower than the strip's usual 267,
// so the strip has to move down.
TEST_F(EnTeteAvoir, ALetterheadBottomOf300PutsTheStripAt300)
{
    // The company block starts 29 under the logo and ends 135 below the logo's height.
    Logo(FichierLogoEntreprise(), 120, 165);
    auto e = imprimer<TFrmEFactureAV_TVA>();
    EXPECT_EQ(Place(*e, "LblStaticTel").y(), 270);
    EXPECT_EQ(Place(*e, "PdfShapeHeader").y(), 300);
    // The captions sit 3 inside the strip, and everything below moves with it: the row of values
    // starts at 300 + 23 = 323 and its text at 326.
    for (const char* legende : {"LblNumero", "LblDate", "LblCodeClient"})
        EXPECT_EQ(Place(*e, legende).y(), 303) << legende;
    EXPECT_EQ(Place(*e, "QRPDFShape4").y(), 323);
    EXPECT_EQ(Place(*e, "QRDfNum"), QPoint(15, 326));
    EXPECT_EQ(imprime(*e, "QRDfNum"), NumAvoir);
    EXPECT_EQ(imprime(*e, "QrDfDate"), QStringLiteral("05/03/2024"));
    EXPECT_EQ(HauteurEntete(*e), 363);
}

// The date column starts at 140 in the members with VAT and at 169 in the others. The text is 10
// points in the two members without VAT that go to paper or to the printer PDF, and 9 in the rest.
TEST_F(EnTeteAvoir, TheStripColumnsTextSizeAndColoursFollowTheMember)
{
    struct Cas {
        const char* Classe;
        std::function<std::unique_ptr<TEditionVente>(EnTeteAvoir&)> Creer;
        int GaucheDate;
        int Points;
    } cas[] = {
        {"TFrmEFactureAV_TVA", [](EnTeteAvoir& f) -> std::unique_ptr<TEditionVente> { return f.imprimer<TFrmEFactureAV_TVA>(); }, 140, 9},
        {"TFrmEFacturesAV_IMPPDF_TVA", [](EnTeteAvoir& f) -> std::unique_ptr<TEditionVente> { return f.imprimer<TFrmEFacturesAV_IMPPDF_TVA>(); }, 140,
            9},
        {"TFrmEFactureAV", [](EnTeteAvoir& f) -> std::unique_ptr<TEditionVente> { return f.imprimer<TFrmEFactureAV>(); }, 169, 10},
        {"TFrmEFacturesAV_IMPPDF", [](EnTeteAvoir& f) -> std::unique_ptr<TEditionVente> { return f.imprimer<TFrmEFacturesAV_IMPPDF>(); }, 169, 10},
        {"TFrmEFacturesAV_PDF", [](EnTeteAvoir& f) -> std::unique_ptr<TEditionVente> { return f.imprimer<TFrmEFacturesAV_PDF>(); }, 169, 9},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Classe);
        auto e = c.Creer(*this);
        EXPECT_EQ(Place(*e, "LblDate").x(), c.GaucheDate);
        EXPECT_EQ(Place(*e, "QrDfDate").x(), c.GaucheDate);
        EXPECT_EQ(Imprime(*e, "LblDate")->Police.pointSize(), c.Points);
        const auto valeur = Imprime(*e, "QRDfNum");
        // The value's fill and the shape behind it differ by one in green, 243 against 244. The
        // two expected colours are not the same, so keep them apart.
        EXPECT_EQ(valeur->CouleurFond, QColor(243, 243, 244));
        EXPECT_EQ(valeur->CouleurTexte, QColor(26, 26, 26));
        EXPECT_EQ(Imprime(*e, "QRPDFShape4")->CouleurFond, QColor(243, 244, 244));
        // No customer order and no origin line on a credit note.
        EXPECT_FALSE(Imprime(*e, "LblBdcClient"));
        // Stronger than not printing: the control itself must be gone, because this credit note
        // has no DF_FA_AV_ASS. The last test sets that column and expects the line.
        EXPECT_FALSE(e->Existe("LblRefContrat"));
    }
    // In black and white both fills turn white and the captions black.
    auto nb = imprimer<TFrmEFactureAV_TVA>(true);
    EXPECT_EQ(Imprime(*nb, "QRDfNum")->CouleurFond, QColor(Qt::white));
    EXPECT_EQ(Imprime(*nb, "QRPDFShape4")->CouleurFond, QColor(Qt::white));
    EXPECT_EQ(Imprime(*nb, "LblNumero")->CouleurTexte, QColor(Qt::black));
}

// Compares the two deposit layouts, whose differences are small and easy to level by mistake: the
// left edge, the width of the subject and the caption of the number.
TEST_F(EnTeteAvoir, TheDepositMembersHaveTheirOwnStripAndBlackValues)
{
    modifier(QStringLiteral("PARAM_GENE_APPLI"), {{QStringLiteral("SAISIE_REFERENCE"), QStringLiteral("T")}});
    auto aa = acompte<TFrmEFactureAA>();
    EXPECT_EQ(Geometrie(*aa, "LblFactDev").topLeft(), QPoint(436, 6));
    EXPECT_EQ(Geometrie(*aa, "PdfShapeHeader"), QRect(0, 267, 734, 23));
    EXPECT_EQ(Geometrie(*aa, "QrDfRef").width(), 650);
    EXPECT_EQ(aa->C<TQRLabel>("LblNumero")->Caption(), QStringLiteral("Numéro"));
    EXPECT_FALSE(aa->Existe("EdTexteLibre"));
    EXPECT_FALSE(aa->Existe("LblCommentaire"));
    // Pure black here, where the AV members print their values in (26, 26, 26). The shape behind
    // also has its own grey, (243, 243, 244).
    EXPECT_EQ(aa->C<TQRCustomLabel>("QRDfNum")->FontColor, QColor(Qt::black));
    EXPECT_EQ(aa->C<TQRShape>("QRPDFShape4")->Brush, QColor(243, 243, 244));
    // Not settled: the payment columns stay, empty.
    EXPECT_EQ(aa->C<TQRLabel>("LblModeReglement")->Caption(), QString());
    EXPECT_TRUE(aa->Existe("LblReglementHeader"));

    auto tva = acompte<TFrmEFactureAA_TVA>();
    // The strip starts 1 further right and is 1 narrower than in TFrmEFactureAA, so both end at
    // 734.
    EXPECT_EQ(Geometrie(*tva, "PdfShapeHeader"), QRect(1, 267, 733, 23));
    EXPECT_EQ(Geometrie(*tva, "QrDfRef").width(), 636);
    EXPECT_EQ(tva->C<TQRLabel>("LblNumero")->Caption(), QStringLiteral("Avoir d'acompte N°"));
    // The title of an AV member is 6 further left than the 436 of the deposit member above.
    EXPECT_EQ(Geometrie(*imprimer<TFrmEFactureAV>(), "LblFactDev").topLeft(), QPoint(430, 6));
}

TEST_F(EnTeteAvoir, ASettledCreditNoteShowsItsPaymentAndTheBoxGrowsByTwoRows)
{
    // MEP_CHOIX 1 puts the references in a box instead of the strip.
    modifier(QStringLiteral("PARAM_MEP_EDT"), {{QStringLiteral("MEP_CHOIX"), 1}});
    auto libre = imprimer<TFrmEFactureAV_TVA>();
    // As long as the credit note is not settled, the payment controls are removed and not just
    // left blank, which keeps the box at 83.
    for (const char* absent : {"LblReglementHeader", "LblModeReglement", "LblEcheance", "LblDateEcheance"})
        EXPECT_FALSE(libre->Existe(absent)) << absent;
    EXPECT_EQ(Imprime(*libre, "QrShapeHeader")->Geometrie, QRect(444, 1, 280, 83));
    EXPECT_EQ(Imprime(*libre, "QrCliCode")->Geometrie.topLeft(), QPoint(536, 65));
    EXPECT_EQ(Imprime(*libre, "LblCodeClient")->Geometrie.size(), QSize(80, 15));

    // Gives code CHQ a label different from its PAIEMENT text, so the check below shows which of
    // the two columns is printed.
    inserer(QStringLiteral("TYPE_PAIEMENT"),
        {{QStringLiteral("CODE"), QStringLiteral("CHQ")}, {QStringLiteral("LIBELLE"), QStringLiteral("Chèque à réception")},
            {QStringLiteral("PAIEMENT"), QStringLiteral("Chèque")}});
    modifier(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}, {QStringLiteral("DF_TYPE_PAIEMENT"), QStringLiteral("CHQ")},
            {QStringLiteral("DF_DATE_REGLEE"), QDateTime(QDate(2024, 3, 20), QTime())}});
    auto reglee = imprimer<TFrmEFactureAV_TVA>();
    EXPECT_EQ(imprime(*reglee, "LblModeReglement"), QStringLiteral("Chèque à réception"));
    EXPECT_EQ(Place(*reglee, "LblModeReglement"), QPoint(536, 80));
    // LblDateEcheance holds the date of settlement, DF_DATE_REGLEE, whatever its name suggests.
    EXPECT_EQ(imprime(*reglee, "LblDateEcheance"), QStringLiteral("20/03/2024"));
    // Two more rows of 15 each: 83 + 30 = 113. The payment mode is the first of them, 15 below the
    // customer code at 65.
    EXPECT_EQ(Imprime(*reglee, "QrShapeHeader")->Geometrie, QRect(444, 1, 280, 113));

    // On a deposit the stored payment text prints as it is.
    EXPECT_EQ(acompte<TFrmEFactureAA_TVA>()->C<TQRLabel>("LblModeReglement")->Caption(), QStringLiteral("CHQ"));
}

// The frame leaves 8 on each side of the stamp: 442 + 8 = 450 across, 42 + 8 = 50 down, 296 + 16 =
// 312 wide and 70 + 16 = 86 high.
TEST_F(EnTeteAvoir, APaidCreditNoteHasThePaidStampInColourOrInGrey)
{
    modifier(QStringLiteral("FACTDEV"), {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}});
    for (const bool noirEtBlanc : {false, true}) {
        SCOPED_TRACE(noirEtBlanc);
        auto e = imprimer<TFrmEFactureAV_TVA>(noirEtBlanc);
        EXPECT_EQ(Imprime(*e, "ShapeImg")->Geometrie, QRect(442, 42, 312, 86));
        EXPECT_EQ(Imprime(*e, "ShapeImg")->CouleurFond, noirEtBlanc ? QColor(Qt::white) : QColor(243, 244, 244));
        const char* imprimee = noirEtBlanc ? "ImgPayeNB" : "ImgPaye";
        ASSERT_TRUE(Imprime(*e, imprimee));
        EXPECT_EQ(Imprime(*e, imprimee)->Geometrie, QRect(450, 50, 296, 70));
        // The stamp of the other colour scheme must not print over the one expected.
        EXPECT_FALSE(Imprime(*e, noirEtBlanc ? "ImgPaye" : "ImgPayeNB"));
        for (const char* absent : {"ImgDuplicata", "ImgDuplicataNB", "ImgShapeDuplicata"})
            EXPECT_FALSE(e->Existe(absent)) << absent;
    }
    // Once the flag goes back to 'F', the frame must leave with the stamps.
    modifier(QStringLiteral("FACTDEV"), {{QStringLiteral("DF_REGLEE"), QStringLiteral("F")}});
    auto libre = imprimer<TFrmEFactureAV_TVA>();
    for (const char* absent : {"ShapeImg", "ImgPaye", "ImgPayeNB"})
        EXPECT_FALSE(libre->Existe(absent)) << absent;
}

TEST_F(EnTeteAvoir, ADuplicatePrintsItsStampInTheSummaryBand)
{
    // The credit note is paid as well, so the absence of the paid stamp further down is due to the
    // duplicate flag and not to an unpaid document.
    modifier(QStringLiteral("FACTDEV"), {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}});
    // Set before the members are built and left on for the whole test; TearDown clears it.
    ImpDuplicata = true;
    for (const bool noirEtBlanc : {false, true}) {
        SCOPED_TRACE(noirEtBlanc);
        auto e = imprimer<TFrmEFactureAV_TVA>(noirEtBlanc);
        // As with the paid stamp, the frame leaves 8 all round: the stamp is at 8 + 8 = 16 and 171
        // + 8 = 179, and 295 + 16 = 311 is the frame's width.
        EXPECT_EQ(Imprime(*e, "ImgShapeDuplicata")->Geometrie, QRect(8, 171, 311, 86));
        EXPECT_EQ(Imprime(*e, "ImgShapeDuplicata")->CouleurFond, noirEtBlanc ? QColor(Qt::white) : QColor(243, 244, 244));
        const char* imprimee = noirEtBlanc ? "ImgDuplicataNB" : "ImgDuplicata";
        ASSERT_TRUE(Imprime(*e, imprimee));
        EXPECT_EQ(Imprime(*e, imprimee)->Geometrie, QRect(16, 179, 295, 70));
        EXPECT_FALSE(e->Existe(noirEtBlanc ? "ImgDuplicata" : "ImgDuplicataNB"));
        // No paid stamp on a duplicate, and no empty frame left in the header.
        for (const char* absent : {"ImgPaye", "ImgPayeNB", "ShapeImg"})
            EXPECT_FALSE(e->Existe(absent)) << absent;
    }
    // The PDF member with VAT places the same frame 1 further left and 14 higher.
    EXPECT_EQ(Geometrie(*imprimer<TFrmEFacturesAV_PDF_TVA>(), "ImgShapeDuplicata"), QRect(7, 157, 311, 86));

    // On a deposit the paid stamp stays in the header beside the duplicate's.
    auto aa = acompte<TFrmEFactureAA_TVA>(true);
    EXPECT_TRUE(aa->Existe("ShapeImg"));
    EXPECT_TRUE(aa->Existe("ImgPayeNB"));
    EXPECT_FALSE(aa->Existe("ImgPaye"));
    EXPECT_EQ(Geometrie(*aa, "ImgDuplicataNB"), QRect(15, 131, 295, 70));
}

// The height of the header band depends on what it holds. It is measured first in the strip layout
// with a subject and a comment, then in the box layout with the comment emptied.
TEST_F(EnTeteAvoir, TheSubjectAndTheCommentSetTheHeightOfThePageHeader)
{
    modifier(QStringLiteral("PARAM_GENE_APPLI"), {{QStringLiteral("SAISIE_REFERENCE"), QStringLiteral("T")}});
    // The comment is stored as HTML, hence the paragraph tags.
    modifier(QStringLiteral("FACTDEV"), {{QStringLiteral("DF_TEXTE_LIBRE"), QStringLiteral("<p>Reprise des portes abîmées</p>")}});
    auto bande = imprimer<TFrmEFactureAV_TVA>();
    EXPECT_EQ(Place(*bande, "QrDfRef"), QPoint(119, 330));
    EXPECT_EQ(imprime(*bande, "QrDfRef"), QStringLiteral("Retour"));
    // The comment's caption and its text share a row, 30 below the subject.
    EXPECT_EQ(Place(*bande, "LblCommentaire"), QPoint(33, 360));
    EXPECT_EQ(Place(*bande, "EdTexteLibre"), QPoint(119, 360));
    EXPECT_EQ(HauteurEntete(*bande), 431);

    // The box: with no stamp and no agreement line, the subject goes to 284, with no minimum but
    // in three members on a deposit.
    modifier(QStringLiteral("FACTDEV"), {{QStringLiteral("DF_TEXTE_LIBRE"), QString()}});
    modifier(QStringLiteral("PARAM_MEP_EDT"), {{QStringLiteral("MEP_CHOIX"), 1}});
    // The local name hides the fixture's boite helper for the rest of the test.
    auto boite = imprimer<TFrmEFactureAV_TVA>();
    EXPECT_EQ(Place(*boite, "QrDfRef").y(), 284);
    EXPECT_EQ(HauteurEntete(*boite), 317);
    EXPECT_EQ(acompte<TFrmEFactureAA_TVA>()->QRBand1->Height, 317);
    // The loop holds these three as the base type, since they are unrelated classes to the
    // compiler apart from that base.
    std::vector<std::unique_ptr<TEditionVente>> corriges;
    corriges.push_back(acompte<TFrmEFactureAA>());
    corriges.push_back(acompte<TFrmEFactureAA_PDF>());
    corriges.push_back(acompte<TFrmEFactureAA_PDF_TVA>());
    for (const auto& e : corriges) {
        SCOPED_TRACE(e->Membre.Variante);
        EXPECT_EQ(e->C<TQRPrintable>("QrDfRef")->Top, 284);
        // The subject is at 284 as in the other members, which give a band of 317; in these three
        // the minimum raises it to 340.
        EXPECT_EQ(e->QRBand1->Height, 340);
    }
}

// Crosses the two layouts with the subject line on and off, for all six AV members, because the
// origin line takes its place from whatever stands above it.
TEST_F(EnTeteAvoir, ACreditNoteNamesTheInvoiceItWasMadeFromWithOrWithoutItsSubjectLine)
{
    const QString ligne = QStringLiteral("Avoir sur facture N° ") + Numero;
    // Objet is the value written to SAISIE_REFERENCE, 'T' or 'F', and Disposition is the
    // MEP_CHOIX: 0 for the strip, 1 for the box.
    struct Cas {
        const char* Nom;
        const char* Objet;
        int Disposition;
    };
    const Cas cas[]
        = {{"strip, no subject line", "F", 0}, {"strip, subject line", "T", 0}, {"box, subject line", "T", 1}, {"box, no subject line", "F", 1}};
    modifier(QStringLiteral("FACTDEV"), {{QStringLiteral("DF_FA_AV_ASS"), Numero}});
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        modifier(QStringLiteral("PARAM_GENE_APPLI"), {{QStringLiteral("SAISIE_REFERENCE"), QString::fromLatin1(c.Objet)}});
        modifier(QStringLiteral("PARAM_MEP_EDT"), {{QStringLiteral("MEP_CHOIX"), c.Disposition}});
        // The members are built after both settings are written, and afresh for each case, so none
        // keeps the layout of the case before.
        std::vector<std::unique_ptr<TEditionVente>> membres;
        membres.push_back(imprimer<TFrmEFactureAV>());
        membres.push_back(imprimer<TFrmEFacturesAV_PDF>());
        membres.push_back(imprimer<TFrmEFactureAV_TVA>());
        membres.push_back(imprimer<TFrmEFacturesAV_PDF_TVA>());
        membres.push_back(imprimer<TFrmEFacturesAV_IMPPDF>());
        membres.push_back(imprimer<TFrmEFacturesAV_IMPPDF_TVA>());
        for (const auto& e : membres) {
            SCOPED_TRACE(e->Membre.Variante);
            EXPECT_EQ(imprime(*e, "LblRefContrat"), ligne);
            // The header band holds it.
            EXPECT_GE(HauteurEntete(*e), Place(*e, "LblRefContrat").y() + 16);
            // The order can be checked just when the subject line is switched on; the origin line
            // must then come below it.
            if (c.Objet[0] == 'T') {
                EXPECT_GT(Place(*e, "LblRefContrat").y(), Place(*e, "QrDfRef").y());
            }
        }
    }
    // Still runs under the settings of the last case, the box with no subject line, and finds the
    // line in the text of the PDF.
    EXPECT_TRUE(PdfTexte(pdf(*imprimer<TFrmEFacturesAV_PDF_TVA>())).contains(ligne));

    // A credit note made from no invoice names none.
    modifier(QStringLiteral("FACTDEV"), {{QStringLiteral("DF_FA_AV_ASS"), QVariant()}});
    // The column was set to NULL above, and the document is opened again by imprimer, so the text
    // must be gone and not kept from before.
    EXPECT_TRUE(imprime(*imprimer<TFrmEFactureAV_TVA>(), "LblRefContrat").isEmpty());
}
