#pragma once
// The components that draw: a shape (a filled, outlined rectangle, or a line), and a picture.

#include "Composant.h"

#include <QImage>
#include <QPen>

enum TShapeType { qrsRectangle, qrsHorLine, qrsVertLine };

// A rectangle fills its box with the brush and draws its outline along the inside of the box; a
// horizontal line runs across the middle of the box, a vertical one down its middle. The pen's
// colour, width and style count (Qt::NoPen, Qt::SolidLine, Qt::DotLine...).
class TQRShape : public TQRPrintable {
public:
    TQRShape(TQRBand& Bande, const QString& Nom);

    TShapeType Shape = qrsRectangle;
    QPen Pen{Qt::black, 1, Qt::SolidLine};
    QColor Brush; // invalid: not filled

    void Imprimer(TImpression& Impression) override;
};

// A picture, one pixel of it to a layout pixel. AutoSize gives the box the picture's size when
// the picture is set; Stretch fits the picture to the box, keeping its proportions when
// Proportional; Center puts it in the middle of the box. A picture bigger than its box and not
// stretched is cut at the box.
class TQRImage : public TQRPrintable {
public:
    TQRImage(TQRBand& Bande, const QString& Nom);

    bool AutoSize = false;
    bool Stretch = false;
    bool Proportional = false;
    bool Center = false;

    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& Image);
    // Reads a JPEG or PNG file; false, the picture unchanged, when the file is missing or is not
    // a picture.
    bool LoadFromFile(const QString& Chemin);

    void Imprimer(TImpression& Impression) override;

private:
    QRectF Cible() const;

    QImage picture_;
};
