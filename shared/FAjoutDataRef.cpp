/*
 * Builds two actions and an empty panel for derived screens to fill, and routes Enter to the save
 * action.
 */
#include "FAjoutDataRef.h"

#include <QKeyEvent>

TFrmAjoutDataRef::TFrmAjoutDataRef(QWidget* parent)
    : TCadreComplement(QSize(866, 484), parent)
    , ActSauvegarder(ActionSauvegarder())
    , ActAnnuler(ActionAnnuler(QKeySequence(Qt::CTRL | Qt::Key_M)))
    , PnlSaisie(new TPanel)
{
    AjouterActionsGestion(false, true);
    PnlSaisie->setObjectName(QStringLiteral("PnlSaisie"));
    RemplirContenu(PnlSaisie);
}

void TFrmAjoutDataRef::keyPressEvent(QKeyEvent* event)
{
    // Both Enter keys stop here, before QDialog could press a default button with them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ActSauvegarder->trigger();
        return;
    }
    TCadreComplement::keyPressEvent(event);
}
