/*
 * Runs the installed refresh when the flag is true, the settings exist with automatic calculation
 * on, and a callback is set.
 */
#include "RafraichissementPrincipal.h"

#include "Globales.h"
#include "UClassesParam.h"

void RafraichirPrincipaleApresModification()
{
    RafraichirPrincipaleApresModification(DonneesModifiees);
}

void RafraichirPrincipaleApresModification(bool Modifie)
{
    if (Modifie && ParamGeneraux && ParamGeneraux->WCalculAuto() && OuvertureExercicePrincipale)
        OuvertureExercicePrincipale();
}
