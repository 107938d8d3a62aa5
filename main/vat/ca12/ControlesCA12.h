#pragma once
// The checks of a forced CA12 record before it is saved, in their order: each tax against its
// base at its rate, box 09's tax within its base, and never both deductions at once.

#include "LignesDeriveesCA3.h"

#include <optional>

struct TRefusCA12 {
    QString Message;
    QString Controle; // the edit of the offending box in the forced-values window
};

// The first check the boxes fail, none when they pass.
std::optional<TRefusCA12> ControlerCA12(const TCases& Cases);
