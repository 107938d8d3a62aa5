#pragma once
// Receipts versus expenses of a period, on the screen: the expenses by type with the
// contributions declared for periods inside the chosen one, and the receipts by type net of their
// credit notes, with the opening figures entered for the period. It writes nothing.

#include "ClientDataSet.h"
#include "QrSigma.h"

#include <QDate>
#include <QObject>

class TMdResultat : public QObject {
    Q_OBJECT
public:
    explicit TMdResultat(QObject* owner = nullptr);
    ~TMdResultat() override;

    // DATE_DEB, DATE_FIN: the expenses by type but the credit notes and the contributions
    // (TYPE_DEP, MONTANT); the receipts by type net of their credit notes (RC_TYP_REC, TYPE_REC,
    // MONTANT). DATE_DEB, DATE_FIN, DATE_DEB_2, DATE_FIN_2: the contributions of the declarations
    // whose period lies inside (CHARGES_SOC, CONT_FP, FC).
    TSQuery QrDepense, QrRecette, QrRgltCharges;
    // The two sides as shown, in the order their rows come.
    TClientDataSet CdsDepense, CdsRecette;

    double TotalDepenses = 0, TotalRecettes = 0;

    // The dialog's part: the expense rows of the period and its receipts opened; false when there
    // is no expense row, no receipt row and no opening turnover.
    bool PreparerDepenses(const QDate& Debut, const QDate& Fin);
    // The screen's part: the receipt rows with the opening turnover, the opening expenses added
    // to the expenses, and both totals. "GAINSDIV" receipts are listed but not totalled.
    void CalculerRecettes(const QDate& Debut, const QDate& Fin);
};
