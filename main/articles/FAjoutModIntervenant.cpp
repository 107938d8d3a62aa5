/*
 * Builds the worker form by handing each line edit to the base class with its name, caption,
 * column and length, then settles at display time which field may be typed in first.
 */
#include "FAjoutModIntervenant.h"

#include "MIntervenants.h"

#include <QLineEdit>

TFrmAjoutModIntervenant::TFrmAjoutModIntervenant(QWidget* Owner, int Mode)
    : TSaisieReference(QStringLiteral("FrmAjoutModIntervenant"), QStringLiteral("Ajout / Modification d'un intervenant"), MdIntervenants,
        {QStringLiteral("INT_CODE")}, Mode == 1 ? 1 : 0, Owner)
{
    const auto entree = [this](const char* nom, const char* libelle, const char* champ, int longueur) {
        return static_cast<QLineEdit*>(
            Entree(new QLineEdit(this), QString::fromLatin1(nom), QString::fromUtf8(libelle), QString::fromLatin1(champ), longueur));
    };
    EdCode = entree("EdCode", "Code *", "INT_CODE", 7);
    EdCivilite = entree("EdCivilite", "Civilité", "INT_CIV", 20);
    EdNom = entree("EdNom", "Nom *", "INT_NOM", 40);
    EdPrenom = entree("EdPrenom", "Prénom", "INT_PRENOM", 40);
    EdTel = entree("EdTel", "Téléphone", "INT_TEL", 10);
    EdPortable = entree("EdPortable", "Portable", "INT_PORTABLE", 10);
    EdMail = entree("EdMail", "E-mail", "INT_MAIL", 64);
    EdSiren = entree("EdSiren", "SIREN", "INT_SIREN", 9);
}

void TFrmAjoutModIntervenant::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    // INT_CODE is the key given to the base class, so it is locked on an existing worker. Focus
    // then goes to the name, since a disabled field can't receive it.
    EdCode->setEnabled(Creation == 1);
    (Creation == 1 ? EdCode : EdNom)->setFocus(Qt::OtherFocusReason);
}
