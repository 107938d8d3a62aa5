#pragma once
// The data module of the VAT report by rate and of the detailed VAT report: the period header of
// every report, the collected VAT of a period by account and posting nature, and the rows of the
// detailed report box by box (MRapportDetaille.cpp). It only reads.

#include "ClientDataSet.h"
#include "EnteteRapport.h"
#include "FiltresCases.h"
#include "LignesRapportDetaille.h"
#include "QrSigma.h"

#include <functional>
#include <map>
#include <memory>

// The preset both reports open on.
inline const QString PeriodeTrimestreCourant = QStringLiteral("Trimestre courant");

class TMdRapportTauxTVA : public TMdRapportPeriode {
    Q_OBJECT
public:
    explicit TMdRapportTauxTVA(QObject* owner = nullptr);
    ~TMdRapportTauxTVA() override;

    // The lines of the report by rate: DF_TVA_LIB (the nature), BASE_HT, MONTANT_TVA.
    TClientDataSet CdsRapportTauxTVA;
    // Collected VAT by account and nature, dated by the document or by the due date.
    TSQuery QrCalculRapport;
    TSQuery QrCalculRapportE;

    // The lines of the report by rate for the header's dates, rebuilt from nothing; none on a VAT
    // basis that is neither debits nor receipts.
    void CalculRapport();

    // The rows of the detailed report for the header's dates, box by box in the return's order,
    // each handed to Ligne as soon as it is complete, with its box's running balance.
    void ConstruireRapport(const std::function<void(const TLigneRapportDetaille&)>& Ligne);

    // The names, supplier names and VAT labels by code.
    TSQuery QrClient, QrFournisseur, QrTVA;
    // The sales document of every entry of the period, debits and receipts basis.
    TSQuery QrLienFactEcrCompta, QrLienFactEcrComptaE;
    // Receipts basis, each the whole period in one read: the receipts of the documents of box 01,
    // what each of those documents sells with VAT, the receipts of their paid deposits, the
    // receipts of every deposit, those of the credit notes on deposits settled in the period, and
    // the accounting line of each receipt by the document it names.
    TSQuery QrRecette, QrMontantsFactures, QrRechAcompte, QrRechAcompte3, QrRechAA, QrRechLienRecette_TC;
    // A box query of the report by its name: QrCase08b, QrCase08bE.
    TSQuery& QrCase(const QString& Nom);

private:
    void DeclarerRequetesDetail();
    std::map<QString, std::unique_ptr<TSQuery>> cases_;
};

inline TMdRapportTauxTVA* MdRapportTauxTVA = nullptr;
