#pragma once
// The bank-account pickers, without their windows, which the program puts in the window registry
// for the printed layouts, asked when the company keeps several accounts and none is the default.
// TFrmSelBanque and TFrmSelBanqueIBAN answer them.

#include <QString>

// The list "Liste des comptes bancaires". On "Valider" stores the current row's RBA_NOM, BANQUE,
// RBA_BANQUE, RBA_GUICHET, RBA_COMPTE, RBA_CLERIB and RBA_DOMICI and returns true; otherwise
// leaves the seven untouched and returns false.
bool SelBanque(QString& RbaNom, QString& Banque, QString& RbaBanque, QString& RbaGuichet, QString& RbaCompte, QString& RbaClerib, QString& RbaDomici);
// The list "Sélection de la banque". On "Valider" stores the current row's BANQUE, RBA_BANQUE,
// RBA_IBAN and RBA_BIC and returns true; otherwise leaves the four untouched and returns false.
bool SelBanqueIBAN(QString& Banque, QString& RbaBanque, QString& RbaIban, QString& RbaBic);
