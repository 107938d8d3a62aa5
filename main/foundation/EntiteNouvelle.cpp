#include "EntiteNouvelle.h"

#include "Globales.h"
#include "UClassesParam.h"

QString EntiteNouvelleFiche()
{
    if (ParamGeneraux && ParamGeneraux->WMultiEntites() && EntitePrincipale != QLatin1String("TOUTES") && !EntitePrincipale.isEmpty())
        return EntitePrincipale;
    return Entreprise ? Entreprise->WEntRaisoc() : QString();
}
