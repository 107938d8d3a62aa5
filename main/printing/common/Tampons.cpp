/*
 * Paints the state banners and the coupon's scissors with QPainter on white, opaque images. A
 * state picks its word, colour and kind of icon from a table; the word is fitted into the room
 * left of a fixed square, then the icon is painted in that square. Finished banners stay in a map
 * keyed by state and colour scheme, so a second request paints nothing. The scissors are painted
 * anew at each call.
 */
#include "Tampons.h"

#include "Polices.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <map>
#include <utility>

namespace {

constexpr int Largeur = 296;
constexpr int Hauteur = 70;
constexpr int Icone = 54; // side of the square at the right
// Spans x 234 to 288 and y 8 to 62, centred in the height. DessinerTampon derives the room for the
// word from its left edge.
const QRectF CarreIcone(Largeur - Icone - 8, (Hauteur - Icone) / 2.0, Icone, Icone);

struct TDessinTampon {
    const char* Mot;
    QColor Couleur;
    enum { Numero, Feuille, FeuilleEuro, DeuxFeuilles } Icone;
    const char* Chiffre = "";
};

// The enum value is the index, so the table must keep the order of TTampon, and a new state needs
// its entry at the same rank.
const TDessinTampon& Dessin(TTampon Tampon)
{
    static const QColor rouge(200, 36, 36), bleu(28, 92, 176), vert(36, 140, 64);
    static const TDessinTampon dessins[] = {
        {"première relance", rouge, TDessinTampon::Numero, "1"},
        {"deuxième relance", rouge, TDessinTampon::Numero, "2"},
        {"dernière relance", rouge, TDessinTampon::Feuille},
        {"payé", bleu, TDessinTampon::FeuilleEuro},
        {"duplicata", vert, TDessinTampon::DeuxFeuilles},
    };
    return dessins[int(Tampon)];
}

QFont Police(double Pixels)
{
    // Sized in pixels rather than points, so the text keeps its proportion to the image at any
    // resolution.
    QFont police = PoliceImprimee(QFont(QStringLiteral("Tahoma")));
    police.setBold(true);
    police.setPixelSize(int(Pixels));
    return police;
}

// A sheet of paper with its corner folded and three lines of text, white on the icon's colour.
void DessinerFeuille(QPainter& Peintre, const QRectF& Boite, const QColor& Fond)
{
    const double pli = Boite.width() * 0.3;
    QPainterPath feuille;
    feuille.moveTo(Boite.topLeft());
    feuille.lineTo(Boite.right() - pli, Boite.top());
    feuille.lineTo(Boite.right(), Boite.top() + pli);
    feuille.lineTo(Boite.bottomRight());
    feuille.lineTo(Boite.bottomLeft());
    feuille.closeSubpath();
    Peintre.setPen(QPen(Fond, 1.5));
    Peintre.setBrush(Qt::white);
    Peintre.drawPath(feuille);
    Peintre.drawLine(QPointF(Boite.right() - pli, Boite.top()), QPointF(Boite.right() - pli, Boite.top() + pli));
    Peintre.drawLine(QPointF(Boite.right() - pli, Boite.top() + pli), QPointF(Boite.right(), Boite.top() + pli));
}

// Separate from DessinerFeuille so that the euro sheet and the rear duplicate sheet stay blank.
// The lines fall at 48, 66 and 84 % of the height: y 34.3, 40.8 and 47.2 on a sheet from 17 to 53.
void LignesFeuille(QPainter& Peintre, const QRectF& Boite, const QColor& Fond)
{
    Peintre.setPen(QPen(Fond, 2));
    for (int i = 1; i <= 3; ++i) {
        const double y = Boite.top() + Boite.height() * (0.3 + 0.18 * i);
        Peintre.drawLine(QPointF(Boite.left() + 5, y), QPointF(Boite.right() - 5, y));
    }
}

void DessinerIcone(QPainter& Peintre, const TDessinTampon& Dessin, const QColor& Couleur)
{
    Peintre.setPen(Qt::NoPen);
    Peintre.setBrush(Couleur);
    Peintre.drawRoundedRect(CarreIcone, 6, 6);
    const QRectF feuille = CarreIcone.adjusted(13, 9, -13, -9);
    switch (Dessin.Icone) {
    case TDessinTampon::Numero:
        Peintre.setPen(Qt::white);
        Peintre.setFont(Police(38));
        Peintre.drawText(CarreIcone, Qt::AlignCenter, QString::fromUtf8(Dessin.Chiffre));
        break;
    case TDessinTampon::Feuille:
        DessinerFeuille(Peintre, feuille, Couleur);
        LignesFeuille(Peintre, feuille, Couleur);
        break;
    case TDessinTampon::FeuilleEuro:
        DessinerFeuille(Peintre, feuille, Couleur);
        Peintre.setPen(Couleur);
        Peintre.setFont(Police(22));
        Peintre.drawText(feuille.adjusted(0, 6, 0, 0), Qt::AlignCenter, QStringLiteral("€"));
        break;
    case TDessinTampon::DeuxFeuilles:
        // The rear sheet goes first: the front one, lower and further left, is filled white and
        // covers the overlap.
        DessinerFeuille(Peintre, feuille.translated(5, -4).adjusted(0, 0, -4, -4), Couleur);
        DessinerFeuille(Peintre, feuille.translated(-3, 3).adjusted(0, 0, -4, -4), Couleur);
        LignesFeuille(Peintre, feuille.translated(-3, 3).adjusted(0, 0, -4, -4), Couleur);
        break;
    }
}

QImage DessinerTampon(TTampon Tampon, bool NoirEtBlanc)
{
    const TDessinTampon& dessin = Dessin(Tampon);
    const QColor couleur = NoirEtBlanc ? QColor(120, 120, 120) : dessin.Couleur;
    // In grey the word is darker (60) than the rule and the icon (120).
    const QColor texte = NoirEtBlanc ? QColor(60, 60, 60) : dessin.Couleur;
    QImage image(Largeur, Hauteur, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setRenderHint(QPainter::TextAntialiasing);

    peintre.fillRect(QRectF(8, 10, 2, Hauteur - 20), couleur);

    // The word as large as the room left of the icon allows.
    const QString mot = QString::fromUtf8(dessin.Mot);
    const double place = CarreIcone.left() - 30;
    // The room is 234 - 30 = 204: the word starts at 20 and must end 10 short of the icon. The
    // size drops from 26 one pixel at a time and stops at 10, even for a word that is still wider.
    double pixels = 26;
    while (pixels > 10 && QFontMetricsF(Police(pixels)).horizontalAdvance(mot) > place)
        --pixels;
    peintre.setFont(Police(pixels));
    peintre.setPen(texte);
    peintre.drawText(QRectF(20, 0, place, Hauteur), Qt::AlignLeft | Qt::AlignVCenter, mot);

    DessinerIcone(peintre, dessin, couleur);
    return image;
}

} // namespace

QImage ImageTampon(TTampon Tampon, bool NoirEtBlanc)
{
    // Each banner is the same at every print: drawn once for the run.
    static std::map<std::pair<TTampon, bool>, QImage> dessines;
    // The scheme is part of the key because both versions of a state can be asked for in one run.
    // QImage copies share their pixels, so returning a stored banner is cheap.
    const auto cle = std::pair(Tampon, NoirEtBlanc);
    const auto trouve = dessines.find(cle);
    return trouve != dessines.end() ? trouve->second : dessines.emplace(cle, DessinerTampon(Tampon, NoirEtBlanc)).first->second;
}

QImage ImageCiseaux()
{
    QImage image(24, 27, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    // Two blades crossing at the pivot, pointing up, and two rings below.
    peintre.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    peintre.drawLine(QPointF(7, 19), QPointF(17, 2));
    peintre.drawLine(QPointF(17, 19), QPointF(7, 2));
    peintre.setPen(QPen(Qt::black, 1.6));
    peintre.setBrush(Qt::NoBrush);
    // Centre 22.5, radius 3.6 and half the pen reach y 26.9, just inside the height of 27.
    peintre.drawEllipse(QPointF(6, 22.5), 3.6, 3.6);
    peintre.drawEllipse(QPointF(18, 22.5), 3.6, 3.6);
    peintre.setBrush(Qt::black);
    peintre.drawEllipse(QPointF(12, 11.5), 1.3, 1.3);
    return image;
}
