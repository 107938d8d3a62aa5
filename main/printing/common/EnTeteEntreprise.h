#pragma once
// The letterhead: logo, company name and activity lines, company address and contact block.

class TEditionVente;

// Its components in the page header, with their design values.
void ConstruireEnTeteEntreprise(TEditionVente& E);
// Each pass: logo, company block and, in the print members, the letterhead steps; sets BasBlocEntreprise.
void RemplirEnTeteEntreprise(TEditionVente& E);
