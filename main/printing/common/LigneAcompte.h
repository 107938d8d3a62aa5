#pragma once
// What the one-line documents on a deposit (a deposit invoice, a credit note on one) lay out
// alike: their single detail line, a rich text and its amount on the document row, and the
// reverse-charge box of their summary with its frame.

#include "Placement.h"

#include <span>

class TEditionVente;

// The report runs on the document's one row: the designation (a rich text on a row of its own,
// E.LigneAvoirAcompte) and the amount (DF_MONTANT of the document) at their design places.
void ConstruireLigneAcompte(TEditionVente& E, std::span<const TDessin> Designation, std::span<const TDessin> Montant);
// The designation's text, its leading blanks kept.
void EcrireLigneAcompte(TEditionVente& E, const QString& Texte);
// The reverse-charge box at that top, its title and mention stacked inside, in the kind's colour.
void PlacerAutoLiquidation(TEditionVente& E, int Haut);
// QrShapeTVA around the box, Elargi pixels wider than it.
void EncadrerAutoLiquidation(TEditionVente& E, int Elargi);
