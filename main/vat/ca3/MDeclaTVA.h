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

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

// Earlier lines all count from this day on when no VAT-liability date holds them back.
inline const QDate SansLimite(1900, 1, 1);

class TVueDeclaTVACA3;
class TVueDeclaTVAForcer;
class TVueDeclarationsTVA;

// Where a receipt adds to a box of the receipts basis: a receipt of an invoice, a deposit of an
// invoice met, an untaxed sale of that invoice due in the period, a deposit whose invoice has no
// receipt in it, an earlier receipt of a deposit of an invoice met (box 7B and box 01), a credit
// note on a deposit; the earlier receipts not yet declared go the same ways to the boxes ending
// in "J". A deposit taxed at its receipt before the period leaves the base and the tax of its rate.
enum class TEtapeRecette { Recette, AcompteFacture, NonTaxeeFacture, Acompte, AcompteAnterieur, AvoirAcompte, AcompteTaxe };
struct TApportRecette {
    QString Case; // "01", "05", "7B", "01J", "05J", "7BJ", or the base or tax of a rate ("08", "08T")
    TEtapeRecette Etape;
    QString Document; // the receipt's document; the invoice of an untaxed sale or of a deposit taxed
    QString TypeDocument; // TYPE_DF of the receipt
    QDate Date; // RC_DATE of the receipt
    QDate DateActe; // DF_DATE_ACT of the deposit, for a deposit's receipt
    double Montant;
    QString Nature; // RC_NATURE of the receipt
    double BaseHT; // RC_MONTANT_HT of the receipt, rounded to the cent
};
using TApportsRecettes = std::function<void(const TApportRecette&)>;

class TMdDeclaTVA : public QObject {
    Q_OBJECT
public:
    // Globale: the module is the one MdDeclaTVA names while it lives; a module that only reads
    // for another, as a report does, leaves the global to the VAT windows.
    explicit TMdDeclaTVA(QObject* owner = nullptr, bool Globale = true);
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
    // Box 01 on the debits basis: the base of the deposits validated in the period, and of
    // those validated before it whose invoice has a sale in it.
    TSQuery QrCase01Acpt;
    TSQuery QrCase01Acpt2;
    // The same collected-VAT lines of those deposits one by one, for the detail of box 01.
    TSQuery QrCase01AcptLignes;
    TSQuery QrCase01Acpt2Lignes;
    // The receipts basis reads each stage's rows at once, every receipt with the flag of its
    // document still declarable: the receipts of the period, the earlier ones undeclared, the
    // earlier ones of deposits, the untaxed ones of deposits; the settled invoices they pay.
    TSQuery QrRecette;
    TSQuery QrRecetteJ;
    TSQuery QrRecette2;
    TSQuery QrRecette4;
    TSQuery QrRechFact;
    // Every deposit; the settled ones of settled invoices; the receipts with VAT before the
    // period of the deposits settled before it whose collected VAT is undeclared.
    TSQuery QrRechAcompte3;
    TSQuery QrRechAcompte4;
    TSQuery QrRechAcompteT;
    TSQuery QrRechAA;
    TSQuery QrRechAA2;
    // The documents box 01 visits in the period and before it; each document's untaxed sales
    // due in the period and before it, with its flag; the documents with earlier untaxed sales.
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

    // Every box column of a record.
    static TCases Cases(const TDataSet& Declaration);

    // A box query by its name: QrCase, the query of FiltresCases and the slice ("QrCase08bEJ").
    TSQuery& QrCase(const QString& Nom);

    // The invoices met by the box-01 stages with their settlement flag.
    QHash<QString, QString> CdsFactures;

    // Every box column of the current record of TblDeclaTVA to 0.
    void InitialiserCases();
    // The boxes of the current record for that period, on the debits or the receipts basis.
    void CalculCasesDebit(const QDate& DateDebut, const QDate& DateFin);
    void CalculCasesEncaissement(const QDate& DateDebut, const QDate& DateFin);
    // The receipts of the period that add to boxes 01, 05 and 7B, each contribution handed to
    // Apport in the order the computation adds them, for the return Id (0: the lines no return
    // declared); CdsFactures holds the invoices met afterwards.
    void VisiterRecettesPeriode(int Id, const QDate& DateDebut, const QDate& DateFin, const TApportsRecettes& Apport);

