// The grouped layouts' page footer: the legal mentions, the insurance lines, the tear-off slip and
// the page number, placed by the four arrangements.
#include "RegroupeFixture.h"

#include "FEFacturesAE3.h"
#include "FEFacturesAE3IMPPDF.h"
#include "FEFacturesAE3_IMPPDF_TVA.h"
#include "FEFacturesAE3_PDF.h"
#include "FEFacturesAE3_PDF_TVA.h"
#include "FEFacturesAE3_TVA.h"
#include "Globales.h"
#include "Horloge.h"
#include "UClassesParam.h"

#include <QRegularExpression>

#include <optional>

namespace {

// The height the page footer band printed at.
int HauteurPied(const TEditionVente& E)
{
    // The first page stands for the others. The band must have printed, so the layout is prepared
    // before this is called.
    return E.QRFactDev.Releve().ImpressionsBande(QStringLiteral("PageFooterBand")).front().Hauteur;
}

struct PiedRegroupe : Regroupe {
    void SetUp() override
    {
        Regroupe::SetUp();
        // A fatal failure in the base SetUp does not stop this one by itself; without the test,
        // the insert would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        inserer(QStringLiteral("TYPE_PAIEMENT"),
            {{QStringLiteral("CODE"), QStringLiteral("Chèque")}, {QStringLiteral("LIBELLE"), QStringLiteral("Chèque à réception")},
                {QStringLiteral("PAIEMENT"), QStringLiteral("Chèque")}});
    }

    void assurance()
    {
        // Switches the insurance on and fills its texts. A later case that wants none only has to
        // put ENT_ASS_PRO back to 'F', the texts may stay.
        sql(QStringLiteral("UPDATE ENTREPRISE SET ENT_ASS_PRO = 'T', ENT_ASS_RAISOC = 'Mutuelle des Artisans', ENT_ASS_ADR = '5 quai Rambaud Lyon', "
                           "ENT_ASS_NUMCONTRAT = 'C-778', ENT_ASS_COUV = 'France'"));
    }
};

} // namespace

TEST_F(PiedRegroupe, TheLegalMentionsPrintInThePdf)
{
    ouvrirRegroupe();
    // The layout is a temporary that lives until the end of the statement, long enough for its PDF
    // to be written and its text read.
    const QString avecTVA = PdfTexte(pdf(*membre<TFrmFacturesAE3_PDF_TVA>()));
    EXPECT_TRUE(avecTVA.contains(QStringLiteral("N° TVA : FR44732829320"))) << avecTVA.toStdString();
    EXPECT_TRUE(avecTVA.contains(QStringLiteral("RCS Lyon B 732 829 320 - SIRET 73282932000074 - NAF 1623Z"))) << avecTVA.toStdString();
    EXPECT_FALSE(avecTVA.contains(QStringLiteral("TVA non applicable")));

    const QString sansTVA = PdfTexte(pdf(*membre<TFrmFacturesAE3_PDF>()));
    EXPECT_TRUE(sansTVA.contains(QStringLiteral("TVA non applicable art. 293 B du CGI"))) << sansTVA.toStdString();
    EXPECT_TRUE(sansTVA.contains(QStringLiteral("RCS Lyon B 732 829 320 - SIRET 73282932000074 - NAF 1623Z")));
    EXPECT_FALSE(sansTVA.contains(QStringLiteral("N° TVA")));
}

