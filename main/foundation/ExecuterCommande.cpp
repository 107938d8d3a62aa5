#include "ExecuterCommande.h"

#include "DbError.h"
#include "UStdCom1.h"

bool ExecuterCommande(const std::function<void()>& Commande, TDataSet& DataSet, const QStringList& Cles)
{
    try {
        Commande();
        return true;
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MontrerEchecEcriture(e, DataSet, Cles);
    }
    return false;
}
