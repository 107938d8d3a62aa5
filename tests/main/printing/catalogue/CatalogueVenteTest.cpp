// The catalogue of sales layouts: each kind takes the member of its family by VAT, model and
// output, reads its lines in its order, and files its PDF in its kind's folder.
#include "CatalogueVente.h"
#include "EditionFixture.h"
#include "FEFactureAE2_IMPPDF_TVA.h"
#include "FEFactureAE2_PDF.h"
#include "FEFactureAE2_PDF_TVA.h"
#include "FEFacturesAE2.h"
#include "FEFacturesAE2IMPPDF.h"
#include "FEFacturesAE2_TVA.h"
#include "FEFacturesAE3.h"
#include "FEFacturesAE3IMPPDF.h"
#include "FEFacturesAE3_PDF.h"
#include "FEFacturesAE3_PDF_TVA.h"
#include "FEFacturesAV_IMPPDF_TVA.h"
#include "FEFacturesAV_PDF.h"
#include "FEFacturesAV_TVA.h"
#include "MFactures.h"
#include "UClassesParam.h"

#include <typeindex>

namespace {

using Catalogue = Edition;

// Bundles the addresses of the data module's datasets into the form the catalogue's layouts take.
// Nothing is copied: the result points into Md, which must outlive it and the layouts made from
// it.
TDonneesVente DonneesDe(TMdFactures& Md)
{
    TDonneesVente d;
    d.Document = &Md.TblFactures;
    d.Options = &Md.TblFactOpt;
    d.Remboursements = &Md.QrAvoirRbt_Edt;
    d.Client = &Md.QrClient;
    return d;
}

} // namespace

// Runs a table of cases through MembreVente and checks the class of layout it creates and the
// order of its lines. VAT selects the _TVA classes and grouping replaces AE2 by AE3, except for
// credit notes.
TEST_F(Catalogue, EachSalesKindTakesTheMemberOfItsFamilyByVatModelAndOutput)
{
    // Needed before the loop, since DonneesDe dereferences md.
    ouvrirPourImpression();
    constexpr auto Papier = TSortieEdition::Papier, Pdf = TSortieEdition::PDF, Archive = TSortieEdition::Archive;
    struct Cas {
        const char* Type;
        bool AvecTVA, Regroupe;
        TSortieEdition Sortie;
        // The mentions setting only matters for Pdf, where true leads to an IMPPDF class and false
        // to a plain PDF one. The Archive cases all set it and still expect the plain class.
        bool PdfMentions;
        std::type_index Attendu;
        // Expected sort fields: a grouped layout sorts by TYP_ART before the line number, so that
        // lines of one type follow each other. The grouped credit note keeps the simple order.
        const char* Ordre;
    } cas[] = {
        {"FA", false, false, Papier, true, typeid(TFrmEFactureAE2), "DF_NB_LIG"},
        {"DV", true, false, Papier, false, typeid(TFrmEFactureAE2_TVA), "DF_NB_LIG"},
        {"BC", false, false, Pdf, false, typeid(TFrmEFactureAE2_PDF), "DF_NB_LIG"},
        {"CO", false, false, Pdf, true, typeid(TFrmEFactureAE2_IMPPDF), "DF_NB_LIG"},
        {"FA", true, false, Pdf, true, typeid(TFrmEFactureAE2_IMPPDF_TVA), "DF_NB_LIG"},
        {"FA", true, false, Archive, true, typeid(TFrmEFactureAE2_PDF_TVA), "DF_NB_LIG"},
        {"FA", false, true, Papier, false, typeid(TFrmEFactureAE3), "TYP_ART;DF_NB_LIG"},
        {"DV", false, true, Pdf, true, typeid(TFrmEFactureAE3IMPPDF), "TYP_ART;DF_NB_LIG"},
        {"BC", true, true, Pdf, false, typeid(TFrmFacturesAE3_PDF_TVA), "TYP_ART;DF_NB_LIG"},
        {"FA", false, true, Archive, true, typeid(TFrmFacturesAE3_PDF), "TYP_ART;DF_NB_LIG"},
        // A credit note has no grouped model.
        {"AV", true, true, Papier, false, typeid(TFrmEFactureAV_TVA), "DF_NB_LIG"},
        {"AV", true, false, Pdf, true, typeid(TFrmEFacturesAV_IMPPDF_TVA), "DF_NB_LIG"},
        {"AV", false, false, Archive, true, typeid(TFrmEFacturesAV_PDF), "DF_NB_LIG"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Type << " TVA " << c.AvecTVA << " regroupé " << c.Regroupe << " sortie " << static_cast<int>(c.Sortie)
                                        << " mentions " << c.PdfMentions);
        // Set anew for each case and before the member is chosen, because the setting is read from
        // ParamImp and not passed as an argument.
        ParamImp->SetPDFMentions(c.PdfMentions);
        const TMembreVente m = MembreVente(QString::fromLatin1(c.Type), c.AvecTVA, c.Regroupe, c.Sortie);
        // Stops the test here, since an empty member has no layout to create.
        ASSERT_TRUE(m);
        EXPECT_EQ(m.Ordre, QString::fromLatin1(c.Ordre));
        const std::unique_ptr<TEditionVente> e = m.Creer(DonneesDe(*md), false);
        // typeid on the dereferenced pointer gives the class of the object actually made, so a
        // parent or a derived class of the expected one would not pass.
        EXPECT_EQ(std::type_index(typeid(*e)), c.Attendu);
    }
}

