/*
 * Runs the shared merge screen for "DV" and clears its global pointer when destroyed.
 */
#include "FSelDevisFusion.h"

TFrmSelDevisFusion::TFrmSelDevisFusion(QWidget* parent)
    : TFrmSelFusion(QStringLiteral("DV"), parent)
{
}

TFrmSelDevisFusion::~TFrmSelDevisFusion()
{
    if (FrmSelDevisFusion == this)
        FrmSelDevisFusion = nullptr;
}
