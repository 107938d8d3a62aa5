#include "CotisationsActivite.h"

#include "MBaseFactDev.h"

void InstallerRecalculTauxCotisations()
{
    RecalculTauxCotisations = [](const TValeursCotisations& Valeurs) { TRecalculTaux(*MdBaseFactDev).RecalculTauxCotisations(Valeurs); };
}
