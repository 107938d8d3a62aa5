#include "TailleEcran.h"

#include <algorithm>

#include <QBoxLayout>
#include <QResizeEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>

void TaillerFenetre(QWidget& Fenetre, const QSize& Voulue)
{
    const QScreen* ecran = Fenetre.screen() ? Fenetre.screen() : QGuiApplication::primaryScreen();
    if (!ecran) {
        Fenetre.resize(Voulue);
        return;
    }
    // The frame counts too; the platform knows its margins once the native window exists.
    Fenetre.winId();
    const QMargins cadre = Fenetre.windowHandle() ? Fenetre.windowHandle()->frameMargins() : QMargins();
    const QSize place = ecran->availableGeometry().size() - QSize(cadre.left() + cadre.right(), cadre.top() + cadre.bottom());
    Fenetre.resize(Voulue.boundedTo(place));
}

namespace {

QScrollArea* Zone(QLayout* Contenu, QWidget* Parent)
{
    auto* corps = new QWidget;
    // Installing the layout on the body makes its controls the body's children.
    corps->setLayout(Contenu);
    auto* defilement = new QScrollArea(Parent);
    defilement->setObjectName(QStringLiteral("Defilement"));
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidget(corps);
    return defilement;
}

} // namespace

QWidget* ColonneDefilante(QLayout* Contenu, QWidget* Parent)
{
    QScrollArea* zone = Zone(Contenu, Parent);
    zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As wide as the buttons' captions, not their smallest width: a narrower column cuts them.
    zone->setFixedWidth(zone->widget()->sizeHint().width() + zone->verticalScrollBar()->sizeHint().width());
    return zone;
}

void DefilerCorps(QWidget& Fenetre)
{
    auto* colonne = qobject_cast<QBoxLayout*>(Fenetre.layout());
    if (!colonne || colonne->count() < 2)
        return;
    const QSize voulue = Fenetre.sizeHint();
    auto* contenu = new QVBoxLayout;
    contenu->setContentsMargins(0, 0, 0, 0);
    while (colonne->count() > 1) {
        const int etirement = colonne->stretch(0);
        QLayoutItem* element = colonne->takeAt(0);
        if (QWidget* w = element->widget()) {
            contenu->addWidget(w);
            delete element;
        } else if (QLayout* l = element->layout()) {
            contenu->addLayout(l);
        } else {
            contenu->addItem(element);
        }
        contenu->setStretch(contenu->count() - 1, etirement);
    }
    QWidget* defilement = Zone(contenu, &Fenetre);
    colonne->insertWidget(0, defilement, 1);
    TaillerFenetre(Fenetre, voulue);
}

namespace {

class TBandeDefilante : public QScrollArea {
public:
    TBandeDefilante(QWidget* Bande, QWidget* Parent)
        : QScrollArea(Parent)
    {
        setObjectName(QStringLiteral("DefilementBande"));
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setWidgetResizable(true);
        setWidget(Bande);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return {widget()->sizeHint().width(), Hauteur()}; }
    QSize minimumSizeHint() const override { return {0, Hauteur()}; }

protected:
    void resizeEvent(QResizeEvent* Evenement) override
    {
        QScrollArea::resizeEvent(Evenement);
        if (height() != Hauteur())
            updateGeometry();
    }

private:
    bool Deborde() const { return width() < std::max(widget()->minimumWidth(), widget()->minimumSizeHint().width()); }
    int Hauteur() const
    {
        const int bande = std::max(widget()->minimumHeight(), widget()->minimumSizeHint().height());
        return bande + (Deborde() ? horizontalScrollBar()->sizeHint().height() : 0);
    }
};

} // namespace

QWidget* BandeDefilante(QWidget* Bande, QWidget* Parent)
{
    return new TBandeDefilante(Bande, Parent);
}
