#pragma once
// The VAT breakdown table and the VAT mentions (VAT members).

class TEditionVente;

// Its components in the summary band, with their design values: the header of the table and one
// row per VAT code of the document (three at least).
void ConstruireBlocTVA(TEditionVente& E);
// From the closing mentions of quotes, orders and invoices: ChoisirBlocTVA.
void RemplirBlocTVA(TEditionVente& E);
// The table from TopBlocTVA, or the mention that replaces it.
void ChoisirBlocTVA(TEditionVente& E);
// The bottom of the lowest box of the VAT block that remains, 0 when none does: what the
// footer text and the agreement line are placed under.
int BasBlocTVA(const TEditionVente& E);
// Last step of a pass: the frame around the VAT block (VAT members) or around the bank details
// (the others), and the summary band made tall enough for every VAT row.
void EncadrerBlocTVA(TEditionVente& E);
