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
    if (int(atteintes_.size()) < colonnes)
        atteintes_.resize(colonnes, 0);
    for (int colonne = 0; colonne < colonnes; ++colonne) {
        // A column past the widths given keeps the visibility its screen gave it.
        if (colonne < largeurs_.size())
            setColumnHidden(colonne, largeurs_[colonne] == 0);
        if (isColumnHidden(colonne))
            continue;
        // Until its widths are given, a column keeps the width its screen set, or Qt's, and grows
        // where its content needs more.
        const int donnee = !dimensionnee_ ? columnWidth(colonne) : colonne < largeurs_.size() ? largeurs_[colonne] : AuContenu;
        // A column shows its tick boxes on every row or on none.
        const int cases = lignes > 0 && modele->index(0, colonne).data(Qt::CheckStateRole).isValid() ? boite : 0;
        int largeur = std::max(donnee, horizontalHeader()->sectionSizeHint(colonne));
        for (int ligne = premiere; ligne < lignes; ++ligne) {
            const QString texte = modele->index(ligne, colonne).data(Qt::DisplayRole).toString();
            largeur = std::max(largeur, cases + (texte.isEmpty() ? 0 : fontMetrics().horizontalAdvance(texte) + marge) + trait);
        }
        // A screen that sets its widths itself may narrow them again: only given widths are held.
        if (dimensionnee_)
            largeur = atteintes_[colonne] = std::max(atteintes_[colonne], largeur);
        setColumnWidth(colonne, largeur);
    }
}
