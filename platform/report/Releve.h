#pragma once
// What the last preparation printed, for the tests of the layouts: every band printed and every
// component printed in it, in print order, as plain values.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <vector>

struct TBandeImprimee {
    int Page = 0; // from 1
    QString Nom;
    double Haut = 0; // from the top edge of the paper, in layout pixels
    int Hauteur = 0; // as printed: after its before-print handler and the growth of its rich texts
};

struct TComposantImprime {
    int Page = 0;
    QString Bande;
    double HautBande = 0; // the top of its band on the page
    QString Nom;
    QRect Geometrie; // from the band's top left corner, as printed (a fitted width, a grown height)
    QString Texte; // the printed lines joined by "\n"; empty for shapes and pictures
    QFont Police; // the layout's font (not the one that draws it)
    QColor CouleurTexte; // a shape's pen; black for a rich text in black and white; invalid for a picture, a
                         // rich text in its own colours
    QColor CouleurFond; // invalid when nothing fills the box
};

// Keeping the snapshot copies every text printed: the program does without it, the tests of the
// layouts turn it on for their process. Off, a pass's snapshot holds its page count alone.
void GarderReleve(bool Garder);
bool ReleveGarde();

struct TReleve {
    int Pages = 0;
    std::vector<TBandeImprimee> Bandes;
    std::vector<TComposantImprime> Composants;

    // Each print of a band, or of a component, in print order.
    std::vector<TBandeImprimee> ImpressionsBande(const QString& Nom) const;
    std::vector<TComposantImprime> Impressions(const QString& Nom) const;
    // The whole, one line per band and per component, for failure messages.
    QString Texte() const;
};