TEST_F(Catalogue, EachFiledKindHasItsFolderAndTheOthersNone)
{
    using TDossier = QString (TChemins::*)() const;
    // The folders are compared as pointers to TChemins methods and never called, so no real path
    // is needed. CO is a known kind without a folder: its member is valid but its Dossier is null.
    const std::pair<const char*, TDossier> cas[] = {{"FA", &TChemins::WChemFacture}, {"DV", &TChemins::WChemDevis}, {"BC", &TChemins::WChemBdC},
        {"AV", &TChemins::WChemAvoir}, {"AC", &TChemins::WChemAcompte}, {"AA", &TChemins::WChemAAcompte}, {"CO", nullptr}};
    for (const auto& [type, dossier] : cas) {
        SCOPED_TRACE(type);
        // The folder depends on the kind alone, so both VAT choices must give the same one.
        for (const bool tva : {false, true}) {
            const TMembreVente m = MembreVente(QString::fromLatin1(type), tva, false, TSortieEdition::PDF);
            EXPECT_TRUE(m);
            EXPECT_EQ(m.Dossier, dossier);
        }
    }
    // An unknown kind and an empty one give a member that tests false, with no folder, rather than
    // an exception.
    for (const char* inconnu : {"XX", ""}) {
        const TMembreVente m = MembreVente(QString::fromLatin1(inconnu), true, false, TSortieEdition::Papier);
        EXPECT_FALSE(m) << inconnu;
        EXPECT_EQ(m.Dossier, nullptr);
    }
}

TEST_F(Catalogue, AMissingDatasetIsRefusedBeforeAnyLayoutIsMade)
{
    ouvrirPourImpression();
    TDonneesVente d = DonneesDe(*md);
    // Only the refunds are withdrawn, which separates the kind that reads them from the one that
    // does not.
    d.Remboursements = nullptr;
    // Choosing the member succeeds without any dataset; the check comes in Creer, which throws for
    // a credit note and still builds the invoice from the same data.
    const TMembreVente avoir = MembreVente(QStringLiteral("AV"), true, false, TSortieEdition::Papier);
    EXPECT_THROW(avoir.Creer(d, false), std::logic_error);
    // An invoice does not read the refunds.
    EXPECT_NE(MembreVente(QStringLiteral("FA"), true, false, TSortieEdition::Papier).Creer(d, false), nullptr);
}
