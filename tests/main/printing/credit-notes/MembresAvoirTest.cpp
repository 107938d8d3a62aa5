// The twelve credit-note layouts: each is built on its document and prepares its pages.
#include "AvoirFixture.h"

#include "EditionAvoir.h"
#include "FEFacturesAV.h"
#include "FEFacturesAV_IMPPDF.h"
#include "FEFacturesAV_IMPPDF_TVA.h"
#include "FEFacturesAV_PDF.h"
#include "FEFacturesAV_PDF_TVA.h"
#include "FEFacturesAV_TVA.h"
#include "Horloge.h"

namespace {

// Builds each class of the table through its own factory on one opened credit note, then checks
// first the traits it was built with and last the file it prints. The two tests after it take a
// single class further: one reads the text and fonts of the printed PDF, the other asks for the
// refunds directly, without printing.
TEST_F(Avoir, EveryCreditNoteMemberPrintsItsDocumentWithItsTraits)
{
    ouvrirAvoir();
    struct Cas {
        const char* Classe;
        // The explicit return type converts each concrete pointer to the common base, so one loop
        // can build unrelated classes.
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

TEST_F(Avoir, TheVATCreditNotePdfCarriesItsAmountsTheCompanysMentionsAndItsEditionMomentInEmbeddedFonts)
{
    // Set before the layout is built and moved a day later before it prints: the expected 14:07:09
    // can then only come from the building.
    HorlogeProgramme = [] { return QDateTime(DateAvoir, QTime(14, 7, 9)); };
    ouvrirAvoir();
    const auto e = avoir<TFrmEFacturesAV_PDF_TVA>();
    // The moment of the layout's making, not of its printing.
    HorlogeProgramme = [] { return QDateTime(DateAvoir.addDays(1), QTime(9, 0)); };
    const QString fichier = pdf(*e);
    // simplified() turns each run of spaces and line breaks into one blank, so a label and its
    // amount match however far apart they print.
    const QString texte = PdfTexte(fichier).simplified();
    for (const char* attendu : {"AVOIR", "AV-2024-00001", "Total HT 100,00 €", "Total TVA 20,00 €", "Total TTC 120,00 €", "Montant remboursé 48,00 €",
             "A rembourser 72,00 €", "20,00%", "N° TVA : FR44732829320", "RCS Lyon B 732 829 320 - SIRET 73282932000074 - NAF 1623Z",
             "Edité le 05/03/2024 14:07:09"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu << "\n" << texte.toStdString();
    // The first two lines are the heading of the font list.
    const QStringList polices = PdfPolices(fichier).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(polices.isEmpty());
    for (const QString& ligne : polices) {
        const QStringList colonnes = ligne.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Counted from the right, so blanks inside an earlier column do not shift the field.
        EXPECT_EQ(colonnes.at(colonnes.size() - 5), QStringLiteral("yes")) << ligne.toStdString();
    }
}

TEST_F(Avoir, EveryRefundOfTheCreditNoteCounts)
{
    ouvrirAvoir();
    const auto e = avoir<TFrmEFactureAV>();
    // In whole cents, 4000 + 800 gives the 48,00 € printed as refunded with VAT.
    const TRemboursements r = LireRemboursements(*e);
    EXPECT_EQ(cents(r.Montant), 4000);
    EXPECT_EQ(cents(r.TVA), 800);
}

} // namespace
