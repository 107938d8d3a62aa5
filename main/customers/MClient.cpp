/*
 * Builds the customer data module: its constructor wires each dataset's SQL, fields, defaults and
 * event handlers, and the rest of the code reacts to those events. A customer and its satellite
 * rows are edited in cached datasets sharing CLI_CODE; posting TblClient fires AppliquerClient,
 * which writes the pending rows together. OuvrirFicheClient must load the satellites of the
 * current row before EnregistrerClient checks and posts them, satellites first and customer last.
 * Follow-ups stand apart and are written on their own post or deletion. The state shared between
 * these steps is ClientSAP, which decides whether CLI_SAP is written, mirroir_, which lets
 * head-office values flow into the other addresses, and codeAutomatique_, which allows a generated
 * code to be replaced.
 */
#include "MClient.h"

#include "ClientOutils.h"
#include "RegistreFenetres.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"

#include <QDateTime>

// The select is nested so that the filter put in "%1" can name result columns such as NB_DOC,
// RAPPEL or INSCRIT. CIVILITES and CLI_ADR_SIEGE are inner joins: a customer without a head-office
// row or with an unknown category is not returned at all. The other joins are outer: without
// documents NB_DOC is 0, and RAPPEL stays null unless the note has its reminder flag at 'T'.
const QString ModeleSQLClient = QStringLiteral(
    "Select * From (Select C.CLI_CODE, C.COD_CIV, C.CLI_RAISOC, C.CLI_ACTIVITE, C.CLI_SITE_WEB, C.CLI_REMISE, C.CLI_ADR_F, "
    "C.DF_TYPE_PAIEMENT, C.CIVILITE, C.CODE_PROSPECT, C.ACTIF, C.SIRET, C.NUM_TVA_INTRA, C.CLI_ADR_FACT, V.LIB_CIV, S.CLI_CP, S.CLI_VILLE, "
    "CAST(Coalesce(D.NB, 0) As INTEGER) As NB_DOC, N.CLI_NOTE_DATE_ECHEANCE As RAPPEL, P.STATUT_DP As INSCRIT "
    "From CLIENT C Join CIVILITES V On V.CODE_CIV = C.COD_CIV Join CLI_ADR_SIEGE S On S.CLI_CODE = C.CLI_CODE "
    "Left Join (Select CLI_CODE, Count(*) As NB From DOCUMENTS Group By CLI_CODE) D On D.CLI_CODE = C.CLI_CODE "
    "Left Join CLI_NOTES N On N.CLI_CODE = C.CLI_CODE And N.CLI_NOTE_RAPPEL = 'T' "
    "Left Join CLI_SAP P On P.CLI_CODE = C.CLI_CODE) %1 "
    "Order by CLI_CODE");

namespace {

// Serves both as the column name and as the parameter name of the queries, so the two must stay
// spelled alike in the SQL.
const QString CLI_CODE = QStringLiteral("CLI_CODE");
// Shown in place of an empty ID_CLIENT_URSSAF and turned back into an empty value on entry; the
// get and set handlers of that field must both use this same text.
const QString NonInscrit = QStringLiteral("Non inscrit");

// The seven head-office columns that the billing (with _FACT) and delivery rows follow.
const QStringList ColonnesSiege = {QStringLiteral("CLI_ADR1"), QStringLiteral("CLI_ADR2"), QStringLiteral("CLI_LIEU_DIT"), QStringLiteral("CLI_BP"),
    QStringLiteral("CLI_CP"), QStringLiteral("CLI_VILLE"), QStringLiteral("CLI_PAYS")};

void Texte(TDataSet& DataSet, const QString& Champ, const QString& Valeur)
{
    DataSet.FieldByName(Champ).SetAsString(Valeur);
}

// The rows of a satellite that the customer being created brings take the customer's new code;
// rows read under the old one belong to the customer that took it.
void ChangerCode(TSQuery& Ligne, const QString& Code)
{
    // The parameter follows the rows, so that closing and opening the dataset again looks for the
    // new code and not for the customer that holds the old one.
    Ligne.ParamByName(CLI_CODE).SetAsString(Code);
    // The callback ignores the index it receives and writes to the current record, so it counts on
    // being called with the dataset placed on the row to change.
    EcrireLignesInserees(Ligne, [&](int) { Texte(Ligne, CLI_CODE, Code); });
}

} // namespace

