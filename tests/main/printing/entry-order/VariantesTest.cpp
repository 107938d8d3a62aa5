/*
 * Checks that the PDF variant of a print layout keeps its own label sizes instead of taking those
 * of the layout it goes with, first with VAT and then without. Both members are made from the one
 * document opened for printing, and Points reads the fonts set on their labels, so no pass is
 * printed.
 */
#include "EditionFixture.h"
#include "Etiquettes.h"
#include "FEFactureAE2_IMPPDF_TVA.h"
#include "FEFacturesAE2.h"
#include "FEFacturesAE2IMPPDF.h"
#include "FEFacturesAE2_TVA.h"

namespace {

// The design font size of a label, 0 when the layout has none of that name.
int Points(const TEditionVente& E, const char* Nom)
{
    // A component that isn't a label also gives 0, a size no row expects, so a wrong name fails
    // the test.
    const auto* etiquette = dynamic_cast<const TQRCustomLabel*>(E.C<TQRPrintable>(Nom));
    return etiquette != nullptr ? etiquette->Font().pointSize() : 0;
}

} // namespace

TEST_F(Edition, ThePdfVariantsOfThePrintLayoutsRestateTheirFonts)
{
    ParamEdt->SetImpVirement(true);
    ouvrirPourImpression();
    struct Cas {
        const char* nom;
        int impression, variante;
    };
    {
        SCOPED_TRACE("with VAT");
        auto impression = membre<TFrmEFactureAE2_TVA>();
        auto variante = membre<TFrmEFactureAE2_IMPPDF_TVA>();
        const Cas cas[] = {{"LblEntRaisoc", 14, 10}, {"LblArt2013", 6, 7}, {"LblRIBIBAN", 6, 7}};
        for (const Cas& c : cas) {
            EXPECT_EQ(Points(*impression, c.nom), c.impression) << c.nom;
            EXPECT_EQ(Points(*variante, c.nom), c.variante) << c.nom;
        }
    }
    SCOPED_TRACE("without VAT");
    auto impression = membre<TFrmEFactureAE2>();
    auto variante = membre<TFrmEFactureAE2_IMPPDF>();
    // The sizes move both ways: the company name shrinks from 14 to 10 while the addresses grow
    // from 8 to 9.
    const Cas cas[] = {{"LblEntAdrLig1", 8, 9}, {"LblEntCP", 8, 9}, {"LblCourriel", 8, 9}, {"LblAdr1", 8, 9}, {"LblPays", 8, 9}, {"LblRaisoc", 9, 11},
        {"LblCivilite", 9, 11}, {"LblEdite", 6, 7}, {"LblSiret", 6, 7}, {"LblPapillon", 7, 8}, {"LblEntRaisoc", 14, 10}};
    for (const Cas& c : cas) {
        EXPECT_EQ(Points(*impression, c.nom), c.impression) << c.nom;
        EXPECT_EQ(Points(*variante, c.nom), c.variante) << c.nom;
    }
}
