/*
 * Gives the shared detailed report window its CA12 module, its titles and a callback that runs the
 * module's ConstruireRapport.
 */
#include "FRapportDetailleCA12.h"

#include "MRapportTauxTVACA12.h"

TFrmRapportDetailleCA12::TFrmRapportDetailleCA12(QWidget* parent)
    : TFrmRapportDetailleCA12(parent, new TMdRapportTauxTVACA12)
{
}

TFrmRapportDetailleCA12::TFrmRapportDetailleCA12(QWidget* parent, TMdRapportTauxTVACA12* Module)
    : TFenetreRapportDetaille(
        parent, Module, QStringLiteral("Rapport de taux de TVA par taux"), [Module](const TSortie& Ligne) { Module->ConstruireRapport(Ligne); })
{
    setObjectName(QStringLiteral("FrmRapportDetailleCA12"));
    setWindowTitle(QStringLiteral("Rapport détaillé TVA CA 12"));
    FrmRapportDetailleCA12 = this;
}

TFrmRapportDetailleCA12::~TFrmRapportDetailleCA12()
{
    // The pointer is cleared only while it still designates this window, not one built since.
    if (FrmRapportDetailleCA12 == this)
        FrmRapportDetailleCA12 = nullptr;
}
