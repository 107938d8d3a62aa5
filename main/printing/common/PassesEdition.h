#pragma once
// The passes of a sales layout as its callers run them: the page total printed on every page is
// the page count of the pass before, so a pass whose count differs from the total it printed is
// run again with its own count.

#include "UClassesPDF.h"

class TEditionVente;

// Prepares the layout until its pages print their own count; NombrePagesDocument holds it then.
void PreparerPages(TEditionVente& E);

// Prepared as above, then printed at once on the current printer.
void ImprimerEdition(TEditionVente& E);

// The layout for the PDF exports: on each call, its pages prepared as above, then drawn.
TRapport RapportEdition(TEditionVente& E);
