#pragma once
// The year of the statements' benchmarks: the fiscal year 2026 current, 500 customers, and sales
// of four lines (the customer, two sales accounts, the collected VAT) spread over the year, their
// old row versions collected before anything is timed.

#include "BaseBench.h"

#include <QDate>

struct TAnneeLignesBench {
    static inline const QDate Debut{2026, 1, 1};
    static inline const QDate Fin{2026, 12, 31};

    TBaseBench base;
    TParametresBench parametres;

    // About Lignes accounting lines; false when the database could not be made.
    bool Ouvrir(int Lignes);
};
