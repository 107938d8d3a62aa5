#pragma once
// The summary band of a credit note: the payment terms on the left (refund date and mode), the
// recap on the right (total, fees, discount, credited amount, refunded, left to refund, the
// discount mention), in the VAT members with the VAT rows and the VAT block; their frames.

class TEditionVente;

void ConstruireRecapAvoir(TEditionVente& E);
// The members without VAT.
void PreparerRecap(TEditionVente& E);
// The members with VAT.
void PreparerRecapTVA(TEditionVente& E);
// The frames of the payment terms, of the recap and, with VAT, of the VAT block.
void EncadrerRecapAvoir(TEditionVente& E);
