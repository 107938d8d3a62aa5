#pragma once
// The sales data module: one document of any kind (quote, order, contract, invoice, credit note,
// credit note on a deposit) with its header, options, lines and interventions, the rules and
// refusals of the header and of a line, the totals by VAT rate in both entry modes, the fees, the
// deposit split, the balance and the default deposit, and the one transaction that writes or
// deletes a document. The lines and interventions of the open document are edited in memory
// (CdsLigFactAff, CdsInterventions) and written back by the save of the entry screen.
//
// Entry modes: a document is entered excluding VAT ("HT entry") when its FACTURER_TTC and
// DF_DEBOURS are both not "T", including VAT ("TTC entry") otherwise.

#include "ComptabilisationVente.h"
#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "QrSigma.h"
#include "VueClient.h"
#include "VuesFactures.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

// The number a document carries from its creation to its first save.
inline const QString NumTemporaire = QStringLiteral("NUM_TEMPORAIRE");

class TMdFactures : public QObject {
    Q_OBJECT
public:
    explicit TMdFactures(QObject* owner = nullptr);
    ~TMdFactures() override;

    // The screens open on the module, null when closed.
    TVueListeFactures* VueListe = nullptr;
    TVueSaisieFacture* VueSaisie = nullptr;
    TVueLigneFacture* VueLigne = nullptr;
    TVueControles* VueOptions = nullptr;
    TVueSaisieClient* VueContact = nullptr;

    // Set by the documents list: the entry screen creates, or only shows, the document; the list
    // itself posts a state change of the current row (only the header and its links are written).
    bool ModeCreation = false;
    bool ModeVisualisation = false;
    bool MajEtatDepuisListe = false;
    // The running eco-participation total of the open document, shown by the entry screen.
    double TotalEcoPart = 0;
    // Set by the save when the document's customer is new and written with the document.
    bool InsertionClient = false;
    // What the entry screen gives the save: the invoice a credit note is made on (and its fiscal
    // year), the SIRET and intra-community VAT number typed for a new customer, and whether the
    // deposit button runs the save (it then asks nothing about the deposit).
    QString NumFactureOrigine;
    int ExerciceFactureOrigine = 0;
    QString SiretNouveauClient, TvaIntraNouveauClient;
    bool EnregistrementAcompte = false;

    // The documents of one kind and fiscal year, with the earlier years' documents of kind
    // DF_TYPE_2 paid between DATE_DEB and DATE_FIN; the list gives its statement (TexteFactures).
    TSQuery TblFactures;
    TSUpdateSQL UpdFactures;
    TSDataSource DsFactures;
    // The statement of the documents list, its filter (empty, or a WHERE clause on its columns with
    // bound values) in "%1": quotes and orders of every fiscal year, or the documents of the year with
    // the earlier ones that a receipt of this year or an earlier one paid within the year's dates.
    static QString TexteFactures(bool Devis);

    // The current document.
    TSQuery TblFactOpt;
    TSUpdateSQL UpdFactOpt;
    TSDataSource DsFactOpt;
    TSQuery TblLigDF;
    TSUpdateSQL UpdLigDF;
    TSQuery TblIntervention;
    TSUpdateSQL UpdInterventions;
    TSQuery TblRechIntervention;
    TSQuery QrRechFactAC;
    TSUpdateSQL UpdRechFactAC;
    TSDataSource DsRechFactAC;
    TSQuery QrCliAvoir_3;
    TSUpdateSQL UpdCliAvoir_3;
    TSQuery QrLienDevFact, QrLienDevBdC;
    TSUpdateSQL UpdLienDevFact, UpdLienDevBdC;
    TSQuery TblDetailStock;
    TSUpdateSQL UpdDetailStock;
    // A customer created by the save of the document, with its satellites.
    TSQuery QrClient, QrCliAdr, QrCliAdrFact, QrCliTel, QrCliAdrSiege, TblContactCli;
    // The save: the invoice of a stored credit note, and the place of a new customer's postcode.
    TSQuery QrRechFactAss, QrRechCP2;
    // The customer typed on the document: its legal categories and countries, the completion of
    // its postcodes and towns, and the stored contacts of a customer (CLI_CODE).
    TSQuery QrCatJur, QrPays, QrRechCP, QrListeVille, QrCodePostaux, QrRechContactCli;
    TSDataSource DsCatJur, DsPays;
    // The customer's contacts that have a mail address (CLI_CODE), for the mail of a printed document.
    TSQuery QrClientMail;
    // The refunds of a credit note (DF_AVOIR), which its layouts print.
    TSQuery QrAvoirRbt_Edt;

