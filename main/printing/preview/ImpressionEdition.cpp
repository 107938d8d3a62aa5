#include "ImpressionEdition.h"

#include "ExportEdition.h"
#include "FEditionOther.h"
#include "FImpAper.h"
#include "ImprimanteCourante.h"
#include "QuickRep.h"

bool ImprimerEditionPeriode(const QString& Code, const QString& Reference, const QDate& DateDebut, const QDate& DateFin,
    const std::function<void(bool NoirEtBlanc, const std::function<void(TQuickRep& Rapport)>& Sortir)>& Construire)
{
    int mode = 0;
    bool noirEtBlanc = false;
    if (!ChoixImpression(mode, noirEtBlanc))
        return false;
    Construire(noirEtBlanc, [&](TQuickRep& Rapport) {
        if (mode == 0) {
            // Printed at once, the pages still carry the total of their own count.
            PreparerAvecTotal(Rapport);
            ImprimerPagesPreparees(Rapport, 1, Rapport.NombrePages());
        } else
            ApercuEditionPeriode(Rapport, Code, Reference, DateDebut, DateFin);
    });
    return true;
}
