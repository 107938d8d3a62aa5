// What a printed page looks like, read at 96 dots per inch from the PDF file: fills where the
// layout puts them, lines with their sides and pen styles, rich texts in colour or in black and
// white.
#include "EcriturePdf.h"
#include "Formes.h"
#include "Geometrie.h"
#include "Lignes.h"
#include "Poppler.h"
#include "RapportEssai.h"
#include "TexteRiche.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The first page of the report, written as the exports write it.
QImage PremierePage(TQuickRep& Rapport)
{
    // The directory and its file go when the function returns, by which time the page has been
    // read into the image.
    QTemporaryDir dossier;
    return PdfImage(EcrirePdf(Rapport, dossier.filePath(QStringLiteral("page.pdf"))), 1);
}

// A pixel of the page for a point of a band printed at HautBande.
QPoint SurLaPage(const TQuickRep& Rapport, double HautBande, double X, double Y)
{
    // The cast drops the fraction, which gives the pixel that contains the point: with a 10 mm
    // margin, X = 100 falls at 137.8 and so in column 137.
    return QPoint(int(MmEnPixels(Rapport.LeftMargin) + X), int(HautBande + Y));
}

// Two levels of difference per channel are allowed for rounding on the way through the PDF file
// and its rendering.
bool Proche(const QColor& A, const QColor& B)
{
    return std::abs(A.red() - B.red()) <= 2 && std::abs(A.green() - B.green()) <= 2 && std::abs(A.blue() - B.blue()) <= 2;
}

// The limit is below full white so that a faint smoothed edge still counts as paper, while the
// frame grey of 115 does not.
bool Blanc(const QColor& C)
{
    return C.red() > 230 && C.green() > 230 && C.blue() > 230;
}

int Pixels(const QImage& Image, const std::function<bool(QColor)>& Critere)
{
    int nombre = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            nombre += Critere(Image.pixelColor(x, y));
    return nombre;
}

// The share of the columns from X0 to X1 that hold a pixel not white in the rows Y - 1 to Y + 1.
double CouvertureLigne(const QImage& Page, int X0, int X1, int Y)
{
    int couvertes = 0;
    // X1 is excluded and must be greater than X0, since the width divides the count at the end.
    for (int x = X0; x < X1; ++x) {
        bool trace = false;
        // Three rows are read because a thin line may be rendered one row above or below the
        // computed one. A column counts once, however many of its rows are inked.
        for (int y = Y - 1; y <= Y + 1; ++y)
            trace = trace || !Blanc(Page.pixelColor(x, y));
        couvertes += trace;
    }
    return double(couvertes) / (X1 - X0);
}

} // namespace

