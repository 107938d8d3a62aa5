#pragma once
// The small helpers both programs use: rounding of amounts, mandatory fields, padded codes, and
// the add-on's durations of its planning.

#include <QString>

#include <optional>
#include <string>

class TField;

// x written with 15 significant digits, then rounded half away from zero to n decimals, as its
// digits: the integer digits without leading zeros (empty for 0) and exactly n decimals. Nothing
// when x is not finite or n is negative. The number formatter rounds the same way as arrondi.
struct TDecimalArrondi {
    bool Negatif = false;
    std::string Entiers;
    std::string Decimales;

    bool EstNul() const;
};
std::optional<TDecimalArrondi> DecimalArrondi(double x, int n);

// x rounded half away from zero to n decimals, decided on the decimals x is written with (2.675
// gives 2.68, 1.005 gives 1.01) rather than on its binary value. A value without a fraction comes
// back as it is. When the rounding cannot be done (no decimal text, a rounding unit 10^n or a
// count of units beyond 64 bits) the error box says so and x comes back unchanged.
double arrondi(double x, int n);

// The trimmed text with "0" in front up to the length; a longer text comes back whole.
QString StrFill(const QString& Texte, int Longueur);
// The same on the decimal text of the number (a minus sign stays behind the added zeros).
QString StrFillEntier(qlonglong Nombre, int Longueur);

// The error box of a mandatory field left without a value, the field named by its display label.
void MessageChampObligatoire(const TField& Champ);
// A mandatory text field: true, with the error box, when its text is blank (blanks are cleared).
bool ErreurChampAlphaNonRenseigne(TField& Champ);
// A mandatory numeric field: true, with the error box, when it is blank or 0. A text that is no
// number raises the field's conversion error.
bool ErreurChampNumNonRenseigne(TField& Champ);

// The trimmed text with Car in front (or behind) up to the length; a longer text comes back whole,
// and so does any text when Car is empty.
QString StrFillCar(const QString& Texte, int Longueur, const QString& Car);
QString StrFillCarDroite(const QString& Texte, int Longueur, const QString& Car);

// The text without its double quotes, as the web services quote their values.
QString SupprimerCotesChaine(const QString& Texte);

// Hours from one time of day to another, both in seconds since midnight: whole hours plus whole
// minutes over 60, the seconds dropped (5460 seconds give 1.5166...).
double Duree(int ValeurDebut, int ValeurFin);
// A duration in seconds the planning's way: "45min", "1h00", "2 h", "2 h et 1 min"; empty when
// negative.
QString ConvIntHH(int Valeur);
