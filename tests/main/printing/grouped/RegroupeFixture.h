#pragma once
// The grouped layouts' ground: the company and the customer of the entry-order layouts, sub-totals
// on (SOUS_TOT_FACT), and invoice FA-2024-00002 of 15/03/2024 to Durand SARL with goods lines
// 2 × 50.00 and 1 × 34.50 and a services line 10 × 110.00, excluding VAT at 20 %, entered
// services first so that the print order is the layout's. A test builds a member on it as the
// callers do.

#include "EditionFixture.h"

struct Regroupe : Edition {
    static inline const QString NumRegroupe = QStringLiteral("FA-2024-00002");

    void SetUp() override;

    // Opens the document as its list does, makes it the kind printed, fills the lines and the
    // breakdown as the entry screen does and orders the lines goods first, as the grouped
    // layouts read them.
    void ouvrirRegroupe(const QString& Num = NumRegroupe, const QString& Type = QStringLiteral("FA"));
};
