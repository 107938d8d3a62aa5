#pragma once
// The French number rule of the customers', suppliers' and contacts' phones: a prefix begins with
// "+", and under "+33" a number has the length of its form and begins as its kind requires.

#include <QString>

enum class TGenreTelephone { Fixe, Fax, Portable };
// How the refusal of a landline names the first digits it may take: as they follow the prefix
// ("1, 2, 3 ..."), or as the national number begins ("01, 02, 03 ...").
enum class TChiffresFixe { ApresPrefixe, National };

// The prefix alone: the refusal's text, empty when accepted.
QString ErreurPrefixeTelephone(const QString& Prefixe);
// The number under its prefix (the prefix itself not checked): the refusal's text, empty when
// accepted. Another prefix than "+33", or an empty number, accepts anything. Under "+33" the
// number has 9 digits, the national 0 left out.
QString ErreurNumeroTelephone(
    const QString& Prefixe, const QString& Numero, TGenreTelephone Genre, TChiffresFixe Chiffres = TChiffresFixe::ApresPrefixe);

// How the suppliers write a number under "+33": their own phones without the national 0 (9
// digits), their contacts' with it (10 digits, "01" ... for a landline, "06" or "07" for a mobile).
enum class TFormeNumero { SansZero, AvecZero };
// The supplier's rule, the same as above but for its fax, which the refusals name as a fax.
QString ErreurNumeroFournisseur(const QString& Prefixe, const QString& Numero, TGenreTelephone Genre, TFormeNumero Forme);

// A treasury account's fax, whose refusals name it as a fax: the prefix, then the number under it
// (9 digits under "+33", beginning as a landline).
QString ErreurPrefixeFax(const QString& Prefixe);
QString ErreurNumeroFax(const QString& Prefixe, const QString& Numero);
