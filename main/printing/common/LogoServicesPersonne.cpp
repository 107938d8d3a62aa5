/*
 * Paints the mark in memory with QPainter: a blue rounded outline on white, then the bold caption
 * centred inside it.
 */
#include "LogoServicesPersonne.h"

#include <QPainter>
#include <QPainterPath>

QImage LogoServicesPersonne()
{
    QImage image(60, 51, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the ground is filled before painting.
    image.fill(Qt::white);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    const QColor bleu(0, 84, 147);
    peintre.setPen(QPen(bleu, 2));
    peintre.drawRoundedRect(QRectF(1, 1, 58, 49), 8, 8);
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(10);
    police.setBold(true);
    peintre.setFont(police);
    peintre.drawText(QRectF(2, 4, 56, 43), Qt::AlignCenter, QString::fromUtf8("Services\nà la\npersonne"));
    return image;
}
