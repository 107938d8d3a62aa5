#include "RafraichissementPrincipal.h"

#include "Globales.h"
#include "UClassesParam.h"

void RafraichirPrincipaleApresModification()
{
    if (DonneesModifiees && ParamGeneraux && ParamGeneraux->WCalculAuto() && OuvertureExercicePrincipale)
        OuvertureExercicePrincipale();
}
