/*
 * Builds the entry form for one internet link on top of TSaisieReference: the constructor ties
 * each control to a column of the link row, and showEvent decides which fields are open and where
 * typing starts.
 */
#include "FAjoutLiensWeb.h"

#include "MLiensInternet.h"

#include <QCheckBox>
#include <QLineEdit>

TFrmAjoutLiensWeb::TFrmAjoutLiensWeb(QWidget* AOwner, int Mode)
    : TSaisieReference(QStringLiteral("FrmAjoutLiensWeb"), QStringLiteral("Ajout / Modification liens internet"), MdLiensInternet,
        {QStringLiteral("CODE_LIEN")}, Mode, AOwner)
{
    const auto edit = [this](const char* Nom, const char* Libelle, const char* Champ, int Longueur) {
        return static_cast<QLineEdit*>(
            Entree(new QLineEdit(this), QString::fromLatin1(Nom), QString::fromUtf8(Libelle), QString::fromLatin1(Champ), Longueur));
    };
    EdCode = edit("EdCode", "Code *", "CODE_LIEN", 15);
    EdLibelle = edit("EdLibelle", "Libellé *", "LIBELLE", 40);
    EdLien = edit("EdLien", "Lien internet *", "LIEN", 255);
    CbxMenu = static_cast<QCheckBox*>(Entree(new QCheckBox(this), QStringLiteral("CbxMenu"),
        QStringLiteral("Intégrer le lien internet dans le menu de \"dossier\" --> \"Liens internet\" de l'application"), QStringLiteral("MENU")));
}

void TFrmAjoutLiensWeb::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    // CODE_LIEN is the key given to the base, so it can be typed only while adding. A disabled
    // field cannot take the focus, which is why a modification starts on EdLibelle.
    EdCode->setEnabled(Creation == 1);
    (Creation == 1 ? EdCode : EdLibelle)->setFocus(Qt::OtherFocusReason);
}
