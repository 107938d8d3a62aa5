#pragma once
// The main program's base data module: the one database connection, the in-memory datasets, and
// the queries, update statements, procedure components and data sources the screens share.

#include "BDE32.h"
#include "NumerotationCodes.h"
#include "NumerotationDocuments.h"
#include "TotauxDocument.h"
#include "ClientDataSet.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QDate>
#include <QObject>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <utility>

// Seconds a save waits for a row another workstation holds before it is refused: the setting
// AttenteVerrou of the section "Installation", 10 when it is missing or no number of 0 to 600.
int AttenteVerrouReglee();

class TMdBaseFactDev : public QObject, public TNumerotationDocuments, public TNumerotationCodes, public TTotauxDocument {
    Q_OBJECT
public:
    explicit TMdBaseFactDev(QObject* owner = nullptr);
    ~TMdBaseFactDev() override;

    // Connects VaDovuzADO; on failure shows the error box, sets WErreur and returns false.
    bool DataModuleCreate();

    TSDataBase VaDovuzADO;
    TSDataBase DbDIVAR; // the previous edition's database, connected only by its import
    TBDE32 BDE321;

    TClientDataSet CdsLigFact;
    TSDataSource DsLigFact;
    TClientDataSet CdsTablBord;
    TClientDataSet CdsFactures;
    TClientDataSet CdsFacturesDV;
    TClientDataSet CdsFacturesDVFAImp;
    TClientDataSet CdsFactValid;
    TClientDataSet CdsRecette;
    TClientDataSet CdsRgltRecette;
    TClientDataSet CdsAvoir;
    TClientDataSet CdsListeDevis;
    TClientDataSet CdsClientAttestation;
    TClientDataSet CdsImpSelNote;
    TClientDataSet CdsSauvegarde;
    TSDataSource DsTablBord, DsFactures, DsFacturesDV, DsFacturesDVFAImp, DsFactValid, DsRecette, DsRgltRecette, DsAvoir, DsListeDevis, DsSauvegarde;

    // Company, settings and reference tables.
    TSQuery QrEntreprise;
    TSUpdateSQL UpdEntreprise;
    TSQuery QrParamGene;
    TSQuery QrParamGeneSR;
    TSUpdateSQL UpdParamGeneSR;
    TSQuery QrParamGeneAppli;
    TSUpdateSQL UpdParamGeneAppli;
    TQuery QrPrefixe, QrPrefixe2, QrRechPref, QrTypeArt;
    TSQuery QrLanguage, QrRechLangue, QrImpression, QrImprimante;
    TQuery TblParamMessagerie, QrLiens, QrRechIndexSiteWeb;
    TSQuery QrTVA, QrMontantsDocument, QrPays, QrListeEntites, QrEntite;
    TQuery QrRechParamSP;
    TSQuery QrRechCommission;
    TQuery QrPaiement, QrPaiement2;
    TSQuery QrBanque, QrBanqueEdt, QrBanqueEdt_2, QrCptBqe, QrSeuilExercice;

    // Fiscal years, periods, turnover and contributions.
    TSQuery QrExercice, QrRechExercice, QrEXInitCA;
    TQuery QrPeriode, QrPeriode2;
    TQuery QrPeriodes;
    TSUpdateSQL UpdPeriode;
    TQuery QrContFormPro;
    TSUpdateSQL UpdContFormPro;
    TSQuery QrValeurCA, QrSeuilsTVA;
    TQuery QrAccre;
    TSQuery TblInitCA;
    TQuery QrCalcCA;
    TQuery QrRechCA, QrRechCA2016, QrRechCA2017, QrRechCA2018, QrRechCA2019, QrRechCA2020, QrREchCA2021, QrRechCA2022, QrRechCA2023;
    TSQuery QrRgltCharges, QrRechRgltChrg;
    TQuery QrRechDecla;

