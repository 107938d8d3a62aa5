// Our own PDF file: what a painter draws on it is read back by a user's tools as drawn, the text
// with its accents and spaces, the fonts embedded as the glyphs used, pictures once, and the
// same bytes each time.
#include "FichierPdf.h"
#include "Geometrie.h"
#include "PagesChoisies.h"
#include "Poppler.h"
#include "RapportEssai.h"
#include "Lignes.h"
#include "ObjetsPdf.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

// Runs Dessin on an A4 page without margins and gives the path back, so that a call can stand as
// an argument. At 96 dots an inch a pixel is 0.75 point, the factor that relates the positions
// drawn to the boxes Poppler gives.
QString Dessiner(const QString& Chemin, const std::function<void(QPainter&, QPdfWriter&)>& Dessin)
{
    TFichierPdf pdf(Chemin);
    // Drawn in layout pixels, as pdftoppm reads the page back.
    pdf.setResolution(96);
    // Size and margins are set before the painter begins, so that the first page already has them;
    // without margins (0, 0) is the corner of the sheet.
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter peintre(&pdf);
    Dessin(peintre, pdf);
    // The painter must end before the writer it draws on is destroyed at the return.
    peintre.end();
    return Chemin;
}

QFont Police(const char* Famille, int Points, bool Gras = false, bool Italique = false)
{
    QFont police(QString::fromLatin1(Famille), Points);
    police.setBold(Gras);
    police.setItalic(Italique);
    return police;
}

} // namespace

TEST(FichierPdf, TextReadsBackWithItsAccentsSpacesAndSymbolsInTheFontsThatDrewIt)
{
    QTemporaryDir dossier;
    struct Cas {
        const char* texte;
        QFont police;
    };
    const Cas cas[] = {
        {"Désignation à façon : élève, ça, où, Noël", Police("Liberation Sans", 10)},
        {"Total TTC\u00a0: 1\u202f234,50\u00a0€", Police("Liberation Sans", 10, true)},
        {"Règlement à réception", Police("Liberation Sans", 9, false, true)},
        {"Bon pour accord ✓", Police("DejaVu Sans", 12)},
    };
    const QString pdf = Dessiner(dossier.filePath(QStringLiteral("textes.pdf")), [&](QPainter& peintre, QPdfWriter&) {
        int y = 50;
        for (const Cas& c : cas) {
            peintre.setFont(c.police);
            peintre.drawText(QPointF(60, y += 40), QString::fromUtf8(c.texte));
        }
    });
    // Poppler gives a no-break space back as a space.
    const QString texte = PdfTexte(pdf);
    for (const Cas& c : cas) {
        const QString attendu = QString::fromUtf8(c.texte).replace(QChar(0x00a0), QLatin1Char(' ')).replace(QChar(0x202f), QLatin1Char(' '));
        EXPECT_TRUE(texte.contains(attendu)) << c.texte << "\n" << texte.toStdString();
    }
    const QString polices = PdfPolices(pdf);
    // The space after each name keeps LiberationSans from being found in LiberationSans-Bold.
    for (const char* nom : {"LiberationSans ", "LiberationSans-Bold ", "LiberationSans-Italic ", "DejaVuSans "})
        EXPECT_TRUE(polices.contains(QString::fromLatin1(nom))) << nom << "\n" << polices.toStdString();
    // The first two lines of the font list are its column titles and a rule.
    for (const QString& ligne : polices.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2)) {
        // Columns are counted from the end, since a font type such as CID TrueType holds a space:
        // the last five are emb, sub, uni and the two numbers of the object.
        const QStringList colonnes = ligne.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        EXPECT_EQ(colonnes.at(colonnes.size() - 5), QStringLiteral("yes")) << ligne.toStdString(); // emb
        EXPECT_EQ(colonnes.at(colonnes.size() - 3), QStringLiteral("yes")) << ligne.toStdString(); // uni
    }
    // Four faces of some 300 to 700 kB each: only the glyphs drawn are in the file.
    EXPECT_LT(QFileInfo(pdf).size(), 60 * 1024);
}