// Declares the database-backed datasets first, then the in-memory ones used by the history and the
// prints. No query is opened here; fields must exist before the formatting loops look them up by
// name.
TMdClient::TMdClient(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdClient"));
    DefinirClient();
    DefinirSatellites();
    DefinirSuivis();
    DefinirListes();
    DefinirRecherches();
    DefinirProcedures();
    DeclarerChamps(CdsFactClient,
        {{"DF_NUM", ftString, 15}, {"DF_TYPE", ftString, 2}, {"TYPE_DF", ftString, 16}, {"DF_REFERENCE", ftString, 60}, {"DF_DATE", ftDate},
            {"DF_VALIDEE", ftString, 1, "", true}, {"DF_REGLEE", ftString, 1, "", true}, {"DF_ANNULEE", ftString, 1, "", true},
            {"DF_DATE_REGLEE", ftDate}, {"DF_MONTANT", ftFloat}, {"DF_MONTANT_TVA", ftFloat}, {"DF_MONTANT_TTC", ftFloat},
            {"DF_MONTANT_REGLE", ftFloat}, {"ID_EXERCICE", ftInteger}, {"FACTURER_TTC", ftString, 1}});
    // CLI_LIEUDIT is spelled without the second underscore here, while the head-office column is
    // CLI_LIEU_DIT: a copy that pairs fields by equal names would miss it.
    DeclarerChamps(CdsImpSuivi,
        {{"CLI_CODE", ftString, 7}, {"CLI_RAISOC", ftString, 60}, {"CLI_ADR1", ftString, 54}, {"CLI_ADR2", ftString, 54}, {"CLI_BP", ftString, 20},
            {"CLI_LIEUDIT", ftString, 54}, {"CLI_CP", ftString, 20}, {"CLI_VILLE", ftString, 54}, {"CLI_PAYS", ftString, 54}, {"CLI_COM", ftMemo},
            {"CIVILITE", ftInteger}});
    DeclarerImpressionNote(CdsImpNotes);
    // A contact can be marked for sending without having an address, so null and empty addresses
    // are both filtered out; the result can be empty for a customer that does have contacts.
    DeclarerLecture(QrClientMail, QStringLiteral("QrClientMail"),
        QStringLiteral("SELECT CLI_MAIL FROM CONTACT_CLIENT WHERE CLI_CODE = :CLI_CODE AND ENVOI_FACT = 'T' AND CLI_MAIL IS NOT NULL AND "
                       "CLI_MAIL <> '' ORDER BY CLI_INTERLOCUTEUR"));
    // These loops find their fields by name, so they must stay after the DeclarerChamps call that
    // creates them.
    for (const char* nom : {"DF_MONTANT", "DF_MONTANT_TVA", "DF_MONTANT_TTC", "DF_MONTANT_REGLE"})
        FormaterChamp(CdsFactClient.FieldByName(QString::fromLatin1(nom)), FormatMontant, QStringLiteral("0.00"));
    for (const char* nom : {"DF_DATE", "DF_DATE_REGLEE"})
        FormaterDate(CdsFactClient.FieldByName(QString::fromLatin1(nom)));
    // Counts, then amounts: a zero shows as "-".
    for (const char* nom :
        {"FACT_BROU", "FACT_VAL", "FACT_REGLEE", "DEVIS", "BDC", "NB_AVOIR_RBT", "NB_AVOIR_NRBT", "ACPT_PP", "MNT_NBR_FACT", "MNT_NBR_FACT_R"})
        FormaterChamp(CdsTablBord.AddField(QString::fromLatin1(nom), ftInteger), QStringLiteral("### ##0;-### ##0;-"), QStringLiteral("0"));
    // AddField creates the dashboard's fields at the same time as it formats them: CdsTablBord has
    // no other declaration here, so a new amount has to be added to this list before anything can
    // fill it.
    for (const char* nom :
        {"MNT_DEVIS", "MNT_DEVIS_TVA", "MNT_DEVIS_TTC", "MNT_BDC", "MNT_BDC_TVA", "MNT_BDC_TTC", "MNT_FACT_BROU", "MNT_FACT_BROU_TVA",
            "MNT_FACT_BROU_TTC", "MNT_FACT_VAL", "MNT_FACT_VAL_TVA", "MNT_FACT_VAL_TTC", "MNT_FACT_REGLEE", "MNT_FACT_REGLEE_TVA",
            "MNT_FACT_REGLEE_TTC", "MNT_TOT_FACT", "MNT_TOT_FACT_TVA", "MNT_TOT_FACT_TTC", "MNT_TOT_FACT_R", "MNT_TOT_FACT_R_TVA",
            "MNT_TOT_FACT_R_TTC", "MNT_BIENS_DEVIS", "MNT_SERV_DEVIS", "MNT_BIENS_BDC", "MNT_SERV_BDC", "MNT_BIENS_BROU", "MNT_SERV_BROU",
            "MNT_BIENS_REGLEE", "MNT_SERV_REGLEE", "MNT_BIENS_VAL", "MNT_SERV_VAL", "MNT_TOT_BIENS", "MNT_TOT_SERV", "MNT_TOT_BIENS_R",
            "MNT_TOT_SERV_R", "MNT_GAINS", "MNT_TOT_GAINS", "MNT_PERTE", "MNT_TOT_PERTE", "GAINS_PERTES", "MNT_AVOIR_RBT", "MNT_AVOIR_RBT_TVA",
            "MNT_AVOIR_RBT_TTC", "MNT_AVOIR_NRBT", "MNT_AVOIR_NRBT_TVA", "MNT_AVOIR_NRBT_TTC", "MNT_CA", "AVOIR_RBT_BIENS", "AVOIR_RBT_SERV",
            "ACPT_PP_BIENS", "ACPT_PP_MNT", "ACPT_PP_MNT_TVA", "ACPT_PP_MNT_TTC", "ACPT_PP_SERV", "AVOIR_PP_BIENS", "AVOIR_PP_SERV"})
        FormaterChamp(CdsTablBord.AddField(QString::fromLatin1(nom), ftFloat), QStringLiteral("### ##0.00;-### ##0.00;-"), QStringLiteral("0.00"));
    // Set last, so that code reaching the module through the global pointer finds all its datasets
    // declared.
    MdClient = this;
}

TMdClient::~TMdClient()
{
    // Cleared only if it still points to this object; if another module has been created since,
    // its pointer is kept.
    if (MdClient == this)
        MdClient = nullptr;
}

// Sets up the master row. Its events carry the module's main flow: a new record gets its code and
// defaults, a post writes the whole customer, and a move to another row refreshes ClientSAP.
void TMdClient::DefinirClient()
{
    // The empty argument removes the filter marker, so the full list is read. The last list holds
    // columns of CLIENT alone; LIB_CIV, CLI_CP, CLI_VILLE, NB_DOC, RAPPEL and INSCRIT come from
    // other tables and are left out of it.
    DeclarerModifiable(TblClient, UpdClient, QStringLiteral("TblClient"), ModeleSQLClient.arg(QString()), QStringLiteral("CLIENT"), {CLI_CODE},
        {CLI_CODE, QStringLiteral("COD_CIV"), QStringLiteral("CLI_RAISOC"), QStringLiteral("CLI_ACTIVITE"), QStringLiteral("CLI_SITE_WEB"),
            QStringLiteral("CLI_REMISE"), QStringLiteral("CLI_ADR_F"), QStringLiteral("DF_TYPE_PAIEMENT"), QStringLiteral("CIVILITE"),
            QStringLiteral("CODE_PROSPECT"), QStringLiteral("ACTIF"), QStringLiteral("SIRET"), QStringLiteral("NUM_TVA_INTRA"),
            QStringLiteral("CLI_ADR_FACT")});
    TblClient.AddField(CLI_CODE, ftString, 7);
    TblClient.AddField(QStringLiteral("ACTIF"), ftString, 1).Drapeau = true;
    // Fires on a change made by code as well as by the user; ChangerCategorie does nothing while
    // no card is open.
    TblClient.AddField(QStringLiteral("COD_CIV"), ftString, 5).OnChange = [this](TField& Champ) { ChangerCategorie(Champ); };
    TblClient.AddField(QStringLiteral("CLI_RAISOC"), ftString, 60);
    TblClient.OnNewRecord = [this](TDataSet& DataSet) { NouveauClient(DataSet); };
    TblClient.BeforePost = [](TDataSet& DataSet) {
        // Every satellite is keyed by the code: a customer without one is never written.
        if (DataSet.FieldByName(CLI_CODE).AsString().trimmed().isEmpty()) {
            MessageDlgErreur(QStringLiteral("Le code client est obligatoire, veuillez vérifier votre saisie"));
            Abort();
        }
    };
    // Because the write hangs on this event, posting TblClient from anywhere writes the pending
    // satellite rows too, not just the customer row.
    TblClient.AfterPost = [this](TDataSet& DataSet) { AppliquerClient(DataSet); };
    TblClient.AfterScroll = [this](TDataSet& DataSet) { SuivreClient(DataSet); };
    // A cancelled insertion or edit can leave another row current, so ClientSAP is worked out
    // again. This copies the handler, so it must come after AfterScroll is assigned.
    TblClient.AfterCancel = TblClient.AfterScroll;
}

