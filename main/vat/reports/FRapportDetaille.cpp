/*
 * Gives the shared detailed report window its CA3 module, its titles and a callback that runs the
 * module's ConstruireRapport.
 */
#include "FRapportDetaille.h"

#include "MRapportTauxTVA.h"

TFrmRapportDetaille::TFrmRapportDetaille(QWidget* parent)
    : TFrmRapportDetaille(parent, new TMdRapportTauxTVA)
{
}

TFrmRapportDetaille::TFrmRapportDetaille(QWidget* parent, TMdRapportTauxTVA* Module)
    : TFenetreRapportDetaille(parent, Module, QStringLiteral("Rapport de taux de TVA par taux (hors ajustement)"),
        [Module](const TSortie& Ligne) { Module->ConstruireRapport(Ligne); })
{
    setObjectName(QStringLiteral("FrmRapportDetaille"));
    setWindowTitle(QStringLiteral("Rapport détaillée des taux de TVA"));
    FrmRapportDetaille = this;
}

TFrmRapportDetaille::~TFrmRapportDetaille()
{
    // If a later window has taken the global pointer, destroying this one must leave it alone.
    if (FrmRapportDetaille == this)
        FrmRapportDetaille = nullptr;
}
