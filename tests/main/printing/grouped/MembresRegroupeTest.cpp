// The six grouped layouts: each is built on its document, groups its lines by goods and services
// and closes each group on its sub-total.
#include "RegroupeFixture.h"

#include "EditionRegroupee.h"
#include "FEFacturesAE3.h"
#include "FEFacturesAE3IMPPDF.h"
#include "FEFacturesAE3_IMPPDF_TVA.h"
#include "FEFacturesAE3_PDF.h"
#include "FEFacturesAE3_PDF_TVA.h"
#include "FEFacturesAE3_TVA.h"
#include "UClassesParam.h"

namespace {

// One row for each grouped layout: the factory that builds it, the variant it must report and the
// band heights that differ between layouts. Detail holds a name because TFrmFacturesAE3_PDF calls
// its line band QrDetailBand where the others say QrBandDetail.
struct CasMembre {
    const char* Classe;
    Edition::TFabrique Creer;
    TVariante Variante;
    const char* Detail;
    int PiedGroupe, Pied, Lien;
};

const CasMembre Membres[] = {
    {"TFrmEFactureAE3_TVA", Edition::De<TFrmEFactureAE3_TVA>(), vImpressionTVA, "QrBandDetail", 26, 132, 20},
    {"TFrmFacturesAE3_PDF_TVA", Edition::De<TFrmFacturesAE3_PDF_TVA>(), vPdfTVA, "QrBandDetail", 25, 137, 24},
    {"TFrmEFactureAE3", Edition::De<TFrmEFactureAE3>(), vImpression, "QrBandDetail", 25, 130, 20},
    {"TFrmFacturesAE3_PDF", Edition::De<TFrmFacturesAE3_PDF>(), vPdf, "QrDetailBand", 25, 130, 24},
    {"TFrmEFactureAE3IMPPDF_TVA", Edition::De<TFrmEFactureAE3IMPPDF_TVA>(), vImpPdfTVA, "QrBandDetail", 26, 132, 20},
    {"TFrmEFactureAE3IMPPDF", Edition::De<TFrmEFactureAE3IMPPDF>(), vImpPdf, "QrBandDetail", 25, 130, 20},
};

TEST_F(Regroupe, EveryGroupedMemberPrintsItsDocumentWithItsBands)
{
    // The web-link band under each line.
    ParamEdt->SetImpArtlibcourt(true);
    ouvrirRegroupe();
    for (const CasMembre& c : Membres) {
        SCOPED_TRACE(c.Classe);
        const std::unique_ptr<TEditionVente> e = c.Creer(*this);
        EXPECT_EQ(e->Membre.Variante, c.Variante);
        EXPECT_EQ(e->Membre.Genre, TGenreEdition::Regroupe);
        EXPECT_EQ(e->QRFactDev.ReportTitle, NumRegroupe);
        // QrBand1, QRGroup1, the detail band and QrRecap have the same height in the six layouts,
        // so those numbers stand here; the three others come from the row.
        const std::pair<const char*, int> bandes[] = {{"QrBand1", 524}, {"QRGroup1", 35}, {c.Detail, 23}, {"ChildBand1", c.Lien},
            {"FooterBand", c.PiedGroupe}, {"QrRecap", 349}, {"PageFooterBand", c.Pied}};
        for (const auto& [nom, hauteur] : bandes) {
            const TQRBand* bande = e->QRFactDev.Bande(QString::fromLatin1(nom));
            // A missing band has to end the test here, because the next line reads its Height
            // through the pointer.
            ASSERT_NE(bande, nullptr) << nom;
            EXPECT_EQ(bande->Height, hauteur) << nom;
        }
        EXPECT_EQ(e->QRFactDev.Bande(QStringLiteral("QRGroup1"))->Expression, QStringLiteral("TYP_ART"));
        EXPECT_TRUE(PdfTexte(pdf(*e)).contains(NumRegroupe));
    }
}

TEST_F(Regroupe, GoodsThenServicesEachUnderItsHeadingAndClosedByItsSubtotal)
{
    struct Cas {
        const char* Classe;
        Edition::TFabrique Creer;
        const char* FacturerTTC;
        // The texts in the order they must be read. 134.50 before tax becomes 161.40 with it
        // (134.50 × 1.20) and 1 100.00 becomes 1 320.00. The layout without VAT puts neither H.T.
        // nor TTC beside its amounts.
        std::vector<const char*> Attendus;
    } cas[] = {
        {"TFrmFacturesAE3_PDF_TVA", Edition::De<TFrmFacturesAE3_PDF_TVA>(), "F",
            {"Produits", "Sous-Total produits H.T. 134,50 €", "Services", "Sous-Total prestations de services H.T. 1 100,00 €"}},
        {"TFrmFacturesAE3_PDF_TVA", Edition::De<TFrmFacturesAE3_PDF_TVA>(), "T",
            {"Produits", "Sous-Total produits TTC 161,40 €", "Services", "Sous-Total prestations de services TTC 1 320,00 €"}},
        {"TFrmFacturesAE3_PDF", Edition::De<TFrmFacturesAE3_PDF>(), "F",
            {"Produits", "Sous-Total produits 134,50 €", "Services", "Sous-Total prestations de services 1 100,00 €"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Classe << " TTC " << c.FacturerTTC);
        // The cases share one invoice, so each writes its own flag, and does so before the
        // document is opened and the layout built.
        sql(QStringLiteral("UPDATE FACTDEV SET FACTURER_TTC = :T WHERE DF_NUM = :N"),
            {{QStringLiteral("T"), QString::fromLatin1(c.FacturerTTC)}, {QStringLiteral("N"), NumRegroupe}});
        ouvrirRegroupe();
        const std::unique_ptr<TEditionVente> e = c.Creer(*this);
        // simplified() turns each run of spaces and line breaks into one space, so a caption and
        // an amount set apart on the page can be found as one string.
        const QString texte = PdfTexte(pdf(*e)).simplified();
        qsizetype depuis = 0;
        for (const char* attendu : c.Attendus) {
            // Each search starts where the previous text was found, which enforces the order as
            // well as the presence. The search respects case, so "Services" cannot match inside
            // "prestations de services". A text not found leaves the start unmoved and the next
            // ones are still looked for.
            const qsizetype ici = texte.indexOf(QString::fromUtf8(attendu), depuis);
            EXPECT_GE(ici, 0) << attendu << " après le rang " << depuis << "\n" << texte.toStdString();
            if (ici >= 0)
                depuis = ici;
        }
    }
}

TEST_F(Regroupe, ServicesOnlyPrintOneGroupAndADocumentWithoutLinesNoPage)
{
    // The row stops after quantity and prices, leaving the article type at its default, which is
    // expected to fall under services.
    facture(QStringLiteral("FA-2024-00003"), QStringLiteral("FA"), {{3, 100, 120}});
    facture(QStringLiteral("FA-2024-00004"), QStringLiteral("FA"), {});
    ouvrirRegroupe(QStringLiteral("FA-2024-00003"));
    const auto services = membre<TFrmEFactureAE3_TVA>();
    preparer(*services);
    EXPECT_EQ(imprimes(*services, "LblGroupHeader"), std::vector<QString>{QStringLiteral("Services")});
    EXPECT_EQ(imprimes(*services, "LblGroupFooter"), std::vector<QString>{QStringLiteral("Sous-Total prestations de services H.T.")});

    ouvrirRegroupe(QStringLiteral("FA-2024-00004"));
    const auto vide = membre<TFrmEFactureAE3_TVA>();
    preparer(*vide);
    EXPECT_EQ(vide->QRFactDev.NombrePages(), 0);
}

TEST_F(Regroupe, LinesWithoutArticleTypeFormAGroupWithoutHeadingNorSubtotal)
{
    sql(QStringLiteral("UPDATE LIGNE_DF SET TYPE_ART = NULL WHERE DF_NUM = :N AND DF_LIG = 1"), {{QStringLiteral("N"), NumRegroupe}});
    ouvrirRegroupe();
    const auto e = membre<TFrmEFactureAE3_TVA>();
    preparer(*e);
    EXPECT_EQ(imprimes(*e, "LblGroupHeader"), (std::vector<QString>{QString(), QStringLiteral("Produits")}));
    EXPECT_EQ(imprimes(*e, "LblGroupFooter"), std::vector<QString>{QStringLiteral("Sous-Total produits H.T.")});
    // The untyped group still prints its amount component, but empty, whereas its footer caption
    // is not printed at all. Hence two entries here and one above.
    EXPECT_EQ(imprimes(*e, "LblMntTot"), (std::vector<QString>{QString(), QStringLiteral("134,50 €")}));
}

} // namespace
