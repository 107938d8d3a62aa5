#include "Grille.h"

#include "DataSet.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

TGrille::TGrille(const QString& Nom, TDataSet* DataSet, QAbstractItemModel* Modele, QWidget* parent)
    : QTableView(parent)
    , dataSet_(DataSet)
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
    // After the header's own handling of the reset, which may have rebuilt its sections.
    connect(Modele, &QAbstractItemModel::modelReset, this, &TGrille::AjusterColonnes);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TGrille::AjusterColonnes);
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
    dimensionnee_ = true;
    largeurs_ = Largeurs;
    atteintes_.clear();
    AjusterColonnes();
}

void TGrille::AjusterColonnes()
{
    const QAbstractItemModel* modele = model();
    const int colonnes = modele->columnCount();
    // The rows from the top one in view: a value scrolled into view widens its column.
    const int premiere = std::max(0, rowAt(0));
    const int lignes = std::min(modele->rowCount(), premiere + LignesMesurees);
    // The texts are measured as the style lays a cell out, without asking the model for every
    // role of every cell as a size hint of the delegate would: a column's values cost one text
    // each. The grid line takes a pixel of each cell.
    const int marge = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const int boite = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + marge;
    const int trait = showGrid() ? 1 : 0;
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
            setColumnHidden(colonne, largeurs_[colonne] == 0);
        if (isColumnHidden(colonne))
            continue;
        // Until its widths are given, a column keeps the width its screen set, or Qt's, and grows
        // where its content needs more; a width narrowed to fit the grid is not the screen's.
        const int actuelle = posees_[colonne] == columnWidth(colonne) ? voulues_[colonne] : columnWidth(colonne);
        const int donnee = !dimensionnee_ ? actuelle : colonne < largeurs_.size() ? largeurs_[colonne] : AuContenu;
        // A column shows its tick boxes on every row or on none.
        const int cases = lignes > 0 && modele->index(0, colonne).data(Qt::CheckStateRole).isValid() ? boite : 0;
        int besoin = horizontalHeader()->sectionSizeHint(colonne);
        for (int ligne = premiere; ligne < lignes; ++ligne) {
            const QString texte = modele->index(ligne, colonne).data(Qt::DisplayRole).toString();
            besoin = std::max(besoin, cases + (texte.isEmpty() ? 0 : fontMetrics().horizontalAdvance(texte) + marge) + trait);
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
    // The user reads every column without scrolling sideways: where the widths wanted pass the
    // viewport's edge, the widest columns narrow, none below what its heading and values need.
    // A grid not shown yet has no width of its own to fit.
    const int place = viewport()->width();
    const auto total = [&](int Plafond) {
        int somme = 0;
        for (int colonne = 0; colonne < colonnes; ++colonne)
            somme += std::max(besoins[colonne], std::min(voulues[colonne], Plafond));
        return somme;
    };
    int plafond = colonnes > 0 ? *std::max_element(voulues.begin(), voulues.end()) : 0;
    if (isVisible() && total(plafond) > place) {
        int bas = 0;
        while (bas < plafond) {
            const int milieu = (bas + plafond + 1) / 2;
            if (total(milieu) <= place)
                bas = milieu;
            else
                plafond = milieu - 1;
        }
    }
    for (int colonne = 0; colonne < colonnes; ++colonne) {
        if (isColumnHidden(colonne))
            continue;
        const int largeur = std::max(besoins[colonne], std::min(voulues[colonne], plafond));
        posees_[colonne] = largeur;
        setColumnWidth(colonne, largeur);
    }
}

void TGrille::resizeEvent(QResizeEvent* event)
{
    // The viewport's: its width is the room the columns fit in.
    QTableView::resizeEvent(event);
    AjusterColonnes();
}

void TGrille::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    AjusterColonnes();
}
