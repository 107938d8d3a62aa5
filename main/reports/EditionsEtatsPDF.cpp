#include "EditionsEtatsPDF.h"

#include "FEBalance.h"
#include "FEGrandLivre.h"

void DefinirEditionsEtatsPDF()
{
    DefinirEditionGrandLivrePDF();
    DefinirEditionsBalancesPDF();
}
