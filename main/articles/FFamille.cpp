/*
 * Lists the article families and opens the window that creates or changes one, both on the query
 * QrFamille of the shared module MdFamille. The list sets the query to insert or edit first, then
 * passes the matching mode, 1 for creation or 0 for modification, to the entry window.
 */
#include "FFamille.h"

#include "MFamille.h"

#include <QCheckBox>
#include <QLineEdit>

TFrmFamille::TFrmFamille(QWidget* parent)
    : TListeReference(QStringLiteral("FrmFamille"), QStringLiteral("Famille"), QStringLiteral("DbgExercice"), MdFamille = new TMdFamille,
        {{QStringLiteral("CODE_FAMILLE"), QStringLiteral("Famille")}, {QStringLiteral("LIB_FAM"), QStringLiteral("Libellé")}}, parent)
{
    // Takes the keyboard shortcut off the delete action inherited from the list.
    ActSupprimer->setShortcut({});
}

void TFrmFamille::Creer()
{
    MdFamille->QrFamille.Append();
    TFrmAjoutModFamille(1, this).exec();
}

void TFrmFamille::Modifier()
{
    MdFamille->QrFamille.Edit();
    TFrmAjoutModFamille(0, this).exec();
}

void TFrmFamille::Supprimer()
{
    MdFamille->SupprimerFamille();
}

TFrmAjoutModFamille::TFrmAjoutModFamille(int Creation, QWidget* parent)
    : TSaisieReference(QStringLiteral("FrmAjoutModFamille"), QStringLiteral("Ajout / Modification d'une famille"), MdFamille,
        {QStringLiteral("CODE_FAMILLE")}, Creation, parent)
{
    EdCodeFamille = static_cast<QLineEdit*>(
        Entree(new QLineEdit(this), QStringLiteral("EdCodeFamille"), QStringLiteral("Code famille *"), QStringLiteral("CODE_FAMILLE"), 7));
    EdLibFam = static_cast<QLineEdit*>(
        Entree(new QLineEdit(this), QStringLiteral("EdLibFam"), QStringLiteral("Libellé *"), QStringLiteral("LIB_FAM"), 40));
    // Despite its name, this box is tied to ART_GESTION_STOCK, the stock management of the family.
    CbPreImprime = static_cast<QCheckBox*>(
        Entree(new QCheckBox(this), QStringLiteral("CbPreImprime"), QStringLiteral("Gestion de stock"), QStringLiteral("ART_GESTION_STOCK"), 0,
            QStringLiteral("Cocher cette case si cette famille est paramétrée "
                           "pour la gestion de stock")));
}

void TFrmAjoutModFamille::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    // The code can be typed only in creation. In modification its box is disabled and could not
    // take the focus, which therefore goes to the label.
    EdCodeFamille->setEnabled(Creation == 1);
    (Creation == 1 ? EdCodeFamille : EdLibFam)->setFocus(Qt::OtherFocusReason);
}
