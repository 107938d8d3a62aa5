#pragma once
// The balance sheet of a period beside the same dates one year earlier: the gross (AB),
// depreciation (AA) and net (AN) assets of year N, the net assets of N-1 (ANE), the liabilities
// of N and N-1 (P, PE), their totals, written to the 96 fields of the print record. Every
// account with lines lands in one rubric: the flagged accounts and the accounts no rubric takes
// go to row 141 ("Autres comptes non catégorisés"), so that the two sides balance.

#include "MEtatAnnuel.h"

#include <QHash>

// The rubric of a value, by the code of its field without the column's year: "AB1", "AA2", "P11",
// "P141", or "ANE1" (the net of a row: its gross accounts, and its depreciation accounts with the
// opposite sign). None for a total.
const TRubrique* RubriqueBilan(const QString& Code);

// A row of one side as the screen and the print write it: a heading (Ligne 0) or a numbered row.
struct TLigneBilan {
    int Ligne;
    const char* Ecran;
    const char* Imprime;
    bool GrasEcran = false;
    bool GrasImprime = false;
};
std::span<const TLigneBilan> LignesActif();
std::span<const TLigneBilan> LignesPassif();
// Rows 8, 12, 13 and 15 of the assets have no depreciation.
bool AvecAmortissement(int Ligne);

// The values of one column over the sums of its period, by field code of year N (AB1 … AN16,
// P1 … P141): rubrics, nets and totals.
QHash<QString, double> ValeursBilan(const TSoldesPeriode& Soldes);

class TMdBilan : public TMdEtatAnnuel {
    Q_OBJECT
public:
    explicit TMdBilan(QObject* owner = nullptr);
    ~TMdBilan() override;

    void Calculer(const QDate& Debut, const QDate& Fin);
};

inline TMdBilan* MdBilan = nullptr;
