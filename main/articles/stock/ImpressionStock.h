#pragma once
// "Imprimer" of the stock list: the print choice, then the list printed or previewed under "ST".

class TMdStock;

void ImprimerStock(TMdStock& Module);
