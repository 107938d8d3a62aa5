#pragma once
// The totals block: gross total, fees, discount, net, VAT, deposits, payments, credit notes, net to
// pay, discount mention.

class TEditionVente;

// Its components in the summary band, with their design values.
void ConstruireTotaux(TEditionVente& E);
// Each pass: the totals rows.
void RemplirTotaux(TEditionVente& E);
// The totals frame, from the closing mentions.
void EncadrerTotaux(TEditionVente& E);
