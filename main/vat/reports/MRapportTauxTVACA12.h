#pragma once
// The data module of the detailed CA12 report: the period header, opened on the current year,
// and the rows of every accounting line behind the main boxes of the annual return, section by
// section, through the filters of the recapitulative CA12 report. It only reads.

#include "EnteteRapport.h"
#include "LignesRapportDetaille.h"
#include "QrSigma.h"
#include "RequetesCases.h"

#include <functional>

class TMdRapportTauxTVACA12 : public TMdRapportPeriode {
    Q_OBJECT
public:
    explicit TMdRapportTauxTVACA12(QObject* owner = nullptr);
    ~TMdRapportTauxTVACA12() override;

    // The names, supplier names, VAT labels and rates by code; the sales document of every
    // entry of the period, debits and receipts basis.
    TSQuery QrClient, QrFournisseur, QrTVA, QrLienFactEcrCompta, QrLienFactEcrComptaE;
    // A box query by its name: QrCase23a, QrCase23aE.
    TSQuery& QrCase(const QString& Nom);

    // The rows for the header's dates, section by section, each handed to Ligne as soon as it
    // is complete, with its query's running balance.
    void ConstruireRapport(const std::function<void(const TLigneRapportDetaille&)>& Ligne);

private:
    TRequetesCases cases_;
};

inline TMdRapportTauxTVACA12* MdRapportTauxTVACA12 = nullptr;
