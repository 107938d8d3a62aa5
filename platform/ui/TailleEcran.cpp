#include "TailleEcran.h"

#include <algorithm>

#include <QBoxLayout>
#include <QResizeEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeView>
#include <QWidget>
#include <QWindow>

namespace {

const QScreen* Ecran(const QWidget& Fenetre)
{
    return Fenetre.screen() ? Fenetre.screen() : QGuiApplication::primaryScreen();
}

// The frame counts too; the platform knows its margins once the native window exists.
QMargins Cadre(QWidget& Fenetre)
{
    Fenetre.winId();
    return Fenetre.windowHandle() ? Fenetre.windowHandle()->frameMargins() : QMargins();
}

} // namespace

void TaillerFenetre(QWidget& Fenetre, const QSize& Voulue)
{
    const QScreen* ecran = Ecran(Fenetre);
    if (!ecran) {
        Fenetre.resize(Voulue);
        return;
    }
    const QMargins cadre = Cadre(Fenetre);
    const QSize place = ecran->availableGeometry().size() - QSize(cadre.left() + cadre.right(), cadre.top() + cadre.bottom());
    Fenetre.resize(Voulue.boundedTo(place));
}

void CentrerFenetre(QWidget& Fenetre)
{
    const QScreen* ecran = Ecran(Fenetre);
    if (!ecran)
        return;
    // The size show() would give it, so that showing does not move its middle.
    if (!Fenetre.testAttribute(Qt::WA_Resized))
        Fenetre.adjustSize();
    const QMargins cadre = Cadre(Fenetre);
    const QRect place = ecran->availableGeometry();
    const QSize taille = Fenetre.size() + QSize(cadre.left() + cadre.right(), cadre.top() + cadre.bottom());
    const int x = place.left() + std::max(0, (place.width() - taille.width()) / 2);
    const int y = place.top() + std::max(0, (place.height() - taille.height()) / 2);
    // move() places the frame's corner.
    Fenetre.move(x, y);
}

void LargeurArbre(QTreeView& Arbre)
{
    const QSignalBlocker silence(Arbre);
    QModelIndexList repliees;
    QAbstractItemModel* modele = Arbre.model();
    QModelIndexList aVoir{QModelIndex()};
    while (!aVoir.isEmpty()) {
        const QModelIndex parent = aVoir.takeLast();
        for (int i = 0; i < modele->rowCount(parent); ++i) {
            const QModelIndex fils = modele->index(i, 0, parent);
            if (modele->hasChildren(fils)) {
                if (!Arbre.isExpanded(fils))
                    repliees << fils;
                aVoir << fils;
            }
        }
    }
    Arbre.expandAll();
    // The tree's own measure, which counts the indentation of sub-pages.
    const int noms = static_cast<const QAbstractItemView&>(Arbre).sizeHintForColumn(0);
    for (const QModelIndex& i : repliees)
        Arbre.collapse(i);
    Arbre.setFixedWidth(noms + 2 * Arbre.frameWidth() + Arbre.verticalScrollBar()->sizeHint().width());
}

namespace {

QScrollArea* Garnir(QScrollArea* Defilement, QWidget* Corps)
{
    Defilement->setObjectName(QStringLiteral("Defilement"));
    Defilement->setWidgetResizable(true);
    Defilement->setFrameShape(QFrame::NoFrame);
    Defilement->setWidget(Corps);
    return Defilement;
}

QScrollArea* Zone(QLayout* Contenu, QWidget* Parent)
{
    auto* corps = new QWidget;
    // Installing the layout on the body makes its controls the body's children.
    corps->setLayout(Contenu);
    return Garnir(new QScrollArea(Parent), corps);
}

} // namespace

namespace {

// Asks for its whole body, so that a window on a large screen shows it unscrolled.
class TCorpsDefilant : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override { return widget()->sizeHint() + QSize(verticalScrollBar()->sizeHint().width(), 0); }
};

} // namespace

QWidget* CorpsDefilant(QWidget* Corps, QWidget* Parent)
{
    return Garnir(new TCorpsDefilant(Parent), Corps);
}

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
