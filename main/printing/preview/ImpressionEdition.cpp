#include "ImpressionEdition.h"

#include "FEditionOther.h"
#include "FImpAper.h"
#include "ImprimanteCourante.h"

bool ImprimerEditionPeriode(const QString& Code, const QString& Reference, const QDate& DateDebut, const QDate& DateFin,
    const std::function<void(bool NoirEtBlanc, const std::function<void(TQuickRep& Rapport)>& Sortir)>& Construire)
{
    int mode = 0;
    bool noirEtBlanc = false;
    if (!ChoixImpression(mode, noirEtBlanc))
        return false;
    Construire(noirEtBlanc, [&](TQuickRep& Rapport) {
        if (mode == 0)
            ImprimerDirect(Rapport);
        else
            ApercuEditionPeriode(Rapport, Code, Reference, DateDebut, DateFin);
    });
    return true;
}