TEST_F(PiedRegroupe, TheFooterTakesOneOfFourArrangements)
{
    struct Cas {
        const char* nom;
        bool assurance, papillon, inscrite;
        QPoint tva, siret;
        // An empty optional means the line must not be printed at all, which differs from a line
        // expected at (0, 0).
        std::optional<QPoint> rcs; // none: not printed
        int page, bande;
    };
    const std::nullopt_t absent = std::nullopt;
    // In the compact form an unregistered company adds a line of 15 and the insurance adds 30, so
    // the page number goes from 34 to 49, 64 or 79. With the slip it stays at 124. The band always
    // ends 19 below the top of the page number, as in 34 + 19 = 53.
    const Cas cas[] = {
        {"compact, registered", false, false, true, {0, 0}, {5, 15}, absent, 34, 53},
        {"compact, not registered", false, false, false, {0, 0}, {5, 30}, QPoint(0, 15), 49, 68},
        {"compact with insurance, registered", true, false, true, {0, 29}, {5, 45}, absent, 64, 83},
        {"compact with insurance, not registered", true, false, false, {0, 29}, {5, 60}, QPoint(0, 45), 79, 98},
        {"slip, registered", false, true, true, {217, 86}, {5, 105}, absent, 124, 143},
        {"slip, not registered", false, true, false, {217, 67}, {5, 105}, QPoint(217, 86), 124, 143},
        {"slip with insurance", true, true, true, {217, 73}, {5, 105}, absent, 124, 143},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Insurance and registration are reset in each turn, so no case depends on the one before.
        // An invalid QVariant is stored as NULL, which stands for a company that is not
        // registered.
        sql(QStringLiteral("UPDATE ENTREPRISE SET ENT_ASS_PRO = 'F', NUM_RCS = :R"),
            {{QStringLiteral("R"), c.inscrite ? QVariant(QStringLiteral("Lyon B 732 829 320")) : QVariant()}});
        if (c.assurance)
            assurance();
        sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET EDT_BORDEREAU = :B"),
            {{QStringLiteral("B"), c.papillon ? QStringLiteral("T") : QStringLiteral("F")}});
        // The options are reread before the document is opened; the layout built next then sees
        // the values of this case.
        relireParametres();
        ouvrirRegroupe();
        auto e = membre<TFrmEFactureAE3_TVA>();
        preparer(*e);
        EXPECT_EQ(imprime(*e, "QrTVANonApplic"), QStringLiteral("N° TVA : FR44732829320"));
        EXPECT_EQ(boite(*e, "QrTVANonApplic").topLeft(), c.tva);
        EXPECT_EQ(boite(*e, "LblSiret").topLeft(), c.siret);
        if (c.rcs)
            EXPECT_EQ(boite(*e, "LblRCS").topLeft(), *c.rcs);
        else
            EXPECT_TRUE(imprimes(*e, "LblRCS").empty());
        EXPECT_EQ(boite(*e, "LblPage").topLeft(), QPoint(688, c.page));
        EXPECT_EQ(boite(*e, "LblEdite").topLeft(), QPoint(0, c.page));
        EXPECT_EQ(HauteurPied(*e), c.bande);
        // The association mention follows the VAT line.
        const QRect tva = boite(*e, "QrTVANonApplic");
        // The expected left edge comes from the measured box, not a fixed number, because the
        // width follows the text and the font. The page number and the page count below are
        // chained in the same way, each 3 after the one before.
        EXPECT_EQ(boite(*e, "QrMembreCGA").topLeft(), QPoint(tva.left() + tva.width() + 3, c.tva.y()));
        const QRect page = boite(*e, "LblPage");
        const QRect numero = boite(*e, "LblPageNumber");
        EXPECT_EQ(numero.topLeft(), QPoint(page.left() + page.width() + 3, c.page));
        EXPECT_EQ(boite(*e, "LblPageSur").topLeft(), QPoint(numero.left() + numero.width() + 3, c.page));
        EXPECT_EQ(!imprimes(*e, "LblPapillon").empty(), c.papillon);
        EXPECT_EQ(!imprimes(*e, "LblAssurancePro").empty(), c.assurance);
        // With the slip the insurance lines have fixed places to its right, the two details 23
        // further in than their title. In the compact form they follow the title on its own line.
        if (c.assurance && c.papillon) {
            EXPECT_EQ(boite(*e, "LblTitreAss").topLeft(), QPoint(217, 23));
            EXPECT_EQ(boite(*e, "LblAssurancePro").topLeft(), QPoint(240, 37));
            EXPECT_EQ(boite(*e, "LblAssNumContrat").topLeft(), QPoint(240, 52));
        } else if (c.assurance) {
            const QRect titre = boite(*e, "LblTitreAss");
            // An absent title would give an empty box of width 0, and the places computed from it
            // below would be meaningless.
            ASSERT_FALSE(titre.isNull());
            EXPECT_EQ(titre.topLeft(), QPoint(0, 0));
            EXPECT_EQ(boite(*e, "LblAssurancePro").topLeft(), QPoint(titre.width() + 10, 0));
            EXPECT_EQ(boite(*e, "LblAssNumContrat").topLeft(), QPoint(titre.width() + 10, 15));
        }
    }
}

