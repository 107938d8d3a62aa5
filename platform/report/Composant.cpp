/*
 * Holds what printable components share: their place, the start of their snapshot entry and the
 * drawing of frames. A frame's lines are computed from its box, then handed to the TImpression as
 * a closure that draws them once given a painter.
 */
#include "Composant.h"

#include "Impression.h"

#include <QPainter>

TQRPrintable::TQRPrintable(TQRBand& Bande, const QString& Nom)
    : bande_(Bande)
    , nom_(Nom)
{
}

TQRPrintable::~TQRPrintable() = default;

void TQRPrintable::SetBounds(int Gauche, int Haut, int Largeur, int Hauteur)
{
    Left = Gauche;
    Top = Haut;
    Width = Largeur;
    Height = Hauteur;
}

TComposantImprime TQRPrintable::Releve(const QRect& Boite) const
{
    TComposantImprime releve;
    releve.Nom = nom_;
    releve.Geometrie = Boite;
    return releve;
}

void ImprimerCadre(TImpression& Impression, const TQRFrame& Cadre, const QRectF& Boite)
{
    // A pen of width 0 would still draw a one-pixel line in Qt, so a zero width leaves here.
    if (Cadre.Style == Qt::NoPen || Cadre.Width <= 0 || !(Cadre.DrawTop || Cadre.DrawBottom || Cadre.DrawLeft || Cadre.DrawRight))
        return;
    // The lines run along the inside of the box, so that a frame never widens what it frames.
    const double demi = Cadre.Width / 2.0;
    // A width of 2 insets by 1: the top line of a box starting at y = 0 is centred on 1 and covers
    // 0 to 2.
    const QRectF interieur = Boite.adjusted(demi, demi, -demi, -demi);
    std::vector<QLineF> cotes;
    if (Cadre.DrawTop)
        cotes.emplace_back(Boite.left(), interieur.top(), Boite.right(), interieur.top());
    if (Cadre.DrawBottom)
        cotes.emplace_back(Boite.left(), interieur.bottom(), Boite.right(), interieur.bottom());
    if (Cadre.DrawLeft)
        cotes.emplace_back(interieur.left(), Boite.top(), interieur.left(), Boite.bottom());
    if (Cadre.DrawRight)
        cotes.emplace_back(interieur.right(), Boite.top(), interieur.right(), Boite.bottom());
    QPen stylo(Cadre.Color, Cadre.Width, Cadre.Style, Qt::FlatCap);
    // Captured by copy, so changing the component's frame afterwards does not alter this drawing.
    Impression.Ajouter([cotes, stylo](QPainter& Peintre) {
        Peintre.save();
        Peintre.setPen(stylo);
        Peintre.drawLines(cotes.data(), int(cotes.size()));
        Peintre.restore();
    });
}
