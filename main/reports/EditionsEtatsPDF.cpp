/*
 * Chains the registration calls of the ledger, balance and annual statement layouts.
 */
#include "EditionsEtatsPDF.h"

#include "FEBalance.h"
#include "FEGrandLivre.h"
#include "FESynthese.h"

void DefinirEditionsEtatsPDF()
{
    DefinirEditionGrandLivrePDF();
    DefinirEditionsBalancesPDF();
    DefinirEditionsEtatsAnnuelsPDF();
}
