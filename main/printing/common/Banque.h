#pragma once
// The company's bank account on a sales layout: whether it prints, and its two forms, the one line of the VAT members and the table of the others.

#include "ChoixEdition.h"

#include <QString>

class TEditionVente;

// The one-line form: "RIB : " and the French details, " - IBAN : " and the IBAN with its BIC and
// the bank's name, by which parts are filled; empty when neither is.
QString LigneRIBIBAN(const TCoordonneesBancaires& C);

// Its components in the summary band: LblRIBIBAN with VAT, the bank-details table without.
void ConstruireBanque(TEditionVente& E);
// The colours of the table (members without VAT), on invoices.
void ColorerTableBanque(TEditionVente& E);
// Removes the bank details: the line, or the table with its frame.
void SupprimerBanque(TEditionVente& E);
// Whether the bank details print on this pass: the document prints an account (BanqueImprimee),
// and one is known, kept for the layout's life from the first pass: the one its road gave, else
// the one the settings give without a question.
bool BanqueAImprimer(TEditionVente& E);
// Writes the chosen account: the line with VAT; without, the table under Haut (RIB or IBAN form).
void RemplirBanque(TEditionVente& E, int Haut);
