#pragma once
// The declaration periods of the current fiscal year, each with what is due on the turnover
// received in it beside what was declared and paid for it. The periods come from the database
// (DATE_PREM_RGLT, DATE_RGLT_SUIV); the list lives in memory and is built anew at each opening.

#include "ClientDataSet.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QDate>
#include <QObject>

#include <vector>

class TMdBaseFactDev;
struct TMontantsCotisations;

class TMdSelCharges : public QObject {
    Q_OBJECT
public:
    explicit TMdSelCharges(QObject* owner = nullptr);
    ~TMdSelCharges() override;

    TClientDataSet CdsPeriode;
    TSDataSource DsPeriode;
    TSQuery QrDeclPeriode;
    TSQuery QrChargesRgltSoc;
    TSQuery QrContformrglt;
    TSQuery QrFraisChambreRglt;

    // The periods up to the first one whose due date lies after the reference day R, and never
    // past the one holding the fiscal year's last day.
    void ConstruireListe(const QDate& Reference);

private:
    struct TPeriodeCotisations {
        QDate Du, Au, Echeance;
    };
    std::vector<TPeriodeCotisations> Periodes(const QDate& Reference);
    void AjouterPeriode(const TPeriodeCotisations& Periode, const TMontantsCotisations& Montants);
    double Regle(TSQuery& Requete, const QDate& Du, const QDate& Au);
    TMdBaseFactDev& base_;
};

inline TMdSelCharges* MdSelCharges = nullptr;
