#pragma once
// The French account identifier (RIB): the account number as digits and the remainder of the
// whole identifier modulo 97, which is 0 for a key that matches.

#include <QString>

#include <optional>

// The 11 digits of the account number: read from its last character to its first, a digit is
// kept, an upper-case letter becomes its digit (A and J 1, B, K and S 2 ... I, R and Z 9), any
// other character takes no place, and the digits are right-aligned after zeros.
QString CompteRIBEnChiffres(const QString& Compte);

// True when the text is a whole number written with digits only.
bool EstNumerique(const QString& Texte);

// The bank code and the branch code on 5 digits, the account number on its 11 digits and the key
// on 2, reduced modulo 97; nothing when the bank code, the branch code or the key is no whole
// number.
std::optional<int> ResteCleRIB(const QString& Banque, const QString& Guichet, const QString& Compte, const QString& Cle);
