#include "Grille.h"

#include "DataSet.h"

#include <QHeaderView>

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
    horizontalHeader()->setStretchLastSection(true);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& courant) {
        if (courant.isValid() && courant.row() + 1 != dataSet_->RecNo() && dataSet_->State() == dsBrowse)
            dataSet_->SetRecNo(courant.row() + 1);
    });
    connect(dataSet_, &TDataSet::scrolled, this, &TGrille::SuivreDataSet);
    connect(dataSet_, &TDataSet::layoutReset, this, &TGrille::SuivreDataSet);
}

void TGrille::SuivreDataSet()
{
    if (!dataSet_->Active() || dataSet_->IsEmpty())
        return;
    const QModelIndex ligne = model()->index(dataSet_->RecNo() - 1, 0);
    if (currentIndex().row() != ligne.row())
        setCurrentIndex(ligne);
}
