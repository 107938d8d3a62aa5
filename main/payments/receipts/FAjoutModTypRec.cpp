/*
 * Enters or corrects a receipt type, made of a code and a label, and lets another window create
 * one on the spot through AjouterTypeRecette.
 */
#include "FAjoutModTypRec.h"

#include "MTypeRecette.h"
#include "UStdCom1Fiche.h"

#include <QLineEdit>

TFrmAjoutModTypRec::TFrmAjoutModTypRec(QWidget* AOwner, bool Creation)
    : TSaisieReference(
        QStringLiteral("FrmAjoutModTypRec"), QStringLiteral("Recettes"), MdTypeRecette, {QStringLiteral("CODE_TYP_REC")}, Creation ? 1 : 0, AOwner)
{
    EdCodeTypRec = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdCodeTypRec"), QStringLiteral("Code *"),
        QStringLiteral("CODE_TYP_REC"), 10, QStringLiteral("Saisir le code du type de recette")));
    EdLibelleTypRec = static_cast<QLineEdit*>(Entree(new QLineEdit(this), QStringLiteral("EdLibelleTypRec"), QStringLiteral("Libellé *"),
        QStringLiteral("LIB_TYP_REC"), 30, QStringLiteral("Saisir le libellé du type de recette")));
}

void TFrmAjoutModTypRec::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    // A stored code never changes.
    EdCodeTypRec->setEnabled(Creation == 1);
    (Creation == 1 ? EdCodeTypRec : EdLibelleTypRec)->setFocus(Qt::OtherFocusReason);
}

void AjouterTypeRecette(QWidget* Appelant)
{
    TMdTypeRecette module(Appelant);
    // The form needs a new row to work on, so opening and appending run as one command; if it
    // fails, no window is shown.
    if (!ExecuterCommande(
            [&module] {
                module.Ouvrir();
                module.TblTypeRecette.Append();
            },
            module.TblTypeRecette))
        return;
    // Declared after the module, so it is destroyed first and its controls never outlive the
    // dataset. The result of exec is ignored: callers get no sign of a cancelled entry.
    TFrmAjoutModTypRec saisie(Appelant, true);
    saisie.exec();
}