// Each case fills the same box by another component, then finds the fill's real edges by walking
// outwards from its centre until the colour stops.
TEST(Rendu, FillsShowTheirColourInTheBoxTheLayoutGivesThemWithinAPixel)
{
    enum class Genre { Forme, Etiquette, ImageEtiree };
    struct Cas {
        Genre genre;
        QColor couleur;
    };
    const Cas cas[] = {{Genre::Forme, QColor(28, 193, 240)}, {Genre::Etiquette, QColor(200, 30, 120)}, {Genre::ImageEtiree, QColor(50, 160, 60)}};
    for (const Cas& c : cas) {
        auto lignes = CreerLignes({});
        TRapportEssai essai(*lignes);
        const QRect boite(100, 40, 50, 20);
        switch (c.genre) {
        case Genre::Forme: {
            TQRShape& forme = essai.Entete.Ajouter<TQRShape>(QStringLiteral("PdfShapeHeader"));
            forme.Brush = c.couleur;
            // With no outline, the brush colour alone marks the edges that are measured.
            forme.Pen.setStyle(Qt::NoPen);
            forme.SetBounds(boite.x(), boite.y(), boite.width(), boite.height());
            break;
        }
        case Genre::Etiquette: {
            TQRLabel& label = essai.Entete.Ajouter<TQRLabel>(QStringLiteral("LblNumero"));
            label.Color = c.couleur;
            label.SetBounds(boite.x(), boite.y(), boite.width(), boite.height());
            break;
        }
        case Genre::ImageEtiree: {
            TQRImage& image = essai.Entete.Ajouter<TQRImage>(QStringLiteral("ImgPaye"));
            // The picture is 10 by 4 pixels, so filling the 50 by 20 box takes a fivefold
            // enlargement both ways.
            QImage petite(10, 4, QImage::Format_RGB32);
            petite.fill(c.couleur);
            image.SetPicture(petite);
            image.Stretch = true;
            image.SetBounds(boite.x(), boite.y(), boite.width(), boite.height());
            break;
        }
        }
        const QImage page = PremierePage(essai.Rapport);
        // A4 at 96 dots per inch is 793.7 by 1122.5, rounded up. One image pixel is then one
        // layout pixel, which the coordinates below depend on.
        ASSERT_EQ(page.size(), QSize(794, 1123));
        const double haut = HautPage(essai.Rapport);
        // The expected corner keeps its fraction, about (137.8, 77.8), and the tolerance of one
        // pixel absorbs the rounding.
        const QPointF coin(MmEnPixels(essai.Rapport.LeftMargin) + boite.x(), haut + boite.y());
        const QPoint milieu = SurLaPage(essai.Rapport, haut, boite.center().x(), boite.center().y());
        const auto colore = [&](int x, int y) { return Proche(page.pixelColor(x, y), c.couleur); };
        // The walks need a coloured starting point, so a missing fill stops the test here.
        ASSERT_TRUE(colore(milieu.x(), milieu.y())) << c.couleur.name().toStdString();
        int gauche = milieu.x(), droite = milieu.x(), dessus = milieu.y(), dessous = milieu.y();
        while (colore(gauche - 1, milieu.y()))
            --gauche;
        while (colore(droite + 1, milieu.y()))
            ++droite;
        while (colore(milieu.x(), dessus - 1))
            --dessus;
        while (colore(milieu.x(), dessous + 1))
            ++dessous;
        EXPECT_NEAR(gauche, coin.x(), 1) << c.couleur.name().toStdString();
        // The walk ends on the last coloured pixel, so one is added to get the edge on its far
        // side.
        EXPECT_NEAR(droite + 1, coin.x() + boite.width(), 1) << c.couleur.name().toStdString();
        EXPECT_NEAR(dessus, coin.y(), 1) << c.couleur.name().toStdString();
        EXPECT_NEAR(dessous + 1, coin.y() + boite.height(), 1) << c.couleur.name().toStdString();
    }
}

TEST(Rendu, LinesFollowTheirPenStyle)
{
    struct Cas {
        Qt::PenStyle style;
        double minimum;
        double maximum;
    };
    // The bounds are shares of inked columns: nearly all for a solid line, a clear part but not
    // all for dots, and exactly none without a pen.
    const Cas cas[] = {{Qt::SolidLine, 0.95, 1.0}, {Qt::DotLine, 0.2, 0.8}, {Qt::NoPen, 0, 0}};
    for (const Cas& c : cas) {
        auto lignes = CreerLignes({});
        TRapportEssai essai(*lignes);
        TQRShape& trait = essai.Entete.Ajouter<TQRShape>(QStringLiteral("QrShapePapillon"));
        trait.Shape = qrsHorLine;
        trait.Pen.setStyle(c.style);
        trait.SetBounds(100, 50, 200, 1);
        const QImage page = PremierePage(essai.Rapport);
        // The reading runs from 102 to 298 on a line from 100 to 300, which leaves out two pixels
        // at each end, and aims at the middle of its one-pixel height.
        const QPoint debut = SurLaPage(essai.Rapport, HautPage(essai.Rapport), 102, 50.5);
        const double couverture = CouvertureLigne(page, debut.x(), debut.x() + 196, debut.y());
        EXPECT_GE(couverture, c.minimum) << c.style;
        EXPECT_LE(couverture, c.maximum) << c.style;
    }
}

