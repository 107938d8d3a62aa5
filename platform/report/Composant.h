#pragma once
// What every printable component of a band has: a name unique in its report, a place in layout
// pixels from the top left corner of its band, a frame, and whether it prints.
//
// Components are created by their band (TQRBand::Ajouter) and belong to it; the report destroys
// one for good with TQuickRep::Supprimer. A pointer to a component is good until then.

#include <QColor>
#include <QRect>
#include <QString>

#include <Qt>

class TQRBand;
struct TComposantImprime;
struct TImpression;

// Sides of a box drawn as lines of one colour, width (layout pixels) and style; Qt::NoPen draws
// the sides chosen invisibly.
struct TQRFrame {
    bool DrawTop = false;
    bool DrawBottom = false;
    bool DrawLeft = false;
    bool DrawRight = false;
    QColor Color = Qt::black;
    int Width = 1;
    Qt::PenStyle Style = Qt::SolidLine;
};

// The frame's lines along the inside of the box, added to what the band prints.
void ImprimerCadre(TImpression& Impression, const TQRFrame& Cadre, const QRectF& Boite);

class TQRPrintable {
public:
    TQRPrintable(const TQRPrintable&) = delete;
    TQRPrintable& operator=(const TQRPrintable&) = delete;
    virtual ~TQRPrintable();

    const QString& Name() const { return nom_; }
    TQRBand& Bande() const { return bande_; }

    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Enabled = true; // a disabled component does not print, and stays in its band
    TQRFrame Frame;

    void SetBounds(int Gauche, int Haut, int Largeur, int Hauteur);

    // For the pagination. The height it takes in its band when its band prints now: its own,
    // or more for a rich text that stretches.
    virtual int HauteurImprimee() const { return Height; }
    // Adds its drawing, its frame last, and its entry of the snapshot.
    virtual void Imprimer(TImpression& Impression) = 0;

protected:
    TQRPrintable(TQRBand& Bande, const QString& Nom);

    // The snapshot entry of its print in that box; the rest is the component's to fill.
    TComposantImprime Releve(const QRect& Boite) const;

private:
    TQRBand& bande_;
    QString nom_;
};