// Sets up the rows that hang on a customer: their queries, the defaults of a new row, the checks
// before a post, and the events that carry their changes back to the customer row.
void TMdClient::DefinirSatellites()
{
    // Builds the query and the update from the table name: "CLI_TEL" gives "Select * From CLI_TEL
    // Where CLI_CODE = :CLI_CODE". CLI_CODE is the whole key, so these tables hold one row per
    // customer. The order text is appended directly after the parameter name and would need a
    // leading space.
    const auto satellite = [](TSQuery& Requete, TSUpdateSQL& Maj, const QString& Nom, const QString& Table, const QString& Ordre = {}) {
        DeclarerModifiable(Requete, Maj, Nom, QStringLiteral("Select * From %1 Where CLI_CODE = :CLI_CODE%2").arg(Table, Ordre), Table, {CLI_CODE});
    };
    satellite(TblCliAdrSiege, UpdCliAdrSiege, QStringLiteral("TblCliAdrSiege"), QStringLiteral("CLI_ADR_SIEGE"));
    satellite(TblCliAdr, UpdCliAdr, QStringLiteral("TblCliAdr"), QStringLiteral("CLI_ADR"));
    satellite(TblCliAdrFact, UpdCliAdrFact, QStringLiteral("TblCliAdrFact"), QStringLiteral("CLI_ADR_FACT"));
    satellite(TblCliTel, UpdCliTel, QStringLiteral("TblCliTel"), QStringLiteral("CLI_TEL"));
    satellite(TblcliSAP, UpdCliSAP, QStringLiteral("TblcliSAP"), QStringLiteral("CLI_SAP"));
    satellite(TblSuiviNote, UpdSuiviNote, QStringLiteral("TblSuiviNote"), QStringLiteral("CLI_NOTES"));
    // Contacts are the exception: a customer can have several, so the contact's name completes the
    // key and two contacts of one customer cannot share a name.
    DeclarerModifiable(TblContactCli, UpdContactCli, QStringLiteral("TblContactCli"),
        QStringLiteral("Select * From CONTACT_CLIENT Where CLI_CODE = :CLI_CODE Order by CLI_INTERLOCUTEUR"), QStringLiteral("CONTACT_CLIENT"),
        {CLI_CODE, QStringLiteral("CLI_INTERLOCUTEUR")});

    // Validation of a head-office column is what triggers the copy into the billing and delivery
    // rows. RecopierSiege relies on the column names, so a column added to the list needs its
    // counterpart in both tables.
    for (const QString& colonne : ColonnesSiege)
        TblCliAdrSiege.AddField(colonne, ftString, 54).OnValidate = [this](TField& Champ) { RecopierSiege(Champ); };
    for (const QString& colonne : {QStringLiteral("CLI_CP"), QStringLiteral("CLI_VILLE")})
        TblCliAdrSiege.FieldByName(colonne).SetDisplayLabel(QString());
    DeclarerChamps(TblCliAdrFact, {{"CLI_CP_FACT", ftString, 10, "CODE POSTAL"}, {"CLI_VILLE_FACT", ftString, 54, "VILLE"}});
    DeclarerChamps(TblCliAdr, {{"CLI_CP", ftString, 10, "CODE POSTAL"}, {"CLI_VILLE", ftString, 54, "VILLE"}});

    // Gives a new row the code of the current customer, without which it would belong to nobody.
    // The handlers below capture this lambda by copy, since they outlive the method.
    const auto code = [this](TDataSet& DataSet) { Texte(DataSet, CLI_CODE, TblClient.FieldByName(CLI_CODE).AsString()); };
    TblCliAdrSiege.OnNewRecord = [code](TDataSet& DataSet) {
        code(DataSet);
        DataSet.FieldByName(QStringLiteral("CLI_KMS")).SetAsFloat(0);
        Texte(DataSet, QStringLiteral("ADR_INCONNUE"), QStringLiteral("F"));
        Texte(DataSet, QStringLiteral("ADR_FORCEE"), QStringLiteral("F"));
    };
    TblCliAdr.OnNewRecord = [code](TDataSet& DataSet) {
        code(DataSet);
        // Only a starting value: while the delivery address follows the head office, the next
        // country entered there replaces it.
        Texte(DataSet, QStringLiteral("CLI_PAYS"), QStringLiteral("France"));
        DataSet.FieldByName(QStringLiteral("CLI_KMS")).SetAsFloat(0);
        Texte(DataSet, QStringLiteral("CLI_TEMPS_TRAJET"), QStringLiteral("Non calculé"));
        Texte(DataSet, QStringLiteral("CLI_LAT"), QStringLiteral("0"));
        Texte(DataSet, QStringLiteral("CLI_LONG"), QStringLiteral("0"));
        DataSet.FieldByName(QStringLiteral("CODE_CANTON")).SetAsInteger(0);
        Texte(DataSet, QStringLiteral("ADR_INCONNUE"), QStringLiteral("F"));
        Texte(DataSet, QStringLiteral("ADR_FORCEE"), QStringLiteral("F"));
    };
    TblCliAdrFact.OnNewRecord = [code](TDataSet& DataSet) {
        code(DataSet);
        Texte(DataSet, QStringLiteral("ADR_INCONNUE"), QStringLiteral("F"));
        Texte(DataSet, QStringLiteral("ADR_FORCEE"), QStringLiteral("F"));
    };
    TblCliTel.OnNewRecord = code;
    TblContactCli.OnNewRecord = [code](TDataSet& DataSet) {
        code(DataSet);
        DataSet.FieldByName(QStringLiteral("CLI_CIVILITE")).SetAsInteger(-1);
        Texte(DataSet, QStringLiteral("ENVOI_FACT"), QStringLiteral("F"));
    };
    TblcliSAP.OnNewRecord = [code](TDataSet& DataSet) {
        code(DataSet);
        DataSet.FieldByName(QStringLiteral("CIVILITE")).SetAsInteger(-1);
        // The code and the label of the birth country are two separate columns; the defaults have
        // to name the same country, so change them together.
        Texte(DataSet, QStringLiteral("CODEPAYSNAISSANCE"), QStringLiteral("99100"));
        Texte(DataSet, QStringLiteral("ACTIF"), QStringLiteral("F"));
        Texte(DataSet, QStringLiteral("LIBPAYSNAISSANCE"), QStringLiteral("FRANCE"));
        Texte(DataSet, QStringLiteral("FORCER_CP"), QStringLiteral("F"));
    };
    TblSuiviNote.OnNewRecord = [code](TDataSet& DataSet) {
        code(DataSet);
        Texte(DataSet, QStringLiteral("CLI_NOTE_RAPPEL"), QStringLiteral("F"));
        DataSet.FieldByName(QStringLiteral("CLI_NOTE_DATE_CREAT")).SetAsDateTime(MaintenantALaSeconde());
    };

    TField& urssaf = TblcliSAP.AddField(QStringLiteral("ID_CLIENT_URSSAF"), ftString, 50);
    // An empty identifier reads "Non inscrit" on screen, and that text typed or left in place is
    // stored as empty again: "" shows as "Non inscrit" and goes back to "". The label therefore
    // does not reach the table as if it were an identifier.
    urssaf.OnGetText = [](TField& Champ, QString& Text, bool) { Text = Champ.AsString().isEmpty() ? NonInscrit : Champ.AsString(); };
    urssaf.OnSetText = [](TField& Champ, const QString& Text) { Champ.SetAsString(Text == NonInscrit ? QString() : Text); };
    TblcliSAP.AddField(QStringLiteral("LIBPAYSNAISSANCE"), ftString, 50).OnValidate = [this](TField& Champ) { ValiderPaysNaissance(Champ); };
    TblcliSAP.AddField(QStringLiteral("LIBELLECOMMUNENAISSANCE"), ftString, 50).OnValidate
        = [this](TField& Champ) { ValiderCommuneNaissance(Champ); };
    DeclarerChamps(TblcliSAP,
        {{"NOMNAISSANCE", ftString, 100, "Nom de naissance"}, {"NOMUSAGE", ftString, 100, "Nom d'usage"}, {"PRENOMS", ftString, 100, "Prénoms"},
            {"CODEPAYSNAISSANCE", ftString, 100, "Code Pays de Naissance"}, {"TELEPHONEPORTABLE", ftString, 100, "Téléphone portable"},
            {"ADRESSEMAIL", ftString, 100, "Adresse mail"}, {"CODEPOSTAL", ftString, 100, "Code postal"},
            {"LIBELLECOMMUNE", ftString, 100, "Libellé commune"}});

    // A change of a satellite is saved by the next post of the customer row.
    const auto enEdition = [this](TDataSet&) {
        // Only a row at rest is put into edit. One being edited or inserted already awaits its
        // post, and an empty list has no customer to save.
        if (TblClient.Active() && TblClient.State() == dsBrowse && !TblClient.IsEmpty())
            TblClient.Edit();
    };
    for (TSQuery* adresse : {&TblCliAdr, &TblCliAdrFact, &TblCliAdrSiege, &TblCliTel}) {
        // Entering edit is enough for these four, before anything is posted. Since
        // OuvrirFicheClient puts their existing rows into edit, opening the card of an existing
        // customer also puts its TblClient row into edit.
        adresse->AfterEdit = enEdition;
        adresse->AfterPost = enEdition;
    }
    // Contacts, personal-services data and notes mark the customer only once their own entry has
    // been accepted, so a cancelled entry leaves the customer row as it was.
    TblContactCli.AfterPost = enEdition;
    TblContactCli.AfterDelete = enEdition;
    TblcliSAP.AfterPost = enEdition;
    TblSuiviNote.AfterPost = enEdition;

    TblContactCli.BeforePost = [this](TDataSet& DataSet) { ControlerContact(DataSet); };
    TblSuiviNote.BeforePost = [this](TDataSet& DataSet) { ControlerNote(DataSet); };
    // The buttons depend on the current contact, so they are refreshed at each move; there is
    // nothing to refresh while the card is closed.
    TblContactCli.AfterScroll = [this](TDataSet&) {
        if (Vue)
            Vue->MajBoutonsContacts();
    };
    TblContactCli.AfterCancel = TblContactCli.AfterScroll;
}