TEST_F(PiedRegroupe, TheInsuranceLinesAndTheSlipSayWhatTheyStandFor)
{
    assurance();
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET EDT_BORDEREAU = 'T'"));
    relireParametres();
    ouvrirRegroupe();
    struct Cas {
        const char* classe;
        TFabrique fabrique;
        // The wording differs by one word: the layout with VAT writes "Numéro contrat", the one
        // without "Numéro de contrat".
        const char* contrat;
    };
    const Cas cas[] = {
        {"TFrmEFactureAE3_TVA", De<TFrmEFactureAE3_TVA>(), "Numéro contrat C-778 - Couverture géographique France"},
        {"TFrmFacturesAE3_PDF", De<TFrmFacturesAE3_PDF>(), "Numéro de contrat C-778 - Couverture géographique France"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.classe);
        auto e = c.fabrique(*this);
        preparer(*e);
        EXPECT_EQ(imprime(*e, "LblTitreAss"), QStringLiteral("Assurance professionnelle"));
        EXPECT_EQ(imprime(*e, "LblAssurancePro"), QStringLiteral("Mutuelle des Artisans 5 quai Rambaud Lyon"));
        EXPECT_EQ(imprime(*e, "LblAssNumContrat"), QString::fromUtf8(c.contrat));
        EXPECT_EQ(imprime(*e, "LblPapillon"), QStringLiteral("Papillon à découper et à joindre à votre règlement"));
        EXPECT_EQ(boite(*e, "LblPapillon").topLeft(), QPoint(5, 0));
        EXPECT_EQ(imprime(*e, "LblDatePapillon"), QStringLiteral("Date :"));
        EXPECT_EQ(imprime(*e, "DatePapillon"), QStringLiteral("15/03/2024"));
        EXPECT_EQ(imprime(*e, "ClientPapillon"), QStringLiteral("Durand SARL"));
        EXPECT_EQ(imprime(*e, "FacturePapillon"), NumRegroupe);
        // The slip must repeat the net to pay. The next line is needed as well, since two empty
        // texts would also be equal.
        EXPECT_EQ(imprime(*e, "MontantPapillon"), imprime(*e, "NetAPayer"));
        EXPECT_FALSE(imprime(*e, "MontantPapillon").isEmpty());
    }
}