TEST(FichierPdf, WordsStandWhereThePainterPutThemAtTheirSize)
{
    QTemporaryDir dossier;
    struct Cas {
        const char* texte;
        QFont police;
    };
    // Kerned pairs close up as the layout measures them; 8 and 7 points are drawn at the whole
    // pixel sizes Qt rounds them to.
    const Cas cas[]
        = {{"Pouce", Police("Liberation Sans", 12)}, {"AVATAR", Police("Liberation Sans", 12)}, {"FA-0000250", Police("Liberation Sans", 8)},
            {"20/12/2026", Police("Liberation Sans", 7)}, {"Télévision", Police("Liberation Sans", 10, true)}};
    const QString pdf = Dessiner(dossier.filePath(QStringLiteral("place.pdf")), [&](QPainter& peintre, QPdfWriter&) {
        int y = 96;
        for (const Cas& c : cas) {
            peintre.setFont(c.police);
            peintre.drawText(QPointF(96, y += 48), QString::fromUtf8(c.texte));
        }
        // Twice the size through the painter's scale.
        peintre.setFont(cas[0].police);
        peintre.translate(384, 720);
        peintre.scale(2, 2);
        peintre.drawText(QPointF(0, 0), QStringLiteral("Double"));
    });
    const std::vector<TMot> mots = PdfMots(pdf);
    for (const Cas& c : cas) {
        const QString texte = QString::fromUtf8(c.texte);
        const TMot mot = PdfMot(mots, texte);
        // The 96 pixels from the edge are 72 points.
        EXPECT_NEAR(mot.Boite.left(), 72, 0.5) << c.texte;
        // Font metrics are in pixels and Poppler's boxes in points, hence the 0.75.
        EXPECT_NEAR(mot.Boite.width(), QFontMetricsF(c.police).horizontalAdvance(texte) * 0.75, 0.3) << c.texte;
    }
    const TMot pouce = PdfMot(mots, QStringLiteral("Pouce"));
    const TMot double_ = PdfMot(mots, QStringLiteral("Double"));
    // The first baseline, 144 pixels down, is at 108 points; a quarter of the 12 point size is
    // added for the descent, which gives 111.
    EXPECT_NEAR(pouce.Boite.bottom(), 108 + 12 * 0.25, 3); // the baseline a little above the box's foot
    // The translation by 384 pixels makes 288 points and is not doubled itself, since it comes
    // before the scale.
    EXPECT_NEAR(double_.Boite.left(), 288, 0.5);
    // Both words are drawn in the font of the first case, which is set again after the loop for
    // this comparison.
    EXPECT_NEAR(double_.Boite.height(), 2 * pouce.Boite.height(), 0.5);
}

