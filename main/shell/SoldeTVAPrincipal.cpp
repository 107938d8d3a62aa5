#include "SoldeTVAPrincipal.h"

#include "MDeclaTVA.h"
#include "UClassesParam.h"

std::optional<TSoldeTVA> SoldeTVAExercice(const QDate& Debut, const QDate& Fin)
{
    if (ParamGeneraux->WRegimeTVA() != QLatin1String("F"))
        return std::nullopt;
    TMdDeclaTVA module(nullptr, false);
    if (ParamGeneraux->WGestionTVA() == QLatin1String("D"))
        module.CalculSoldeTVADebit(Debut, Fin);
    else
        module.CalculSoldeTVAEncaissement(Debut, Fin);
    return TSoldeTVA{module.TVACollectee, module.TVADeductible};
}
