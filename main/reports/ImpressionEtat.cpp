/*
 * Control passes to the preview callback without the report being prepared here; only the direct
 * print prepares it.
 */
#include "ImpressionEtat.h"

#include "FImpAper.h"
#include "ImprimanteCourante.h"
#include "QuickRep.h"

void ImprimerEtat(TQuickRep& Rapport, const std::function<void()>& Apercu)
{
    int mode = 0;
    bool noirEtBlanc = false;
    if (!ChoixImpression(mode, noirEtBlanc))
        return;
    if (mode == 0) {
        Rapport.Preparer();
        // The page count is read after Preparer, so the range covers the layout just built.
        ImprimerPagesPreparees(Rapport, 1, Rapport.NombrePages());
    } else
        Apercu();
}
