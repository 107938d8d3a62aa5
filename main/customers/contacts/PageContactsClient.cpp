/*
 * Hands the base page the contact dataset, its columns, the button captions and one handler for
 * each button. Creating and editing put that dataset into insert or edit state first, then open
 * the entry window, so the window always finds a pending record. Deleting acts on the current row
 * at once, without a question here.
 */
#include "PageContactsClient.h"

#include "FSaisieContact.h"
#include "MClient.h"
#include "UStdCom1Fiche.h"

TPageContactsClient::TPageContactsClient(QWidget* Carte, TMdClient& Module)
    : TPageListeCarte(Carte, QStringLiteral("AdvContact"), QStringLiteral("DbgContactCli"), Module.TblContactCli,
        {QStringLiteral("CLI_INTERLOCUTEUR"), QStringLiteral("CLI_FONCTION"), QStringLiteral("CLI_MAIL"), QStringLiteral("CLI_TEL"),
            QStringLiteral("CLI_FAX"), QStringLiteral("CLI_PORT")},
        {QStringLiteral("Interlocuteur"), QStringLiteral("Fonction"), QStringLiteral("Mail"), QStringLiteral("Téléphone"), QStringLiteral("Fax"),
            QStringLiteral("Portable")},
        {QStringLiteral("Créer           contact"), QStringLiteral("Modifier    contact"), QStringLiteral("Supprimer contact")},
        {[this] { Creer(); }, [this] { Modifier(); }, [this] { Supprimer(); }})
    , md_(Module)
{
}

void TPageContactsClient::Creer()
{
    TSQuery& contacts = md_.TblContactCli;
    const int civilite = md_.TblClient.FieldByName(QStringLiteral("CIVILITE")).AsInteger();
    // Tested before Append, so that the answer concerns the contacts already there and not the one
    // being added. Titles 1 to 3 mark a person; any other value, such as 0, leaves the new contact
    // blank.
    const bool personne = contacts.IsEmpty() && civilite >= 1 && civilite <= 3;
    contacts.Append();
    if (personne) {
        // The first contact of a person is the person.
        const auto tel = [this](const char* Champ) { return md_.TblCliTel.FieldByName(QString::fromLatin1(Champ)).AsString(); };
        contacts.FieldByName(QStringLiteral("CLI_INTERLOCUTEUR")).SetAsString(md_.TblClient.FieldByName(QStringLiteral("CLI_RAISOC")).AsString());
        // The customer's titles run from 1 to 3 and the contact's from 0 to 2: a customer's 2
        // (Mme) is stored as 1.
        contacts.FieldByName(QStringLiteral("CLI_CIVILITE")).SetAsInteger(civilite - 1);
        contacts.FieldByName(QStringLiteral("ENVOI_FACT")).SetAsString(QStringLiteral("T"));
        contacts.FieldByName(QStringLiteral("CLI_TEL")).SetAsString(tel("CLI_TEL_FIXE"));
        contacts.FieldByName(QStringLiteral("CLI_PREF_TEL")).SetAsString(tel("CLI_PREF_TEL"));
        contacts.FieldByName(QStringLiteral("CLI_FAX")).SetAsString(tel("CLI_FAX"));
        contacts.FieldByName(QStringLiteral("CLI_PORT")).SetAsString(tel("CLI_PORT"));
        contacts.FieldByName(QStringLiteral("CLI_PREF_PORT")).SetAsString(tel("CLI_PREF_PORT"));
    }
    CreerFicheSelect(FrmSaisieContact);
}

void TPageContactsClient::Modifier()
{
    // An empty list has no row to edit: nothing happens and no window opens.
    if (md_.TblContactCli.IsEmpty())
        return;
    md_.TblContactCli.Edit();
    CreerFicheSelect(FrmSaisieContact);
}

void TPageContactsClient::Supprimer()
{
    // Written with the customer, or given back by "Annuler".
    if (!md_.TblContactCli.IsEmpty())
        md_.TblContactCli.Delete();
}