    // The boxes of the period computed again on the receipts basis, the record left as it is,
    // each contribution besides the lines of the box queries handed to Releve as the computation
    // adds it.
    void ReleverCasesEncaissement(const QDate& DateDebut, const QDate& DateFin, const TApportsRecettes& Releve);

    // The boxes of the period and its balance on one basis, in one read: the balance takes the
    // groups of lines the boxes have just read rather than reading them again.
    void CalculCasesEtSolde(bool Encaissement, const QDate& DateDebut, const QDate& DateFin);

    // The balance of the last computed period, in whole euros, and the credit carried from the
    // previous return of the list less its refund, never negative.
    double TVACollectee = 0;
    double TVADeductible = 0;
    double CreditReporte = 0;
    // The amounts paid on the July and December deposits of the year, under the simplified regime.
    double AcompteJuillet = 0;
    double AcompteDecembre = 0;
    // The balance of a period, on either basis.
    void CalculSoldeTVADebit(const QDate& DateDebut, const QDate& DateFin);
    void CalculSoldeTVAEncaissement(const QDate& DateDebut, const QDate& DateFin);
    // Collected less deductible less the credit carried, unrounded.
    double SoldeTVA() const { return TVACollectee - TVADeductible - CreditReporte; }
    // The balance as the preparation window shows it, "TVA due" or "Crédit de TVA disponible"
    // and its amount without sign, written into that window when it is open.
    void AfficherSolde();

    // The derived lines of the forced record, run by its validators: 16 and 23, then what
    // follows from them.
    void CalculTotalTVABrute();
    void CalculTotalTVADeductible();
    void CalculCreditTVA();
    void CalculCreditAReporter();
    void CalculTVANetteDue();
    void CalculTotalAPayer();

    // The end of the record's period from its start and its periodicity: the start's month
    // ("Mensuelle") or calendar quarter; the period's rule then runs as on any new end.
    void AppliquerPeriodicite();
    // SOLDE and PAIEMENT of the current list row (in edit) from its payment row.
    void MajPaiementDeclaration();
    // The list row posted in the cache only: the forced record that changed it writes both in its
    // own transaction.
    void PosterListeGroupee();
    // The CA12 record of the pair while its module lives, written with the list row.
    TDataSet* TblDeclaCA12 = nullptr;
    // A generation: Ecrire runs the posting procedure and posts the record, the payment row and
    // the list row; the procedure's lines and the three caches land in one transaction, or none
    // of them (the caches then stay pending).
    void EnregistrerGeneration(const std::function<void()>& Ecrire);

    // The lines of a slice in their groups of attributes, with their sums; an earlier line
    // counts from Depuis on.
    struct TGroupeLignes {
        TAttributsLigne Attributs;
        double Montant;
        double MontantCents;
        double Base;
        double BaseCents;
    };
    std::vector<TGroupeLignes> LireGroupes(TTranche Tranche, const QDate& DateDebut, const QDate& DateFin, const QDate& Depuis);
    // The same through a query of SqlGroupesCases of that slice.
    static std::vector<TGroupeLignes> LireGroupes(
        TSQuery& Requete, TTranche Tranche, const QDate& DateDebut, const QDate& DateFin, const QDate& Depuis);

    // The forced-values window while it is open.
    TVueDeclaTVAForcer* VueForcer = nullptr;
    // The CA3 preparation window while it is open.
    TVueDeclaTVACA3* VueCA3 = nullptr;
    // The VAT returns window while it is open.
    TVueDeclarationsTVA* VueDeclarations = nullptr;

private:
    struct TRecetteLue {
        QString Type;
        QDate Date;
        double Ht;
        double Tva;
        bool Declarable;
        QString Nature;
    };
    using TRecettes = QHash<QString, QVector<TRecetteLue>>;
    struct TAcompteLu {
        QString Numero;
        QString Facture;
        QString Code;
        bool Reglee;
        double Soumis;
        double Tva;
        double NonSoumis;
        QDate DateActe;
    };
    // A receipt with VAT of a deposit taxed before the period, and the first collected box of
    // the balance whose query takes a line of its invoice in the period (-1 for none).
    struct TAcompteTaxe {
        QString Facture;
        QString Code;
        double Ht;
        double Tva;
        int Rang;
    };

