#pragma once
// The year of VAT the timed programs of the VAT returns and reports share: a fiscal year 2025 of
// sales at the four usual rates, each received a month later, and every tenth operation a
// purchase with its deductible VAT, for about that many accounting lines.

class TDatabase;

void SemerAnneeTVA(TDatabase& db, int Lignes);