// Sets up the follow-ups, whose life is separate from the customer's cached record, and the two
// display queries on the customer's e-mails and contacts.
void TMdClient::DefinirSuivis()
{
    // The outer joins keep a follow-up listed even when its status or type has no match. STATUT
    // and SUIVI come from the joined tables for display and are left out of the written columns;
    // the row itself stores STATUS and CLI_TYPE_SUIVI.
    DeclarerModifiable(TblSuiviCli, UpdCliSuivi, QStringLiteral("TblSuiviCli"),
        QStringLiteral("Select S.*, T.STATUT, V.SUIVI From CLI_SUIV S Left Join STATUT T On T.ID = S.STATUS "
                       "Left Join SUIVI V On V.ID = S.CLI_TYPE_SUIVI Where S.CLI_CODE = :CLI_CODE Order by S.ID Desc"),
        QStringLiteral("CLI_SUIV"), {QStringLiteral("ID")},
        {CLI_CODE, QStringLiteral("CLI_TYPE_SUIVI"), QStringLiteral("CLI_RESUME"), QStringLiteral("CLI_COMMENTAIRE"), QStringLiteral("STATUS"),
            QStringLiteral("CLI_SUIV_DATE_CREAT"), QStringLiteral("CLI_SUIV_DATE_MOD"), QStringLiteral("CLI_SUIV_TPS_PASSE"),
            QStringLiteral("CLI_SUIV_FACT"), QStringLiteral("CLI_SUIV_DF_NUM"), QStringLiteral("CLI_SUIV_TPS_UNIT")});
    DeclarerChamps(
        TblSuiviCli, {{"CLI_RESUME", ftString, 60, "Résumé"}, {"CLI_TYPE_SUIVI", ftInteger, 0, "Type Suivi"}, {"STATUS", ftInteger, 0, "Statut"}});
    TblSuiviCli.OnNewRecord = [this](TDataSet& DataSet) {
        Texte(DataSet, CLI_CODE, TblClient.FieldByName(CLI_CODE).AsString());
        // Created to the second, as it is shown and read back.
        DataSet.FieldByName(QStringLiteral("CLI_SUIV_DATE_CREAT")).SetAsDateTime(MaintenantALaSeconde());
        Texte(DataSet, QStringLiteral("CLI_SUIV_FACT"), QStringLiteral("F"));
        Texte(DataSet, QStringLiteral("CLI_SUIV_TPS_UNIT"), QStringLiteral("0"));
    };
    TblSuiviCli.BeforePost = [this](TDataSet& DataSet) { ControlerSuivi(DataSet); };
    // A follow-up is written as soon as it is posted or deleted. Cancelling the customer's card
    // afterwards does not undo it.
    TblSuiviCli.AfterPost = [this](TDataSet& DataSet) { AppliquerSuivis(DataSet); };
    TblSuiviCli.AfterDelete = TblSuiviCli.AfterPost;
    TblSuiviCli.AfterScroll = [this](TDataSet&) {
        // The card and an entry window can be open together, so both are told. The cast gives the
        // two pointers one type, as the braced list requires, and a null pointer stays null.
        for (TVueSaisieClient* vue : {static_cast<TVueSaisieClient*>(Vue), VueSaisie})
            if (vue)
                vue->MajBoutonsSuivis();
    };
    TblSuiviCli.AfterCancel = TblSuiviCli.AfterScroll;

    DeclarerLecture(TblMailClient, QStringLiteral("TblMailClient"),
        QStringLiteral("Select * From MAIL_CLIENT Where CLI_CODE = :CLI_CODE Order by DATE_MAIL Desc"));
    DeclarerContactsNote(QrContactClient);
}