    // Sales documents and their lines.
    TSQuery QrFacture;
    TSUpdateSQL UpdFacture;
    TSQuery QrFactureAss;
    TSUpdateSQL UpdFactureAss;
    TSQuery QrFactureAV;
    TSUpdateSQL UpdFactureAV;
    TSQuery QrAlerteFactures, QrListeDevis, QrListeBdC, QrFactValid, QrTopEcheance;
    TSQuery QrNbDevis, QrNbBdC, QrNbFactures, TblFactures;
    TQuery QrRechNbFact, QrRechFacture, QrRechRemise, QrRechRem, QrRechRemCF, QrRechUnite, QrRechUniteCF;
    TSQuery QrRechServPers, QrRechRensArtDF, QrRechRensArtCF;
    TQuery QrLigneDF;
    TSUpdateSQL UpdLigneDF;
    TSQuery QrFactureOpt;
    TSUpdateSQL UpdFactureOpt;
    TSQuery TblFactOpt;
    TQuery QrRechEscompte;
    TSQuery QrRechLienDevFact, QrRechLienDevBdC, QrTypePaiementFact, QrTypePaiementCli;
    TQuery QrControleCoherence;

    // Deposit invoices.
    TSQuery QrFactureAC;
    TSUpdateSQL UpdFactureAC;
    TSQuery QrFactureAC2;
    TSUpdateSQL UpdFactureAC2;
    TSQuery QrFactValidAcpt, QrRechAcompte, QrRechAvoirAcompte, TblFactACTempo, QrTypePaiementFActAC;

    // Receipts and credit notes.
    TSQuery QrNewRecette;
    TSUpdateSQL UpdNewRecette;
    TSQuery QrRecetteEcart;
    TSUpdateSQL UpdRecetteEcart;
    TSQuery QrMajRecette;
    TSUpdateSQL UpdMajRecette;
    TQuery QrRgltRecette;
    TSUpdateSQL UpdRgltRecette;
    TSQuery QrRecette, QrDeValidRec;
    TSQuery QrLienRecFact;
    TSUpdateSQL UpdLienRecFact;
    TQuery QrERecette, QrTotalRecette;
    TSQuery QrCliAvoir, QrCliAvoir_2, QrTopClients;

    // Purchases, schedules and accounting.
    TSQuery QrNewAchat;
    TSUpdateSQL UpdNewAchat;
    TSQuery TblAchat, TblAchatEcheance;
    TQuery QrAchats, QrTotalAchat;
    TSQuery TblEcheancier;
    TSUpdateSQL UpdEcheancier;
    TQuery QrTransfertCompta, QrRechTransfertCompta;

    // Customers, workers, articles, stock and reminders.
    TSQuery TblClient, TblContactCli, QrClient;
    TQuery QrRechClient, QrRechClientAdr, QrRechNbClient;
    TSQuery QrNbClient, QrNbClients, QrClientProspect;
    TQuery QrRechNbIntervenant;
    TSQuery QrNbArticles, QrNbProduits, QrNbPrestations, QrArtPU, QrRechStock, QrAlerteStock, QrAlerteStock2, QrTopVentes;
    TQuery QrNotes, QrClientNote;

    // Backups and supplier orders.
    TSQuery TblResto;
    TSUpdateSQL UpdResto;
    TSQuery QrFicRestoSupp;
    TSUpdateSQL UpdFicRestoSupp;
    TSQuery TblBdc;
    TSUpdateSQL UpdBdc;
    TSQuery QrLigBdcFour;
    TSUpdateSQL UpdLigBdcFour;
    TSQuery TblBdcLIV;
    TSUpdateSQL UpdBdcLiv;
    TSQuery QrFouAdr, QrFournisseur;

    TSDataSource DsFacture, DsFactureAV, DsLigneDF, DsTypeArt, DsAlerteStock, DsControleCoherence, DsEcheancier, DsImprimante, DsBdc, DsLigBdCFour,
        DsBdcLiv;