    // The working sets of the open document.
    TClientDataSet CdsLigFactAff;
    TSDataSource DsLigFactAff;
    TClientDataSet CdsInterventions;
    TSDataSource DsCdsInterventions;
    TClientDataSet CdsContactCli;
    TSDataSource DsCdsContactCli;
    // The contacts a document from the list may be mailed to, ticked (CLI_SELECTION "T") or not.
    TClientDataSet CdsClientMail;
    TSDataSource DsClientMail;

    // Lookups of the header.
    TSQuery QrModePaiement, QrTVA, QrTVADefaut, QrRechTauxTVA, QrTypeRemise, QrRechIntervenant, QrRechNumAdherent;
    // Sums over the stored lines of the document.
    TSQuery QrMaxLigDF, QrLigDFMntFact, QrMntEP;
    // Lookups of a line.
    TSQuery QrArticle, QrArtTarif, QrSAPLibCodeNature, QrRechIntArticle, QrRechArtSP, QrIntervenant;
    TSQuery QrCompteComptaVente, QrCompteComptaVenteDebours;
    TSDataSource DsCompteComptaVente, DsCompteComptaVenteDebours;
    TSStoredProc SpRecTauxTVA;
    // Validation and posting.
    TSQuery QrRechLienDevFact, QrArticles, QrRechPrixRevient, QrRechAcompteM;
    // The posting to the books of the documents validated here.
    TComptabilisationVente Comptabilisation;
    // The numbers of the series of a document that come after it.
    TSQuery QrNumerosSuivants;
    TSStoredProc SpSuppDevis;
    TSStoredProc SpVerrouillerBrouillon, SpVerrouillerStock;
    // Duplication sources.
    TSQuery QrFactOrigine, QrLigFactOrigine, TblInterventionOrigine, QrRechMDPClient, QrRechExercice;

    // Validation, stock and posting. ValiderDocument asks every question first (confirmation,
    // source quote, validation date, stock of each article), then writes in one transaction the
    // removal of the source, the stock movements, the validated header and the posting of the sale:
    // all of it, or nothing (the error shown, the draft as it was).
    void ValiderDocument();
    // Whether the current document may be validated at its date: a date in a period whose VAT
    // return is filed asks the user. Every validation of a document asks it first.
    bool PeriodeTVAAcceptee();
    // The write of the validation alone, dated DateValidation, removing the source Source of kind
    // TypeSource ("DV" or "BC") when one is given: the stock questions, then the one transaction,
    // which refuses a document validated meanwhile ("... n'est plus à valider").
    void EcrireValidation(const QDateTime& DateValidation, const QString& Source = QString(), const QString& TypeSource = QString());
    // Before the payment of the current document: a draft is validated when the user agrees (no
    // other confirmation, its source kept). False when it stays a draft.
    bool ValiderAvantEncaissement();
    // Whether the current invoice has deposit invoices still to pay (unpaid, not cancelled).
    bool AcomptesARegler();
    // The payment window once per kind, in order, over the current document with its customer and
    // payment mode.
    void EncaisserDocument(const QStringList& Genres);
    // The payment window for one kind.
    void OuvrirEncaissement(const QString& TypeDocument, const QString& CliCode, const QString& CliRaisoc, const QString& ModePaiement,
        bool DepuisAcomptes = false, bool AcompteSansFacture = false);
    // Asks, for each stock-managed article of the working lines, whether to take it out (an invoice)
    // or put it back (a credit note), and keeps the movements in TblDetailStock for the next write.
    void MajStock(bool Destockage);
    // Posts a sale, its cancellation or one of its receipts when the company is liable to VAT; a sale
    // the database could not post is reported by an exception naming the reason.
    void Transfert_Compta_Validation(const QString& CliCode, const QString& TypeDF, const QString& NumDF, int RecetteId, int RecetteOrderId,
        bool Reglement, const QString& Valide, const QString& Annulee);
    // Posts a validated deposit (AC) or credit note on a deposit (AA) as every sale is posted: the
    // earlier errors purged, the reason of a refusal thrown. The caller checks the VAT liability.
    void ComptabiliserAcompte(const QString& CliCode, const QString& TypeDF, const QString& NumDF);
    // Opens the payment window over the current document; the caller reloads its list afterwards.
    void Encaisser(bool DepuisAcomptes, bool AcompteSansFacture, const QString& TypeDocument, const QString& CliCode, const QString& CliRaisoc,
        const QString& ModePaiement);
    // A new draft of the kind copied from a stored document, dated DateDoc in fiscal year IdExercice,
    // written when it returns under the number drawn in the transaction that writes it; nothing is
    // written when no number is given.
    void DupliquerDocument(const QString& NumDF, const QString& TypeDF, const QDate& DateDoc, int IdExercice);