// Declares the lookup lists. Apart from the three postcode lists, whose condition is filled in
// later, these queries take no parameter and their rows do not depend on the current customer.
void TMdClient::DefinirListes()
{
    DeclarerLecture(QrCatJur, QStringLiteral("QrCatJur"), QStringLiteral("Select * From CIVILITES Order by CODE_CIV"));
    DeclarerLecture(QrTypePaiement, QStringLiteral("QrTypePaiement"), QStringLiteral("Select CODE, LIBELLE From TYPE_PAIEMENT Order by LIBELLE"));
    DeclarerLecture(QrProspect, QStringLiteral("QrProspect"), QStringLiteral("Select LIBELLE From PROSPECT Order by LIBELLE"));
    DeclarerLecture(QrPays, QStringLiteral("QrPays"), QStringLiteral("Select LIB_PAYS From PAYS Order by LIB_PAYS"));
    // The card sets the condition of the three postcode lists as parameters, into "%1".
    DeclarerLecture(QrCodePostaux, QStringLiteral("QrCodePostaux"), ModeleSQLCodePostaux.arg(QString(), QStringLiteral(" Order by CODE_POSTAL")));
    DeclarerLecture(QrRechCP, QStringLiteral("QrRechCP"), ModeleSQLCodePostaux.arg(QString(), QStringLiteral(" Order by VILLE")));
    DeclarerLecture(QrListeVille, QStringLiteral("QrListeVille"), ModeleSQLCodePostaux.arg(QString(), QString()));
    DeclarerLecture(QrTypeClient, QStringLiteral("QrTypeClient"), QStringLiteral("Select DIF_LIB From PARAMS Where ZON_CODE = 'TYPE_CLIENT'"));
    DeclarerLecture(QrStatut, QStringLiteral("QrStatut"), QStringLiteral("Select ID, STATUT From STATUT Order by ID"));
    DeclarerLecture(QrTypeSuivi, QStringLiteral("QrTypeSuivi"), QStringLiteral("Select ID, SUIVI From SUIVI Order by SUIVI"));
    DeclarerLecture(QrUnite, QStringLiteral("QrUnite"), QStringLiteral("Select CODE, LIBELLE From UNITE Order by CODE"));
    DeclarerLecture(QrSAPPaysNaiss, QStringLiteral("QrSAPPaysNaiss"), QStringLiteral("Select * From SAP_REF_PAYS_NAISS Order by ORDRE_AFFICHAGE"));
    DeclarerLecture(QrSAPCommuneNaiss, QStringLiteral("QrSAPCommuneNaiss"), QStringLiteral("Select * From SAP_COMMUNE Order by LIBELLE_COMMUNE"));
    // The communes of birth come by the tens of thousands, and the page reopens them at each show.
    QrSAPCommuneNaiss.PacketRecords = 100;
    DeclarerLecture(QrSAPLettreVoie, QStringLiteral("QrSAPLettreVoie"), QStringLiteral("Select * From SAP_LETTRE_VOIE Order by CODE"));
    DeclarerLecture(QrSAPTypeVoie, QStringLiteral("QrSAPTypeVoie"), QStringLiteral("Select * From SAP_REF_CODE_VOIES Order by LIBELLE"));
}

// Declares the searches behind the checks. Those selecting Count(*) return one row, so their
// answer is in NB; the others can come back empty, and that emptiness is itself the answer.
void TMdClient::DefinirRecherches()
{
    // The customer's own code is excluded, otherwise a saved customer would be its own duplicate:
    // if "A1" and "A2" bear the same name, checking "A1" gives NB = 1, and 0 once "A2" is renamed.
    DeclarerLecture(QrRechHomo, QStringLiteral("QrRechHomo"),
        QStringLiteral("Select Count(*) As NB From CLIENT Where CLI_CODE <> :CLI_CODE And CLI_RAISOC = :CLI_RAISOC"));
    // One number is compared with the three columns, so a number entered as a fax is also found
    // when another customer has it as a mobile. The three searches share this text and differ only
    // by dataset.
    const QString memeNumero = QStringLiteral(
        "Select Count(*) As NB From CLI_TEL Where CLI_CODE <> :CLI_CODE And (CLI_TEL_FIXE = :NUMERO Or CLI_FAX = :NUMERO Or CLI_PORT = :NUMERO)");
    DeclarerLecture(QrRechTelIdent, QStringLiteral("QrRechTelIdent"), memeNumero);
    DeclarerLecture(QrRechFaxIdent, QStringLiteral("QrRechFaxIdent"), memeNumero);
    DeclarerLecture(QrRechPortIdent, QStringLiteral("QrRechPortIdent"), memeNumero);
    DeclarerLecture(QrRechCli, QStringLiteral("QrRechCli"), QStringLiteral("Select Count(*) As NB From FACTDEV Where CLI_CODE = :CLI_CODE"));
    DeclarerLecture(
        QrRechDocuments, QStringLiteral("QrRechDocuments"), QStringLiteral("Select Count(*) As NB From DOCUMENTS Where CLI_CODE = :CLI_CODE"));
    // ChangerCategorie reads CIV_PRO here to decide whether SIRET and the VAT number can be
    // entered.
    DeclarerLecture(QrRechCatJur, QStringLiteral("QrRechCatJur"), QStringLiteral("Select CIV_PRO From CIVILITES Where CODE_CIV = :CODE_CIV"));
    DeclarerLecture(QrRechPaysInsee, QStringLiteral("QrRechPaysInsee"),
        QStringLiteral("Select COG, LIB_COG, SAISIE_COMMUNE From SAP_PAYS_INSEE Where LIB_COG = :LIB_COG"));
    DeclarerLecture(QrRechCommuneINSEE, QStringLiteral("QrRechCommuneINSEE"),
        QStringLiteral("Select CODE, CODE_COMMUNE, CODE_DEPARTEMENT From SAP_COMMUNE Where LIBELLE_COMMUNE = :LIBELLE_COMMUNE"));
    DeclarerLecture(QrRechCP2, QStringLiteral("QrRechCP2"),
        QStringLiteral("Select CODE_INSEE From CODE_POSTAUX Where CODE_POSTAL = :CODE_POSTAL And VILLE = :VILLE"));
    DeclarerLecture(QrRechClientSAP, QStringLiteral("QrRechClientSAP"), QStringLiteral("Select ACTIF From CLI_SAP Where CLI_CODE = :CLI_CODE"));
}

