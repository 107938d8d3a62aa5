/*
 * Turns shapes and pictures into drawing steps that a band hands to its page. An Imprimer method
 * builds the component's box in band coordinates, captures by value what the step needs, queues it
 * through Impression.Ajouter, then adds the frame and, when the snapshot is kept, an entry for the
 * box. Steps that change the pen or the clip save and restore the painter, so the next step is
 * unaffected.
 */
#include "Formes.h"

#include "Impression.h"

#include <QImageReader>
#include <QPainter>

TQRShape::TQRShape(TQRBand& Bande, const QString& Nom)
    : TQRPrintable(Bande, Nom)
{
}

void TQRShape::Imprimer(TImpression& Impression)
{
    const QRect boite(Left, Top, Width, Height);
    QPen stylo(Pen);
    stylo.setCapStyle(Qt::FlatCap);
    stylo.setJoinStyle(Qt::MiterJoin);
    // Half the stroke, used to pull the outline inward: a stroke is centred on its path, so a
    // 3-pixel pen on a 100 by 40 box is drawn along a 97 by 37 rectangle and its outer edge meets
    // the box.
    const double demi = stylo.style() == Qt::NoPen ? 0 : stylo.widthF() / 2;
    switch (Shape) {
    case qrsRectangle:
        Impression.Ajouter([boite, stylo, demi, fond = Brush](QPainter& Peintre) {
            if (fond.isValid())
                Peintre.fillRect(boite, fond);
            if (stylo.style() == Qt::NoPen)
                return;
            Peintre.save();
            Peintre.setPen(stylo);
            Peintre.setBrush(Qt::NoBrush);
            Peintre.drawRect(QRectF(boite).adjusted(demi, demi, -demi, -demi));
            Peintre.restore();
        });
        break;
    case qrsHorLine:
    case qrsVertLine: {
        const QPointF centre = QRectF(boite).center();
        // The far end is left plus width because QRect::right() is one less: a box at 10, 100
        // wide, gives 110, not 109.
        const QLineF ligne = Shape == qrsHorLine ? QLineF(boite.left(), centre.y(), boite.left() + boite.width(), centre.y())
                                                 : QLineF(centre.x(), boite.top(), centre.x(), boite.top() + boite.height());
        Impression.Ajouter([ligne, stylo](QPainter& Peintre) {
            Peintre.save();
            Peintre.setPen(stylo);
            Peintre.drawLine(ligne);
            Peintre.restore();
        });
        break;
    }
    }
    ImprimerCadre(Impression, Frame, boite);
    if (!Impression.AvecReleve)
        return;
    TComposantImprime releve = Releve(boite);
    releve.CouleurTexte = Pen.style() == Qt::NoPen ? QColor() : Pen.color();
    releve.CouleurFond = Shape == qrsRectangle ? Brush : QColor();
    Impression.Releve.push_back(releve);
}

TQRImage::TQRImage(TQRBand& Bande, const QString& Nom)
    : TQRPrintable(Bande, Nom)
{
}

void TQRImage::SetPicture(const QImage& Image)
{
    picture_ = Image;
    if (AutoSize) {
        Width = Image.width();
        Height = Image.height();
    }
}

bool TQRImage::LoadFromFile(const QString& Chemin)
{
    QImageReader lecteur(Chemin);
    const QImage image = lecteur.read();
    if (image.isNull())
        return false;
    SetPicture(image);
    return true;
}

QRectF TQRImage::Cible() const
{
    const QSizeF boite(Width, Height);
    QSizeF taille = picture_.size();
    if (Stretch)
        taille = Proportional ? taille.scaled(boite, Qt::KeepAspectRatio) : boite;
    // A picture wider than the box gets a negative offset: 300 in 200 starts at -50, and the clip
    // set in Imprimer then cuts 50 from both sides.
    const QPointF coin = Center ? QPointF((boite.width() - taille.width()) / 2, (boite.height() - taille.height()) / 2) : QPointF();
    return QRectF(QPointF(Left, Top) + coin, taille);
}

void TQRImage::Imprimer(TImpression& Impression)
{
    const QRect boite(Left, Top, Width, Height);
    if (!picture_.isNull()) {
        Impression.Ajouter([boite, cible = Cible(), image = picture_](QPainter& Peintre) {
            Peintre.save();
            Peintre.setClipRect(boite, Qt::IntersectClip);
            Peintre.setRenderHint(QPainter::SmoothPixmapTransform);
            Peintre.drawImage(cible, image);
            Peintre.restore();
        });
    }
    ImprimerCadre(Impression, Frame, boite);
    if (Impression.AvecReleve)
        Impression.Releve.push_back(Releve(boite));
}
