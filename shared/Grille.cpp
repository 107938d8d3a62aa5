#include "Grille.h"

#include "DataSet.h"

#include <QHelpEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

TGrille::TGrille(const QString& Nom, TDataSet* DataSet, QAbstractItemModel* Modele, QWidget* parent)
    : QTableView(parent)
    , dataSet_(DataSet)
    , colonnes_(new TAjustementColonnes(*this))
{
    setObjectName(Nom);
    setModel(Modele);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& courant) {
        if (courant.isValid() && courant.row() + 1 != dataSet_->RecNo() && dataSet_->State() == dsBrowse)
            dataSet_->SetRecNo(courant.row() + 1);
    });
    connect(dataSet_, &TDataSet::scrolled, this, &TGrille::SuivreDataSet);
    connect(dataSet_, &TDataSet::layoutReset, this, &TGrille::SuivreDataSet);
    colonnes_->Suivre(Modele);
}

void TGrille::SuivreDataSet()
{
    if (!dataSet_->Active() || dataSet_->IsEmpty())
        return;
    const QModelIndex ligne = model()->index(dataSet_->RecNo() - 1, 0);
    if (currentIndex().row() != ligne.row())
        setCurrentIndex(ligne);
}

void TGrille::mouseDoubleClickEvent(QMouseEvent* event)
{
    const bool horsLignes = !indexAt(event->position().toPoint()).isValid();
    QTableView::mouseDoubleClickEvent(event);
    if (horsLignes)
        Q_EMIT DoubleClicHorsLignes();
}

void TGrille::DimensionnerColonnes(const QList<int>& Largeurs)
{
    colonnes_->Dimensionner(Largeurs);
}

TAjustementColonnes::TAjustementColonnes(QTableView& Vue)
    : QObject(&Vue)
    , vue_(Vue)
{
    Vue.installEventFilter(this);
    Vue.viewport()->installEventFilter(this);
    connect(Vue.verticalScrollBar(), &QScrollBar::valueChanged, this, &TAjustementColonnes::Ajuster);
}

void TAjustementColonnes::Suivre(QAbstractItemModel* Modele)
{
    if (Modele == nullptr)
        return;
    // After the header's own handling of the reset, which may have rebuilt its sections.
    connect(Modele, &QAbstractItemModel::modelReset, this, &TAjustementColonnes::Ajuster, Qt::UniqueConnection);
}

void TAjustementColonnes::Dimensionner(const QList<int>& Largeurs)
{
    dimensionnee_ = true;
    largeurs_ = Largeurs;
    atteintes_.clear();
    besoins_.clear();
    Ajuster();
}

bool TAjustementColonnes::eventFilter(QObject* Objet, QEvent* Evenement)
{
    if (Objet == vue_.viewport() && Evenement->type() == QEvent::Resize)
        Ajuster();
    else if (Objet == &vue_ && Evenement->type() == QEvent::Show)
        Ajuster();
    else if (Objet == vue_.viewport() && Evenement->type() == QEvent::ToolTip) {
        // A value its column cuts shows whole in its tooltip.
        auto* aide = static_cast<QHelpEvent*>(Evenement);
        const QModelIndex cellule = vue_.indexAt(aide->pos());
        if (ValeurCoupee(vue_, cellule) && !cellule.data(Qt::ToolTipRole).isValid()) {
            QToolTip::showText(aide->globalPos(), cellule.data(Qt::DisplayRole).toString(), vue_.viewport(), vue_.visualRect(cellule));
            return true;
        }
    }
    return false;
}

