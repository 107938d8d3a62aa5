/*
 * Runs the shared merge screen for "BC" and clears its global pointer.
 */
#include "FSelBdCFusion.h"

TFrmSelBdCFusion::TFrmSelBdCFusion(QWidget* parent)
    : TFrmSelFusion(QStringLiteral("BC"), parent)
{
}

TFrmSelBdCFusion::~TFrmSelBdCFusion()
{
    if (FrmSelBdCFusion == this)
        FrmSelBdCFusion = nullptr;
}