TEST(FichierPdf, ClipFillsAndImagesShowWhereTheyAreDrawn)
{
    QTemporaryDir dossier;
    QImage logo(40, 20, QImage::Format_ARGB32);
    logo.fill(QColor(0, 0, 255));
    const QString pdf = Dessiner(dossier.filePath(QStringLiteral("dessin.pdf")), [&](QPainter& peintre, QPdfWriter&) {
        peintre.save();
        peintre.setClipRect(QRectF(100, 100, 50, 50));
        peintre.fillRect(QRectF(50, 50, 200, 200), QColor(255, 0, 0));
        // Without the restore the clip would also hide the green rectangle and all that is drawn
        // after it.
        peintre.restore();
        peintre.fillRect(QRectF(300, 100, 50, 50), QColor(0, 128, 0));
        // The picture of 40 by 20 is stretched to twice its size, so its middle falls at (140,
        // 320).
        peintre.drawImage(QRectF(100, 300, 80, 40), logo);
        peintre.setPen(QPen(Qt::black, 4));
        peintre.drawLine(QLineF(100, 400, 300, 400));
        // The underline of a text, which the painter draws beside its glyphs.
        QFont souligne = Police("Liberation Sans", 20);
        souligne.setUnderline(true);
        peintre.setFont(souligne);
        peintre.drawText(QPointF(400, 500), QStringLiteral("Salon"));
        peintre.setFont(Police("Liberation Sans", 20));
        peintre.drawText(QPointF(400, 600), QStringLiteral("Salon"));
    });
    const QImage page = PdfImage(pdf, 1);
    struct Cas {
        QPoint point;
        QColor couleur;
    };
    // The clip from 100 to 150 cuts a red square that runs from 50 to 250: red at 125, white at 75
    // and 200. The line of width 4 at y 400 covers 398 to 402, so 410 is white.
    const Cas cas[] = {{{125, 125}, QColor(255, 0, 0)}, {{75, 75}, Qt::white}, {{200, 200}, Qt::white}, {{325, 125}, QColor(0, 128, 0)},
        {{140, 320}, QColor(0, 0, 255)}, {{200, 400}, Qt::black}, {{200, 410}, Qt::white}};
    // Looks for a dark pixel in the six rows under the baseline, 501 to 506 for the first text.
    // Salon has no letter with a tail, so darkness there comes from an underline; the second
    // Salon, without one, is the control.
    const auto soulignee = [&page](int Ligne) {
        int sombre = 255;
        for (int y = Ligne + 1; y <= Ligne + 6; ++y)
            sombre = std::min(sombre, page.pixelColor(420, y).lightness());
        return sombre < 128;
    };
    EXPECT_TRUE(soulignee(500));
    EXPECT_FALSE(soulignee(600));
    for (const Cas& c : cas) {
        const QColor lu = page.pixelColor(c.point);
        // The differences of the three channels are summed and may reach 12, which leaves room for
        // small rounding in the rendering.
        EXPECT_LE(std::abs(lu.red() - c.couleur.red()) + std::abs(lu.green() - c.couleur.green()) + std::abs(lu.blue() - c.couleur.blue()), 12)
            << c.point.x() << "," << c.point.y() << " " << lu.name().toStdString();
    }
}

TEST(FichierPdf, APictureDrawnOnEveryPageIsInTheFileOnce)
{
    QTemporaryDir dossier;
    QImage photo(200, 200, QImage::Format_RGB32);
    QRandomGenerator hasard(7);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, hasard.generate() | 0xFF000000u);
    const auto pages = [&](int Nombre) {
        return QFileInfo(Dessiner(dossier.filePath(QStringLiteral("photo-%1.pdf").arg(Nombre)), [&](QPainter& peintre, QPdfWriter& pdf) {
            for (int i = 0; i < Nombre; ++i) {
                // The writer starts with a page open, so a new one is asked for only from the
                // second on.
                if (i > 0)
                    pdf.newPage();
                peintre.drawImage(QRectF(50, 50, 200, 200), photo);
            }
        })).size();
    };
    const qint64 une = pages(1), trois = pages(3);
    // Three bytes for each of the 40000 pixels make 120000; the floor is nine tenths of that,
    // 108000.
    EXPECT_GT(une, 200 * 200 * 3 * 9 / 10); // noise does not deflate
    // A second copy of the picture would add over 100000 bytes; two more pages that only refer to
    // the first copy stay under 2000.
    EXPECT_LT(trois, une + 2000);
    EXPECT_EQ(PdfInfo(dossier.filePath(QStringLiteral("photo-3.pdf")), QStringLiteral("Pages")), QStringLiteral("3"));
}

TEST(FichierPdf, TheSameReportWritesTheSameBytesWhateverTheLocale)
{
    QTemporaryDir dossier;
    auto lignes = CreerLignes(LignesNumerotees(30));
    TRapportEssai essai(*lignes);
    essai.Preparer();
    const auto ecrire = [&] {
        QBuffer memoire;
        memoire.open(QIODevice::WriteOnly);
        {
            // The writer is destroyed at the end of this block, before the buffer it writes to is
            // read.
            TFichierPdf pdf(&memoire);
            DessinerPagesDe(essai.Rapport, pdf, 1, essai.Rapport.NombrePages());
        }
        return memoire.data();
    };
    const QByteArray premier = ecrire();
    const QLocale avant;
    // German writes a decimal comma, which would show in the bytes if a number went through the
    // default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray second = ecrire();
    // Put back before the assertions, as ASSERT_FALSE leaves the test at once when it fails.
    QLocale::setDefault(avant);
    ASSERT_FALSE(premier.isEmpty());
    EXPECT_EQ(premier, second);
    EXPECT_TRUE(premier.startsWith("%PDF-1.4\n"));
    EXPECT_TRUE(premier.endsWith("%%EOF\n"));
}

