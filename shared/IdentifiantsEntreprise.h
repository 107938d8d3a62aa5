#pragma once
// The checks of the French identifiers of a business, which both programs' screens run on what is
// typed (SIRET, SIREN, intra-community VAT number).

#include <QString>

// French identifiers. A text that is blank once trimmed is accepted (the field is optional);
// otherwise the number is checked as typed, blanks included.
bool NumTVAValide(const QString& Numero);
bool SIRETValide(const QString& Numero);
bool SIRENValide(const QString& Numero);
// The refusal of a typed SIRET (its length, then its key); empty when it is blank or right.
QString ErreurSIRET(const QString& Numero);
// The refusal of a typed intra-community VAT number: the code of a European Union country, the
// length that country gives its numbers and, for a French number, its key; empty when it is blank
// or right.
QString ErreurNumTVAIntra(const QString& Numero);
