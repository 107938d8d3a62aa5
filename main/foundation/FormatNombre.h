#pragma once
// Numbers written through display patterns such as "### ##0.00 €;-### ##0.00 €;-".
//
// A pattern has up to three sections, for positive, negative and zero values; an empty or missing
// negative section means the first one with a leading "-", an empty or missing zero section the
// first one. A negative section is written with the value's magnitude (its own "-" if it has one),
// and a value that rounds to zero takes the zero section. In a section: "0" a digit always written,
// "#" a digit written when significant, the first "." the decimal separator (written as a comma
// whatever the machine's locale), "," a flag that groups the integer digits by three with a space,
// text between quotes as it stands (a lone quote prints nothing), every other character as it
// stands, where it stands: the blank of "### ##0" always comes before the last three integer
// digits, so 12.5 gives " 12,50", and the digits beyond the pattern's places are grouped by three
// with that same blank, so 11730000 gives "11 730 000,00". "%" does not scale: 20 through "##0.00%" gives "20,00%". The
// value is rounded as arrondi rounds. Without a pattern the value is its general decimal text.

#include <QString>

#include <optional>

class TField;

QString FormatFloat(const QString& Format, double Valeur);

// The pattern of the amounts and quantities of documents.
inline const QString FormatMontant = QStringLiteral("### ##0.00;-### ##0.00;0.00");

// The pattern of the amounts of a list whose zeros are left empty.
inline const QString FormatMontantZeroVide = QStringLiteral("### ##0.00;-### ##0.00;''");

// An amount as a screen shows it, through FormatMontant ("1 234,50"), without a leading blank.
QString TexteMontant(double Valeur);
// An amount as an entry holds it for the user to change: two decimals, no thousands blank
// ("1234,50").
QString TexteSaisieMontant(double Valeur);

// An amount as the user types it ("1 234,50", "1234.5"): none when the text is no number.
std::optional<double> LireMontant(const QString& Texte);

// The display text of the field through the first pattern, its text for editing through the
// second; empty when null.
void FormaterChamp(TField& Champ, const QString& Affichage, const QString& Saisie);
// A date field shown as dd/mm/yyyy, empty when null.
void FormaterDate(TField& Champ);
