/*
 * Creates the two actions and an empty panel, placed as the frame's content for derived screens to
 * fill.
 */
#include "FHSaisieCode.h"

TFrmHSaisieCode::TFrmHSaisieCode(QWidget* parent)
    : TCadreComplement(QSize(803, 408), parent)
    , ActSauvegarder(ActionSauvegarder())
    , ActAnnuler(ActionAnnuler(QKeySequence(Qt::CTRL | Qt::Key_M)))
    , PnlSaisie(new TPanel)
{
    AjouterActionsGestion(false, false);
    PnlSaisie->setObjectName(QStringLiteral("PnlSaisie"));
    RemplirContenu(PnlSaisie);
}
