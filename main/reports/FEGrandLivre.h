#pragma once
// The printed general ledger "GL": one page per class, the accounts with their lines, the sums
// of each account and of each class, on the report dataset of the ledger's data module. The two
// totals travel with it for the preview's PDF.

#include "EditionEtat.h"

class TMdGrandLivre;

class TFrmEGrandLivre : public TEditionEtat {
public:
    TFrmEGrandLivre(TMdGrandLivre& Module, const QDate& DateDebut, const QDate& DateFin, double TotalDebit, double TotalCredit);

    const double TotalDebit, TotalCredit;

private:
    TMdGrandLivre& module_;
};

// Gives the preview of the other editions the ledger's PDF layout, on the module of the run.
void DefinirEditionGrandLivrePDF();
