#pragma once
// The reads of the purchase statistics and the statement they make: the expenses of every fiscal
// year for an expense type and a supplier, each possibly every one, in CdsStat ordered by fiscal
// year, type and supplier. Credit-note refunds (type "AVOIR") and refunded expenses are left out.
// Nothing is written.

#include "ClientDataSet.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QDate>
#include <QObject>
#include <QString>

class TMdStatAchat : public QObject {
    Q_OBJECT
public:
    explicit TMdStatAchat(QObject* owner = nullptr);
    ~TMdStatAchat() override;

    // Every expense type but "AVOIR" by code, every supplier by code (FOUR = code " - " name),
    // every fiscal year.
    TSQuery QrTypeDepense, QrFournisseur, QrExercice;
    // The expenses of the fiscal year ID_EXERCICE and the type AC_TYPE_DEP that carry no refund
    // number, by payment date and amount; QrRecDep2 only those of the supplier FOU_CODE. Both take
    // the entity ENTITE_RAISOC when one is chosen.
    TSQuery QrRecDep, QrRecDep2;
    // The statement's rows, the data of both layouts.
    TClientDataSet CdsStat;
    TSDataSource DsStat;

    struct TResultat {
        double Total = 0; // the rows' amounts added up
        double MontantInitial = 0; // the opening expenses of the current fiscal year
    };
    // Fills CdsStat for the expense type and the supplier code, an empty text for every one, and
    // the entity ("TOUTES" for every one); the opening expenses are those of DebutExercice to
    // FinExercice for the same entity. An expense without supplier shows "Non précisé".
    TResultat Calculer(
        const QString& TypeDepense, const QString& Fournisseur, const QString& Entite, const QDate& DebutExercice, const QDate& FinExercice);

private:
    const QString sqlRecDep_, sqlRecDep2_;
};

inline TMdStatAchat* MdStatAchat = nullptr;
