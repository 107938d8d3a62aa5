/*
 * Turns a scanned picture into a drawing function that a paged device runs later to produce the
 * page.
 */
#include "ResultScan.h"

#include <QPageLayout>
#include <QPainter>

TRapport RapportScan(const QImage& Image)
{
    // The picture is captured by value, because the function can outlive the caller's Image.
    return [Image](QPagedPaintDevice& Peripherique) {
        // Set before the painter starts, so that the first page already has this layout.
        Peripherique.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        QPainter peintre(&Peripherique);
        const QRect zone = Peripherique.pageLayout().paintRectPixels(Peripherique.logicalDpiX());
        const QSize taille = Image.size().scaled(zone.size(), Qt::KeepAspectRatio);
        // The painter's origin is already the printable area's corner.
        peintre.drawImage(QRect(QPoint(0, 0), taille), Image);
    };
}
