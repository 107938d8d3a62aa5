#include "FHSaisieCode.h"

TFrmHSaisieCode::TFrmHSaisieCode(QWidget* parent)
    : TCadreComplement(QSize(803, 408), parent)
    , ActSauvegarder(AjouterAction(QStringLiteral("Sauvegarder"), QStringLiteral("SAUVEGARDER"), QStringLiteral("icone-sauvegarder-black"),
          QKeySequence(Qt::CTRL | Qt::Key_Insert), true))
    , ActAnnuler(AjouterAction(
          QStringLiteral("Annuler"), QStringLiteral("ANNULER"), QStringLiteral("icone-annuler-black"), QKeySequence(Qt::CTRL | Qt::Key_M), true))
    , PnlSaisie(new TPanel)
{
    AjouterActionsGestion(false, false);
    PnlSaisie->setObjectName(QStringLiteral("PnlSaisie"));
    RemplirContenu(PnlSaisie);
}
