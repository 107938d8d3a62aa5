#pragma once
// The checks of a CA3 record before it is saved, in their order: the declared bases of lines
// 08 to 14 against the taxable operations of lines 01 to 3B, the tax of each rate line against
// its base, then the refund request against the credit.

#include "LignesDeriveesCA3.h"

#include <optional>

struct TRefusCA3 {
    QString Message;
    QString Controle; // the edit of the offending box in the forced-values window, none for line 1
};

// The first check the boxes fail, none when they pass.
std::optional<TRefusCA3> ControlerCA3(const TCases& Cases);
// The same checks as the generation of a return makes them, in whole euros with a euro either way:
// the two sums of bases, and each rate's tax against its base rounded, in the computed and the
// earlier columns; only the refund's checks name a control (EdCase26).
std::optional<TRefusCA3> ControlerGenerationCA3(const TCases& Cases);
// The collected VAT of a forced record: the ten taxes the rate checks compute (the bases of 08 to
// 11 and their earlier columns at their rates, each to the cent), in whole euros.
double TVACollecteeControlee(const TCases& Cases);
