#pragma once
// Small helpers of every screen: rounding of amounts, mandatory fields, zero-filled codes, French
// month names, durations in words, e-mail plausibility (the help bubbles of a form are in
// UPaiCom1Fiche).

#include <QDate>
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

// "Janvier" ... "Décembre" ("Aout" without its accent); empty outside 1 to 12.
QString NomMois(int Mois);
QString NomMoisDate(const QDate& D);

// At least five characters after an "@", among them a "." that is not one of the last two.
bool EmailValide(const QString& Texte);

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

// True when the typed text has a non-blank character at the position of the field's size, that
// is when it fills the column. The screen passes its edit's text.
bool ChampPlein(const TField& Champ, const QString& TexteSaisi);

QString SupprimerEspaces(const QString& Texte);
QString VirguleEnEspace(const QString& Texte);

// A duration in seconds in French words: "2 heures et 5 minutes"; empty when negative.
QString ConvIntHeures(int Secondes);