    // Procedure components. Identifiers and numbers.
    TSStoredProc SpIdRecette, SPIdRec_Order, SpIdAchat, SpIdSuivi, SpNumTache, SP_IdLienDevFact, Sp_IdLienDevBdC, SpNumExercice, SpNumDeclaTVA,
        SpRecClient, SpMdpClient;
    // Amounts of a sales document.
    TSStoredProc SpMntFact, SpMntFact_2, SpMntFactTTC, SpMontantHT, SpMontant_Fact, SpMontantHT_TVA, SpMontant_Fact_TVA, SpMontantHTByTVA,
        SpMontantTVA, SpMontantHTHorsRem, SpCalculRemiseLigne, SpCalculMntTVAApplic, Sp_Rec_FDP_FDD, SpMntBiensServ, SpMnt_Biens_Serv_Edt,
        SpMntServRglt, SpRecTauxTVA, SpRechCompte;
    // Amounts of a customer order.
    TSStoredProc SpMontantHT_BDC, SpMontantHT_BDC_TVA, SpMontantTVA_BDC, SpMntRegleBdC;
    // Payments, deposits and credit notes.
    TSStoredProc SpMntRegle, SpCalculMontantRegleAcpt, Sp_Mnt_Acpt_Rglt_Edt, SpMntRegleHorsAcpte, SpMntRegleAcptEdt2, SpMntPaye, SpMntRembFac,
        SpAvoirClient, SpClientAvoirAV, SpMnt_Perte_Gains, SpEcartImputation, SpCalculerCommission, SpMajRecetteDebours, SpMajClientAcompte,
        SpRechFactDebours, SpRechFactDeboursAcpt, SpControleCoherence, SPCoherenceFacture, SpMajMontant;
    // Life of documents.
    TSStoredProc SpDupliDevis, SpDupliDevisBdC, SpCreerLigneDevis, SpCreationFacture, SPMiseAJourDevis, SPNbDevisPourFacture, SpModNumFact,
        SpOrdreLigFact, SpValidFact, SpSuppFact, SpSuppDevis, SpSuppBdC, SpSuppAvoir, SpStockRechBdc, SpSuppStock;
    // Turnover and dashboard.
    TSStoredProc SpTabBord, SpCalculCA, SpPurgeTmpTB, SpInitCA, SpCalculInitCA, SpInitCADep, SpCalculInitCADep, SpReinitCA, SpMajValeurCA;
    // Social contributions and taxes.
    TSStoredProc SpCharges_Impots, SpCharges_Impots_ACPT, SpCharge_Impots_Avoir_Acpt, SpCharges_Impots_avoir_fact, Sp_Charges_Impots_PP,
        SpCharges_Impots_Rglt_NAff, SpFormPro, SpRgltChrg, SpRgltChrgMAJ, SpDatePremRglt, SpDateSuivRglt, SpTauxAccre, SpTaux, SpAccreDates,
        SpTauxACCRE_2020, SpAccreDates_2020, SpTauxFP, SpContFormSSI, SpDateDom;
    // Year closing, maintenance and accounting.
    TSStoredProc SpClotExeFactNV, SpClotExeFactNR, SpCotExeRechFactNV, SpPurge, SpPurgeData, SpAddImprimante, SpSuppListeImp, SpInsertEcheance,
        SpMiseAJourAchat, SpTransfertCompta, SpCalculCompta, SpAjustmentTVACA3;

    // Identifiers drawn by the database.
    void IdRecette(int& Id);
    void IdRecetteExercice(int& Id, int Exercice);
    void IdRecetteOrdre(int IdRecette, int& Ordre);
    void IdRecetteOrdreExercice(int Exercice, int IdRecette, int& Ordre);
    int IdAchat();
    int IdSuivi();
    int NumTache();
    int IdLienDevFact();
    int IdLienDevBdC();

