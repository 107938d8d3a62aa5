/*
 * Runs a tick list over a client dataset: a derived class names the columns, fills the rows and
 * writes them out, and the steps between happen here. showEvent prepares the dataset, calls
 * Remplir and sets the "Tous" button; the buttons then change SELECTION, "T" or "F", in the
 * dataset rather than in the grid. Two connections keep the grid's current row and the dataset's
 * record together. Ecrire runs only from "Terminer", so closing the window otherwise leaves the
 * ticks unwritten.
 */
#include "FParamCompListe.h"

#include "ClientDataSet.h"
#include "DataSetModel.h"
#include "FSelection.h"
#include "Navigation.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr TColor Orange = 1330408;
constexpr TColor Rouge = 4328;
constexpr TColor Gris = 14737632;

} // namespace

TFrmParamCompListe::TFrmParamCompListe(
    const QString& Nom, const QString& Titre, const QString& Texte, TClientDataSet& Liste, const QStringList& Colonnes, QWidget* parent)
    : QDialog(parent)
    , liste_(Liste)
{
    setObjectName(Nom);
    setWindowTitle(Titre);
    auto* source = new DataSetModel(&Liste, this);
    source->SetColumns(Colonnes);
    DbgListe = new QTableView(this);
    DbgListe->setObjectName(QStringLiteral("DbgListe"));
    DbgListe->setModel(source);
    DbgListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgListe->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgListe->verticalHeader()->hide();
    DbgListe->setToolTip(QStringLiteral("Liste des articles - Utiliser la molette de la souris ou les boutons pour naviguer dans la grille"));
    const auto bouton = [this](const char* nom, const QString& texte, const QString& bulle) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(QLatin1String(nom));
        b->setToolTip(bulle);
        // Push buttons in a QDialog are auto-default, so Enter could otherwise press one of them.
        b->setAutoDefault(false);
        return b;
    };
    navigation_ = new TNavigation(&Liste, this);
    BtnSelUn = bouton("BtnSelUn", QStringLiteral("Sélection"), QString());
    BtnTous = bouton("BtnTous", QStringLiteral("Tous"), QStringLiteral("Sélectionner tous les articles"));
    BtnSuivant = bouton("BtnSuivant", QStringLiteral("Terminer"), QString());
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(new QLabel(QStringLiteral("<b>") + Titre + QStringLiteral("</b>"), this));
    auto* explication = new QLabel(Texte, this);
    explication->setWordWrap(true);
    colonne->addWidget(explication);
    colonne->addWidget(DbgListe);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(navigation_);
    boutons->addWidget(BtnSelUn);
    boutons->addWidget(BtnTous);
    boutons->addStretch();
    boutons->addWidget(BtnSuivant);
    colonne->addLayout(boutons);

    // Grid rows count from 0 and RecNo from 1: choosing row 4 moves the dataset to record 5. The
    // comparison, made in the other direction too, keeps the two handlers from answering each
    // other without end.
    connect(DbgListe->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& courant) {
        if (courant.isValid() && courant.row() + 1 != liste_.RecNo())
            liste_.SetRecNo(courant.row() + 1);
    });
    connect(&Liste, &TDataSet::scrolled, this, [this] {
        // An empty list has no row to select, but the navigation buttons are refreshed all the
        // same.
        if (!liste_.IsEmpty() && DbgListe->currentIndex().row() != liste_.RecNo() - 1)
            DbgListe->setCurrentIndex(DbgListe->model()->index(liste_.RecNo() - 1, 0));
        navigation_->MajNavigation();
    });
    connect(BtnSelUn, &QPushButton::clicked, this, &TFrmParamCompListe::Basculer);
    connect(BtnTous, &QPushButton::clicked, this, &TFrmParamCompListe::Tous);
    connect(BtnSuivant, &QPushButton::clicked, this, [this] {
        Ecrire();
        accept();
    });
}

// Filling waits for the showing because Remplir is virtual, and a call from this constructor could
// not reach the derived class.
void TFrmParamCompListe::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ColorerBouton(BtnSuivant, Orange, Rouge);
    ColorerBouton(BtnTous, Gris, GrisSurvol);
    ColorerBouton(BtnSelUn, Gris, objectName() == QLatin1String("FrmParamComp3") ? Gris : GrisSurvol);
    if (liste_.Active())
        liste_.EmptyDataSet();
    else
        liste_.CreateDataSet();
    Remplir();
    liste_.First();
    MajBoutonTous();
}

void TFrmParamCompListe::Basculer()
{
    if (liste_.IsEmpty())
        return;
    // The row is noted first and restored last, so that neither the post nor the scan of the
    // records can leave the user on another one.
    const int ligne = liste_.RecNo();
    TField& selection = liste_.FieldByName(QStringLiteral("SELECTION"));
    liste_.Edit();
    selection.SetAsString(selection.AsString() == QLatin1String("F") ? QStringLiteral("T") : QStringLiteral("F"));
    liste_.Post();
    MajBoutonTous();
    liste_.SetRecNo(ligne);
}

// One row at "F" is enough for the button to offer "Tous". It offers "Aucun" when no row is at
// "F", which includes an empty list.
void TFrmParamCompListe::MajBoutonTous()
{
    bool unNonCoche = false;
    for (int i = 0; i < liste_.RecordCount(); ++i)
        liste_.WithRecord(i, [&] { unNonCoche = unNonCoche || liste_.FieldByName(QStringLiteral("SELECTION")).AsString() == QLatin1String("F"); });
    BtnTous->setText(unNonCoche ? QStringLiteral("Tous") : QStringLiteral("Aucun"));
    BtnTous->setToolTip(unNonCoche ? QStringLiteral("Sélectionner tous les articles") : QStringLiteral("Décocher tous les articles"));
}

void TFrmParamCompListe::Tous()
{
    // The button's text is the state that decides between ticking and unticking, so this word must
    // stay the one that MajBoutonTous writes.
    const bool cocher = BtnTous->text() == QLatin1String("Tous");
    const int ligne = liste_.RecNo();
    // Painting is held off while the cursor runs through the rows, since each move can also move
    // the grid's current row.
    DbgListe->setUpdatesEnabled(false);
    for (liste_.First(); !liste_.Eof(); liste_.Next()) {
        liste_.Edit();
        liste_.FieldByName(QStringLiteral("SELECTION")).SetAsString(cocher ? QStringLiteral("T") : QStringLiteral("F"));
        liste_.Post();
    }
    DbgListe->setUpdatesEnabled(true);
    BtnTous->setText(cocher ? QStringLiteral("Aucun") : QStringLiteral("Tous"));
    BtnTous->setToolTip(cocher ? QStringLiteral("Décocher tous les articles") : QStringLiteral("Sélectionner tous les articles"));
    // Without a positive record number there is no row to go back to.
    if (ligne > 0)
        liste_.SetRecNo(ligne);
}
