#pragma once
// The year 2025 of the VAT benchmarks: sales at the four usual rates, each received a month
// later, and every tenth operation a purchase with its deductible VAT.

#include <benchmark/benchmark.h>

#include <functional>

class TDatabase;
class TQuery;

// The fiscal year 2025, current, and Lignes accounting lines over it with their receipts.
void SemerAnneeTVA(TDatabase& db, int Lignes);

// Each iteration times Calcul over the record of return 1 opened in edit, the database opened
// again before it when Froide; the record's changes are given up after it.
void MesurerDeclaration(benchmark::State& state, bool Froide, TQuery& Declaration, const std::function<void()>& Calcul);
