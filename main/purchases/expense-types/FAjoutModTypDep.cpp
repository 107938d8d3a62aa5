/*
 * One row of the expense types is entered through boxes bound to the data module that
 * MdTypeDepense designates when the window is built. The row is already in insert or edit state
 * when a list opened the window; otherwise showEvent prepares a new one. A choice in the account
 * box goes through the module, which writes the account's name and number together.
 * AjouterTypeDepense wraps the window in a temporary module and then puts the former one back.
 */
#include "FAjoutModTypDep.h"

#include "FieldBinder.h"
#include "MTypeDepense.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

// The base is initialised before md_, so it is given the global pointer itself. The module must
// exist before this window and outlive it.
TFrmAjoutModTypDep::TFrmAjoutModTypDep(QWidget* AOwner, bool Creation)
    : TSaisieReference(
        QStringLiteral("FrmAjoutModTypDep"), QStringLiteral("Dépenses"), MdTypeDepense, {QStringLiteral("CODE_TYP_DEP")}, Creation ? 1 : 0, AOwner)
    , md_(MdTypeDepense)
{
    EdCodeTypDep = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdCodeTypDep"), QStringLiteral("Code *"),
        QStringLiteral("CODE_TYP_DEP"), 10, QStringLiteral("Saisir le code du type de dépense")));
    EdLibelleTypDep = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdLibelleTypDep"), QStringLiteral("Libellé *"),
        QStringLiteral("LIB_TYP_DEP"), 30, QStringLiteral("Saisir le libellé du type de dépense")));

    EdCodeCompta = new TSDBLookupComboBox(this);
    EdCodeCompta->setObjectName(QStringLiteral("EdCodeCompta"));
    EdCodeCompta->setToolTip(QStringLiteral("Sélectionner le compte de dépense du type"));
    EdCodeCompta->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The drop-down is a one-column table under its title.
    auto* comptes = new QTableView(EdCodeCompta);
    comptes->verticalHeader()->hide();
    comptes->horizontalHeader()->setStretchLastSection(true);
    comptes->setSelectionBehavior(QAbstractItemView::SelectRows);
    EdCodeCompta->setView(comptes);
    if (auto* modele = qobject_cast<QStandardItemModel*>(EdCodeCompta->model()))
        modele->setHorizontalHeaderLabels({QStringLiteral("Compte")});
    EdCodeCompta->SetDataSource(&md_->DsTypeDepense);
    EdCodeCompta->SetDataField(QStringLiteral("NOM_A_AFFICHER"));
    // Key and list field are both the display name, so the box alone stores no account number;
    // EdCodeComptaChange has the module find it.
    EdCodeCompta->SetKeyField(QStringLiteral("NOM_A_AFFICHER"));
    EdCodeCompta->SetListField(QStringLiteral("NOM_A_AFFICHER"));
    EdCodeCompta->SetListSource(&md_->DsPlanComptable);
    // After the box's own binding has written the name: only a choice of the user runs it.
    connect(EdCodeCompta, &QComboBox::activated, this, &TFrmAjoutModTypDep::EdCodeComptaChange);
    Ligne(QStringLiteral("Catégorie"), EdCodeCompta);
    FrmAjoutModTypDep = this;
}

TFrmAjoutModTypDep::~TFrmAjoutModTypDep()
{
    // The pointer is cleared only if it still designates this window, so the end of an older
    // window doesn't erase a newer one.
    if (FrmAjoutModTypDep == this)
        FrmAjoutModTypDep = nullptr;
}

void TFrmAjoutModTypDep::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    ExecuterCommande(
        [this] {
            // Without a list behind the module nobody has prepared a row, so the window adds its
            // own before the accounts are opened.
            if (!md_->VueListe)
                md_->NouveauType();
            md_->OuvrirComptes();
        },
        md_->QrTypeDepense);
    // The boxes are filled again only now, because the row and the accounts may have just been
    // opened.
    Binder->Refresh();
    // The code is the key of the row and stays locked on modification; the focus then goes to the
    // label, since a disabled box can't take it.
    EdCodeTypDep->setEnabled(Creation == 1);
    (Creation == 1 ? EdCodeTypDep : EdLibelleTypDep)->setFocus(Qt::OtherFocusReason);
}

void TFrmAjoutModTypDep::EdCodeComptaChange()
{
    ExecuterCommande([this] { md_->ChoisirCompte(EdCodeCompta->currentText()); }, md_->QrTypeDepense);
}

void AjouterTypeDepense(QWidget* Appelant)
{
    // A list of types open behind the caller keeps its own module.
    TMdTypeDepense* const liste = MdTypeDepense;
    {
        // Building the module makes it the current MdTypeDepense, which the window picks up on the
        // next line. The window is destroyed first, being declared last, so its pointer to the
        // module stays valid to the end.
        TMdTypeDepense module;
        TFrmAjoutModTypDep saisie(Appelant, true);
        saisie.exec();
    }
    // The restore has to come after the inner block: the temporary module's destructor sets the
    // pointer to null and would undo an earlier one.
    MdTypeDepense = liste;
}
