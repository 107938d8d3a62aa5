#include "RecapAvoir.h"

#include "EditionVente.h"

void ConstruireRecapAvoir(TEditionVente&)
{
}

void PreparerRecap(TEditionVente&)
{
}

void PreparerRecapTVA(TEditionVente&)
{
}

void EncadrerRecapAvoir(TEditionVente&)
{
}
