#pragma once
// The French number rule of the customers' and contacts' phones: a prefix begins with "+", and
// under "+33" a number has 9 digits, the national 0 left out, and begins as its kind requires.

#include <QString>

enum class TGenreTelephone { Fixe, Fax, Portable };
// How the refusal of a landline names the first digits it may take: as they follow the prefix
// ("1, 2, 3 ..."), or as the national number begins ("01, 02, 03 ...").
enum class TChiffresFixe { ApresPrefixe, National };

// The prefix alone: the refusal's text, empty when accepted.
QString ErreurPrefixeTelephone(const QString& Prefixe);
// The number under its prefix (the prefix itself not checked): the refusal's text, empty when
// accepted. Another prefix than "+33", or an empty number, accepts anything.
QString ErreurNumeroTelephone(
    const QString& Prefixe, const QString& Numero, TGenreTelephone Genre, TChiffresFixe Chiffres = TChiffresFixe::ApresPrefixe);
