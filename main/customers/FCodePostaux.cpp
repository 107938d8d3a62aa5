/*
 * Shows the postcode list with two search boxes above it and opens a card to add or change a row.
 * Typing in either box runs Relire, and Ouvrir passes both texts to the data module, which selects
 * the rows. Creer and Modifier put the module's table in the right state before opening the card,
 * and all three commands end with MajBoutons so that the buttons follow the table.
 */
#include "FCodePostaux.h"

#include "FAjoutModCP.h"
#include "Grille.h"
#include "MCodePostaux.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Module is read from the global MdCodePostaux after the base constructor has run, so after the
// new data module given to it was built; this order must stay.
TFrmCodePostaux::TFrmCodePostaux(QWidget* parent)
    : TListeReference(QStringLiteral("FrmCodePostaux"), QStringLiteral("Codes postaux"), QStringLiteral("DbgListe"), new TMdCodePostaux,
        {{QStringLiteral("CODE_POSTAL"), QStringLiteral("Code Postal")}, {QStringLiteral("VILLE"), QStringLiteral("Commune")},
            {QStringLiteral("PAYS"), QStringLiteral("Pays")}},
        parent)
    , Module(MdCodePostaux)
{
    DbgListe->DimensionnerColonnes();

    EdRechCP = new QLineEdit(this);
    EdRechCP->setObjectName(QStringLiteral("EdRechCP"));
    EdRechCP->setMaxLength(7);
    EdRechCP->setToolTip(QStringLiteral("Saisir le code postal ou une partie de celui-ci"));
    EdRechVille = new QLineEdit(this);
    EdRechVille->setObjectName(QStringLiteral("EdRechVille"));
    EdRechVille->setMaxLength(60);
    EdRechVille->setToolTip(QStringLiteral("Saisir une commune ou une partie de celle-ci"));
    auto* recherche = new QGridLayout;
    recherche->addWidget(new QLabel(QStringLiteral("Code postal"), this), 0, 0);
    recherche->addWidget(EdRechCP, 1, 0);
    recherche->addWidget(new QLabel(QStringLiteral("Commune"), this), 0, 1);
    recherche->addWidget(EdRechVille, 1, 1);
    Entete->addLayout(recherche);
    // Bound to textChanged, so each character typed or erased in either box reads the list again,
    // without a search button.
    connect(EdRechCP, &QLineEdit::textChanged, this, &TFrmCodePostaux::Relire);
    connect(EdRechVille, &QLineEdit::textChanged, this, &TFrmCodePostaux::Relire);
    FrmCodePostaux = this;
}

TFrmCodePostaux::~TFrmCodePostaux()
{
    // The global is cleared only if it still points here, so closing an older list leaves a newer
    // one registered.
    if (FrmCodePostaux == this)
        FrmCodePostaux = nullptr;
}

void TFrmCodePostaux::Ouvrir()
{
    Module->Selectionner(EdRechCP->text(), EdRechVille->text());
}

void TFrmCodePostaux::Creer()
{
    Module->TblCodePostaux.Append();
    CreerFicheSelect(FrmAjoutModCP);
    MajBoutons();
}

void TFrmCodePostaux::Modifier()
{
    if (Module->TblCodePostaux.IsEmpty())
        return;
    Module->TblCodePostaux.Edit();
    CreerFicheSelect(FrmAjoutModCP);
    MajBoutons();
}

void TFrmCodePostaux::Supprimer()
{
    if (Module->TblCodePostaux.IsEmpty())
        return;
    // The question is asked only when the parameters are loaded and the option is on; otherwise
    // the row is deleted at once. A refusal leaves before Delete.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de ce code postal ?")))
        return;
    Module->TblCodePostaux.Delete();
    MajBoutons();
}
