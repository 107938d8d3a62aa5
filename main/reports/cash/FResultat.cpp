/*
 * Shows expenses and receipts side by side in a dialog of fixed size, each grid with its total
 * beneath. The constructor does all the work: it has the module calculate, then binds the grids to
 * the module's data sets and copies the totals into labels. The grids keep using those data sets,
 * so the module must outlive the dialog.
 */
#include "FResultat.h"

#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "FormatEdition.h"
#include "FormatNombre.h"
#include "MResultat.h"

#include <QDate>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

const QString FormatTotalResultat = QStringLiteral("### ##0.00;-### ##0.00;0.00");

// The model is a child of the grid and is destroyed with it, but the data set is only pointed to.
QTableView* Grille(QWidget* Parent, const char* Nom, TDataSet& Donnees, const char* Poste, const char* Montant)
{
    auto* grille = new QTableView(Parent);
    grille->setObjectName(QString::fromLatin1(Nom));
    auto* modele = new DataSetModel(&Donnees, grille);
    modele->SetColumns({QString::fromLatin1(Poste), QString::fromLatin1(Montant)}, {QStringLiteral("Poste"), QStringLiteral("Montant")});
    grille->setModel(modele);
    // Widths are set after the model, because until then the header has no columns to size.
    grille->setColumnWidth(0, 300);
    grille->setColumnWidth(1, 100);
    grille->verticalHeader()->hide();
    return grille;
}

} // namespace

TFrmResultat::TFrmResultat(TMdResultat& Module, const QDate& Debut, const QDate& Fin, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmResultat"));
    // Has to come before the labels below: they take the totals as text once and do not follow
    // later changes.
    Module.CalculerRecettes(Debut, Fin);
    setWindowTitle(QStringLiteral("Résultat sur la période du ") + Debut.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" au ")
        + Fin.toString(QStringLiteral("dd/MM/yyyy")));
    GridDepenses = Grille(this, "GridDepenses", Module.CdsDepense, "TYPE_DEP", "MONTANT");
    GridRecettes = Grille(this, "GridRecettes", Module.CdsRecette, "TYPE_REC", "Montant");
    LblTotalDep = new QLabel(TexteFormate(FormatTotalResultat, Module.TotalDepenses), this);
    LblTotalDep->setObjectName(QStringLiteral("LblTotalDep"));
    LblTotalRec = new QLabel(TexteFormate(FormatTotalResultat, Module.TotalRecettes), this);
    LblTotalRec->setObjectName(QStringLiteral("LblTotalRec"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    // Closing goes through accept, so exec() returns Accepted.
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::accept);

    // Six columns, three for each side; the headings and grids span three, which leaves a cell
    // each for "Total", the amount and the sign.
    auto* page = new QGridLayout(this);
    page->addWidget(new QLabel(QStringLiteral("DEPENSES"), this), 0, 0, 1, 3);
    page->addWidget(new QLabel(QStringLiteral("RECETTES"), this), 0, 3, 1, 3);
    page->addWidget(GridDepenses, 1, 0, 1, 3);
    page->addWidget(GridRecettes, 1, 3, 1, 3);
    // The number is the first column of each side: for receipts, 3 puts "Total" in 3, the amount
    // in 4 and the sign in 5.
    const std::pair<int, QLabel*> totaux[] = {{0, LblTotalDep}, {3, LblTotalRec}};
    for (const auto& [colonne, total] : totaux) {
        page->addWidget(new QLabel(QStringLiteral("Total"), this), 2, colonne);
        page->addWidget(total, 2, colonne + 1, Qt::AlignRight);
        page->addWidget(new QLabel(QStringLiteral("€"), this), 2, colonne + 2);
    }
    page->addWidget(BtnFermer, 3, 5, Qt::AlignRight);
    setFixedSize(900, 500);
}
