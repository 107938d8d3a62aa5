#include "FHSelection_Date.h"

#include "CouleursComplement.h"

#include <QKeyEvent>

TFrmHSelection_Date::TFrmHSelection_Date(QWidget* parent)
    : TCadreComplement(QSize(686, 187), parent)
    , ActValider(AjouterAction(QStringLiteral("Valider"), QStringLiteral("VALIDER"), QStringLiteral("icone-valider-black"), {}, true))
    , ActAnnuler(AjouterAction(
          QStringLiteral("Annuler"), QStringLiteral("ANNULER"), QStringLiteral("icone-annuler-black"), QKeySequence(Qt::CTRL | Qt::Key_A), true))
    , PnlClient(new TPanel)
{
    PnlClient->setObjectName(QStringLiteral("PnlClient"));
    PnlClient->setProperty("Color", Couleurs::Blanc());
    RemplirContenu(PnlClient);
    connect(ActAnnuler, &QAction::triggered, this, &QDialog::reject);
}

void TFrmHSelection_Date::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        ActAnnuler->trigger();
        return;
    }
    TCadreComplement::keyPressEvent(event);
}
