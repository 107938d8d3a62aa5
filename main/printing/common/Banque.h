#pragma once
// The company's bank account on a sales layout: which account prints, chosen once per layout, and
// its two forms, the one line of the VAT members and the table of the others.

#include <QString>

class TEditionVente;

// The account to print, by its BANQUE columns.
struct TCoordonneesBancaires {
    QString RbaNom, Banque, RbaBanque, RbaGuichet, RbaCompte, RbaClerib, RbaDomici, RbaIban, RbaBic;
};

// The one-line form: "RIB : " and the French details, " - IBAN : " and the IBAN with its BIC and
// the bank's name, by which parts are filled; empty when neither is.
QString LigneRIBIBAN(const TCoordonneesBancaires& C);

// Its components in the summary band: LblRIBIBAN with VAT, the bank-details table without.
void ConstruireBanque(TEditionVente& E);
// The colours of the table (members without VAT), on invoices.
void ColorerTableBanque(TEditionVente& E);
// Removes the bank details: the line, or the table with its frame.
void SupprimerBanque(TEditionVente& E);
// Chooses the account the first time it is asked, then keeps it for the layout's life: the
// default account, the only one, else the one picked (none without dialogs, or when the picker
// is cancelled). True when an account is to print.
bool ChoisirCompte(TEditionVente& E);
// Writes the chosen account: the line with VAT; without, the table under Haut (RIB or IBAN form).
void RemplirBanque(TEditionVente& E, int Haut);
