/*
 * Feeds the contacts list from one joined query and writes the changes to CONTACT_CLIENT alone.
 * The constructor sets up the data set, its fields and its handlers; Rechercher swaps in the query
 * with the search conditions. A post is first checked by ControlerContactListe, then written by
 * Appliquer, which also follows a delete. Scrolling and cancelling refresh the list's buttons
 * through VueListe when a list is attached.
 */
#include "MContactClient.h"

#include "ClientOutils.h"
#include "ConditionsRecherche.h"
#include "DeclarationModule.h"
#include "MBaseFactDev.h"

namespace {

// The conditions go in "%1", each beginning with " And ".
const QString ModeleSQLContacts = QStringLiteral(
    "Select C.CLI_RAISOC, C.ACTIF, K.CLI_CODE, K.CLI_INTERLOCUTEUR, K.CLI_FONCTION, K.CLI_MAIL, K.CLI_PREF_TEL, K.CLI_TEL, K.CLI_FAX, "
    "K.CLI_PREF_PORT, K.CLI_PORT, K.CLI_CIVILITE, K.ENVOI_FACT, S.STATUT_DP As INSCRIT "
    "From CLIENT C Join CONTACT_CLIENT K On K.CLI_CODE = C.CLI_CODE Left Join CLI_SAP S On S.CLI_CODE = C.CLI_CODE "
    "Where 1 = 1%1 Order by K.CLI_CODE, K.CLI_INTERLOCUTEUR");

} // namespace

TMDContactClient::TMDContactClient(QObject* owner)
    : QObject(owner)
{
    MDContactClient = this;
    // Code and name together are the key of a contact. The column list leaves out CLI_RAISOC,
    // ACTIF and INSCRIT, which the query joins from other tables.
    DeclarerModifiable(TblContactCli, UpdContactCli, QStringLiteral("TblContactCli"), ModeleSQLContacts.arg(QString()),
        QStringLiteral("CONTACT_CLIENT"), {QStringLiteral("CLI_CODE"), QStringLiteral("CLI_INTERLOCUTEUR")},
        {QStringLiteral("CLI_CODE"), QStringLiteral("CLI_INTERLOCUTEUR"), QStringLiteral("CLI_FONCTION"), QStringLiteral("CLI_MAIL"),
            QStringLiteral("CLI_TEL"), QStringLiteral("CLI_FAX"), QStringLiteral("CLI_PORT"), QStringLiteral("CLI_PREF_TEL"),
            QStringLiteral("CLI_PREF_PORT"), QStringLiteral("CLI_CIVILITE"), QStringLiteral("ENVOI_FACT")});
    // The contacts of every customer: read by packets as the grid reaches them.
    TblContactCli.PacketRecords = 100;
    DeclarerChamps(TblContactCli,
        {{"CLI_RAISOC", ftString, 60, "Raison sociale"}, {"CLI_CODE", ftString, 7, "Code Client"},
            {"CLI_INTERLOCUTEUR", ftString, 50, "Interlocuteur"}, {"CLI_FONCTION", ftString, 50, "Fonction"}, {"CLI_MAIL", ftString, 100, "Mail"},
            {"CLI_TEL", ftString, 10, "Téléphone"}, {"CLI_FAX", ftString, 10, "Fax"}, {"CLI_PORT", ftString, 10, "Portable"},
            {"CLI_PREF_TEL", ftString, 5}, {"CLI_PREF_PORT", ftString, 5}, {"CLI_CIVILITE", ftSmallint, 0, "Civilité"}, {"ENVOI_FACT", ftString, 1},
            {"ACTIF", ftString, 1, "", true}, {"INSCRIT", ftString, 2}});
    DsContactCli.SetDataSet(&TblContactCli);

    TblContactCli.OnNewRecord = [](TDataSet& DataSet) {
        for (const char* colonne :
            {"CLI_CODE", "CLI_INTERLOCUTEUR", "CLI_FONCTION", "CLI_MAIL", "CLI_PREF_TEL", "CLI_TEL", "CLI_FAX", "CLI_PREF_PORT", "CLI_PORT"})
            DataSet.FieldByName(QString::fromLatin1(colonne)).SetAsString(QString());
        // -1 is none of the civilities 0 to 2, so the entry window opens with no radio ticked.
        DataSet.FieldByName(QStringLiteral("CLI_CIVILITE")).SetAsInteger(-1);
        DataSet.FieldByName(QStringLiteral("ENVOI_FACT")).SetAsString(QStringLiteral("F"));
    };
    // VueSaisie is read at each post, not now, so the check gets the window open at that moment,
    // or null.
    TblContactCli.BeforePost = [this](TDataSet& DataSet) { ControlerContactListe(DataSet, VueSaisie); };
    TblContactCli.AfterPost = [this](TDataSet&) { Appliquer(); };
    // Takes the handler as it stands, so AfterPost has to be set before this line; AfterCancel
    // below depends on AfterScroll likewise.
    TblContactCli.AfterDelete = TblContactCli.AfterPost;
    TblContactCli.AfterScroll = [this](TDataSet&) {
        if (VueListe)
            VueListe->MajBoutons();
    };
    TblContactCli.AfterCancel = TblContactCli.AfterScroll;
}

TMDContactClient::~TMDContactClient()
{
    if (MDContactClient == this)
        MDContactClient = nullptr;
}

void TMDContactClient::Rechercher(const TConditionsRecherche& Conditions)
{
    TblContactCli.Close();
    // The conditions follow "Where 1 = 1", so each can begin with " And " and an empty set still
    // leaves a valid query. Their values are bound once this text is in place and before Open runs
    // it.
    TblContactCli.SetSQL(ModeleSQLContacts.arg(Conditions.Suite()));
    Conditions.Lier(TblContactCli);
    TblContactCli.Open();
    TblContactCli.First();
}

void TMDContactClient::Appliquer()
{
    ValiderOuEchouer(MdBaseFactDev->VaDovuzADO, {&TblContactCli});
}
