/*
 * Draws a route by fitting its points into the panel with a flat projection worked out afresh at
 * each paint. Centrer and Tracer only store points and ask for a repaint; paintEvent derives
 * bounds, scale and drawing from them, so a resize needs no other handling.
 */
#include "CarteTrajet.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

TCarteTrajet::TCarteTrajet(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Carte"));
    setMinimumSize(240, 180);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(0xF2, 0xEF, 0xE9));
    setPalette(fond);
}

void TCarteTrajet::Centrer(const QPointF& Depart)
{
    depart_ = Depart;
    trace_.clear();
    update();
}

void TCarteTrajet::Tracer(const QList<QPointF>& Trace)
{
    trace_ = Trace;
    update();
}

void TCarteTrajet::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The start stands in for a missing route, so the list is never empty and front() below is
    // valid.
    const QList<QPointF> points = trace_.isEmpty() ? QList<QPointF>{depart_} : trace_;
    double ouest = points.front().x(), est = ouest, sud = points.front().y(), nord = sud;
    for (const QPointF& p : points) {
        ouest = std::min(ouest, p.x());
        est = std::max(est, p.x());
        sud = std::min(sud, p.y());
        nord = std::max(nord, p.y());
    }
    // A degree of longitude is shorter than one of latitude away from the equator.
    const double aplatissement = std::cos((sud + nord) / 2 * M_PI / 180);
    // A single point has no extent; the floor of 1e-6 keeps the divisions below finite.
    const double largeur = std::max((est - ouest) * aplatissement, 1e-6), hauteur = std::max(nord - sud, 1e-6);
    const QRectF cadre = QRectF(rect()).adjusted(12, 12, -12, -12);
    // The smaller ratio fits both directions without distortion: a 216 by 156 frame and a route
    // 0.5 wide and 0.2 high give min(432, 780), so 432 pixels per degree.
    const double echelle = std::min(cadre.width() / largeur, cadre.height() / hauteur);
    const QPointF milieu((ouest + est) / 2, (sud + nord) / 2);
    // Latitude grows northwards but screen y grows downwards, hence the reversed subtraction.
    const auto ecran
        = [&](const QPointF& p) { return cadre.center() + QPointF((p.x() - milieu.x()) * aplatissement * echelle, (milieu.y() - p.y()) * echelle); };
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    if (points.size() > 1) {
        QPainterPath chemin(ecran(points.front()));
        for (const QPointF& p : points)
            chemin.lineTo(ecran(p));
        peintre.setPen(QPen(QColor(0x1A, 0x73, 0xE8), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        peintre.drawPath(chemin);
    }
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(QColor(0x0B, 0x41, 0x6D));
    peintre.drawEllipse(ecran(points.front()), 6, 6);
    if (points.size() > 1) {
        peintre.setBrush(QColor(0xE8, 0x4C, 0x14));
        peintre.drawEllipse(ecran(points.back()), 6, 6);
    }
}