    // A quote (or, into an invoice, an order) imported into the document being created, and a new
    // credit note started from the invoice it refunds: the document takes the source's lines,
    // options and header in its datasets, which only its save writes under the number it draws
    // then (with the link of an imported quote, and the quote's mark in the same transaction) and
    // its cancel drops.
    // A refused or cancelled step leaves the document as it was.
    void ImporterDevis(bool AvecBdC);
    // The kind (DV or BC) of the source an import linked by the link row Lien, empty for a link
    // no import of this module made.
    QString TypeSourceImportee(int Lien) const;
    void DemarrerAvoir();
    // Whether any quote (or order) exists, the one imported, its options and its lines.
    TSQuery QrRechDevis, QrSelectDevis, QrSelectDevisOpt, QrLigDevis;

    // The save of the entry screen: every check in order (a refusal shows its message and ends in a
    // silent abort, nothing written), the number of a new document, the working lines and
    // interventions over the stored ones, the credit balance of a credit note, a new customer, then
    // the header's post, which writes it all in one transaction; then the stored amounts and the
    // screen again.
    void EnregistrerDocument();
    // The save, the confirmation when a VAT return covers the date, the validation and the posting
    // of an invoice or credit note with the "M" deposits of an invoice; a contract is not posted.
    void FinaliserDocument();
    // The customer of the document: the chosen one copied into the header (false, with the reason
    // shown, when the code is unknown), or the controls of the entry screen without one.
    bool ChoisirClient(const QString& Code);
    void SansClient();
    // The quote and order import controls of the entry screen for the kind.
    void AfficherSelectionDevis();
    // True when the trimmed code is not empty and the database knows the customer.
    static bool ClientExiste(const QString& Code);

    // Interventions of the current working line.
    void SupprimerInterventionsLigne();
    void CreerInterventionLigne(const QString& IntCode, int UnitJH);
    // The line actions of the entry screen, then the memory of the current line.
    void MemoriserLigneCourante();
    // A new working line, not yet posted, holding the current line's values without its
    // interventions, for the line dialog; false, with the reason shown, when there is no line.
    bool DupliquerLigne();
    // The current line one place up (Sens -1) or down (+1) with its interventions; nothing at the
    // ends of the list.
    void DeplacerLigne(int Sens);
    // The current line and its interventions gone, the others numbered 1..n again.
    void SupprimerLigne();
    // The interventions of line De of the document now belong to line Vers.
    void RenumeroterInterventions(int De, int Vers);
    // The designation of a monthly personal-services line with its period, in the line dialog.
    void DesignationPeriodeSAP();
    // The sales accounts offered to the current working line: those of its VAT rate for its kind
    // of product, or the disbursement accounts.
    void FiltreCompteComptaVente();
    // True when the account is among those FiltreCompteComptaVente offers.
    bool CompteVenteOffert(const QString& Compte);

