#include "AvoirAcompte.h"

#include "EditionVente.h"

void ConstruireAvoirAcompte(TEditionVente&)
{
}

void PreparerAvoirAcompte(TEditionVente&)
{
}
