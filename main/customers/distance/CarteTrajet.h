#pragma once
// The map panel of the distance window: the route the service gave, drawn as its line of points
// between a mark at the start and one at the end, scaled to the panel; the start alone before a
// route is known. No map page is fetched to draw it.

#include <QList>
#include <QPointF>
#include <QWidget>

class TCarteTrajet : public QWidget {
    Q_OBJECT
public:
    explicit TCarteTrajet(QWidget* parent = nullptr);

    // The company's point (x the longitude, y the latitude); the route is cleared.
    void Centrer(const QPointF& Depart);
    void Tracer(const QList<QPointF>& Trace);
    const QList<QPointF>& Trace() const { return trace_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF depart_;
    QList<QPointF> trace_;
};