TEST_F(PiedRegroupe, EachMemberHasItsLabelHeightAndIdentityLineWidth)
{
    struct Cas {
        const char* classe;
        TFabrique fabrique;
        // Label height, width of the identity line and height of the band. The band follows from
        // the label height: 15 + 14 + 5 puts the page number at 34 and 34 + 14 + 5 gives 53; with
        // 12 the same steps give 32 and 49.
        int hauteur, largeurSiret, bande;
    };
    const Cas cas[] = {
        {"TFrmEFactureAE3_TVA", De<TFrmEFactureAE3_TVA>(), 14, 755, 53},
        {"TFrmFacturesAE3_PDF_TVA", De<TFrmFacturesAE3_PDF_TVA>(), 14, 745, 53},
        {"TFrmEFactureAE3", De<TFrmEFactureAE3>(), 12, 745, 49},
        {"TFrmFacturesAE3_PDF", De<TFrmFacturesAE3_PDF>(), 12, 748, 49},
        {"TFrmEFactureAE3IMPPDF_TVA", De<TFrmEFactureAE3IMPPDF_TVA>(), 14, 755, 53},
        {"TFrmEFactureAE3IMPPDF", De<TFrmEFactureAE3IMPPDF>(), 12, 745, 49},
    };
    ouvrirRegroupe();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.classe);
        auto e = c.fabrique(*this);
        preparer(*e);
        const QRect siret = boite(*e, "LblSiret");
        EXPECT_EQ(siret, QRect(5, 15, c.largeurSiret, c.hauteur));
        EXPECT_EQ(boite(*e, "LblPage").height(), c.hauteur);
        EXPECT_EQ(boite(*e, "LblPage").topLeft(), QPoint(688, 15 + c.hauteur + 5));
        EXPECT_EQ(imprimes(*e, "LblPage"), std::vector<QString>{QStringLiteral("Page")});
        // The expected date is taken from Aujourdhui() when the test runs, so no date is fixed
        // here.
        EXPECT_EQ(imprime(*e, "LblEdite"), QStringLiteral("Edité le ") + Aujourdhui().toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(HauteurPied(*e), c.bande);
        // The compact arrangement prints its lines at 6 points.
        EXPECT_EQ(e->QRFactDev.Releve().Impressions(QStringLiteral("LblSiret")).front().Police.pointSize(), 6);
    }
}

TEST_F(PiedRegroupe, EveryPageGivesThePageCountOfTheDocument)
{
    std::vector<TLigneStockee> lignes;
    // Forty-five lines run over more than one page. One in three is a service, so there are 15
    // services and 30 goods, stored mixed together.
    for (int i = 0; i < 45; ++i)
        lignes.push_back({1, 10, 12, "03", "A", 0, i % 3 == 0 ? "Services" : "Biens"});
    facture(QStringLiteral("FA-2024-00009"), QStringLiteral("FA"), lignes);
    ouvrirRegroupe(QStringLiteral("FA-2024-00009"));
    const std::pair<const char*, TFabrique> membres[]
        = {{"TFrmFacturesAE3_PDF_TVA", De<TFrmFacturesAE3_PDF_TVA>()}, {"TFrmEFactureAE3IMPPDF", De<TFrmEFactureAE3IMPPDF>()}};
    for (const auto& [classe, fabrique] : membres) {
        SCOPED_TRACE(classe);
        auto e = fabrique(*this);
        const QString fichier = pdf(*e);
        const int pages = PdfInfo(fichier, QStringLiteral("Pages")).toInt();
        // On a single page a wrong count could go unseen, so the document must reach at least two.
        ASSERT_GE(pages, 2);
        const QString sur = QStringLiteral("/ %1").arg(pages);
        // The parentheses matter: they ask for as many copies of the text as there are pages. The
        // first page already carries the final count, which must therefore be known before it is
        // printed.
        EXPECT_EQ(imprimes(*e, "LblPageSur"), std::vector<QString>(pages, sur));
        // Each page of the file reads "Page", its number, "/" and the count.
        const QStringList textes = PdfTexte(fichier).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        ASSERT_EQ(textes.size(), pages);
        const QRegularExpression numero(QStringLiteral("Page\\s+(\\d+)\\s*/\\s*(\\d+)"));
        for (int p = 0; p < pages; ++p) {
            const QRegularExpressionMatch m = numero.match(textes[p]);
            ASSERT_TRUE(m.hasMatch()) << "page " << p + 1 << "\n" << textes[p].toStdString();
            EXPECT_EQ(m.captured(1).toInt(), p + 1);
            EXPECT_EQ(m.captured(2).toInt(), pages);
        }
    }
}

