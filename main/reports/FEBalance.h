#pragma once
// The printed trial balances, general "BG" and subsidiary "BA": the accounts by class from the
// highest, the sums of each class, and the totals of the balances (with the result for the
// general one), on the report dataset of the balance's data module.

#include "EditionEtat.h"

class TMdBalance;

class TFrmEBalance : public TEditionEtat {
public:
    // TotalDebit and TotalCredit travel with the layout for the preview's PDF.
    TFrmEBalance(TMdBalance& Module, const QDate& DateDebut, const QDate& DateFin, double TotalDebit, double TotalCredit, double TotalSoldeDebit,
        double TotalSoldeCredit, double Resultat);

    const double TotalDebit, TotalCredit, TotalSoldeDebit, TotalSoldeCredit, Resultat;

private:
    TMdBalance& module_;
};

// Gives the preview of the other editions both balances' PDF layouts, on the module of the run.
void DefinirEditionsBalancesPDF();
