/*
 * Lists the training contribution rate of each year and edits one year, on the shared yearly list
 * and entry windows. The list creates the module and stores it in MdContFormPro, through which
 * both windows then work, so the entry form can only be built once the list exists.
 */
#include "FContFormPro.h"

#include "Grille.h"
#include "MContFormPro.h"
#include "TailleEcran.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

// The global is assigned within the base class's arguments, so it is already set while the base
// constructor runs.
TFrmContFormPro::TFrmContFormPro(QWidget* parent)
    : TFrmListeAnnuelle(QStringLiteral("FrmContFormPro"), QStringLiteral("Taux de la contribution à la formation professionnelle"),
        QStringLiteral("DbgTaux"), MdContFormPro = new TMdContFormPro,
        {{QStringLiteral("ANNEE"), QStringLiteral("Année")}, {QStringLiteral("TX_CONT_FORM"), QStringLiteral("Taux")}}, parent)
{
    TaillerFenetre(*this, {520, 420});
}

void TFrmContFormPro::OuvrirSaisie()
{
    TFrmAjoutContFormPro(this).exec();
}

void TFrmContFormPro::Supprimer()
{
    MdContFormPro->Supprimer();
}

TFrmAjoutContFormPro::TFrmAjoutContFormPro(QWidget* parent)
    : TFrmSaisieAnnuelle(QStringLiteral("FrmAjoutContFormPro"),
        QStringLiteral("Ajout / Modification du taux de la Contribution à la Formation Professionnelle (C.F.P.)"), MdContFormPro, parent)
{
    EdAnnee->setToolTip(QStringLiteral("Saisir l'année d'application des taux"));
    EdTaux = Saisie(QStringLiteral("EdTaux"), QStringLiteral("TX_CONT_FORM"), 0,
        QStringLiteral("Saisir le taux de contribution à la formation professionnelle auquel vous êtes soumis et applicable sur la période"), this);
    CbxForcerTaux = CaseForcerTaux(QStringLiteral("Cocher cette case pour forcer le taux "));
    // The rate is the program's until forced; nothing is reloaded when the box is cleared.
    connect(CbxForcerTaux, &QCheckBox::toggled, EdTaux, &QWidget::setEnabled);

    auto* grille = new QGridLayout;
    Ligne(grille, QStringLiteral("Date Début *"), {EdAnnee});
    Ligne(grille, QStringLiteral("Taux de contribution"), {EdTaux, new QLabel(QStringLiteral("%"), this)});
    // The column span of -1 carries the box to the grid's right edge.
    grille->addWidget(CbxForcerTaux, grille->rowCount(), 1, 1, -1);
    Corps->addLayout(grille);
    TaillerFenetre(*this, sizeHint());
}

// Replaces the base version, which goes by the module's Ajout flag: here the dataset's own state
// decides, and the rate is locked or opened together with the year.
void TFrmAjoutContFormPro::MajAnnee()
{
    // A year being created is typed whole; a stored one keeps its rate until forced.
    const bool creation = MdContFormPro->TblContFormPro.State() == dsInsert;
    EdAnnee->setEnabled(creation);
    EdTaux->setEnabled(creation);
    if (creation)
        EdAnnee->setFocus();
}
