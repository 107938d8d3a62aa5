#pragma once
// The CA3 returns: the record of a return (DECLARATION_TVA_CA3) with its boxes computed from
// the accounting lines on the debits or the receipts basis, the balance of any period, the
// checks and the forced values of a record, and the list of returns with their payments, all of
// it written in one transaction.

#include "FiltresCases.h"
#include "LignesDeriveesCA3.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include "ReadGuard.h"

#include <QDate>
#include <QHash>
#include <QObject>

#include <map>
#include <memory>
#include <vector>

class TVueDeclaTVAForcer;

class TMdDeclaTVA : public QObject {
    Q_OBJECT
public:
    explicit TMdDeclaTVA(QObject* owner = nullptr);
    ~TMdDeclaTVA() override;

    // The 43 box codes of the form, in its order.
    static const QStringList& CodesCases();

    TSQuery TblDeclaTVA;
    TSQuery TblDeclaTVAForcer;
    TSQuery TblDeclaTVARecap;
    TSQuery TblListeDeclaTVA;
    TSQuery TblListeDeclaTVARglt;
    TSQuery TblRechPaiement;
    // The lists and look-ups of the windows: banks, payment modes, VAT periodicities, the fiscal
    // year of a date and the span of all years.
    TSQuery QrBanque;
    TSQuery QrTypePaiement;
    TSQuery QrPeriodeTVA;
    TSQuery QrRechExercice;
    TSQuery QrRechExercice2;
    TSQuery QrRechExercice3;
    TSQuery QrCase22;
    TSQuery QrRechRbt;
    TSQuery QrRechAcompteDebit;
    TSQuery QrRechAcompteDebit2;
    TSQuery QrCase01Acpt;
    TSQuery QrCase01Acpt2;
    TSQuery QrRecette;
    TSQuery QrRecetteJ;
    TSQuery QrRecette2;
    TSQuery QrRecette4;
    TSQuery QrRechFact;
    TSQuery QrRechAcompte;
    TSQuery QrRechAcompte3;
    TSQuery QrRechAcompte4;
    TSQuery QrRechAcompteT;
    TSQuery QrRechAA;
    TSQuery QrRechAA2;
    TSQuery QrRechPerDeclaTVA;
    TSQuery QrCase01E;
    TSQuery QrCase01EJ;
    TSQuery QrCase05E_Fact;
    TSQuery QrCase05EJ_Fact;
    TSQuery QrCase05EJ_Acpt;

    // The procedures of the periods and of the postings of a return, its payment and its
    // refund request.
    TSStoredProc SpDatePeriodeTVA;
    TSStoredProc SpTransfertComptaTVA;
    TSStoredProc SpTransfertComptaTVA0;
    TSStoredProc SpEnregPaiementTVA;
    TSStoredProc SpDdeRbtTVA;

    // A box query by its name: QrCase, the query of FiltresCases and the slice ("QrCase08bEJ").
    TSQuery& QrCase(const QString& Nom);

    // The invoices met by the box-01 stages with their settlement flag.
    QHash<QString, QString> CdsFactures;

    // Every box column of the current record of TblDeclaTVA to 0.
    void InitialiserCases();
    // The boxes of the current record for that period, on the debits or the receipts basis.
    void CalculCasesDebit(const QDate& DateDebut, const QDate& DateFin);
    void CalculCasesEncaissement(const QDate& DateDebut, const QDate& DateFin);

    // The balance of the last computed period, in whole euros, and the credit carried from the
    // previous return of the list less its refund, never negative.
    double TVACollectee = 0;
    double TVADeductible = 0;
    double CreditReporte = 0;
    // The balance of a period, on either basis.
    void CalculSoldeTVADebit(const QDate& DateDebut, const QDate& DateFin);
    void CalculSoldeTVAEncaissement(const QDate& DateDebut, const QDate& DateFin);

    // The derived lines of the forced record, run by its validators: 16 and 23, then what
    // follows from them.
    void CalculTotalTVABrute();
    void CalculTotalTVADeductible();
    void CalculCreditTVA();
    void CalculCreditAReporter();
    void CalculTVANetteDue();
    void CalculTotalAPayer();