void TMdClient::DefinirProcedures()
{
    DeclarerProcedure(SpModCodeCli, QStringLiteral("SpModCodeCli"), QStringLiteral("MOD_CODE_CLI"));
    DeclarerProcedure(SpSuppClient, QStringLiteral("SpSuppClient"), QStringLiteral("SUPP_CLIENT"));
    DeclarerProcedure(SpClientActif, QStringLiteral("SpClientActif"), QStringLiteral("CLIENT_ACT"));
    DeclarerProcedure(SpSoldeClient, QStringLiteral("SpSoldeClient"), QStringLiteral("SOLDE_CLIENT"));
    DeclarerProcedure(SpImportClient, QStringLiteral("SpImportClient"), QStringLiteral("IMPORT_CLIENTS"));
    DeclarerProcedure(SpNumClient, QStringLiteral("SpNumClient"), QStringLiteral("NUM_CLIENT"));
}

// Gives the list that AppliquerClient writes. A dataset missing from it keeps its changes pending,
// and the follow-ups are left out because they have their own write.
std::vector<TDataSet*> TMdClient::DataSetsClient()
{
    std::vector<TDataSet*> liste = {&TblCliAdrSiege, &TblCliAdr, &TblCliAdrFact, &TblCliTel, &TblContactCli, &TblSuiviNote};
    // Without the flag, changes pending in TblcliSAP would not be written; EnregistrerClient
    // therefore raises it before handling that row, even when the row is to be deleted.
    if (ClientSAP)
        liste.push_back(&TblcliSAP);
    liste.push_back(&TblClient);
    return liste;
}

// Runs while the new row is being set up. Depending on the settings the code is typed in a window
// or generated, and the difference is remembered because only a generated code may be replaced at
// the save.
void TMdClient::NouveauClient(TDataSet& DataSet)
{
    QString code;
    // Cleared before the choice, so that a code typed by hand cannot be mistaken for one generated
    // during an earlier creation.
    codeAutomatique_.clear();
    if (ParamGeneraux->WSaiManCLICode()) {
        // The code comes back through the last argument and starts empty; the prefix is passed
        // only when the settings turn it on.
        Fenetres::SaisieCodeClient(ParamGeneraux->WPrefCLI() ? ParamGeneraux->WPrefCLIVal() : QString(), ParamGeneraux->WPrefCLINb(), code);
    } else {
        MdBaseFactDev->NouveauCodeClient(code);
        codeAutomatique_ = code;
    }
    // Closing the code window without a valid code gives up the creation.
    if (code.trimmed().isEmpty()) {
        // Both calls are needed: Cancel drops the row being created, and Abort stops the insertion
        // that was under way, so the caller does not go on with a row that is gone.
        DataSet.Cancel();
        Abort();
    }
    Texte(DataSet, CLI_CODE, code);
    DataSet.FieldByName(QStringLiteral("CLI_REMISE")).SetAsFloat(0);
    // Zero here and in CLI_ADR_FACT means that the delivery and billing addresses follow the head
    // office: RecopierSiege tests these two values. A new customer thus starts with one address
    // copied to all three.
    DataSet.FieldByName(QStringLiteral("CLI_ADR_F")).SetAsInteger(0);
    DataSet.FieldByName(QStringLiteral("CIVILITE")).SetAsInteger(0);
    Texte(DataSet, QStringLiteral("ACTIF"), QStringLiteral("T"));
    DataSet.FieldByName(QStringLiteral("CLI_ADR_FACT")).SetAsInteger(0);
}

void TMdClient::EnregistrerSousCode(const QString& Code)
{
    // With an unchanged code this goes straight to the post. With another one the satellites take
    // it before the customer row, since a satellite left under the old code would be written to
    // the wrong customer.
    if (TblClient.FieldByName(CLI_CODE).AsString() != Code) {
        for (TSQuery* ligne : {&TblCliAdrSiege, &TblCliAdr, &TblCliAdrFact, &TblCliTel, &TblContactCli, &TblSuiviNote, &TblcliSAP})
            ChangerCode(*ligne, Code);
        // The write happens after the post, so a failed attempt can leave the row already out of
        // edit; it has to be opened again before its code can change.
        TblClient.Edit();
        Texte(TblClient, CLI_CODE, Code);
    }
    TblClient.Post();
}

void TMdClient::AppliquerClient(TDataSet&)
{
    // Called after each post of the customer row. The list is built at this moment, so ClientSAP
    // must already have its final value. A failed write throws out of the Post that led here.
    ValiderOuEchouer(MdBaseFactDev->VaDovuzADO, DataSetsClient());
}

void TMdClient::AppliquerSuivis(TDataSet&)
{
    // Only the follow-ups are passed, so changes still pending on the customer's card stay in the
    // cache and can still be cancelled.
    ValiderOuEchouer(MdBaseFactDev->VaDovuzADO, {&TblSuiviCli});
}

// Works out ClientSAP from the table for the row that has just become current, not from TblcliSAP,
// which may still hold the previous customer.
void TMdClient::SuivreClient(TDataSet& DataSet)
{
    // Lowered first, so that the early return for an empty list or a row being created does not
    // keep the flag of the previous customer.
    ClientSAP = false;
    if (DataSet.IsEmpty() || DataSet.State() == dsInsert)
        return;
    QrRechClientSAP.Close();
    QrRechClientSAP.ParamByName(CLI_CODE).SetAsString(DataSet.FieldByName(CLI_CODE).AsString());
    QrRechClientSAP.Open();
    // A row in CLI_SAP is not enough: with ACTIF at 'F' the customer does not count as a
    // personal-services one.
    ClientSAP = !QrRechClientSAP.IsEmpty() && QrRechClientSAP.FieldByName(QStringLiteral("ACTIF")).AsString() == QStringLiteral("T");
}