TEST_F(PiedRegroupe, AnEntityDocumentPrintsItsEntitysFooterTextInFrench)
{
    sql(QStringLiteral("UPDATE PREFIXE SET PIED_FACT = '<p>Texte de la société</p>', DOC_HEIGHT_FACT = 40"));
    inserer(QStringLiteral("ENTITE"),
        {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Dupont Agencement")},
            {QStringLiteral("PIED_FACT"), QStringLiteral("<p>Merci de votre confiance</p>")}, {QStringLiteral("DOC_HEIGHT_FACT"), 70}});
    inserer(QStringLiteral("LANGUAGE"),
        {{QStringLiteral("CODE_LANG"), QStringLiteral("EN")}, {QStringLiteral("NOM_FACTURE"), QStringLiteral("INVOICE")},
            {QStringLiteral("ML_PIED_FACT"), QStringLiteral("<p>English footer</p>")}});
    ParamGeneraux->SetMultiLingue(true);
    struct Cas {
        const char* entite;
        const char* titre;
        const char* texte; // empty: no footer text
        int hauteur;
    };
    // The first entity takes title and text from the language row, with height 0. The second
    // matches no entity by its exact spelling, so it gets the French title, no text, and the
    // general height of 40. The third has its own text and its own height of 70.
    const Cas cas[] = {
        {"Menuiserie Dupont", "INVOICE", "<p>English footer</p>", 0},
        // The case of the letters makes another entity.
        {"MENUISERIE DUPONT", "FACTURE", "", 40},
        {"Dupont Agencement", "FACTURE", "<p>Merci de votre confiance</p>", 70},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.entite);
        sql(QStringLiteral("UPDATE FACTDEV SET ENTITE_RAISOC = :E WHERE DF_NUM = :N"),
            {{QStringLiteral("E"), QString::fromLatin1(c.entite)}, {QStringLiteral("N"), NumRegroupe}});
        ouvrirRegroupe();
        auto e = membre<TFrmEFactureAE3_TVA>();
        preparer(*e);
        EXPECT_EQ(imprime(*e, "LblFactDev"), QString::fromLatin1(c.titre));
        // The text and its height are read from the layout's own data rather than from the
        // printing record, so the raw markup can be compared.
        EXPECT_EQ(e->TextePied, QString::fromUtf8(c.texte));
        EXPECT_EQ(e->Libelles.HauteurPiedFact, c.hauteur);
    }
}

TEST_F(PiedRegroupe, WithoutVatTheSlipFooterIsFourUnitsLowerAndTheAssociationFollowsTheExemption)
{
    // Both numbers are removed: the missing registration makes the RCS line print, and the missing
    // SIRET changes the start of the identity line.
    sql(QStringLiteral("UPDATE ENTREPRISE SET NUM_RCS = NULL, ENT_SIRET = NULL"));
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET EDT_BORDEREAU = 'T'"));
    relireParametres();
    ouvrirRegroupe();
    const std::pair<const char*, TFabrique> membres[]
        = {{"TFrmFacturesAE3_PDF", De<TFrmFacturesAE3_PDF>()}, {"TFrmEFactureAE3", De<TFrmEFactureAE3>()}};
    for (const auto& [classe, fabrique] : membres) {
        SCOPED_TRACE(classe);
        auto e = fabrique(*this);
        preparer(*e);
        EXPECT_EQ(imprime(*e, "QrTVANonApplic"), QStringLiteral("TVA non applicable art. 293 B du CGI"));
        const QRect tva = boite(*e, "QrTVANonApplic");
        EXPECT_EQ(tva.topLeft(), QPoint(217, 67));
        EXPECT_EQ(boite(*e, "QrMembreCGA").topLeft(), QPoint(tva.left() + tva.width() + 3, 67));
        EXPECT_EQ(boite(*e, "LblRCS").topLeft(), QPoint(217, 86));
        // Without a registration number the identity line gives the SIRET text alone.
        EXPECT_TRUE(imprime(*e, "LblSiret").startsWith(QStringLiteral("SIRET Immatriculation"))) << imprime(*e, "LblSiret").toStdString();
        // These layouts have labels 12 high instead of 14. The page number is at 122 and the band
        // ends at 122 + 12 + 5 = 139, where the layouts with VAT give 124 + 14 + 5 = 143.
        EXPECT_EQ(boite(*e, "LblPage").topLeft(), QPoint(688, 122));
        EXPECT_EQ(HauteurPied(*e), 139);
    }
}
