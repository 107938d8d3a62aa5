#pragma once
// The recapitulative CA12 report: the boxes of the annual return as they follow from the
// accounting lines of any period, on the company's VAT basis, in one record that nothing stores;
// the amounts the user types (repayments, credit, deposits) and the chain of totals down to the
// balance; and the lines behind a box, for its drill-down.

#include "DetailRubrique.h"
#include "EnteteRapport.h"
#include "FiltresCA12.h"
#include "RequetesCases.h"

#include <map>
#include <memory>
#include <optional>

class TMdRapportRecapTVACA12 : public TMdRapportPeriode {
    Q_OBJECT
public:
    explicit TMdRapportRecapTVACA12(QObject* owner = nullptr);

    TClientDataSet CdsRapportTVA;
    TClientDataSet CdsDetailRubrique;

    // A box query by its name: QrCase, the CA12 box query and E on the receipts basis.
    TSQuery& QrCase(const QString& Nom);

    // A fresh report record, every amount 0.
    void NouveauRapport();
    // The boxes of the current record for the header's period, then its totals.
    void CalculRapport();
    double Case(const QString& Champ) const;

    // The chain of totals over the current record.
    void CalculCase19();
    void CalculCase26();
    void CalculCases28Et29();
    void CalculCase30();
    void CalculCases33A35();
    void CalculTotaux();

    // What a click on an amount shows; nothing for a total or a typed amount.
    std::optional<TDetailClic> DetailRubrique(const QString& Champ);

private:
    void Ecrire(const char* Champ, double Valeur);
    TRequetesCases cases_;
    TSQuery groupes_;
    TSQuery groupesEncaissement_;
};

// The module of the open report window (TModuleFenetre).
inline TMdRapportRecapTVACA12* MdRapportRecapTVACA12 = nullptr;
