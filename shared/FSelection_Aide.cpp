/*
 * Provides a selection window: a query, a grid, navigation buttons and the validate and cancel
 * actions. QrSelect needs its SQL before OuvrirSelection, which opens it and binds the grid and
 * buttons; LierSelection does the binding alone. When the window is accepted, QrSelect stands on
 * the chosen record, where the caller can read it.
 */
#include "FSelection_Aide.h"

#include "DataSource.h"
#include "Query.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

// The grid, buttons and layout are built on Contenu, which the base class has to provide before
// these members are initialised.
TFrmSelection_Aide::TFrmSelection_Aide(QWidget* parent)
    : TCadreComplement(QSize(837, 508), parent)
    , ActValider(ActionValider())
    , ActAnnuler(ActionAnnuler(QKeySequence(Qt::CTRL | Qt::Key_A)))
    , QrSelect(new TQuery(this))
    , DsSelect(new TDataSource(this))
    , DbgListe(new TDBAdvGrid(Contenu))
    , Navigation(CreerBoutonsNavigation(Contenu, QPoint(10, 418)))
    , Disposition(new QVBoxLayout(Contenu))
{
    setWindowTitle(QStringLiteral("Sélection"));
    QrSelect->setObjectName(QStringLiteral("QrSelect"));
    DsSelect->setObjectName(QStringLiteral("DsSelect"));
    DsSelect->SetDataSet(QrSelect);
    DbgListe->setObjectName(QStringLiteral("DbgListe"));
    Disposition->setObjectName(QStringLiteral("Disposition"));
    Disposition->setContentsMargins(10, 10, 10, 10);
    Disposition->addWidget(DbgListe, 1);
    auto* boutons = new QHBoxLayout;
    // The layout takes over the placing, so the position given when the buttons were created no
    // longer counts.
    for (TAdvGlowButton* b : {Navigation.BtnFirst, Navigation.BtnPrior, Navigation.BtnNext, Navigation.BtnLast}) {
        b->setFixedSize(30, 30);
        boutons->addWidget(b);
    }
    boutons->addStretch();
    Disposition->addLayout(boutons);
    connect(ActValider, &QAction::triggered, this, &TFrmSelection_Aide::Valider);
    connect(ActAnnuler, &QAction::triggered, this, &QDialog::reject);
    connect(DbgListe, &QAbstractItemView::doubleClicked, this, &TFrmSelection_Aide::Valider);
    // Enter in the grid goes through the action and is ignored while that is disabled; a
    // double-click calls Valider directly.
    connect(DbgListe, &TDBAdvGrid::ToucheEntree, ActValider, &QAction::trigger);
}

// A second call opens the query again but keeps the columns and titles of the first binding.
void TFrmSelection_Aide::OuvrirSelection(const QStringList& Champs, const QStringList& Titres)
{
    QrSelect->Open();
    LierSelection(Champs, Titres);
}

void TFrmSelection_Aide::LierSelection(const QStringList& Champs, const QStringList& Titres, DataSetModel* Modele)
{
    // Bound twice, every button would move the query twice.
    if (lie_)
        return;
    lie_ = true;
    LierNavigation(Navigation, *QrSelect, *DbgListe, Champs, Titres, Modele);
}

// With no open query or no row there is nothing to choose, so validating closes the window as a
// cancel would.
void TFrmSelection_Aide::Valider()
{
    if (!QrSelect->Active() || QrSelect->IsEmpty()) {
        reject();
        return;
    }
    // Grid rows count from 0 and records from 1: row 4 is record 5. Without a current cell the
    // query stays on the record it was on.
    const QModelIndex courant = DbgListe->currentIndex();
    if (courant.isValid())
        QrSelect->SetRecNo(courant.row() + 1);
    accept();
}

// Escape takes the path of the cancel action, so anything else connected to that action runs as
// well.
void TFrmSelection_Aide::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        ActAnnuler->trigger();
        return;
    }
    TCadreComplement::keyPressEvent(event);
}
