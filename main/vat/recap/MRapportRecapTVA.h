#pragma once
// The recapitulative CA3 report: every box of the monthly or quarterly return as it follows from
// the accounting lines of any period, on the company's VAT basis, held in one record that nothing
// stores; and the lines or receipts behind a box, for its drill-down.

#include "DetailRubrique.h"
#include "EnteteRapport.h"
#include "FiltresCases.h"
#include "MDeclaTVA.h"
#include "RequetesCases.h"

#include <map>
#include <memory>
#include <optional>

// The report's family of box queries on either basis.
TFamilleFiltres FamilleRapportCA3(bool Encaissement);

class TMdRapportRecapTVA : public TMdRapportPeriode {
    Q_OBJECT
public:
    explicit TMdRapportRecapTVA(QObject* owner = nullptr);

    // The 43 lines of the report, in the window's order, as CASE_ fields.
    static const QStringList& Champs();

    TClientDataSet CdsRapportTVA;
    TClientDataSet CdsDetailRubrique;

    // A box query by its name: QrCase, the box query and E on the receipts basis ("QrCase08bE").
    TSQuery& QrCase(const QString& Nom);

    // A fresh report record, every line empty.
    void NouveauRapport();
    // Every line of the current record for the header's period, on the basis of GESTION_TVA.
    void CalculRapport();
    double Case(const QString& Champ) const;

    // What a click on a line shows: a message, or a window of that kind over CdsDetailRubrique
    // with the amount its rows add up to. Nothing for a line that takes no click.
    using TDetail = TDetailClic;
    std::optional<TDetail> DetailRubrique(const QString& Champ);

    // The receipts basis of the company's settings.
    static bool Encaissement();

private:
    // Boxes 01, 05 and 7B from the receipts of the period, each contribution handed to Apport.
    void VisiterRecettes(const QDate& Debut, const QDate& Fin, const TApportsRecettes& Apport);
    void ListerRecettes(const QString& Case, double& Montant);

    TMdDeclaTVA visite_;
    TSQuery QrCase05E_Fact;
    TRequetesCases cases_;
};

// The module of the open report window (TModuleFenetre).
inline TMdRapportRecapTVA* MdRapportRecapTVA = nullptr;