// Adapts SIRET and the VAT number to the chosen category. An unknown category, or a CIV_PRO other
// than 0 or 1, leaves both the values and their controls as they are.
void TMdClient::ChangerCategorie(TField& Champ)
{
    if (!Vue)
        return;
    QrRechCatJur.Close();
    QrRechCatJur.ParamByName(QStringLiteral("CODE_CIV")).SetAsString(Champ.AsString());
    QrRechCatJur.Open();
    if (QrRechCatJur.IsEmpty())
        return;
    const int pro = QrRechCatJur.FieldByName(QStringLiteral("CIV_PRO")).AsInteger();
    // The two numbers are emptied before their entry is disabled, otherwise a value the user can
    // no longer reach would be saved.
    if (pro == 1) {
        TblClient.Edit();
        Texte(TblClient, QStringLiteral("SIRET"), QString());
        Texte(TblClient, QStringLiteral("NUM_TVA_INTRA"), QString());
        Vue->ActiverSiretTva(false);
    } else if (pro == 0) {
        // Entry is allowed again but nothing is restored: passing from a category at 0 to one at 1
        // and back leaves both numbers empty.
        Vue->ActiverSiretTva(true);
    }
}

// Copies one head-office column as it is validated. Billing and delivery are decided separately,
// each by its own column of the customer row, and a value other than 0 keeps the separate address
// untouched.
void TMdClient::RecopierSiege(TField& Champ)
{
    if (!mirroir_ || !TblClient.Active())
        return;
    // A row being entered counts, although the list holds no record yet.
    const auto ouverte = [](const TDataSet& d) { return d.Active() && (!d.IsEmpty() || d.State() == dsInsert); };
    if (TblClient.FieldByName(QStringLiteral("CLI_ADR_FACT")).AsInteger() == 0 && ouverte(TblCliAdrFact)) {
        TblCliAdrFact.Edit();
        // The billing columns carry a suffix and the delivery ones do not: CLI_VILLE goes to
        // CLI_VILLE_FACT here and to CLI_VILLE below.
        TblCliAdrFact.FieldByName(Champ.FieldName() + QStringLiteral("_FACT")).SetValue(Champ.Value());
    }
    if (TblClient.FieldByName(QStringLiteral("CLI_ADR_F")).AsInteger() == 0 && ouverte(TblCliAdr)) {
        TblCliAdr.Edit();
        TblCliAdr.FieldByName(Champ.FieldName()).SetValue(Champ.Value());
    }
}

void TMdClient::ControlerContact(TDataSet& DataSet)
{
    ControlerContactClient(DataSet, VueSaisie, TChiffresFixe::ApresPrefixe);
}

// Summary, type and status are required. Each refusal is given the name of the control concerned
// in the entry window, so renaming one of those controls means changing it here too.
void TMdClient::ControlerSuivi(TDataSet& DataSet)
{
    if (ErreurChampAlphaNonRenseigne(DataSet.FieldByName(QStringLiteral("CLI_RESUME"))))
        RefuserSaisie({}, VueSaisie, {}, QStringLiteral("EdResume"));
    if (ErreurChampNumNonRenseigne(DataSet.FieldByName(QStringLiteral("CLI_TYPE_SUIVI"))))
        RefuserSaisie({}, VueSaisie, {}, QStringLiteral("EdTypeSuivi"));
    if (ErreurChampAlphaNonRenseigne(DataSet.FieldByName(QStringLiteral("STATUS"))))
        RefuserSaisie({}, VueSaisie, {}, QStringLiteral("EdStatus"));
}

void TMdClient::ControlerNote(TDataSet& DataSet)
{
    ControlerNoteClient(DataSet, VueSaisie);
}

// Loads the satellites for the current customer row, which must already carry its code. The
// addresses and phones end up ready for entry, while contacts, follow-ups and the note are only
// opened, as a customer may have none.
void TMdClient::OuvrirFicheClient()
{
    const QString code = TblClient.FieldByName(CLI_CODE).AsString();
    // Read before the satellites open, because their events can act on the state of TblClient.
    const bool creation = TblClient.State() == dsInsert;
    const auto ouvrir = [&code](TSQuery& Requete) {
        Requete.Close();
        Requete.ParamByName(CLI_CODE).SetAsString(code);
        Requete.Open();
    };
    ouvrir(TblContactCli);
    // The billing row is opened after the head-office one, so until the loop ends it may still be
    // that of the previous customer; a copy made meanwhile could land in the wrong row.
    mirroir_ = false;
    try {
        for (TSQuery* ligne : {&TblCliAdr, &TblCliAdrSiege, &TblCliAdrFact, &TblCliTel}) {
            ouvrir(*ligne);
            // An existing customer that lacks one of these rows gets a new one too, so the card
            // can be filled in the same way in both cases.
            if (creation || ligne->IsEmpty())
                ligne->Append();
            else
                ligne->Edit();
        }
    } catch (...) {
        // Restored on failure as well, otherwise the copy of the head office would stay off for
        // the cards opened later.
        mirroir_ = true;
        throw;
    }
    mirroir_ = true;
    ouvrir(TblSuiviCli);
    TField& pays = TblcliSAP.FieldByName(QStringLiteral("LIBPAYSNAISSANCE"));
    // A new row sets LIBPAYSNAISSANCE by default, which is not an entry to validate. The handler
    // is set aside while the row is prepared and put back on both the normal and the failing path.
    auto validation = std::exchange(pays.OnValidate, nullptr);
    try {
        ouvrir(TblcliSAP);
        // The added row has ACTIF at 'F' and stays in insertion; unless the user turns that on,
        // EnregistrerClient discards it.
        if (TblcliSAP.IsEmpty())
            TblcliSAP.Append();
    } catch (...) {
        pays.OnValidate = std::move(validation);
        throw;
    }
    pays.OnValidate = std::move(validation);
    ouvrir(TblSuiviNote);
}

