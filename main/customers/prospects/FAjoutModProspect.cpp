/*
 * Builds the one-field entry form for a prospect code on MdProspect, which must exist before the
 * form is constructed.
 */
#include "FAjoutModProspect.h"

#include "MProspect.h"

#include <QLineEdit>

TFrmAjoutModProspect::TFrmAjoutModProspect(QWidget* AOwner)
    : TSaisieReference(QStringLiteral("FrmAjoutModProspect"), QStringLiteral("Ajout / Modification d'un prospect"), MdProspect,
        {QStringLiteral("LIBELLE")}, 1, AOwner)
{
    EdLibelle = static_cast<QLineEdit*>(
        Entree(new QLineEdit(this), QStringLiteral("EdLibelle"), QStringLiteral("Prospect *"), QStringLiteral("LIBELLE"), 20));
}

void TFrmAjoutModProspect::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    // Done after the base handler so that the field ends up enabled and focused whatever state
    // that handler left.
    EdLibelle->setEnabled(true);
    EdLibelle->setFocus(Qt::OtherFocusReason);
}
