/*
 * Builds a dialog around an empty white panel and sends every cancel through one action.
 */
#include "FHSelection_Date.h"

#include "CouleursComplement.h"

#include <QKeyEvent>

TFrmHSelection_Date::TFrmHSelection_Date(QWidget* parent)
    : TCadreComplement(QSize(686, 187), parent)
    , ActValider(ActionValider())
    , ActAnnuler(ActionAnnuler(QKeySequence(Qt::CTRL | Qt::Key_A)))
    , PnlClient(new TPanel)
{
    PnlClient->setObjectName(QStringLiteral("PnlClient"));
    Regler(*PnlClient, "Color", Couleurs::Blanc());
    RemplirContenu(PnlClient);
    connect(ActAnnuler, &QAction::triggered, this, &QDialog::reject);
}

void TFrmHSelection_Date::keyPressEvent(QKeyEvent* event)
{
    // Escape triggers the action instead of calling reject() itself, so whatever a derived screen
    // connects to it also runs for the key.
    if (event->key() == Qt::Key_Escape) {
        ActAnnuler->trigger();
        return;
    }
    TCadreComplement::keyPressEvent(event);
}
