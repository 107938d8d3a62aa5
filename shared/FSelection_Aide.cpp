#include "FSelection_Aide.h"

#include "DataSource.h"
#include "Query.h"

#include <QKeyEvent>

TFrmSelection_Aide::TFrmSelection_Aide(QWidget* parent)
    : TCadreComplement(QSize(837, 508), parent)
    , ActValider(ActionValider())
    , ActAnnuler(ActionAnnuler(QKeySequence(Qt::CTRL | Qt::Key_A)))
    , QrSelect(new TQuery(this))
    , DsSelect(new TDataSource(this))
    , DbgListe(new TDBAdvGrid(Contenu))
    , Navigation(CreerBoutonsNavigation(Contenu, QPoint(10, 418)))
{
    setWindowTitle(QStringLiteral("Sélection"));
    QrSelect->setObjectName(QStringLiteral("QrSelect"));
    DsSelect->setObjectName(QStringLiteral("DsSelect"));
    DsSelect->SetDataSet(QrSelect);
    DbgListe->setObjectName(QStringLiteral("DbgListe"));
    DbgListe->setGeometry(10, 10, 627, 400);
    connect(ActValider, &QAction::triggered, this, [this] {
        if (QrSelect->Active() && !QrSelect->IsEmpty())
            accept();
        else
            reject();
    });
    connect(ActAnnuler, &QAction::triggered, this, &QDialog::reject);
    connect(DbgListe, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(DbgListe, &TDBAdvGrid::ToucheEntree, ActValider, &QAction::trigger);
}

void TFrmSelection_Aide::OuvrirSelection(const QStringList& Champs, const QStringList& Titres)
{
    QrSelect->Open();
    LierNavigation(Navigation, *QrSelect, *DbgListe, Champs, Titres);
}

void TFrmSelection_Aide::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        ActAnnuler->trigger();
        return;
    }
    TCadreComplement::keyPressEvent(event);
}
