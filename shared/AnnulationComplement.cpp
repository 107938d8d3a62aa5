#include "AnnulationComplement.h"

#include "Query.h"

void Complement::Annuler(const std::vector<TQuery*>& Requetes)
{
    for (TQuery* requete : Requetes)
        if (requete->Active())
            requete->CancelUpdates();
}
