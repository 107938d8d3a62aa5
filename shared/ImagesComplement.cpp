#include "ImagesComplement.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <utility>

namespace ImagesComplement {

namespace {

enum class Dessin { Sauvegarder, Annuler, Valider, OnOff, Plus, Modifier, Supprimer, Rechercher, Imprimer, Retour };

// Drawn on a 24-pixel grid; every picture of the add-on is one of these in one colour.
void Dessiner(QPainter& p, Dessin dessin, const QColor& couleur)
{
    p.setRenderHint(QPainter::Antialiasing);
    QPen trait(couleur, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(trait);
    p.setBrush(Qt::NoBrush);
    switch (dessin) {
    case Dessin::Sauvegarder:
        p.drawRect(QRectF(4, 4, 16, 16));
        p.fillRect(QRectF(8, 4, 8, 5), couleur);
        p.drawRect(QRectF(7, 13, 10, 7));
        break;
    case Dessin::Annuler:
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case Dessin::Valider:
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
        QPainterPath fleche;
        fleche.moveTo(2, 12);
        fleche.lineTo(11, 3);
        fleche.lineTo(11, 8);
        fleche.lineTo(22, 8);
        fleche.lineTo(22, 16);
        fleche.lineTo(11, 16);
        fleche.lineTo(11, 21);
        fleche.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(couleur);
        p.drawPath(fleche);
        break;
    }
    }
}

QPixmap Picture(Dessin dessin, const QColor& couleur, int taille = 24)
{
    QPixmap image(taille, taille);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(taille / 24.0, taille / 24.0);
    Dessiner(p, dessin, couleur);
    return image;
}

constexpr std::array<std::pair<const char*, Dessin>, 10> Collection{{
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
}};

} // namespace

QIcon Icone(const QString& Nom)
{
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
    return Liste == Liste::VILAqua ? QColor(0, 255, 255) : QColor(0, 0, 0);
}

QPixmap Image(Liste Liste, int Index)
{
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
    const qreal pointe = versGauche ? 5 : 15, base = versGauche ? 14 : 6;
    p.drawPolygon(std::array{QPointF(pointe, 10), QPointF(base, 4), QPointF(base, 16)}.data(), 3);
    if (Sens == Sens::Premier || Sens == Sens::Dernier)
        p.fillRect(QRectF(versGauche ? 3 : 15, 4, 2, 12), Qt::black);
    return QIcon(image);
}

} // namespace ImagesComplement
