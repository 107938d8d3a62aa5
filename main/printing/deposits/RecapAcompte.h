#pragma once
// The summary of a deposit invoice: payment terms (due date, mode, penalties), the recapitulation
// of the amounts with what is already settled, the reverse-charge box, the bank line or table,
// the duplicate stamp, the recovery-fee line, then the page footer and the frames.

class TEditionVente;

// Its components in the summary band, with their design values.
void ConstruireRecapAcompte(TEditionVente& E);
// Each pass, after the upper half of the page.
void PreparerRecapAcompte(TEditionVente& E);
