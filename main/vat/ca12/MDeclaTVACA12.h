#pragma once
// The CA12 annual returns: the record of a return (DECLARATION_TVA_CA12) with its boxes computed
// from the lines of its year on the debits or the receipts basis, the July and December deposits,
// the balance of a period and the figures of a deposit period, the change rules of the record and
// of its forced view with the checks and the one-transaction save of the forced values.

#include "ClientDataSet.h"
#include "FiltresCA12.h"
#include "MDeclaTVA.h"
#include "QrSigma.h"
#include "RequetesCases.h"
#include "SommesCases.h"
#include "VclDeriv.h"

#include <QDate>
#include <QObject>

#include <map>
#include <memory>

class TVueDeclaTVA12;
class TVueSoldeCA12;
class TVueDeclaTVACA12Forcer;

// The display of the boxes of the return, in whole euros.
inline const QString FormatCaseCA12 = QStringLiteral("### ##0 €;-### ##0 €; - €");

class TMdDeclaTVACA12 : public QObject {
    Q_OBJECT
public:
    explicit TMdDeclaTVACA12(QObject* owner = nullptr);
    ~TMdDeclaTVACA12() override;

    TSQuery TblDeclaCA12;
    TSDataSource DsDeclaCA12;
    TSQuery TblDeclaTVACA12Forcer;
    TSDataSource DSDeclaTVACA12Forcer;
    TSQuery QrRechAcpt07;
    TSQuery QrRechAcpt12;
    TSQuery QrRechCase51;
    TSQuery QrCase51;
    TSQuery QrRechRbt;
    TSStoredProc SpTransfertComptaTVA;

    // The lines behind a box, for its drill-down.
    TClientDataSet CdsDetailRubrique;
    // The lines of those box queries (their names after QrCase) over the period of TblDeclaCA12's
    // return, on the company's basis, into CdsDetailRubrique; Total their bases, or their credit
    // less debit. False when there is none.
    bool DetailRubrique(const QStringList& Requetes, bool Base, double& Total);
    // The printed return of that ID, its three pages' one record.
    TSQuery TblDeclaTVARecapCA12;

    // A box query by its name: QrCase, the query of FiltresCasesCA12 and "E" for the receipts
    // basis ("QrCase23aE").
    TSQuery& QrCase(const QString& Nom);

    // The boxes of the current record of TblDeclaCA12 (in edit or insert) for that period.
    void CalculCasesDebit(const QDate& DateDebut, const QDate& DateFin);
    void CalculCasesEncaissement(const QDate& DateDebut, const QDate& DateFin);
    void RazCases();
    void CalculRecapitulatif();
    // Which deduction the return keeps, shown by the preparation window when it is open.
    void AfficherDeductions(bool Forfait);

    // The paid and unpaid amounts of the deposit dated that day into MdDeclaTVA's totals, and
    // into the deposit boxes of TblDeclaCA12 when Stocker.
    void RechercheAcompteJuillet(bool Stocker, const QDate& DateAcompte);
    void RechercheAcompteDecembre(bool Stocker, const QDate& DateAcompte);

    // The balance of a period into MdDeclaTVA's totals, for the return current in its list.
    void CalculSoldeTVADebit(const QDate& DateDebut, const QDate& DateFin);
    void CalculSoldeTVAEncaissement(const QDate& DateDebut, const QDate& DateFin);

    // The figures of a deposit period into the deposit notice Acompte (put in edit, not posted);
    // on the debits basis the turnover also takes boxes 3A, 04, 4B and 4D of TblDeclaCA12.
    void CalculAcompteDebit(const QDate& DateDebut, const QDate& DateFin, TDataSet& Acompte);
    void CalculAcompteEncaissement(const QDate& DateDebut, const QDate& DateFin, TDataSet& Acompte);

    // The windows while they are open.
    TVueDeclaTVA12* VuePreparation = nullptr;
    TVueDeclaTVACA12Forcer* VueForcer = nullptr;

private:
    // Every box query's sums over a period, read in one pass over the lines.
    std::map<QString, TSommesCase> Sommer(bool Encaissement, const QDate& DateDebut, const QDate& DateFin);
    void CalculCases(bool Encaissement, const QDate& DateDebut, const QDate& DateFin);
    // What the balance and the deposit figures share: turnover, collected VAT, deductions.
    struct TSoldePeriode {
        double ChiffreAffaires = 0;
        double Collectee = 0;
        double DeductionsFactures = 0;
        double Immobilisations = 0;
    };
    TSoldePeriode SoldePeriode(bool Encaissement, const QDate& DateDebut, const QDate& DateFin);
    void CalculSolde(bool Encaissement, const QDate& DateDebut, const QDate& DateFin);
    void CalculAcompte(bool Encaissement, const QDate& DateDebut, const QDate& DateFin, TDataSet& Acompte);
    double RechercheAcompte(TSQuery& Requete, bool Stocker, const QDate& DateAcompte, const char* Paye, const char* Reste);
    double Case51(TSQuery& Requete, int Id);

    // The change rules of each view, set on its fields when it opens.
    void LierRegles();
    void LierReglesForcees();
    void RegleDates(bool Debut);
    void RegleRemboursement();
    void AfficherSolde(TVueSoldeCA12* Vue, const QString& Libelle, double Montant, const QString& Format);
    // The derived boxes, on either view: Forcees takes the forced view's formulas.
    void CalculCase16Forcer();
    void CalculCase19(TDataSet& D, bool Forcees);
    void CalculCase22(TDataSet& D, bool Forcees);
    void CalculCase26(TDataSet& D, bool Forcees);
    void CalculCases28et29(TDataSet& D);
    void CalculCase30(TDataSet& D);
    void CalculCases33a35(TDataSet& D);
    void CalculCase49(TDataSet& D);
    void CalculCase50(TDataSet& D);
    void CalculCase54(TDataSet& D, bool Forcees);
    void CalculCase55(TDataSet& D, bool Forcees);
    void CalculCase56(TDataSet& D, bool Forcees);
    void CalculCase57(TDataSet& D);
    void CalculDMA(TDataSet& D, bool Forcees);
    void CalculDMB(TDataSet& D, bool Forcees);
    void CalculDMC(TDataSet& D, bool Forcees);
    void CalculDME(TDataSet& D);

    void TblDeclaTVACA12ForcerBeforePost(TDataSet& Forcer);
    void TblDeclaTVACA12ForcerAfterPost(TDataSet& Forcer);

    // The CA3 module of the pair, whose list of returns and totals the CA12 routines use.
    TMdDeclaTVA& Declarations() const;
    TMdDeclaTVA* declarations_;
    TRequetesCases casesRequetes_;
    std::unique_ptr<TSQuery> groupes_;
    std::unique_ptr<TSQuery> groupesEncaissement_;
};

inline TMdDeclaTVACA12* MdDeclaTVACA12 = nullptr;
