/*
 * Paints every picture with QPainter at the moment it is asked for; nothing is loaded from a file
 * or kept between calls. Icone searches Collection by name and Image takes a position in it. Both
 * pass the drawing found there to Picture, which prepares a transparent pixmap and lets Dessiner
 * trace the shape. ImageMenu and IconeNavigation work on pixmaps of their own, outside that path.
 * Since QPixmap is used throughout, a QGuiApplication must exist before any call.
 */
#include "ImagesComplement.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <array>
#include <initializer_list>
#include <utility>

namespace ImagesComplement {

namespace {

// A new value needs a case in Dessiner, whose switch has no default and would leave the pixmap
// empty, and a row in Collection, whose size is written out and must grow with it.
enum class Dessin {
    Sauvegarder,
    Annuler,
    Valider,
    OnOff,
    Plus,
    Modifier,
    Supprimer,
    Rechercher,
    Imprimer,
    Retour,
    Parametrage,
    Entreprise,
    Calendrier,
    Statistiques,
    Attestation,
    Question
};

// A closed shape through those points, to be filled.
QPainterPath Contour(std::initializer_list<QPointF> Points)
{
    QPainterPath contour;
    contour.addPolygon(QPolygonF(QList<QPointF>(Points)));
    // addPolygon leaves the outline open; closing it adds the side from the last point back to the
    // first, so callers give each corner once.
    contour.closeSubpath();
    return contour;
}

// Drawn on a 24-pixel grid; every picture of the add-on is one of these in one colour.
void Dessiner(QPainter& p, Dessin dessin, const QColor& couleur)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The width is in grid units and follows the painter's scale. Half of it, 1.25, falls outside
    // the coordinates given, so a stroked shape needs that margin from the edge of the grid.
    QPen trait(couleur, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(trait);
    p.setBrush(Qt::NoBrush);
    switch (dessin) {
    case Dessin::Sauvegarder:
        p.drawRect(QRectF(4, 4, 16, 16));
        // fillRect takes its colour directly and ignores pen and brush, so this block gets no
        // outline and the NoBrush set above does not matter.
        p.fillRect(QRectF(8, 4, 8, 5), couleur);
        p.drawRect(QRectF(7, 13, 10, 7));
        break;
    case Dessin::Annuler:
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case Dessin::Valider:
        // The temporary array lives until the end of the call, so the pointer stays valid; the
        // count passed after it must match the number of points.
        p.drawPolyline(std::array{QPointF(4, 13), QPointF(10, 19), QPointF(20, 6)}.data(), 3);
        break;
    case Dessin::OnOff:
        p.drawArc(QRectF(4, 5, 16, 16), 120 * 16, -240 * 16);
        p.drawLine(QPointF(12, 3), QPointF(12, 12));
        break;
    case Dessin::Plus:
        p.drawLine(QPointF(12, 4), QPointF(12, 20));
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        break;
    case Dessin::Modifier:
        p.drawLine(QPointF(5, 19), QPointF(18, 6));
        p.drawLine(QPointF(15, 4), QPointF(20, 9));
        p.drawLine(QPointF(4, 20), QPointF(8, 20));
        break;
    case Dessin::Supprimer:
        p.drawLine(QPointF(4, 7), QPointF(20, 7));
        p.drawLine(QPointF(10, 4), QPointF(14, 4));
        p.drawRect(QRectF(7, 7, 10, 13));
        break;
    case Dessin::Rechercher:
        p.drawEllipse(QRectF(4, 4, 11, 11));
        p.drawLine(QPointF(14, 14), QPointF(20, 20));
        break;
    case Dessin::Imprimer:
        p.drawRect(QRectF(4, 9, 16, 8));
        p.drawRect(QRectF(8, 4, 8, 5));
        p.drawRect(QRectF(8, 15, 8, 5));
        break;
    case Dessin::Retour: {
        // A filled arrow pointing left: solid enough to read its colour at a glance.
        p.setPen(Qt::NoPen);
        p.setBrush(couleur);
        p.drawPath(Contour({{2, 12}, {11, 3}, {11, 8}, {22, 8}, {22, 16}, {11, 16}, {11, 21}}));
        break;
    }
    case Dessin::Parametrage: {
        // A gear: eight teeth around a ring with its hole.
        QPainterPath roue;
        // Each tooth is a 4 by 5 rectangle drawn above the origin, turned by 45 degrees per step,
        // then moved to the centre. The transform applies the rotation first although translate is
        // called first. Tooth 0 covers y 2 to 7 at the top; tooth 2, at 90 degrees, covers x 17 to
        // 22 on the right.
        for (int dent = 0; dent < 8; ++dent) {
            QTransform t;
            t.translate(12, 12);
            t.rotate(dent * 45.0);
            roue.addPolygon(t.map(QPolygonF(QRectF(-2, -10, 4, 5))));
        }
        roue.addEllipse(QPointF(12, 12), 6.5, 6.5);
        // The teeth start at radius 5, inside the ring of radius 6.5. The default odd-even rule
        // would turn those overlaps into gaps; winding fill keeps them solid, and simplified()
        // then merges everything into one outline before the hole is cut.
        roue.setFillRule(Qt::WindingFill);
        QPainterPath trou;
        trou.addEllipse(QPointF(12, 12), 2.5, 2.5);
        p.setPen(Qt::NoPen);
        p.setBrush(couleur);
        p.drawPath(roue.simplified().subtracted(trou));
        break;
    }
    case Dessin::Entreprise:
        // A building with its rows of windows and its door.
        p.drawRect(QRectF(5, 4, 14, 17));
        for (double y : {7.5, 11.5})
            for (double x : {8.5, 13.5})
                p.fillRect(QRectF(x, y, 2, 2), couleur);
        p.drawLine(QPointF(12, 16), QPointF(12, 21));
        p.drawLine(QPointF(3, 21), QPointF(21, 21));
        break;
    case Dessin::Calendrier:
        p.drawRoundedRect(QRectF(4, 6, 16, 14), 1.5, 1.5);
        p.fillRect(QRectF(4, 6, 16, 4), couleur);
        p.drawLine(QPointF(8, 3), QPointF(8, 7));
        p.drawLine(QPointF(16, 3), QPointF(16, 7));
        for (double y : {12.5, 16.0})
            for (double x : {7, 11, 15})
                p.fillRect(QRectF(x, y, 2, 2), couleur);
        break;
    case Dessin::Statistiques:
        // Three bars on their axis.
        p.drawLine(QPointF(3, 21), QPointF(21, 21));
        // The bars all end at y = 20 (13 + 7, 6 + 14, 10 + 10), below the upper edge of the axis
        // stroke at 21 - 1.25 = 19.75, so no gap shows between them.
        p.fillRect(QRectF(5, 13, 3.5, 7), couleur);
        p.fillRect(QRectF(10.5, 6, 3.5, 14), couleur);
        p.fillRect(QRectF(16, 10, 3.5, 10), couleur);
        break;
    case Dessin::Attestation: {
        // A page with its lines and a round seal at its foot.
        p.drawPolyline(std::array{QPointF(14, 21), QPointF(4, 21), QPointF(4, 3), QPointF(15, 3), QPointF(19, 7), QPointF(19, 11)}.data(), 6);
        p.drawLine(QPointF(7, 8), QPointF(14, 8));
        p.drawLine(QPointF(7, 12), QPointF(12, 12));
        p.setPen(Qt::NoPen);
        p.setBrush(couleur);
        // The seal fills the corner left open by the page outline, which stops at (19, 11) on one
        // side and (14, 21) on the other. The ribbon starts at y = 18.5, above the seal's lower
        // edge at 19.5, so the two join.
        p.drawEllipse(QPointF(17.5, 16), 3.5, 3.5);
        p.drawPath(Contour({{15.5, 18.5}, {14.5, 23}, {17.5, 21.5}, {20.5, 23}, {19.5, 18.5}}));
        break;
    }
    case Dessin::Question:
        p.drawEllipse(QRectF(3, 3, 18, 18));
        // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. The hook
        // starts at 160 and runs 250 degrees clockwise to -90, the bottom of its box at (12,
        // 12.5), where the stem begins.
        p.drawArc(QRectF(9, 6.5, 6, 6), 160 * 16, -250 * 16);
        p.drawLine(QPointF(12, 12.5), QPointF(12, 14.5));
        p.setPen(Qt::NoPen);
        p.setBrush(couleur);
        p.drawEllipse(QPointF(12, 17.5), 1.3, 1.3);
        break;
    }
}

QPixmap Picture(Dessin dessin, const QColor& couleur, int taille = 24)
{
    QPixmap image(taille, taille);
    // A new pixmap has undefined content, so it is cleared before anything is painted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Maps the 24-unit grid onto the requested size: 36 pixels give a factor of 1.5, where
    // whole-number division would give 1.
    p.scale(taille / 24.0, taille / 24.0);
    Dessiner(p, dessin, couleur);
    return image;
}

// The first ten are the image lists' pictures in their order; the side menus' own icons follow.
constexpr std::array<std::pair<const char*, Dessin>, 16> Collection{{
    {"icone-sauvegarder-black", Dessin::Sauvegarder},
    {"icone-annuler-black", Dessin::Annuler},
    {"icone-valider-black", Dessin::Valider},
    {"icone-on-off-black", Dessin::OnOff},
    {"Icone-plus-black", Dessin::Plus},
    {"icone-modifier-black", Dessin::Modifier},
    {"Supprimer-3-black", Dessin::Supprimer},
    {"icone-rechercher-black", Dessin::Rechercher},
    {"icone-imprimer-black", Dessin::Imprimer},
    {"icone-retour-black", Dessin::Retour},
    {"Parametrage", Dessin::Parametrage},
    {"Entreprise", Dessin::Entreprise},
    {"Calendar", Dessin::Calendrier},
    {"icone-stats-black", Dessin::Statistiques},
    {"Attestation fiscales", Dessin::Attestation},
    {"icone-question", Dessin::Question},
}};

} // namespace

QIcon Icone(const QString& Nom)
{
    // The match is exact and case-sensitive, so the mixed capitals of the names in Collection
    // count.
    for (const auto& [nom, dessin] : Collection)
        if (Nom == QLatin1String(nom))
            return QIcon(Picture(dessin, Qt::black));
    return {};
}

QPixmap ImageMenu()
{
    QPixmap image(32, 32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    for (int y : {8, 15, 22})
        p.fillRect(4, y, 24, 3, Qt::white);
    return image;
}

QColor CouleurListe(Liste Liste)
{
    // The parameter hides the enum of the same name, but a name before :: is looked up among types
    // and namespaces only, so Liste::VILAqua still finds the enum.
    return Liste == Liste::VILAqua ? QColor(0, 255, 255) : QColor(0, 0, 0);
}

QPixmap Image(Liste Liste, int Index)
{
    // The limit is NombreImages, not the size of Collection: positions 10 to 15 hold side-menu
    // drawings and give a null pixmap here. Moving one of the first ten rows changes what an index
    // shows.
    if (Index < 0 || Index >= NombreImages)
        return {};
    return Picture(Collection[static_cast<std::size_t>(Index)].second, CouleurListe(Liste));
}

QIcon IconeNavigation(Sens Sens)
{
    QPixmap image(20, 20);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const bool versGauche = Sens == Sens::Premier || Sens == Sens::Precedent;
    // The two directions mirror each other about x = 10: the tip goes from 5 to 15 and the base
    // from 14 to 6.
    const qreal pointe = versGauche ? 5 : 15, base = versGauche ? 14 : 6;
    p.drawPolygon(std::array{QPointF(pointe, 10), QPointF(base, 4), QPointF(base, 16)}.data(), 3);
    // The bar of the two end arrows touches the tip: it covers x 3 to 5 on the left, or 15 to 17
    // on the right.
    if (Sens == Sens::Premier || Sens == Sens::Dernier)
        p.fillRect(QRectF(versGauche ? 3 : 15, 4, 2, 12), Qt::black);
    return QIcon(image);
}

} // namespace ImagesComplement
