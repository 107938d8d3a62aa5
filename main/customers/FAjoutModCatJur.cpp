/*
 * Enters one legal category, either from the category list or straight from another screen. The
 * edits are bound to the row, but the two radio buttons are handled by hand: showEvent sets them
 * from CIV_PRO and ChoisirIndemnite writes it back. AjouterCategorieJuridique supplies a module of
 * its own for callers that have no list open.
 */
#include "FAjoutModCatJur.h"

#include "FCatJur.h"
#include "FieldBinder.h"
#include "MCatJur.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

TFrmAjoutModCatJur::TFrmAjoutModCatJur(QWidget* AOwner, int Creation)
    : TSaisieReference(
        QStringLiteral("FrmAjoutModCatJur"), QStringLiteral("Catégorie Juridique"), MdCatJur, {QStringLiteral("CODE_CIV")}, Creation, AOwner)
{
    EchapAnnule = false;
    EdCode = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdCode"), QStringLiteral("Code *"), QStringLiteral("CODE_CIV"), 5));
    EdLibelle = static_cast<QLineEdit*>(
        Entree(new QLineEdit(this), QStringLiteral("EdLibelle"), QStringLiteral("Libellé *"), QStringLiteral("LIB_CIV"), 50));

    auto* groupe = new QGroupBox(QStringLiteral("Soumise à l'indemnité forfaitaire en cas de retard de  paiement"), this);
    groupe->setObjectName(QStringLiteral("RgIndemnite"));
    groupe->setToolTip(
        QStringLiteral("Sont soumis à l'indemnité forfaitaire tous les catégories juridique des professionnels. Les particuliers (Personne "
                       "Physique) ne sont pas soumises."));
    RbOui = new QRadioButton(QStringLiteral("Oui"), groupe);
    RbOui->setObjectName(QStringLiteral("RbOui"));
    RbNon = new QRadioButton(QStringLiteral("Non"), groupe);
    RbNon->setObjectName(QStringLiteral("RbNon"));
    auto* radios = new QHBoxLayout(groupe);
    radios->addWidget(RbOui);
    radios->addWidget(RbNon);
    // The signal clicked is not sent by setChecked, so setting the buttons in showEvent does not
    // write to the row.
    connect(RbOui, &QRadioButton::clicked, this, [this] { ChoisirIndemnite(0); });
    connect(RbNon, &QRadioButton::clicked, this, [this] { ChoisirIndemnite(1); });

    Ligne(groupe);
}

void TFrmAjoutModCatJur::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    TSQuery& table = MdCatJur->TblCatJur;
    if (!FrmCatJur) {
        // From a card: the dialog makes its own new row.
        table.Close();
        // The row is appended after reopening, because closing the table drops the one the caller
        // may have added. When the list is open, its current row is kept instead.
        table.Open();
        table.First();
        table.Append();
    }
    // The value runs opposite to the caption: 1 means "Non" and selects RbNon, and any other value
    // selects RbOui.
    const int civPro = table.FieldByName(QStringLiteral("CIV_PRO")).AsInteger();
    (civPro == 1 ? RbNon : RbOui)->setChecked(true);
    // The refresh comes after the new row is made, so that the edits show that row and not the
    // previous one.
    Binder->Refresh();
    EdCode->setEnabled(Creation == 1);
    (Creation == 1 ? EdCode : EdLibelle)->setFocus(Qt::OtherFocusReason);
}

void TFrmAjoutModCatJur::ChoisirIndemnite(int CivPro)
{
    TSQuery& table = MdCatJur->TblCatJur;
    // The row is put in edit state before the field is set: "Oui" stores 0 and "Non" stores 1.
    table.Edit();
    table.FieldByName(QStringLiteral("CIV_PRO")).SetAsInteger(CivPro);
}

void AjouterCategorieJuridique(QWidget* Appelant)
{
    // The module is declared before the dialog, which works on the table while it is open. Locals
    // are destroyed in reverse order, so the dialog goes first.
    TMdCatJur module(Appelant);
    module.TblCatJur.Open();
    module.TblCatJur.Append();
    TFrmAjoutModCatJur saisie(Appelant, 1);
    saisie.exec();
}