    // Amounts of a document as the database computes them.
    void MontantRegle(const QString& DF_NUM, double& Montant, double& MontantTVA);
    void MontantRegleHorsAcompte(const QString& NUM_FACT, double& Montant, double& MontantTVA);
    void MontantRegleAcompte(const QString& DF_NUM, const QString& DF_TYPE, double& Montant, double& MontantTVA);
    double MontantAcompteEdition(const QString& NUM_FACT);
    // False after showing the error's message; the outputs are then left as they were.
    bool MontantFacture(const QString& DF_NUM, const QString& DF_TYPE, double& MontantHT, double& MontantTVA);
    // False, without a word, after any error.
    bool MontantFactureTTC(const QString& DF_NUM, const QString& DF_TYPE, double& MontantHT, double& MontantTVA, double& MontantTTC);
    void MontantAvoirRembourse(const QString& NUM_FACT, double& Montant, double& MontantTVA);
    void RechFraisPortDossier(const QString& NUM_FACT, double& MntFDP, double& MntFDD);
    double CAInitial(const QDate& DateDeb, const QDate& DateFin);
    double CAInitialDepenses(const QDate& DateDeb, const QDate& DateFin);
    void RechCompteArticleTVA(const QString& DF_TYPE_TVA, const QString& TYPE_PRODUIT, QString& Compte);
    // The invoices made from the quote ("DV") or order ("BC") of that number.
    int NbDevisPourFacture(const QString& NUM_DEVIS, const QString& TYPE_DEVIS);
    // The credit notes of a customer that the document deducts, by the kind being edited.
    // A credit note being entered and not stored yet is what its lines in memory add up to.
    void MontantAvoirClient(
        const QString& AvoirDevis, const QString& Reglee, const QString& CLI_CODE, const QString& NUM_FACT, double& MontantHT, double& MontantTVA);

    // Copies, marks and deletions made by the database. A source is named by its number and its
    // kind (DV or BC): a quote and an order may share a number.
    void DupliDevis(const QString& NUM_DEVIS, const QString& TYPE_DEVIS, const QString& NUM_FACT, int Exercice);
    void DupliDevisBdC(const QString& NUM_DEVIS, const QString& NUM_BDC, int Exercice);
    void MiseAJourDevis(const QString& NUM_DEVIS, const QString& TYPE_DEVIS, bool Facture);
    bool SuppAvoir(const QString& NUM_FACT);
    void CoherenceFacture();
    // The merge list CdsListeDevis made anew with every quote ("DV") or order ("BC") of the
    // customer, unticked, in the order the database gives them, when the customer has two or
    // more; fewer leave the list as it was. The number of documents the customer has.
    int RemplirListeDevis(const QString& TypeDF, const QString& CodeClient);
    // Brings the stored amounts of the documents whose lines, options or discount changed up to date.
    void MajMontant();
    void PurgeTmpTB();
    // The unpaid invoices and the open quotes of every fiscal year due today or earlier, in
    // CdsFactures and CdsFacturesDV, both of them in CdsFacturesDVFAImp for the print, each list on
    // its first row; true when one of the first two holds a row.
    bool AlerteFactures();
    // CdsFactures reduced to its validated invoices, or given back every invoice of the last alert.
    void FiltrerFacturesValidees(bool Validees);
    QList<QVariantList> FacturesAlerte; // every row of the last alert, field by field

    // Enables both buttons while the source's dataset is being edited or inserted.
    static void MajBoutonsSaisie(TDataSource* Source, QObject* Bouton1, QObject* Bouton2);

    void QrFactureAfterPost(TDataSet& DataSet);
    void QrFicRestoSuppAfterDelete(TDataSet& DataSet);
    void QrPeriodesAfterPost(TDataSet& DataSet);
    void QrContFormProAfterPost(TDataSet& DataSet);
    void QrFactureACNewRecord(TDataSet& DataSet);
    void QrFactureAC2NewRecord(TDataSet& DataSet);
    void CdsAvoirBeforePost(TDataSet& DataSet);
    void CdsFactValidCalcFields(TDataSet& DataSet);
    void CdsRgltRecetteTYPE_DFGetText(TField& Sender, QString& Text, bool DisplayText);
    void QrERecetteCalcFields(TDataSet& DataSet);

private:
    void DefinirDataSets();
    void DefinirRequetes();
    void DefinirProcedures();
    void DefinirSources();
};

inline TMdBaseFactDev* MdBaseFactDev = nullptr;

// The design texts of the two books' queries, whose callers fill the markers %s before opening
// them: QrERecette's four (two for the receipts, two for the refunds of credit notes) and QrAchats'
// three.
const QString& ModeleLivreRecettes();
const QString& ModeleLivreAchats();
