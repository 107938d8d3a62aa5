#pragma once
// The treasury book of a period: every line the caller hands it (the treasury data module's
// CdsTreso), by account and by month, with the totals of each month and account, what the period carries in and the
// grand total of the treasury.

#include "QuickRep.h"

#include <QDate>
#include <QString>

class TDataSet;

class TFrmETreso {
public:
    // TotalRecettes and TotalDepenses: the period's receipts and expenses, all accounts together;
    // SoldeFinal is kept for the caller. Lignes outlives the layout.
    TFrmETreso(TDataSet& Lignes, const QDate& DateDebut, const QDate& DateFin, double TotalRecettes, double TotalDepenses, double SoldeFinal,
        bool NoirEtBlanc);
    TFrmETreso(const TFrmETreso&) = delete;
    TFrmETreso& operator=(const TFrmETreso&) = delete;
    virtual ~TFrmETreso();

    TQuickRep QrTreso;

    const QDate DateDebut, DateFin;
    const double TotalRecettes, TotalDepenses, SoldeFinal;
    const bool NoirEtBlanc;

    void QrTresoBeforePrint();
    void QRBand3BeforePrint();
    // The balance of a group from its sums, signs as stored: receipts less expenses.
    static double SoldeGroupe(double Recettes, double Depenses);

protected:
    // The PDF member's smaller fonts and margins.
    void ReduirePourPdf();

private:
    struct TSommes {
        double Recettes = 0, Depenses = 0;
    };
    void ConstruireEntete();
    void ConstruireGroupes();
    void ConstruireResume();
    void CalculerInitial();

    TDataSet& lignes_;
    TSommes mois_, compte_;
    int titres_ = 0;
};