void TMdClient::EnregistrerClient()
{
    // Opens the customer row even if only a satellite has changed: the final post is what writes
    // everything, so there must be an edit to post.
    if (TblClient.State() == dsBrowse)
        TblClient.Edit();
    // Runs before the first post, so a refusal here leaves the rows still in entry.
    VerifierSaisieClient();
    // Rows at rest are skipped because there is nothing to post. The contact and note posts run
    // their own checks and can still stop the save here.
    for (TSQuery* ligne : {&TblContactCli, &TblCliAdrSiege, &TblCliAdrFact, &TblCliAdr, &TblCliTel, &TblSuiviNote})
        if (ligne->State() == dsEdit || ligne->State() == dsInsert)
            ligne->Post();
    // Noted beforehand to tell a row being entered from one merely read: the latter is not posted
    // again, but it is still examined for deletion.
    const bool saisieSAP = TblcliSAP.State() == dsEdit || TblcliSAP.State() == dsInsert;
    if (TblcliSAP.Active() && (saisieSAP || !TblcliSAP.IsEmpty())) {
        // Either way the row is written: its deletion when it is no longer a personal-services
        // one (a row only inserted simply disappears), else its changes.
        ClientSAP = true;
        if (TblcliSAP.FieldByName(QStringLiteral("ACTIF")).AsString() != QStringLiteral("T"))
            TblcliSAP.Delete();
        else if (saisieSAP)
            TblcliSAP.Post();
    }
    const QString code = TblClient.FieldByName(CLI_CODE).AsString();
    // A replacement code is allowed only if the customer has not been written yet, its code was
    // generated, and the user has not changed it since. Otherwise the code is deliberate or
    // already in use by other rows, and it is posted as it stands.
    if (TblClient.UpdateStatus() == usInserted && !codeAutomatique_.isEmpty() && code == codeAutomatique_) {
        // The helper receives a way to draw a new code and the save to run under a given code, so
        // the save can be repeated when the first code has been taken meanwhile.
        EnregistrerSousCodeAutomatique(
            codeAutomatique_, CLI_CODE, [](QString& Code) { MdBaseFactDev->NouveauCodeClient(Code); },
            [this](const QString& Code) { EnregistrerSousCode(Code); });
    } else {
        TblClient.Post();
    }
    // Reached only if the write succeeded. The post does not refill the joined columns, such as
    // the town, the category label or the document count, so the row is read again and found by
    // its code.
    Refreshe(TblClient, {CLI_CODE});
}

void TMdClient::AnnulerClient()
{
    // TblcliSAP is included whatever ClientSAP says, unlike in DataSetsClient, so no change stays
    // pending on it. Follow-ups are absent, since they are already written.
    Annuler({&TblClient, &TblCliAdrSiege, &TblCliAdr, &TblCliAdrFact, &TblCliTel, &TblContactCli, &TblcliSAP, &TblSuiviNote});
}

void DeclarerImpressionNote(TDataSet& CdsImpNotes)
{
    DeclarerChamps(CdsImpNotes,
        {{"CLI_CODE", ftString, 7}, {"CLI_RAISOC", ftString, 60}, {"CLI_ADR1", ftString, 54}, {"CLI_ADR2", ftString, 54}, {"CLI_BP", ftString, 20},
            {"CLI_LIEUDIT", ftString, 54}, {"CLI_CP", ftString, 20}, {"CLI_VILLE", ftString, 54}, {"CLI_PAYS", ftString, 54}, {"CLI_COM", ftMemo},
            {"CLI_CIVILITE", ftInteger}, {"CLI_RAPPEL", ftString, 1}, {"CLI_DATE_RAPPEL", ftDate}, {"CLI_DATE_CREAT", ftDateTime},
            {"CLI_DATE_DERN_MOD", ftDateTime}});
}

void DeclarerContactsNote(TSQuery& Requete)
{
    // The aliases CLI_TEL, CLI_FAX, CLI_PORT and CLI_FONCTION hide the raw columns behind
    // captioned text; code that needs a bare number or address must read TEL, FAX, PORT or MAIL.
    // Null and empty are both given a text, so none of these columns comes back blank.
    DeclarerLecture(Requete, QStringLiteral("QrContactClient"),
        QStringLiteral(
            "Select CLI_CODE, "
            "Case When CLI_INTERLOCUTEUR Is Null Or CLI_INTERLOCUTEUR = '' Then 'Non renseigné' Else CLI_INTERLOCUTEUR End As INTERLOCUTEUR, "
            "Case When CLI_MAIL Is Null Or CLI_MAIL = '' Then 'E-mail : Non renseigné' Else 'E-mail : ' || CLI_MAIL End As EMAIL, "
            "Case When CLI_TEL Is Null Then 'Téléphone Fixe : Non renseigné' When CLI_TEL = '' Then 'Téléphone fixe : Non renseigné' "
            "Else 'Téléphone Fixe : ' || CLI_TEL End As CLI_TEL, "
            "Case When CLI_FAX Is Null Or CLI_FAX = '' Then 'Fax : Non renseigné' Else 'Fax : ' || CLI_FAX End As CLI_FAX, "
            "Case When CLI_PORT Is Null Or CLI_PORT = '' Then 'Téléphone mobile : Non renseigné' Else 'Téléphone mobile : ' || CLI_PORT End As "
            "CLI_PORT, "
            "Case When CLI_FONCTION Is Null Or CLI_FONCTION = '' Then 'Fonction : Non renseigné' Else 'Fonction : ' || CLI_FONCTION End As "
            "CLI_FONCTION, "
            "Case When CLI_TEL Is Null Or CLI_TEL = '' Then 'Non renseigné' Else CLI_TEL End As TEL, "
            "Case When CLI_FAX Is Null Or CLI_FAX = '' Then 'Non renseigné' Else CLI_FAX End As FAX, "
            "Case When CLI_PORT Is Null Or CLI_PORT = '' Then 'Non renseigné' Else CLI_PORT End As PORT, "
            "Case When CLI_MAIL Is Null Or CLI_MAIL = '' Then 'Non renseigné' Else CLI_MAIL End As MAIL "
            "From CONTACT_CLIENT Where CLI_CODE = :CLI_CODE Order by CLI_INTERLOCUTEUR"));
    Requete.AddField(QStringLiteral("TELPHONIE"), ftString, 255, fkCalculated);
    Requete.OnCalcFields = [](TDataSet& DataSet) {
        // Reads the captioned columns, so the joined text carries the captions too: a contact
        // without numbers gives "Téléphone Fixe : Non renseigné - Fax : Non renseigné - Téléphone
        // mobile : Non renseigné" when its fixed number is null.
        const auto valeur = [&DataSet](const char* nom) { return DataSet.FieldByName(QString::fromLatin1(nom)).AsString(); };
        Texte(DataSet, QStringLiteral("TELPHONIE"),
            valeur("CLI_TEL") + QStringLiteral(" - ") + valeur("CLI_FAX") + QStringLiteral(" - ") + valeur("CLI_PORT"));
    };
}
