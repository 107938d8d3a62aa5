#pragma once
// The lines behind an amount of the CA3 preparation window, listed as the return's computation
// met them: the lines of the box's queries, and on the receipts basis the receipts, deposits and
// untaxed sums the computation adds, so that the lines sum to the amount.

#include "DetailRubrique.h"

#include <QDate>
#include <QString>

#include <optional>

class TClientDataSet;
class TMdDeclaTVA;

struct TDetailCase {
    TGenreDetail Genre = TGenreDetail::Simple;
    double Total = 0;
    bool Trouve = false; // a line was listed
};

// The lines behind the computed amount of box Code ("08T"), or its earlier amount, for that
// period on the basis of the settings, in Detail (emptied first). None for box 7B on the debits
// basis, which nothing fills.
std::optional<TDetailCase> DetaillerCase(
    TMdDeclaTVA& Module, TClientDataSet& Detail, const QString& Code, bool Anterieur, const QDate& DateDebut, const QDate& DateFin);
