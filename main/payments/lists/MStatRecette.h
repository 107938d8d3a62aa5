#pragma once
// The reads of the receipts statistics and the statement they make: the receipts of every fiscal
// year for a receipt type and a customer, each possibly every one, each receipt of an invoice or a
// deposit invoice followed by the credit note refunded on its document (once per document), in
// CdsStat ordered by fiscal year, date, receipt type and customer. Nothing is written.

#include "ClientDataSet.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QObject>
#include <QString>

class TMdStatRecette : public QObject {
    Q_OBJECT
public:
    explicit TMdStatRecette(QObject* owner = nullptr);
    ~TMdStatRecette() override;

    // Every receipt type by code, every customer by code (CLIENT = code " - " name), every fiscal year.
    TSQuery QrTypeRecette, QrClient, QrExercice;
    // The receipts of the fiscal year ID_EXERCICE and the type RC_TYPE_REC, by date and amount;
    // QrRecDep2 only those of the customer CLI_CODE. Both take the entity ENTITE_RAISOC when one
    // is chosen.
    TSQuery QrRecDep, QrRecDep2;
    // The credit notes refunded on the document DF_NUM.
    TSQuery QrRechAvoir;
    // The statement's rows, the data of both layouts.
    TClientDataSet CdsStat;
    TSDataSource DsStat;

    // What the statement of the selection found.
    struct TResultat {
        bool Trouve = false; // a receipt was read
        double Total = 0; // the rows' amounts added up
        double MontantInitial = 0; // the opening turnover of the current fiscal year
    };
    // Fills CdsStat for the receipt type and the customer code, an empty text for every one, and
    // the entity ("TOUTES" for every one); the opening turnover is that of DebutExercice to
    // FinExercice for the same entity.
    TResultat Calculer(
        const QString& TypeRecette, const QString& Client, const QString& Entite, const QDate& DebutExercice, const QDate& FinExercice);

private:
    const QString sqlRecDep_, sqlRecDep2_;
};

inline TMdStatRecette* MdStatRecette = nullptr;
