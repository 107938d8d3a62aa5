#pragma once
// The year 2025 of the VAT benchmarks: sales at the four usual rates, each received a month
// later, and every tenth operation a purchase with its deductible VAT.

class TDatabase;

// The fiscal year 2025, current, and Lignes accounting lines over it with their receipts.
void SemerAnneeTVA(TDatabase& db, int Lignes);
