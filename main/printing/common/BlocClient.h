#pragma once
// The customer block: civility, name, intra-community VAT number, billing and head-office addresses.

class TEditionVente;

// Its components in the page header, with their design values.
void ConstruireBlocClient(TEditionVente& E);
// Each pass: the customer name and civility, the address lines; may raise BasBlocEntreprise.
void RemplirBlocClient(TEditionVente& E);