    // The print working set (LignesEdition.h) of the open TblFactures and TblLigDF.
    void RemplirLignesEdition();

    // The button that changes the document's date: asks for the new date and, when it crosses the
    // day the company became liable to VAT, reworks the VAT codes, prices and accounts of every
    // working line and of both fees; then the header in edit, the due date of an invoice again
    // and the totals shown anew.
    void ChangerDateDocument();
    // The article of a goods line whose sales account the date change looks for.
    TSQuery QrRechTypeBiens;

    // The switches of the entry screen, once their box changed the header's flag. Reverse charge
    // and disbursement, ticked, put every working line and both fees under the code without VAT
    // (a disbursement also on its own account, a line of reverse charge whose account no longer
    // fits asks for one); a disbursement unticked asks each line's account again.
    void BasculerAutoLiquidation(bool Coche);
    void BasculerDebours(bool Coche);
    // Unticked, the deposit follows the default percentage of the balance again.
    void ForcerAcompte(bool Coche);
    // Unticked, the document is issued under the company's own name.
    void AutreEntite(bool Coche);
    // The entity that issues the document; the company itself when empty.
    void NommerEntite(const QString& Entite);

    // The state changes the documents list makes on its current document without opening it; the
    // numbers of the documents they make are drawn in the transaction that writes them.
    // A quote or order accepted by its customer that day, or refused (its links to invoices cut
    // when asked; the invoices stay).
    void AccepterDocument(const QDate& Date);
    void RefuserDocument(bool SupprimerLiens);
    // The invoice N made that day from the current quote or order, with its lines and its link,
    // all in one transaction; after an acceptance it asks no deposit. Empty, with nothing
    // written, when no number is given.
    QString FacturerDocument(const QDate& Date, bool ApresAcceptation);
    // The credit note of the current invoice dated that day, its stock given back when asked:
    // a refund of a paid invoice, else the cancellation of the invoice and of its deposits not
    // yet credited. Everything in one transaction, the numbers drawn in it; the credit note is
    // posted when the invoice was. Empty, with nothing written, when a number is refused.
    QString AvoirFacture(const QDate& Date, bool Restocker);
    // The credit note of the current invoice as the user asks for it: the confirmation, its date
    // (now when none is given; never before an unpaid invoice), the stock given back when asked.
    // The entry screen words the unpaid invoice's question as its own. Empty when refused.
    QString CrediterFacture(bool DepuisSaisie);
    // True when the document holds the last number of its series, so that deleting it leaves
    // no hole.
    bool DernierDeSerie(const QString& Numero, const QString& Type);
    // Removes the current quote, order or draft credit note with what hangs off it.
    void SupprimerDocument();
    TSQuery QrRechLienDevFact2, QrRechStock, QrRechAcpt2, QrRechDdePaiement, QrRechAvoirPartiel, QrRechFactRegle;
    TSStoredProc SpSuppLienDevFact, SpAvoirFact, SpAnnulFact, SpAvoirFact_AC, SpRemettreStock;
    // A reminder of an unpaid invoice recorded with its follow-up task.
    TSStoredProc SpValideRelance;

    // Totals of the open document into the base data module's registers; its VAT and TTC rounded
    // to cents. TypeRemise and MntRemise are the header's DF_TYPE_REMISE and MNT_REMISE.
    void CalculTotaux(const QString& TypeRemise, double MntRemise, double& TotalTVA, double& TotalTTC);
    // The amounts of the current working line, moved into the running totals.
    void CalculMontantLigne();
    // The totals panel of the entry screen as its fill writes it.
    void AfficherPanneauTotaux();
    double TotalLignesHT();
    double TotalLignesTTC();
    double TotalHT();

