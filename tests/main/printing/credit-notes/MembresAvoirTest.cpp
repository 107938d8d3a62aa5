// The twelve credit-note layouts: each is built on its document and prepares its pages.
#include "AvoirFixture.h"

#include "EditionAvoir.h"
#include "FEFacturesAV.h"
#include "FEFacturesAV_IMPPDF.h"
#include "FEFacturesAV_IMPPDF_TVA.h"
#include "FEFacturesAV_PDF.h"
#include "FEFacturesAV_PDF_TVA.h"
#include "FEFacturesAV_TVA.h"

namespace {

TEST_F(Avoir, EveryCreditNoteMemberPrintsItsDocumentWithItsTraits)
{
    ouvrirAvoir();
    struct Cas {
        const char* Classe;
        std::function<std::unique_ptr<TEditionAvoir>(Avoir&)> Creer;
        TVariante Variante;
    } cas[] = {
        {"TFrmEFactureAV", [](Avoir& f) -> std::unique_ptr<TEditionAvoir> { return f.avoir<TFrmEFactureAV>(); }, vImpression},
        {"TFrmEFacturesAV_PDF", [](Avoir& f) -> std::unique_ptr<TEditionAvoir> { return f.avoir<TFrmEFacturesAV_PDF>(); }, vPdf},
        {"TFrmEFactureAV_TVA", [](Avoir& f) -> std::unique_ptr<TEditionAvoir> { return f.avoir<TFrmEFactureAV_TVA>(); }, vImpressionTVA},
        {"TFrmEFacturesAV_PDF_TVA", [](Avoir& f) -> std::unique_ptr<TEditionAvoir> { return f.avoir<TFrmEFacturesAV_PDF_TVA>(); }, vPdfTVA},
        {"TFrmEFacturesAV_IMPPDF", [](Avoir& f) -> std::unique_ptr<TEditionAvoir> { return f.avoir<TFrmEFacturesAV_IMPPDF>(); }, vImpPdf},
        {"TFrmEFacturesAV_IMPPDF_TVA", [](Avoir& f) -> std::unique_ptr<TEditionAvoir> { return f.avoir<TFrmEFacturesAV_IMPPDF_TVA>(); }, vImpPdfTVA},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Classe);
        const std::unique_ptr<TEditionAvoir> e = c.Creer(*this);
        EXPECT_EQ(e->Membre.Variante, c.Variante);
        EXPECT_EQ(e->Membre.Genre, TGenreEdition::Avoir);
        EXPECT_EQ(e->QRFactDev.ReportTitle, NumAvoir);
        EXPECT_NE(e->QRFactDev.Bande(QStringLiteral("QRBandDetail")), nullptr);
        EXPECT_TRUE(PdfTexte(pdf(*e)).contains(NumAvoir));
    }
}

TEST_F(Avoir, EveryRefundOfTheCreditNoteCounts)
{
    ouvrirAvoir();
    const auto e = avoir<TFrmEFactureAV>();
    const TRemboursements r = LireRemboursements(*e);
    EXPECT_EQ(cents(r.Montant), 4000);
    EXPECT_EQ(cents(r.TVA), 800);
}

} // namespace
