#pragma once
// The customer data module: the customer row and its satellites (head-office, delivery and
// billing addresses, phones, contacts, personal-services data, note), cached together and written
// in one transaction when the customer row is posted; the follow-ups, written on their own; the
// lookups, the duplicate searches and the checks of a customer's entry.

#include "ClientDataSet.h"
#include "QrSigma.h"
#include "VclDeriv.h"
#include "VueClient.h"

#include <QObject>
#include <QString>

#include <vector>

// The customer query with "%1" for the list's filter clause ahead of its ordering.
extern const QString ModeleSQLClient;

class TMdClient : public QObject {
    Q_OBJECT
public:
    explicit TMdClient(QObject* owner = nullptr);
    ~TMdClient() override;

    // The customer record, cached and applied together.
    TSQuery TblClient, TblCliAdrSiege, TblCliAdr, TblCliAdrFact, TblCliTel, TblContactCli, TblcliSAP, TblSuiviNote;
    TSUpdateSQL UpdClient, UpdCliAdrSiege, UpdCliAdr, UpdCliAdrFact, UpdCliTel, UpdContactCli, UpdCliSAP, UpdSuiviNote;
    // Follow-ups, applied alone.
    TSQuery TblSuiviCli;
    TSUpdateSQL UpdCliSuivi;
    // Display only.
    TSQuery TblMailClient, QrContactClient;
    // Lookups.
    TSQuery QrCatJur, QrTypePaiement, QrProspect, QrPays, QrCodePostaux, QrRechCP, QrListeVille, QrTypeClient, QrStatut, QrTypeSuivi, QrUnite,
        QrSAPPaysNaiss, QrSAPCommuneNaiss, QrSAPLettreVoie, QrSAPTypeVoie;
    // Checks and searches.
    TSQuery QrRechHomo, QrRechTelIdent, QrRechFaxIdent, QrRechPortIdent, QrRechCli, QrRechDocuments, QrRechCatJur, QrRechPaysInsee,
        QrRechCommuneINSEE, QrRechCP2, QrRechClientSAP;
    // Procedures.
    TSStoredProc SpModCodeCli, SpSuppClient, SpClientActif, SpSoldeClient, SpImportClient, SpNumClient;
    // The customer's history over a period: its documents, in date order, and its one dashboard row
    // of counts and amounts; filled by the history's computation before it shows or prints.
    TClientDataSet CdsFactClient, CdsTablBord;
    // One record while a follow-up or the customer's note prints.
    TClientDataSet CdsImpSuivi, CdsImpNotes;
    // The e-mail addresses of the contacts who receive the documents (parameter CLI_CODE).
    TSQuery QrClientMail;

    // The open card and the open entry window of a contact, a follow-up or a note; null while
    // closed.
    TVueClient* Vue = nullptr;
    TVueSaisieClient* VueSaisie = nullptr;

    // True while the current customer is a personal-services customer: CLI_SAP is then written.
    bool ClientSAP = false;

    // The satellites, in the order the apply writes them, then the customer row.
    std::vector<TDataSet*> DataSetsClient();

    // Opens the contacts, addresses, phones, follow-ups, personal-services row and note of the
    // current customer row; a customer being created gets one new row in each of the addresses,
    // the phones and CLI_SAP, and the existing one goes into edit. Nothing is mirrored meanwhile.
    void OuvrirFicheClient();
    // The save of the card: the checks, the posts of the satellites, the customer row (whose
    // post writes everything), the customer read again. A refusal ends it silently after its
    // message, a failed write throws for the command that called it to show; either way the
    // entered data stay in the datasets.
    void EnregistrerClient();
    // Reverts every pending change of the customer record.
    void AnnulerClient();

    // The whole check of a customer's entry before its post; aborts silently after its message.
    void VerifierSaisieClient();
    // True unless the text names exactly one INSEE country that asks for a birth commune.
    bool PaysSansSaisieCommune(const QString& Pays);

private:
    void DefinirClient();
    void DefinirSatellites();
    void DefinirSuivis();
    void DefinirListes();
    void DefinirRecherches();
    void DefinirProcedures();

    void NouveauClient(TDataSet& DataSet);
    // Posts the customer row, which writes the whole customer, under the code given: a customer
    // being created and its satellites' rows take it first.
    void EnregistrerSousCode(const QString& Code);
    void AppliquerClient(TDataSet& DataSet);
    void SuivreClient(TDataSet& DataSet);
    void ChangerCategorie(TField& Champ);
    void RecopierSiege(TField& Champ);
    void ControlerContact(TDataSet& DataSet);
    void ControlerSuivi(TDataSet& DataSet);
    void ControlerNote(TDataSet& DataSet);
    void AppliquerSuivis(TDataSet& DataSet);
    void ValiderPaysNaissance(TField& Champ);
    void ValiderCommuneNaissance(TField& Champ);

    void ControlerTelephones();
    void CompleterAdresses();
    void ControlerAdresse(TSQuery& Adresse, const QString& Suffixe, const QString& Page, const QStringList& Controles);
    void SuivreSiege(TSQuery& Adresse, const QString& Suffixe);
    void AdresseInconnue(TSQuery& Adresse, const QString& Suffixe);
    void ControlerSAP();
    bool ConfirmerDoublon(TSQuery& Requete, const std::vector<std::pair<QString, QVariant>>& Valeurs, const QString& Message);
    void AvertirDoublons();
    static int Compter(TSQuery& Requete, const std::vector<std::pair<QString, QVariant>>& Valeurs);

    bool mirroir_ = true;
    // The code NouveauCodeClient gave the customer being created; empty for a code typed by hand.
    QString codeAutomatique_;
};

inline TMdClient* MdClient = nullptr;

// The contacts of one customer (parameter CLI_CODE) as the note entry lists them: each value with
// its caption, "Non renseigné" when empty, and TELPHONIE the three numbers joined.
void DeclarerContactsNote(TSQuery& Requete);

// The fields of the one-note print table, the same in the notes module.
void DeclarerImpressionNote(TDataSet& CdsImpNotes);
