/*
 * Keeps a grid, four navigation buttons and a dataset on the same record. The dataset leads: a
 * click on a button or a row moves it, and its signals then move the grid's selection and refresh
 * the buttons.
 */
#include "NavigationListe.h"

#include "ComposantsComplement.h"
#include "DataSetModel.h"
#include "UHeritage.h"

#include <QItemSelectionModel>

BoutonsNavigation CreerBoutonsNavigation(QWidget* Parent, QPoint Origine)
{
    using ImagesComplement::Sens;
    const auto bouton = [&](const char* nom, Sens sens, const char* bulle, int rang) {
        auto* b = new TAdvGlowButton(Parent);
        b->setObjectName(QLatin1String(nom));
        b->setIcon(ImagesComplement::IconeNavigation(sens));
        b->setToolTip(QString::fromUtf8(bulle));
        // Buttons are 30 wide with a gap of 4: from x = 10 they start at 10, 44, 78 and 112.
        b->setGeometry(Origine.x() + rang * 34, Origine.y(), 30, 30);
        return b;
    };
    return {bouton("BtnFirst", Sens::Premier, "Aller au premier enregistrement de la liste", 0),
        bouton("BtnPrior", Sens::Precedent, "Aller à l'enregistrement précédent de la liste", 1),
        bouton("BtnNext", Sens::Suivant, "Aller à l'enregistrement suivant de la liste", 2),
        bouton("BtnLast", Sens::Dernier, "Aller au dernier enregistrement de la liste", 3)};
}

void LierNavigation(const BoutonsNavigation& Boutons, TDataSet& DataSet, TDBAdvGrid& Grille, const QStringList& Champs, const QStringList& Titres,
    DataSetModel* Modele)
{
    // A model created here belongs to the grid and goes with it; one passed in keeps its own
    // parent.
    DataSetModel* modele = Modele ? Modele : new DataSetModel(&DataSet, &Grille);
    modele->SetColumns(Champs, Titres);
    Grille.setModel(modele);
    TDataSet* ds = &DataSet;
    // The lambdas hold copies of the pointers, so the caller's structure may go, but the dataset
    // and the buttons must remain as long as these connections can fire.
    const BoutonsNavigation b = Boutons;
    const auto maj = [ds, b] { ActionMajBoutons(*ds, *b.BtnFirst, *b.BtnPrior, *b.BtnLast, *b.BtnNext); };
    const auto suivre = [ds, grille = &Grille, maj] {
        // RecNo counts from 1 and model rows from 0, hence the - 1 here and the + 1 on a grid
        // click.
        if (ds->Active() && !ds->IsEmpty())
            grille->selectionModel()->setCurrentIndex(
                grille->model()->index(ds->RecNo() - 1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        maj();
    };
    QObject::connect(&DataSet, &TDataSet::scrolled, &Grille, suivre);
    QObject::connect(&DataSet, &TDataSet::layoutReset, &Grille, suivre);
    QObject::connect(&Grille, &QAbstractItemView::clicked, &Grille, [ds, maj](const QModelIndex& index) {
        // While a record is being edited or inserted, a click on the grid does not move the
        // dataset.
        if (ds->State() == dsBrowse)
            ds->SetRecNo(index.row() + 1);
        maj();
    });
    QObject::connect(b.BtnFirst, &QPushButton::clicked, &Grille, [ds] { ActionBtnFirst(*ds); });
    QObject::connect(b.BtnPrior, &QPushButton::clicked, &Grille, [ds] { ActionBtnPrior(*ds); });
    QObject::connect(b.BtnNext, &QPushButton::clicked, &Grille, [ds] { ActionBtnNext(*ds); });
    QObject::connect(b.BtnLast, &QPushButton::clicked, &Grille, [ds] { ActionBtnLast(*ds); });
    // Connected after the moves above because Qt runs slots in connection order: the buttons are
    // refreshed once the record has changed. Linking the same buttons twice would make each click
    // act twice.
    for (TAdvGlowButton* bouton : {b.BtnFirst, b.BtnPrior, b.BtnNext, b.BtnLast})
        QObject::connect(bouton, &QPushButton::clicked, &Grille, maj);
    // Brings the selection and buttons into line with a dataset already open, without waiting for
    // a signal.
    suivre();
}