    // Fees and settled amounts.
    double FraisHT();
    double FraisTTC();
    // The fees of the options row just validated into the base data module's totals (each with the
    // VAT of its code, not rounded), then the totals panel of the entry screen when it is open.
    void FraisOptionsValides();
    void MontantRegleDocument(const QString& DF_NUM, double& Montant, double& MontantTVA);
    double MontantVerse();

    // Balance and discount.
    double MontantARegler();
    double MontantAvoirARegler();
    void MontantAvoirAV(double& HT, double& TVA);
    void CalculRemiseDocument();
    void ChangerTypeRemiseDocument();

    // Memory of the current line and amounts of the line being posted.
    double AncMntLigne = 0, AncMntLigneEP = 0, AncMntTVALigne = 0, AncMntTTCLigne = 0;
    double MntLigneHT = 0, MntLigneTVA = 0, MntLigneTTC = 0, MntLigneEP = 0;

    // True in TTC entry.
    bool SaisieTTC() const;
    // True when the company is liable to VAT on the document's date.
    bool AssujettiALaDate() const;

    // Handlers, published for the screens and the fills that switch them off.
    void TblFacturesNewRecord(TDataSet& DataSet);
    void TblFacturesBeforePost(TDataSet& DataSet);
    void TblFacturesAfterPost(TDataSet& DataSet);
    void TblFacturesAfterScroll(TDataSet& DataSet);
    void TblFacturesBeforeDelete(TDataSet& DataSet);
    void TblFacturesAfterDelete(TDataSet& DataSet);
    // Reloads the stored totals of the document whose lines opened; the rates are read anew.
    void TblLigDFAfterOpen(TDataSet& DataSet);
    void TblFactOptNewRecord(TDataSet& DataSet);
    void CdsLigFactAffNewRecord(TDataSet& DataSet);
    void CdsLigFactAffBeforePost(TDataSet& DataSet);
    void CdsLigFactAffBeforeDelete(TDataSet& DataSet);
    void CdsLigFactAffCalcFields(TDataSet& DataSet);

private:
    // The kind of the source of each link row an import made, by the link's identifier.
    std::map<int, QString> typesSourcesImportees_;
    // Declarations, each with its rules, by file.
    void DefinirEntete();
    void DefinirDocument();
    void DefinirRequetes();
    void DefinirLignes();
    void DefinirTotaux();
    void DefinirOptions();
    void DefinirValidation();
    void DefinirDuplication();
    void DefinirEnregistrement();
    void DefinirDate();
    void DefinirEtats();
    // The VAT of the document removed, or generated with the default code, for the new date.
    void RetirerTVADocument(const QDate& Date);
    void GenererTVADocument(const QDate& Date);
    void RecalculerEcheance();
    // The datasets a header post writes with it, in order.
    std::vector<TDataSet*> DataSetsEcrits();
    // The copy of the duplication in the datasets of the current document, numbered Numero, its
    // header posted into the cache.
    void CopierDocument(const QString& Numero, const QString& NumDF, const QString& TypeDF, const QDate& DateDoc, int IdExercice);

    // Header rules.
    void MajEntiteSaisie();
    void TblFacturesNUM_ADHERENTValidate(TField& Sender);
    void TblFacturesDF_TYPE_PAIEMENTValidate(TField& Sender);
    void TblFacturesDF_ACOMPTEChange(TField& Sender);
    void DsFacturesStateChange();
    // The refusal of a header post: the message, the focus on the entry screen's control, the
    // silent abort.
    [[noreturn]] void RefusEntete(const QString& Message, const QString& Controle);

    // Totals panel of the entry screen.
    enum class TRafraichissement { Ouverture, AvantPostLigne, AvantSuppressionLigne, Remise, Affichage };
    void RafraichirPanneauTotaux(TRafraichissement Cas);
    void AcompteParDefaut();
    void ChargerTotauxStockes();

    // The rate of a VAT code in percent (0 for a code without rate), read once per open document:
    // the rates do not change while a document is open, and the totals walk every line.
    double Taux(const QString& Code);
    std::map<QString, double> taux_;
};

inline TMdFactures* MdFactures = nullptr;