void TAjustementColonnes::Ajuster()
{
    QTableView& vue = vue_;
    const QAbstractItemModel* modele = vue.model();
    if (modele == nullptr)
        return;
    const int colonnes = modele->columnCount();
    // The rows from the top one in view: a value scrolled into view widens its column.
    const int premiere = std::max(0, vue.rowAt(0));
    const int lignes = std::min(modele->rowCount(), premiere + TGrille::LignesMesurees);
    // The texts are measured as the style lays a cell out, without asking the model for every
    // role of every cell as a size hint of the delegate would: a column's values cost one text
    // each. The grid line takes a pixel of each cell.
    const int marge = 2 * (vue.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &vue) + 1);
    const int boite = vue.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &vue) + marge;
    const int trait = vue.showGrid() ? 1 : 0;
    if (int(atteintes_.size()) < colonnes) {
        atteintes_.resize(colonnes, 0);
        besoins_.resize(colonnes, 0);
    }
    if (int(posees_.size()) < colonnes) {
        posees_.resize(colonnes, -1);
        voulues_.resize(colonnes, 0);
    }
    std::vector<int> voulues(colonnes, 0);
    std::vector<int> besoins(colonnes, 0);
    for (int colonne = 0; colonne < colonnes; ++colonne) {
        // A column past the widths given keeps the visibility its screen gave it.
        if (colonne < largeurs_.size())
            vue.setColumnHidden(colonne, largeurs_[colonne] == 0);
        if (vue.isColumnHidden(colonne))
            continue;
        // Until its widths are given, a column keeps the width its screen set, or Qt's, and grows
        // where its content needs more; a width narrowed to fit the grid is not the screen's.
        const int actuelle = posees_[colonne] == vue.columnWidth(colonne) ? voulues_[colonne] : vue.columnWidth(colonne);
        const int donnee = !dimensionnee_ ? actuelle : colonne < largeurs_.size() ? largeurs_[colonne] : TGrille::AuContenu;
        // A column shows its tick boxes on every row or on none.
        const int cases = lignes > 0 && modele->index(0, colonne).data(Qt::CheckStateRole).isValid() ? boite : 0;
        int besoin = vue.horizontalHeader()->sectionSizeHint(colonne);
        for (int ligne = premiere; ligne < lignes; ++ligne) {
            const QString texte = modele->index(ligne, colonne).data(Qt::DisplayRole).toString();
            besoin = std::max(besoin, cases + (texte.isEmpty() ? 0 : vue.fontMetrics().horizontalAdvance(texte) + marge) + trait);
        }
        int largeur = std::max(donnee, besoin);
        // A screen that sets its widths itself may narrow them again: only given widths are held.
        if (dimensionnee_) {
            largeur = atteintes_[colonne] = std::max(atteintes_[colonne], largeur);
            besoin = besoins_[colonne] = std::max(besoins_[colonne], besoin);
        }
        voulues[colonne] = voulues_[colonne] = largeur;
        besoins[colonne] = besoin;
    }
    // The user reads every column without scrolling sideways. Where the widths wanted pass the
    // viewport's edge, they narrow in proportion, none below what its heading and values need;
    // where even these pass it, the widest columns narrow further, down to their heading, and a
    // value they cut shows whole in its tooltip. A grid not shown yet has no width of its own.
    const int place = vue.viewport()->width();
    std::vector<int> largeurs(colonnes, 0);
    const auto somme = [&] {
        int total = 0;
        for (int colonne = 0; colonne < colonnes; ++colonne)
            total += vue.isColumnHidden(colonne) ? 0 : largeurs[colonne];
        return total;
    };
    // Sets the widths by the largest value from 0 to Haut that keeps them inside the viewport
    // (0 when none does).
    const auto tenir = [&](int Haut, const auto& Poser) {
        int bas = 0;
        while (bas < Haut) {
            const int milieu = (bas + Haut + 1) / 2;
            Poser(milieu);
            if (somme() <= place)
                bas = milieu;
            else
                Haut = milieu - 1;
        }
        Poser(bas);
    };
    // Scale in ten-thousandths.
    const auto reduire = [&](int Echelle) {
        for (int colonne = 0; colonne < colonnes; ++colonne)
            largeurs[colonne] = std::max(besoins[colonne], int(qint64(voulues[colonne]) * Echelle / 10000));
    };
    reduire(10000);
    if (vue.isVisible() && somme() > place) {
        tenir(10000, reduire);
        if (somme() > place) {
            std::vector<int> titres(colonnes, 0);
            for (int colonne = 0; colonne < colonnes; ++colonne)
                titres[colonne] = std::min(largeurs[colonne], vue.horizontalHeader()->sectionSizeHint(colonne));
            const std::vector<int> entieres = largeurs;
            tenir(*std::max_element(entieres.begin(), entieres.end()), [&](int Plafond) {
                for (int colonne = 0; colonne < colonnes; ++colonne)
                    largeurs[colonne] = std::max(titres[colonne], std::min(entieres[colonne], Plafond));
            });
        }
    }
    for (int colonne = 0; colonne < colonnes; ++colonne) {
        if (vue.isColumnHidden(colonne))
            continue;
        posees_[colonne] = largeurs[colonne];
        vue.setColumnWidth(colonne, largeurs[colonne]);
    }
}

bool TAjustementColonnes::ValeurCoupee(const QAbstractItemView& Vue, const QModelIndex& Cellule)
{
    return Cellule.isValid() && !Cellule.data(Qt::DisplayRole).toString().isEmpty()
        && Vue.sizeHintForIndex(Cellule).width() > Vue.visualRect(Cellule).width();
}
