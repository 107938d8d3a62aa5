/*
 * Enters one new follow-up type in a single-field form built on TSaisieReference. The form works
 * on the module that the global MdTypeSuivi points to, and AjouterTypeSuivi supplies a temporary
 * one.
 */
#include "FAjoutModTypeSuivi.h"

#include "FTypeSuivi.h"
#include "FieldBinder.h"
#include "MTypeSuivi.h"

#include <QLabel>
#include <QLineEdit>

TFrmAjoutModTypeSuivi::TFrmAjoutModTypeSuivi(QWidget* AOwner, int Mode)
    : TSaisieReference(QStringLiteral("FrmAjoutModTypeSuivi"), QStringLiteral("Ajout / Modification Assistance - Suivi Client"), MdTypeSuivi,
        {QStringLiteral("SUIVI")}, Mode, AOwner)
{
    EdLibelle = static_cast<QLineEdit*>(
        Entree(new QLineEdit(this), QStringLiteral("EdLibelle"), QStringLiteral("Assistance/Suivi *"), QStringLiteral("SUIVI"), 30));
    Ligne(new QLabel(QStringLiteral("* Champs obligatoires"), this));
}

void TFrmAjoutModTypeSuivi::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    TSQuery& table = MdTypeSuivi->QrTypeSuivi;
    // A row already put in insert state by the opener is kept as it is.
    if (table.State() != dsInsert) {
        // Without the list, the window makes its own new row.
        table.Close();
        table.Open();
        table.First();
        table.Append();
    }
    Binder->Refresh();
    EdLibelle->setEnabled(true);
    EdLibelle->setFocus(Qt::OtherFocusReason);
}

void AjouterTypeSuivi(QWidget* Appelant)
{
    // An open list keeps its own module once this one is gone.
    TMdTypeSuivi* const liste = MdTypeSuivi;
    {
        // The module must be created before the form, whose constructor reads MdTypeSuivi. Locals
        // are destroyed in reverse order, so the form goes before its module.
        TMdTypeSuivi module(Appelant);
        TFrmAjoutModTypeSuivi saisie(Appelant, 1);
        saisie.exec();
    }
    MdTypeSuivi = liste;
}
