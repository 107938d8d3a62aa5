#pragma once
// Whether a year owes the chamber fees, from the start of activity and the turnover of the first
// year: none in the first year, and in the second only after a first year with turnover. The
// finding goes into the year's VALEUR_CA, which the recomputation then writes to its row.

#include "Query.h"

#include <QDate>

#include <map>

class TMdBaseFactDev;

class TRegleDebutActivite {
public:
    explicit TRegleDebutActivite(TMdBaseFactDev& Base);

    // True when year Annee owes the fees for an activity started on Debut; ValeurCA is the year's
    // VALEUR_CA, which the rule may rewrite.
    bool RegleAnneeDebutActivite(const QDate& Debut, int Annee, int& ValeurCA);
    // True when the business made turnover in year K: its receipts, or the answer stored on the
    // year's row, or the user's answer, asked once a run; ValeurCA is that of the year at hand.
    bool DemanderCAAnnee(int K, int& ValeurCA);

    // The turnover answer of the run: 2 not asked yet, 0 no, 1 yes.
    int EtatReponseCA = 2;
    // What the run stored on the rows of the first years through MAJ_VALEUR_CA, by year.
    const std::map<int, int>& ValeursCAStockees() const { return stockees_; }

private:
    void StockerValeurCA(int K, int Valeur);

    TMdBaseFactDev& base_;
    TQuery QrRechCAAnnee;
    std::map<int, int> stockees_;
};
