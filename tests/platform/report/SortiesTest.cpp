// The pages as a user gets them: a PDF file read with poppler's tools (text, fonts, pages), paper
// through a printer writing PDF, a print preview.
#include "Apercu.h"
#include "EcriturePdf.h"
#include "FichierPdf.h"
#include "Geometrie.h"
#include "ImpressionQt.h"
#include "Lignes.h"
#include "Poppler.h"
#include "RapportEssai.h"
#include "Sorties.h"

#include <QBuffer>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The points of the paper where a point of the report's bands falls.
QPointF EnPoints(const TQuickRep& Rapport, double HautBande, const QPointF& DansLaBande)
{
    // Layout pixels become points by 72 / 96: X = 100 with a 10 mm margin is 137.8 pixels, or
    // about 103.3 points.
    return QPointF(MmEnPixels(Rapport.LeftMargin) + DansLaBande.x(), HautBande + DansLaBande.y()) * 72.0 / PixelsParPouce;
}

// A label of the summary band: its name, its text, its alignment, wrapped or not.
struct TCasEtiquette {
    const char* nom;
    const char* texte;
    TAlignment alignement;
    bool retour = false;
};

} // namespace

TEST(Sorties, ExportedPdfHasSelectableTextEmbeddedFontsTheTitleAndEveryPage)
{
    QTemporaryDir dossier;
    auto lignes = CreerLignes(LignesNumerotees(40));
    TRapportEssai essai(*lignes);
    TQRLabel& coche = essai.Resume.Ajouter<TQRLabel>(QStringLiteral("LblCoche"));
    coche.SetBounds(10, 40, 300, 16);
    coche.SetCaption(QStringLiteral("Bon pour accord ✓"));
    // This first pass supplies the total. Without it the exported footers would read "/ 0" and not
    // "/ 3".
    essai.Preparer();
    const QString pdf = EcrirePdf(essai.Rapport, dossier.filePath(QStringLiteral("FA-0042.pdf")));
    // One pass comes from Preparer and one from the export, which therefore lays the report out
    // again.
    EXPECT_EQ(essai.PassesDuRapport, 2);

    EXPECT_EQ(PdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("3"));
    EXPECT_EQ(PdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("FA-0042"));
    EXPECT_TRUE(PdfInfo(pdf, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));
    const QString texte = PdfTexte(pdf);
    for (const char* attendu : {"FACTURE", "Désignation", "Ligne 1", "Ligne 40", "Récapitulatif", "Bon pour accord ✓"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu;
    // The word, the number and the total are three separate components, so the spacing between
    // them in the extracted text is left open.
    for (const char* page : {"Page\\s+1\\s*/ 3", "Page\\s+2\\s*/ 3", "Page\\s+3\\s*/ 3"})
        EXPECT_TRUE(texte.contains(QRegularExpression(QString::fromLatin1(page)))) << page << "\n" << texte.toStdString();

    // The first two lines of the font table are its heading and its rule.
    const QStringList polices = PdfPolices(pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QStringList noms;
    for (const QString& ligne : polices) {
        const QStringList colonnes = ligne.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        noms.append(colonnes.first());
        // Columns are counted from the right because a font type may itself contain a space. After
        // "emb" come "sub", "uni" and the two numbers of the object, which makes it the fifth from
        // the end.
        EXPECT_EQ(colonnes.at(colonnes.size() - 5), QStringLiteral("yes")) << ligne.toStdString(); // emb
    }
    // The list is searched for whole names, so a name carrying a subset prefix would not match.
    EXPECT_TRUE(noms.contains(QStringLiteral("LiberationSans"))) << noms.join(' ').toStdString();
    EXPECT_TRUE(noms.contains(QStringLiteral("LiberationSans-Bold"))) << noms.join(' ').toStdString();
    EXPECT_TRUE(noms.contains(QStringLiteral("DejaVuSans"))) << noms.join(' ').toStdString(); // for the check mark
    // Here the joined string is searched, so the requested font may not appear even as part of a
    // name.
    EXPECT_FALSE(noms.join(' ').contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive));
}

// Each word's place is worked out from the label's box and the measured width, then compared with
// the exported file, and the printed file is compared with the exported one.
TEST(Sorties, TextStandsWhereItIsMeasuredInThePdfFileAndOnPaper)
{
    QTemporaryDir dossier;
    auto lignes = CreerLignes({});
    TRapportEssai essai(*lignes);
    const TCasEtiquette cas[] = {{"LblGauche", "Gauche", taLeftJustify}, {"LblDroite", "Droite", taRightJustify}, {"LblCentre", "Centre", taCenter}};
    int haut = 10;
    for (const TCasEtiquette& c : cas) {
        TQRLabel& label = essai.Resume.Ajouter<TQRLabel>(QString::fromLatin1(c.nom));
        // The step is added before use, so the labels stand at 30, 50 and 70, within the summary's
        // height of 150.
        label.SetBounds(100, haut += 20, 300, 16);
        label.SetFont(QFont(QStringLiteral("Tahoma"), 9));
        label.Alignment = c.alignement;
        label.SetCaption(QString::fromLatin1(c.texte));
    }
    const std::vector<TMot> enPdf = PdfMots(EcrirePdf(essai.Rapport, dossier.filePath(QStringLiteral("export.pdf"))));
    const std::vector<TMot> surPapier = PdfMots(ImprimerEnPdf(essai.Rapport, dossier.filePath(QStringLiteral("papier.pdf"))));
    // The snapshot describes the latest pass, here the printing one; the same layout holds for
    // both files.
    const double hautResume = essai.Rapport.Releve().ImpressionsBande("QrRecap").at(0).Haut;
    for (const TCasEtiquette& c : cas) {
        const QString texte = QString::fromLatin1(c.texte);
        const double largeur = TailleTexteImprime(texte, QFont(QStringLiteral("Tahoma"), 9)).width() * 72.0 / PixelsParPouce;
        // Both corners have the same height, so the rectangle is flat: only its left, right and
        // centre across the page are used.
        const QRectF boite(EnPoints(essai.Rapport, hautResume, QPointF(100, 0)), EnPoints(essai.Rapport, hautResume, QPointF(400, 0)));
        const double debut = c.alignement == taLeftJustify ? boite.left()
            : c.alignement == taRightJustify               ? boite.right() - largeur
                                                           : boite.center().x() - largeur / 2;
        const TMot pdf = PdfMot(enPdf, texte);
        const TMot papier = PdfMot(surPapier, texte);
        EXPECT_NEAR(pdf.Boite.left(), debut, 0.75) << c.texte; // within one layout pixel
        EXPECT_NEAR(pdf.Boite.width(), largeur, 0.75) << c.texte;
        // The two files are held to a much tighter tolerance than the measurement, since they
        // should place the same word at the same point.
        EXPECT_NEAR(papier.Boite.left(), pdf.Boite.left(), 0.05) << c.texte;
        EXPECT_NEAR(papier.Boite.width(), pdf.Boite.width(), 0.05) << c.texte;
        EXPECT_NEAR(papier.Boite.top(), pdf.Boite.top(), 0.05) << c.texte;
    }
}

TEST(Sorties, WrappedBrokenAndTabbedTextsStandInThePdfFileWordForWordAsOnPaper)
{
    QTemporaryDir dossier;
    auto lignes = CreerLignes({});
    // The table covers wrapping, line ends of both kinds, a tab, trailing blanks and a character
    // the main font may lack.
    TRapportEssai essai(*lignes);
    // Our file takes each measured line as it is; paper gets the layout's own glyphs.
    const TCasEtiquette cas[] = {{"LblRetour", "Pose de carrelage au mortier colle sur chape existante", taLeftJustify, true},
        {"LblCentreRetour", "Fourniture et pose des plinthes assorties aux murs", taCenter, true},
        {"LblLignes", "Première ligne\nDeuxième rangée\r\nTroisième", taRightJustify, false},
        {"LblTabulation", "Avant\tAprès", taLeftJustify, false}, {"LblBlancs", "Solde   ", taRightJustify, false},
        {"LblSecours", "Accord ✓ donné", taLeftJustify, false}};
    // Six labels 60 apart start at 0 to 300, so the taller band leaves the wrapped ones room to
    // grow without running into the next.
    essai.Resume.Height = 400;
    int haut = 0;
    for (const TCasEtiquette& c : cas) {
        TQRLabel& label = essai.Resume.Ajouter<TQRLabel>(QString::fromLatin1(c.nom));
        label.SetBounds(100, haut, 180, 16);
        haut += 60;
        label.Alignment = c.alignement;
        label.WordWrap = c.retour;
        // These texts hold accents and a check mark, so they are read as UTF-8.
        label.SetCaption(QString::fromUtf8(c.texte));
    }
    const std::vector<TMot> enPdf = PdfMots(EcrirePdf(essai.Rapport, dossier.filePath(QStringLiteral("export.pdf"))));
    const std::vector<TMot> surPapier = PdfMots(ImprimerEnPdf(essai.Rapport, dossier.filePath(QStringLiteral("papier.pdf"))));
    // Splitting at any white space makes line ends, tabs and trailing blanks disappear, leaving
    // the words alone. No word occurs twice in the table, counting "Pose" and "pose" as different,
    // so a text names one place.
    for (const TCasEtiquette& c : cas)
        for (const QString& mot : QString::fromUtf8(c.texte).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            const TMot pdf = PdfMot(enPdf, mot);
            const TMot papier = PdfMot(surPapier, mot);
            EXPECT_NEAR(pdf.Boite.left(), papier.Boite.left(), 0.05) << c.nom << " " << mot.toStdString();
            EXPECT_NEAR(pdf.Boite.top(), papier.Boite.top(), 0.05) << c.nom << " " << mot.toStdString();
            EXPECT_NEAR(pdf.Boite.width(), papier.Boite.width(), 0.05) << c.nom << " " << mot.toStdString();
        }
    // The wrapped texts did go over several lines.
    EXPECT_GT(PdfMot(enPdf, QStringLiteral("existante")).Boite.top(), PdfMot(enPdf, QStringLiteral("Pose")).Boite.top());
    // This label does not wrap; its lines come from the breaks in its own text.
    EXPECT_GT(PdfMot(enPdf, QStringLiteral("Troisième")).Boite.top(), PdfMot(enPdf, QStringLiteral("Première")).Boite.top());
}

// The same report is written twice, with the snapshot on and then off, and the bytes are compared.
// Only Preparer changes the stored total, so both files print the same one.
TEST(Sorties, WithoutTheSnapshotAPassWritesTheSameFileAndKeepsItsPageCount)
{
    auto lignes = CreerLignes(LignesNumerotees(40));
    TRapportEssai essai(*lignes);
    const auto ecrire = [&] {
        QBuffer memoire;
        memoire.open(QIODevice::WriteOnly);
        {
            // The inner scope destroys the PDF object before the buffer is read, so the bytes
            // returned are those of a finished file.
            TFichierPdf pdf(&memoire);
            RapportAExporter(essai.Rapport)(pdf);
        }
        return memoire.data();
    };
    essai.Preparer();
    const QByteArray avecReleve = ecrire();
    // This proves that the snapshot was being kept for the first file; otherwise the comparison
    // would show nothing.
    ASSERT_FALSE(essai.Rapport.Releve().Composants.empty());
    // As the program runs: the snapshot off.
    GarderReleve(false);
    const QByteArray sansReleve = ecrire();
    const TReleve releve = essai.Rapport.Releve();
    // The switch does not belong to this report, so it is put back before the checks, for the
    // tests that follow. The snapshot was taken beforehand.
    GarderReleve(true);
    EXPECT_EQ(sansReleve, avecReleve);
    // The page count survives although the lists of bands and components stay empty.
    EXPECT_EQ(releve.Pages, 3);
    EXPECT_TRUE(releve.Bandes.empty());
    EXPECT_TRUE(releve.Composants.empty());
}

TEST(Sorties, LandscapeReportPrintsOnLandscapePaperWithWiderBands)
{
    QTemporaryDir dossier;
    auto lignes = CreerLignes(LignesNumerotees(2));
    TRapportEssai essai(*lignes);
    essai.Rapport.Orientation = QPageLayout::Landscape;
    // The bands take the paper's long side less two margins of 10 mm, 277 mm; the tolerance allows
    // only for floating-point rounding.
    EXPECT_NEAR(essai.Rapport.LargeurBandes(), MmEnPixels(297 - 20), 1e-9);
    const QString pdf = EcrirePdf(essai.Rapport, dossier.filePath(QStringLiteral("paysage.pdf")));
    // The size reads as width, "x", height, so the two numbers are at places 0 and 2.
    const QStringList taille = PdfInfo(pdf, QStringLiteral("Page size")).split(QLatin1Char(' '));
    ASSERT_GE(taille.size(), 3);
    EXPECT_GT(taille.at(0).toDouble(), taille.at(2).toDouble());
    // The footer ends at the bottom margin: 200 mm is about 755.9 pixels, less its height of 40.
    EXPECT_NEAR(essai.Rapport.Releve().ImpressionsBande("PageFooterBand").at(0).Haut, MmEnPixels(210 - 10) - 40, 1e-9);
}

TEST(Sorties, PrintingRunsANewPassAndPutsEveryPageOnPaper)
{
    QTemporaryDir dossier;
    auto lignes = CreerLignes(LignesNumerotees(40));
    TRapportEssai essai(*lignes);
    essai.Preparer();
    const QString pdf = ImprimerEnPdf(essai.Rapport, dossier.filePath(QStringLiteral("papier.pdf")));
    // Printing adds its own pass to that of Preparer, and that second pass is the one able to
    // print "/ 3".
    EXPECT_EQ(essai.PassesDuRapport, 2);
    EXPECT_EQ(PdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("3"));
    EXPECT_TRUE(PdfTexte(pdf).contains(QRegularExpression(QStringLiteral("Page\\s+3\\s*/ 3"))));
}

TEST(Sorties, PreviewShowsThePreparedPagesWithoutANewPass)
{
    auto lignes = CreerLignes(LignesNumerotees(40));
    TRapportEssai essai(*lignes);
    essai.Preparer();
    // The second pass prints the total found by the first. The count of two must then stay
    // unchanged through the preview.
    essai.Preparer();
    QPrintPreviewWidget apercu;
    RelierApercu(apercu, essai.Rapport);
    // The preview asks for its pages here, so the page count is read only afterwards.
    apercu.updatePreview();
    EXPECT_EQ(apercu.pageCount(), 3);
    EXPECT_EQ(essai.PassesDuRapport, 2);
}

TEST(Sorties, ReportWithoutPagesWritesNothingForTheExportToRefuse)
{
    auto lignes = CreerLignes({});
    TRapportEssai essai(*lignes);
    // With no lines and this setting off, the pass yields no page at all.
    essai.Rapport.PrintIfEmpty = false;
    QBuffer memoire;
    memoire.open(QIODevice::WriteOnly);
    {
        TFichierPdf pdf(&memoire);
        RapportAExporter(essai.Rapport)(pdf);
    }
    // The check comes after the PDF object is destroyed, so it also covers anything written at its
    // end.
    EXPECT_TRUE(memoire.data().isEmpty());
}