    // SOLDE and PAIEMENT of the current list row (in edit) from its payment row.
    void MajPaiementDeclaration();

    // The forced-values window while it is open.
    TVueDeclaTVAForcer* VueForcer = nullptr;

private:
    // The reads of a computation in one read-only transaction, the queries it opens for each
    // document prepared once for it.
    class TLectures {
    public:
        explicit TLectures(TMdDeclaTVA& Module);
        ~TLectures();
        TLectures(const TLectures&) = delete;
        TLectures& operator=(const TLectures&) = delete;

    private:
        std::vector<TSQuery*> preparees_;
        std::unique_ptr<TReadGuard> lecture_;
    };

    // The box query of that slice, open on the period.
    TSQuery& OuvrirCase(const TFiltreCase& Filtre, TTranche Tranche, const QDate& DateDebut, const QDate& DateFin);
    // The box and its companions summed from one query of a slice into Cases.
    void SommerRequete(const TFiltreCase& Filtre, TTranche Tranche, const QDate& DateDebut, const QDate& DateFin, TCases& Cases);
    void CalculCase01Debit(const QDate& DateDebut, const QDate& DateFin, TCases& Cases);
    // Lines 16 to 32, with the credit carried from the previous return less its refund.
    void DeriverLignes(TCases& Cases);
    double Remboursement(int Id);
    int IdCourant() const;
    void Ecrire(const TCases& Cases);
    void CalculSolde(bool Encaissement, const QDate& DateDebut, const QDate& DateFin);
    // A box of the balance from one query, each line rounded to the cent; an earlier line counts
    // after the VAT-liability date only. RetenirFactures keeps the documents met in CdsFactures.
    double SommeSolde(const TFiltreCase& Filtre, TTranche Tranche, const QDate& DateDebut, const QDate& DateFin, bool RetenirFactures);
    // The receipts before the period of the deposits of the invoices in CdsFactures, settled
    // before it with their collected VAT undeclared, at those codes: their VAT, or their base.
    double AcomptesDejaTaxes(const QStringList& Codes, const QDate& DateDebut, bool Base);
    // Box 01 and its companions 05 and 7B on the receipts basis: the receipts of the period,
    // then the earlier ones not yet declared, then the earlier regularisation of 7B.
    void RecettesDeLaPeriode(const QDate& DateDebut, const QDate& DateFin, TCases& Cases);
    void RecettesAnterieures(const QDate& DateDebut, TCases& Cases);
    void RegularisationAnterieure(const QDate& DateDebut, TCases& Cases);
    // The document has a line with a receipts date undeclared or declared by this return.
    bool Declarable(const QString& Document);
    // The invoice is settled, by that day when one is given.
    bool FactureReglee(const QString& Document, const QDate& Au);
    static bool RecetteApresAssujettissement(const TDataSet& Recette);
    static QDate DateAssujettissement();
    static bool ApresAssujettissement(const TDataSet& Ligne, const char* ChampDate);

    // Every box column of a record.
    static TCases Cases(const TDataSet& Declaration);
    void EcrireForcees(const TCases& Valeurs, const char* Ligne);
    void LierChampsDeclaration();
    void LierChampsForces();
    void TblDeclaTVADATE_DEBUTValidate();
    void TblDeclaTVABeforePost(TDataSet& DataSet);
    void TblDeclaTVAForcerBeforePost(TDataSet& Forcer);
    void TblDeclaTVAForcerAfterPost(TDataSet& Forcer);
    void TblListeDeclaTVAAfterPost(TDataSet& DataSet);
    void TblListeDeclaTVARgltNewRecord(TDataSet& Paiement);

    std::map<QString, std::unique_ptr<TSQuery>> casesRequetes_;
    // The list row saved by the forced record, which writes both at once.
    bool ecritureGroupee_ = false;
};

inline TMdDeclaTVA* MdDeclaTVA = nullptr;