    // Every box and its companions of one slice summed into Cases.
    void SommerCases(TTranche Tranche, const QDate& DateDebut, const QDate& DateFin, TCases& Cases);
    static double SommeUnique(TSQuery& Requete, std::initializer_list<std::pair<const char*, QVariant>> Parametres);
    void AcomptesDebit(const QDate& DateDebut, const QDate& DateFin, TCases& Cases);
    // Lines 16 to 32, with the credit carried from the previous return less its refund.
    void DeriverLignes(TCases& Cases);
    double Remboursement(int Id);
    int IdCourant() const;
    void Ecrire(const TCases& Cases);
    void CalculSolde(bool Encaissement, const QDate& DateDebut, const QDate& DateFin);
    // The receipts of the deposits taxed before the period, and the VAT of those Retenu keeps at
    // those codes.
    void LireAcomptesTaxes(const QDate& DateDebut, const QDate& DateFin);
    double AcomptesDejaTaxes(const QStringList& Codes, const std::function<bool(const TAcompteTaxe&)>& Retenu) const;
    // The rank of the first collected box of the balance whose query takes a line of that
    // invoice due in the period.
    static QString SqlRangSolde(const QString& Facture);
    // The rows the stages of the period read, and those the earlier stages read besides.
    void LireRecettes(const QDate& DateDebut, const QDate& DateFin, int Id);
    void LireRecettesAnterieures(const QDate& DateDebut, const QDate& DateFin, int Id);
    static void LireRecettes(TSQuery& Requete, std::initializer_list<std::pair<const char*, QVariant>> Parametres, TRecettes& Recettes);
    static QHash<QString, std::pair<double, bool>> LireSommesDocuments(
        TSQuery& Requete, std::initializer_list<std::pair<const char*, QVariant>> Parametres);
    // The boxes of the receipts basis before the derived lines, each contribution besides the
    // lines of the box queries handed to Releve too when there is one.
    TCases CasesEncaissement(const QDate& DateDebut, const QDate& DateFin, const TApportsRecettes& Releve);
    // Box 01 and its companions 05 and 7B on the receipts basis: the receipts of the period,
    // then the earlier ones not yet declared, then the earlier regularisation of 7B.
    void RecettesDeLaPeriode(const QDate& DateDebut, const QDate& DateFin, const TApportsRecettes& Apport);
    void RecettesAnterieures(const QDate& DateDebut, const TApportsRecettes& Apport);
    void RegularisationAnterieure(const QDate& DateDebut, const TApportsRecettes& Apport);
    // The invoice is settled, by that day when one is given.
    bool FactureReglee(const QString& Document, const QDate& Au) const;
    static QDate DateAssujettissement();
    static bool ApresAssujettissement(const QDate& Jour);
    // The day after the VAT-liability date, from which earlier lines count.
    static QDate LendemainAssujettissement();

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
    std::map<TTranche, std::unique_ptr<TSQuery>> groupesRequetes_;
    // What the receipts basis read for the computation under way.
    TRecettes recettesPeriode_;
    TRecettes recettesAnterieures_;
    TRecettes recettesAcomptesAnterieures_;
    TRecettes recettesAcomptesSansTva_;
    QHash<QString, QDate> facturesReglees_;
    std::vector<TAcompteLu> acomptes_;
    QHash<QString, QVector<TAcompteLu>> acomptesReglesParFacture_;
    // The settled deposits of each settled invoice, with the day the invoice was settled.
    QHash<QString, QVector<std::pair<QString, QDate>>> acomptesFacturesReglees_;
    QHash<QString, std::pair<double, bool>> nonTaxeesPeriode_;
    QHash<QString, std::pair<double, bool>> nonTaxeesAnterieures_;
    std::vector<TAcompteTaxe> acomptesTaxes_;
    // The groups of lines read by a computation of the boxes and balance, by slice and dates.
    using TCleGroupes = std::tuple<TTranche, QDate, QDate, QDate>;
    std::optional<std::map<TCleGroupes, std::vector<TGroupeLignes>>> groupesLus_;
    // The list row saved by the forced record, which writes both at once.
    bool ecritureGroupee_ = false;
};

inline TMdDeclaTVA* MdDeclaTVA = nullptr;
