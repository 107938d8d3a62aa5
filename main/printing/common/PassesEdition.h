#pragma once
// The passes of a sales layout as its callers run them: the page total printed on every page is
// the page count of the pass before, so a pass whose count differs from the total it printed is
// run again with its own count.

#include "UClassesPDF.h"

#include <functional>
#include <memory>

class TEditionVente;

// Prepares the layout until its pages print their own count; NombrePagesDocument holds it then.
void PreparerPages(TEditionVente& E);

// Prepared as above, then printed at once on the current printer.
void ImprimerEdition(TEditionVente& E);

// The layout for the PDF exports: on each call, its pages prepared as above, then drawn.
TRapport RapportEdition(TEditionVente& E);

// The layout made by Creer and its PDF written to Dossier/Nom, both in one read transaction: a
// transaction of its own for the making then another for the passes costs the engine its
// synchronous page writes twice.
void EnregistrerEditionPDF(const std::function<std::unique_ptr<TEditionVente>()>& Creer, const QString& Dossier, const QString& Nom);