TEST(FichierPdf, NumbersAreWrittenRoundedToTheirPlacesWithoutTrailingZeros)
{
    struct Cas {
        double valeur;
        int decimales;
        const char* attendu;
    };
    // The binary value decides the ties: 0.125 is one exactly, 0.0005 and 2.675 lie just above and
    // just below theirs.
    const Cas cas[] = {{595.276, 3, "595.276"}, {10.5, 3, "10.5"}, {0.125, 2, "0.12"}, {0.375, 2, "0.38"}, {0.0005, 3, "0.001"},
        {2.675, 2, "2.67"}, {2.5, 0, "2"}, {3.5, 0, "4"}, {-0.0004, 3, "0"}, {-12.30000001, 3, "-12.3"}, {1234567.0, 2, "1234567"},
        {1e12 + 0.25, 1, "1000000000000.2"}, {0.0001, 4, "0.0001"}, {std::nan(""), 2, "0"}};
    // Exact ties go to the even digit: 0.125 gives 0.12, 0.375 gives 0.38, 2.5 gives 2 and 3.5
    // gives 4. A negative value that rounds to zero loses its sign, and NaN is written as 0.
    for (const Cas& c : cas) {
        QByteArray ecrit;
        AjouterNombre(ecrit, c.valeur, c.decimales, ' ');
        EXPECT_EQ(ecrit, QByteArray(c.attendu) + ' ') << c.valeur << " " << c.decimales;
    }
}

TEST(FichierPdf, ChosenPagesAloneGoToTheFileInTheReportsOrientation)
{
    QTemporaryDir dossier;
    auto lignes = CreerLignes(LignesNumerotees(40));
    TRapportEssai essai(*lignes);
    essai.Rapport.Orientation = QPageLayout::Landscape;
    essai.Preparer();
    ASSERT_GE(essai.Rapport.NombrePages(), 3);
    const QString chemin = dossier.filePath(QStringLiteral("choisies.pdf"));
    {
        TFichierPdf pdf(chemin);
        DessinerPagesDe(essai.Rapport, pdf, 2, 3);
    }
    EXPECT_EQ(PdfInfo(chemin, QStringLiteral("Pages")), QStringLiteral("2"));
    // A4 on its side: 297 mm are 841.89 points and 210 mm are 595.276.
    EXPECT_TRUE(PdfInfo(chemin, QStringLiteral("Page size")).startsWith(QStringLiteral("841.89 x 595.276 pts")))
        << PdfInfo(chemin, QStringLiteral("Page size")).toStdString();
    const QString texte = PdfTexte(chemin);
    // The line end keeps Ligne 1 from matching Ligne 10 or Ligne 19.
    EXPECT_FALSE(texte.contains(QStringLiteral("Ligne 1\n"))) << texte.toStdString();
    // The first page of the file still carries its number in the report, 2.
    EXPECT_TRUE(texte.contains(QRegularExpression(QStringLiteral("Page\\s+2\\s*/ "))));
}

TEST(FichierPdf, AFileThatCannotBeWrittenIsAnErrorAndNoPainting)
{
    auto lignes = CreerLignes(LignesNumerotees(2));
    TRapportEssai essai(*lignes);
    essai.Preparer();
    // Built outside the expectation: the constructor must accept a path in a folder that does not
    // exist, and the error must come when the pages are drawn.
    TFichierPdf pdf(QStringLiteral("/dossier/qui/n/existe/pas.pdf"));
    EXPECT_THROW(DessinerPagesDe(essai.Rapport, pdf, 1, 1), std::runtime_error);
}
