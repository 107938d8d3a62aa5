/*
 * Checks what the sales layouts print from the settings and from the document's own columns:
 * edition date, company name, customer's order number, margins, margin rules and the personal
 * services mark. Settings are changed either directly on the loaded parameter objects or by SQL
 * followed by a reread, and in both cases before the document is opened and the layout built.
 * After preparer, the tests read the texts, frames and bands the layout recorded.
 */
#include "EditionFixture.h"
#include "FEFactureAE2_IMPPDF_TVA.h"
#include "FEFactureAE2_PDF.h"
#include "FEFactureAE2_PDF_TVA.h"
#include "FEFacturesAE2.h"
#include "FEFacturesAE2_TVA.h"
#include "Geometrie.h"

namespace {

// The order matters: the company name test matches its expected values to these entries by index.
const std::pair<const char*, Edition::TFabrique> membres[] = {
    {"VAT print", Edition::De<TFrmEFactureAE2_TVA>()},
    {"VAT PDF", Edition::De<TFrmEFactureAE2_PDF_TVA>()},
    {"print", Edition::De<TFrmEFactureAE2>()},
    {"PDF", Edition::De<TFrmEFactureAE2_PDF>()},
    {"VAT PDF from the print layout", Edition::De<TFrmEFactureAE2_IMPPDF_TVA>()},
};

} // namespace

TEST_F(Edition, TheEditionDatePrintsOnlyWhenAskedInEveryMember)
{
    for (const bool date : {true, false})
        for (const auto& [nom, fabrique] : membres) {
            SCOPED_TRACE(std::string(nom) + (date ? " with the date" : " without"));
            // Set on the loaded parameters and not in the database, so no reread is needed.
            ParamEdt->SetImpDateedition(date);
            ouvrirPourImpression();
            auto e = fabrique(*this);
            preparer(*e);
            // The day of the program's clock, not the document's.
            EXPECT_EQ(imprime(*e, QStringLiteral("LblEdite")), date ? QStringLiteral("Edité le 10/03/2026") : QString());
            // The label must be gone from the layout itself, and not just print as empty text.
            EXPECT_EQ(e->Existe("LblEdite"), date);
        }
}

TEST_F(Edition, TheCompanyNameOptionBindsThePrintLayoutsOnly)
{
    ParamEdt->SetImpEnt(false);
    // Runs parallel to membres, so a layout added there needs its row here at the same place. Only
    // the second member of each pair is read; the trace takes its name from membres. The layout
    // that makes a PDF from the print form follows the print rule.
    const std::pair<const char*, bool> attendus[]
        = {{"VAT print", false}, {"VAT PDF", true}, {"print", false}, {"PDF", true}, {"VAT PDF from the print layout", false}};
    for (std::size_t i = 0; i < std::size(membres); ++i) {
        SCOPED_TRACE(membres[i].first);
        ouvrirPourImpression();
        auto e = membres[i].second(*this);
        preparer(*e);
        // Compares two booleans, so a company name printed where it should not be fails just like
        // a missing one.
        EXPECT_EQ(imprime(*e, QStringLiteral("LblEntRaisoc")) == QStringLiteral("Menuiserie Dupont"), attendus[i].second);
    }
}

TEST_F(Edition, TheCustomersOrderNumberPrintsOnlyWhenTheDocumentHasOne)
{
    for (const char* commande : {"CMD-4411", ""}) {
        SCOPED_TRACE(commande);
        sql(QStringLiteral("UPDATE FACTDEV SET NUM_BDC_CLIENT = :C"), {{QStringLiteral("C"), QString::fromLatin1(commande)}});
        ouvrirPourImpression();
        auto e = membre<TFrmEFactureAE2_TVA>();
        preparer(*e);
        // An empty C string starts with its terminator, so the first character tells whether there
        // is a number.
        const bool avec = *commande != '\0';
        EXPECT_EQ(imprime(*e, QStringLiteral("QrNumBdcClient")), QString::fromLatin1(commande));
        EXPECT_EQ(imprime(*e, QStringLiteral("LblBdcClient")), avec ? QStringLiteral("BdC Client") : QString());
        EXPECT_EQ(e->Existe("LblBdcClient"), avec);
        // The document number and the customer code print in both cases, so the missing order
        // number takes only its own caption away.
        EXPECT_EQ(imprime(*e, QStringLiteral("QRDfNum")), Numero);
        EXPECT_EQ(imprime(*e, QStringLiteral("QrCliCode")), QStringLiteral("CL00001"));
    }
}

TEST_F(Edition, ThePageMarginsComeFromThePrintingSettings)
{
    sql(QStringLiteral("UPDATE PARAM_EDT SET TOP_MARGIN = 12, BOTTOM_MARGIN = 20"));
    relireParametres();
    ouvrirPourImpression();
    auto e = membre<TFrmEFactureAE2_PDF_TVA>();
    preparer(*e);
    const TReleve& r = e->QRFactDev.Releve();
    // The margin is in millimetres and the band in pixels, so one pixel is allowed for rounding.
    EXPECT_NEAR(r.ImpressionsBande(QStringLiteral("QRBand1")).front().Haut, MmEnPixels(12), 1);
    const TBandeImprimee pied = r.ImpressionsBande(QStringLiteral("PageFooterBand")).front();
    // The bottom edge of the footer is measured from the top of an A4 page, 297 mm high: a margin
    // of 20 puts it at 277 mm.
    EXPECT_NEAR(pied.Haut + pied.Hauteur, MmEnPixels(297 - 20), 1);
}

TEST_F(Edition, TheMarginRulesPrintOnlyWhenTheSettingsAskForThem)
{
    for (const bool regles : {true, false}) {
        SCOPED_TRACE(regles);
        ParamGeneraux->SetEdtMargeLogo(regles);
        ParamGeneraux->SetEdtMargeAdr(regles);
        ouvrirPourImpression();
        auto e = membre<TFrmEFactureAE2_TVA>();
        preparer(*e);
        EXPECT_EQ(e->QRFactDev.Releve().Impressions(QStringLiteral("LigneVerticalImg")).size(), regles ? 1u : 0u);
        EXPECT_EQ(e->QRFactDev.Releve().Impressions(QStringLiteral("LigneVerticalAdr")).size(), regles ? 1u : 0u);
    }
}

TEST_F(Edition, ThePersonalServicesMarkPrintsOnlyOverPersonalServicesLines)
{
    for (const bool servicePersonne : {true, false}) {
        SCOPED_TRACE(servicePersonne);
        // No WHERE clause, so all lines carry the same flag; documents mixing both kinds are not
        // covered.
        sql(QStringLiteral("UPDATE LIGNE_DF SET SERV_PERS = :S"), {{QStringLiteral("S"), QLatin1String(servicePersonne ? "T" : "F")}});
        ouvrirPourImpression();
        auto e = membre<TFrmEFactureAE2_PDF_TVA>();
        preparer(*e);
        const auto logo = e->QRFactDev.Releve().Impressions(QStringLiteral("ImgLogoSI"));
        // Fatal on purpose: front() below needs the one element that this line guarantees.
        ASSERT_EQ(logo.size(), servicePersonne ? 1u : 0u);
        if (servicePersonne) {
            EXPECT_EQ(logo.front().Geometrie, QRect(382, 2, 60, 51));
        }
        EXPECT_EQ(e->Existe("ImgLogoSI"), servicePersonne);
    }
}