TEST(Rendu, BandFrameDrawsTheSidesAskedForAndNoneWithAClearPen)
{
    struct Cas {
        bool dessus;
        bool dessous;
        Qt::PenStyle style;
    };
    const Cas cas[] = {{false, true, Qt::SolidLine}, {true, false, Qt::SolidLine}, {true, true, Qt::NoPen}};
    for (const Cas& c : cas) {
        auto lignes = CreerLignes(LignesNumerotees(1));
        TRapportEssai essai(*lignes);
        // Without its text, the detail band has only its frame to ink the places read below.
        essai.Rapport.Supprimer(QStringLiteral("ArtDesignation"));
        essai.Detail.Frame.DrawTop = c.dessus;
        essai.Detail.Frame.DrawBottom = c.dessous;
        // The left side is asked for in every case, so its absence in the last one can only come
        // from the pen style.
        essai.Detail.Frame.DrawLeft = true;
        essai.Detail.Frame.Color = QColor(115, 115, 115);
        essai.Detail.Frame.Style = c.style;
        const QImage page = PremierePage(essai.Rapport);
        // The position comes from the snapshot of the pass that PremierePage has just run, so it
        // is read after the page is written.
        const double haut = essai.Rapport.Releve().ImpressionsBande("QrBandDetail").at(0).Haut;
        const bool visible = c.style != Qt::NoPen;
        const QPoint dessus = SurLaPage(essai.Rapport, haut, 20, 0.5);
        // The band is 22 high, so 21.5 is the middle of its last row, as 0.5 is of its first.
        const QPoint dessous = SurLaPage(essai.Rapport, haut, 20, 21.5);
        // Comparing the two truths checks both ways: a side asked for must be there, and one not
        // asked for must be missing.
        EXPECT_EQ(CouvertureLigne(page, dessus.x(), dessus.x() + 600, dessus.y()) > 0.95, c.dessus && visible);
        EXPECT_EQ(CouvertureLigne(page, dessous.x(), dessous.x() + 600, dessous.y()) > 0.95, c.dessous && visible);
        const QPoint gauche = SurLaPage(essai.Rapport, haut, 0.5, 11);
        EXPECT_EQ(!Blanc(page.pixelColor(gauche)), visible);
    }
}

TEST(Rendu, RichTextPrintsItsColoursOrOnlyBlackInBlackAndWhite)
{
    // The three ranges do not overlap, and they leave out most blended pixels at the edges of
    // letters.
    const auto rouge = [](QColor c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; };
    const auto jaune = [](QColor c) { return c.red() > 240 && c.green() > 240 && c.blue() < 60; };
    const auto sombre = [](QColor c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; };
    for (const TModeCouleur mode : {TModeCouleur::Couleur, TModeCouleur::NoirEtBlanc}) {
        auto lignes
            = CreerLignes({{"A", "Ligne 1", {}, "<p style='background:#ffff00'><span style='color:#ff0000; font-size:20pt'>Rouge vif</span></p>"}});
        TRapportEssai essai(*lignes);
        TQRDBRichText& texte = essai.Detail.Ajouter<TQRDBRichText>(QStringLiteral("EdDesignation"));
        // The box starts at 450, clear of the designation field that ends at 5 + 430 = 435, so the
        // zone cut out below holds the rich text alone.
        texte.SetBounds(450, 0, 200, 22);
        texte.DataSet = lignes.get();
        texte.DataField = QStringLiteral("TEXTE");
        texte.AutoStretch = true;
        texte.ModeCouleur = mode;
        const QImage page = PremierePage(essai.Rapport);
        const double haut = essai.Rapport.Releve().ImpressionsBande("QrBandDetail").at(0).Haut;
        // Text of 20 points is about 27 pixels high, more than the box's 22, so the zone takes 40
        // rows to include the stretched part.
        const QImage zone = page.copy(QRect(SurLaPage(essai.Rapport, haut, 450, 0), QSize(200, 40)));
        const bool couleur = mode == TModeCouleur::Couleur;
        EXPECT_EQ(Pixels(zone, rouge) > 50, couleur);
        EXPECT_EQ(Pixels(zone, jaune) > 50, couleur);
        // In black and white this shows that the text was still printed, dark, and did not vanish
        // along with its colours.
        EXPECT_GT(Pixels(zone, couleur ? rouge : sombre), 50);
    }
}
