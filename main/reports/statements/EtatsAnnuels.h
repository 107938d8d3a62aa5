#pragma once
// What the three statements of the year share besides their rubrics: the comparison period one
// year earlier, and their amounts as the screens and the prints write them.

#include <QDate>
#include <QString>

// The same calendar day one year earlier; 29 February becomes 28 February.
QDate DateAnneePrecedente(const QDate& Jour);

// A period and its comparison period.
struct TPeriodesEtat {
    QDate Debut, Fin;
    QDate DebutN1, FinN1;
};
TPeriodesEtat PeriodesEtat(const QDate& Debut, const QDate& Fin);

// The amount rounded half away from zero to Decimales and written as the statements' patterns
// "### ##0;(### ##0);…" write it: one blank before the last three digits of the integer part
// (before the digits themselves below 1 000, and no other blank beyond: 1234568 gives
// "1234 568"), a decimal comma, a negative amount between parentheses or after a minus, and Zero
// for a value that rounds to zero.
enum class TNegatif { Parentheses, Moins };
QString TexteEtat(double Valeur, int Decimales, TNegatif Negatif, const QString& Zero = {});

// "### ##0;(### ##0);'": whole units, the pattern of the profit and loss and the balance sheet.
QString TexteUnites(double Valeur);
// "### ##0.00;-### ##0.00;'": two decimals, the pattern of the intermediate balances.
QString TexteCentimes(double Valeur);
