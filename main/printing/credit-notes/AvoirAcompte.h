#pragma once
// The credit note on a deposit invoice: its one detail line (the deposit it cancels), its recap of
// the credited amount, the refunds and what is left to refund, and its preparation, which runs
// every region of the page in its own order.

class TEditionVente;

void ConstruireAvoirAcompte(TEditionVente& E);
void PreparerAvoirAcompte(TEditionVente& E);
