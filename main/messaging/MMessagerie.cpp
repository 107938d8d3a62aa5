/*
 * Keeps the mailbox and the account in two files, composes mails, sends them by SMTP, receives
 * them by POP3, and logs in MAIL_CLIENT those exchanged with known contacts. A new mail enters
 * Messages first, is edited as a copy of its lines, and the result of the editor decides whether
 * it goes on to be sent. Sending moves it to msOutbox, then to msSent once the server has accepted
 * it. The view, the editor and the wait window are reached through Vue, Composition and Attente,
 * which may each be null.
 */
#include "MMessagerie.h"

#include "Abort.h"
#include "AppSettings.h"
#include "ComposantsFlux.h"
#include "DeclarationModule.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "MessageMail.h"
#include "Messages.h"
#include "UClasses.h"
#include "UStdCom1.h"

#include <QFile>

#include <cmath>

namespace {

// Starts with a line break because it is appended to an error text.
const QString VerifierParametrage = QStringLiteral("\r\n Veuillez vérifier votre paramétrage ou votre connexion internet");

// An unknown host gets a sentence of its own in place of the error's text; other failures keep
// their text, followed by the advice to check the settings.
QString TexteErreurEnvoi(const ErreurMail& Erreur)
{
    if (Erreur.Type() == ErreurMail::Nature::HoteInconnu)
        return QStringLiteral("Veuillez vérifier le nom de votre serveur SMTP ou votre connexion internet");
    return Erreur.Texte() + VerifierParametrage;
}

QString TexteErreurReception(const ErreurMail& Erreur)
{
    switch (Erreur.Type()) {
    case ErreurMail::Nature::HoteInconnu:
        return QStringLiteral("Veuillez vérifier le nom de votre serveur POP ou votre connexion internet");
    case ErreurMail::Nature::AuthentificationRefusee:
        return QStringLiteral("Nom d'utilisateur ou mot de passe incorrect, réception de vos messages non autorisée");
    default:
        return Erreur.Texte() + VerifierParametrage;
    }
}

QString TexteNombreEnvoyes(int Nombre)
{
    if (Nombre == 0)
        return QStringLiteral("Aucun message envoyé");
    if (Nombre == 1)
        return QStringLiteral("1 message envoyé");
    return QString::number(Nombre) + QStringLiteral(" messages envoyés");
}

// The waits of the wait window, none while the creator gave none.
class TAttenteAbsente : public TVueAttenteMessagerie {
public:
    void DebutEnvoi(int) override { }
    void DebutReception(int) override { }
    void InitProgression(int) override { }
    void Progression(int) override { }
    void Masquer() override { }
};

TVueAttenteMessagerie& AttenteDe(TVueAttenteMessagerie* Attente)
{
    // One shared object that does nothing stands in for a null pointer, so the sending and
    // receiving code can call the wait window without testing it.
    static TAttenteAbsente absente;
    return Attente != nullptr ? *Attente : absente;
}

} // namespace

// Index counts from 0, so the last item gives 100: with 4 items, index 1 gives 33.3, rounded to
// 33. A total of 0 or 1 returns 100 at once, which also avoids dividing by zero. In the default
// rounding mode a half goes to the even number: index 1 of 9 gives 12.5, hence 12.
int PourcentageProgression(int Index, int Total)
{
    if (Total <= 1)
        return 100;
    return static_cast<int>(std::nearbyint(Index * 100.0 / (Total - 1)));
}

TMdMessagerie::TMdMessagerie()
{
    // ContactDe fills the CLI_MAIL parameter before each opening.
    DeclarerLecture(TblContactCli, QStringLiteral("TblContactCli"), QStringLiteral("Select * From CONTACT_CLIENT Where CLI_MAIL = :CLI_MAIL"));
    // The log is only added to: the query brings no row, only the fields of the one to insert.
    DeclarerModifiable(TblMailClient, UpdMailClient, QStringLiteral("TblMailClient"), QStringLiteral("Select * From MAIL_CLIENT Where 1 = 0"),
        QStringLiteral("MAIL_CLIENT"), {QStringLiteral("MESSAGE_ID")},
        {QStringLiteral("CLI_CODE"), QStringLiteral("DATE_MAIL"), QStringLiteral("FROM_MAIL"), QStringLiteral("SUBJECT"), QStringLiteral("RECEPT")});
}

QString TMdMessagerie::FichierMessages()
{
    return DossierDonnees() + QStringLiteral("messages.dat");
}

QString TMdMessagerie::FichierComptes()
{
    return DossierDonnees() + QStringLiteral("accounts.dat");
}

void TMdMessagerie::ChargerMessagerie()
{
    // The flag is up only while the file is being read; each way out, by success or by exception,
    // must lower it.
    ChargementEnCours = true;
    try {
        Messages.LoadFromFile(FichierMessages());
    } catch (const ErreurFluxComposants&) {
        ChargementEnCours = false;
        // The next save rewrites the file from what was read: the damaged one is kept aside whole.
        QFile::remove(FichierMessages() + QStringLiteral(".endommage"));
        // QFile::copy does not overwrite an existing file, which is why the earlier copy is
        // removed first. Only the copy from the latest failure remains.
        QFile::copy(FichierMessages(), FichierMessages() + QStringLiteral(".endommage"));
        throw;
    } catch (...) {
        ChargementEnCours = false;
        throw;
    }
    ChargementEnCours = false;
}

void TMdMessagerie::ChargerComptes()
{
    Comptes.LoadFromFile(FichierComptes());
}

// The two files have separate try blocks, so a mailbox that cannot be read does not prevent the
// account from loading. Errors are shown here and go no further.
void TMdMessagerie::ChargerFichiers()
{
    try {
        ChargerMessagerie();
    } catch (const ErreurFluxComposants& erreur) {
        MessageDlgErreur(MessagerieEndommagee + QString::fromUtf8(erreur.what()));
    } catch (const std::exception& erreur) {
        MessageDlgErreur(QString::fromUtf8(erreur.what()));
    }
    try {
        ChargerComptes();
    } catch (const std::exception& erreur) {
        MessageDlgErreur(QString::fromUtf8(erreur.what()));
    }
}

void TMdMessagerie::EnregistrerMessages()
{
    Messages.SaveToFile(FichierMessages());
}

void TMdMessagerie::EnregistrerComptes()
{
    Comptes.SaveToFile(FichierComptes());
}

// The item joins Messages at once, before any editing, and the callers work on the returned
// pointer. Its sender comes from the current account and its date from the present moment.
TclMailMessageItem* TMdMessagerie::PreparerNouveau(const QString& A, const QString& Sujet, const QString& CorpsHtml, const QString& Cci)
{
    TclMailMessageItem* item = Messages.Ajouter();
    TMessageMail mail;
    mail.DefinirDate(Maintenant());
    // An empty CorpsHtml skips the building of a body, leaving only the headers set below.
    if (!CorpsHtml.isEmpty())
        mail.Construire(QString(), CorpsHtml, {}, {});
    mail.DefinirExpediteur(FormeAffichee(Comptes.Name, Comptes.EMail));
    mail.DefinirSujet(Sujet);
    mail.DefinirA(A);
    mail.DefinirCci(Cci);
    item->SetMailMessage(mail.Lignes());
    return item;
}

// Called first by the two composers that receive their content from elsewhere, so that without an
// account they stop before an item is added to Messages.
void TMdMessagerie::ExigerCompte() const
{
    if (CompteParametre())
        return;
    MessageDlgErreur(QStringLiteral("Aucun compte de messagerie n'a été paramétré, Envoi du document par mail impossible."));
    Abort();
}

// Result 1 shows the drafts when there is a view, 2 sends the item, and any other value, such as
// the 0 used when there is no editor, does nothing.
void TMdMessagerie::SuiteComposition(TclMailMessageItem* Item, int Resultat)
{
    if (Resultat == 1 && Vue != nullptr)
        Vue->SelectionnerBrouillons();
    else if (Resultat == 2)
        EnvoyerMessage(Item);
}

void TMdMessagerie::NouveauMessageDocument(const QString& A, const QString& Sujet, const QString& Fichier, const QString& Cci)
{
    ExigerCompte();
    TclMailMessageItem* item = PreparerNouveau(A, Sujet, QString(), Cci);
    QStringList lignes = item->MailMessage();
    const int resultat = Composition != nullptr ? Composition->EditerMessageAvecFichier(lignes, Fichier, 1) : 0;
    // The editor worked on a copy, so a 0 leaves the item as prepared. The lines must be written
    // back before SuiteComposition, because sending reads them from the item.
    if (resultat != 0)
        item->SetMailMessage(lignes);
    SuiteComposition(item, resultat);
}

void TMdMessagerie::NouveauMessageTexte(const QString& A, const QString& Sujet, const std::optional<QStringList>& Corps, const QString& Cci)
{
    ExigerCompte();
    // The lines of Corps are joined with nothing between them, so any separation must already be
    // in the HTML. No Corps and an empty list both give an empty body.
    TclMailMessageItem* item = PreparerNouveau(A, Sujet, Corps ? Corps->join(QString()) : QString(), Cci);
    QStringList lignes = item->MailMessage();
    const int resultat = Composition != nullptr ? Composition->EditerNouveauMessage(lignes, 1) : 0;
    if (resultat != 0)
        item->SetMailMessage(lignes);
    SuiteComposition(item, resultat);
}

void TMdMessagerie::NouveauMessage()
{
    bool libre = true;
    // The flag belongs to the view and is held by reference, so a second request made while the
    // editor is open returns at once. Without a view, libre merely gives the reference something
    // to bind to and blocks nothing.
    bool& ouverture = Vue != nullptr ? Vue->OuvertureEnCours() : libre;
    if (Vue != nullptr && ouverture)
        return;
    ouverture = true;
    try {
        TclMailMessageItem* item = PreparerNouveau(QString(), QString(), QString(), QString());
        QStringList lignes = item->MailMessage();
        const int resultat = Composition != nullptr ? Composition->EditerNouveauMessage(lignes, 1) : 0;
        if (resultat != 0)
            item->SetMailMessage(lignes);
        SuiteComposition(item, resultat);
    } catch (...) {
        // Lowered on failure too, otherwise the view could not start another new message.
        ouverture = false;
        throw;
    }
    ouverture = false;
}

// Lets ErreurMail rise: both senders call this inside their try block, show the error and then
// disconnect.
void TMdMessagerie::ConnecterSmtp()
{
    TParametresServeur parametres;
    parametres.Hote = Comptes.SMTPServer;
    parametres.Port = Comptes.SMTPPort;
    parametres.Utilisateur = Comptes.SMTPUser;
    parametres.MotDePasse = Comptes.SMTPPassword;
    parametres.Tls = ModeTlsAutomatique(Comptes.SMTPUseSSL, Comptes.SMTPPort, {25, 587});
    clSMTP.Connecter(parametres);
}

void TMdMessagerie::EnvoyerUn(TclMailMessageItem& Item)
{
    TMessageMail mail;
    // The stored lines are parsed only to find the addresses; what goes to the server is the
    // stored lines themselves.
    mail.LireLignes(Item.MailMessage());
    clSMTP.Envoyer(mail.AdresseExpediteur(), mail.AdressesA() + mail.AdressesCc() + mail.AdressesCci(), Item.MailMessage());
    // What the server took is sent, whatever the log does next: it never goes out twice.
    Item.SetStatus(msSent);
    try {
        EnregistrerMailEnvoye(Item, mail);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& erreur) {
        // A log failure is shown and stops here, so the caller still treats the mail as sent.
        // EAbort alone is passed on.
        MessageDlgErreur(QString::fromUtf8(erreur.what()) + VerifierParametrage);
    }
}

void TMdMessagerie::EnvoyerMessage(TclMailMessageItem* Item)
{
    if (clSMTP.Connecte() || Item == nullptr)
        return;
    // The item enters the outbox before anything is attempted. If immediate sending is off, or the
    // server refuses the mail, it stays there for EnvoyerMessagesEnAttente.
    Item->SetStatus(msOutbox);
    if (!Comptes.SendImmediately)
        return;
    const TSablier sablier;
    TVueAttenteMessagerie& attente = AttenteDe(Attente);
    attente.DebutEnvoi(1);
    ArretDemande = false;
    try {
        ConnecterSmtp();
        EnvoyerUn(*Item);
        MessageDlgInfo(QStringLiteral("Message envoyé"));
        attente.Progression(100);
    } catch (const ErreurMail& erreur) {
        MessageDlgErreur(TexteErreurEnvoi(erreur));
    }
    clSMTP.Deconnecter();
    attente.Masquer();
}

void TMdMessagerie::EnvoyerMessagesEnAttente()
{
    // An open connection means a sending is already under way, and a second one must not start on
    // the same clSMTP.
    if (clSMTP.Connecte())
        return;
    TVueAttenteMessagerie& attente = AttenteDe(Attente);
    attente.DebutEnvoi(Vue != nullptr ? NombreMessages(msOutbox) : 1);
    ArretDemande = false;
    int envoyes = 0;
    try {
        ConnecterSmtp();
        for (int i = 0; i < Messages.Count(); ++i) {
            // Tested between two mails, so a stop request lets the current one finish and leaves
            // the rest in the outbox.
            if (ArretDemande)
                break;
            TclMailMessageItem& item = *Messages.Items(i);
            if (item.Status() != msOutbox)
                continue;
            // The inner try keeps one refused mail from stopping the others: it stays in msOutbox
            // and is not counted. The outer one catches a failed connection, after which the count
            // shown is 0.
            try {
                EnvoyerUn(item);
                ++envoyes;
                // Progress follows the position in the whole mailbox, not in the outbox: with 5
                // messages of which 1 and 3 are waiting, it shows 25, then 75.
                attente.Progression(PourcentageProgression(i, Messages.Count()));
            } catch (const ErreurMail& erreur) {
                MessageDlgErreur(TexteErreurEnvoi(erreur));
            }
        }
    } catch (const ErreurMail& erreur) {
        MessageDlgErreur(TexteErreurEnvoi(erreur));
    }
    clSMTP.Deconnecter();
    MessageDlgInfo(TexteNombreEnvoyes(envoyes));
    attente.Masquer();
}

void TMdMessagerie::RecevoirMessages()
{
    if (clPOP3.Connecte())
        return;
    TVueAttenteMessagerie& attente = AttenteDe(Attente);
    attente.DebutReception(1);
    ArretDemande = false;
    TParametresServeur parametres;
    parametres.Hote = Comptes.POP3Server;
    parametres.Port = Comptes.POP3Port;
    parametres.Utilisateur = Comptes.POP3User;
    parametres.MotDePasse = Comptes.POP3Password;
    parametres.Tls = ModeTlsAutomatique(Comptes.POP3UseSSL, Comptes.POP3Port, {110});
    try {
        clPOP3.Connecter(parametres);
        const QStringList identifiants = clPOP3.Identifiants();
        const int nombre = static_cast<int>(identifiants.size());
        attente.InitProgression(nombre);
        if (nombre == 0)
            MessageDlgInfo(QStringLiteral("Aucun nouveau message"));
        // POP3 numbers its messages from 1 while the list starts at 0, hence k for the server and
        // k - 1 for the list and the progress.
        for (int k = 1; k <= nombre && !ArretDemande; ++k) {
            const QString& uid = identifiants.at(k - 1);
            // The UID tells which mails were already fetched, so those left on the server are not
            // downloaded again at the next reception.
            if (Messages.ChercherUID(uid) == nullptr) {
                TclMailMessageItem* item = Messages.Ajouter();
                item->SetStatus(msInbox);
                item->SetUID(uid);
                item->SetMailMessage(clPOP3.Telecharger(k));
                // This only marks the mail: POP3 carries out deletions when the session is
                // properly ended, which leaves time to save the mailbox first.
                if (!Comptes.LeaveMessage)
                    clPOP3.MarquerSuppression(k);
                EnregistrerMailRecu(*item);
            } else if (!Comptes.LeaveMessage)
                clPOP3.MarquerSuppression(k);
            attente.Progression(PourcentageProgression(k - 1, nombre));
        }
    } catch (const ErreurMail& erreur) {
        MessageDlgErreur(TexteErreurReception(erreur));
    } catch (const EAbort&) {
    } catch (const std::exception& erreur) {
        MessageDlgErreur(QString::fromUtf8(erreur.what()) + VerifierParametrage);
    }
    // The mails are on disk before the server lets go of them; a mailbox that cannot be saved
    // leaves them all on the server.
    bool enregistre = true;
    // Runs after an error as well, so the mails received before a broken connection are kept.
    try {
        EnregistrerMessages();
    } catch (const std::exception& erreur) {
        enregistre = false;
        MessageDlgErreur(QString::fromUtf8(erreur.what()));
    }
    clPOP3.Deconnecter(enregistre);
    attente.Masquer();
}

// Closing first makes Open run the query again with the new address. An empty result means no
// contact has it; if several do, the first row is used.
QString TMdMessagerie::ContactDe(const QString& Adresse)
{
    TblContactCli.Close();
    TblContactCli.ParamByName(QStringLiteral("CLI_MAIL")).SetAsString(Adresse);
    TblContactCli.Open();
    return TblContactCli.IsEmpty() ? QString() : TblContactCli.FieldByName(QStringLiteral("CLI_CODE")).AsString();
}

// Needs TblMailClient open, and only adds the row to it; the callers then send their rows on with
// ValiderMisesAJour. An invalid date is stored as null, and long texts are cut: a subject of 230
// characters loses its last 30.
void TMdMessagerie::InsererJournal(const QString& CliCode, const QDateTime& Date, const QString& De, const QString& Sujet, const char* Recept)
{
    TblMailClient.Append();
    TblMailClient.FieldByName(QStringLiteral("CLI_CODE")).SetAsString(CliCode);
    TblMailClient.FieldByName(QStringLiteral("DATE_MAIL")).SetValue(Date.isValid() ? QVariant(Date.toLocalTime()) : QVariant());
    TblMailClient.FieldByName(QStringLiteral("FROM_MAIL")).SetAsString(De.left(50));
    TblMailClient.FieldByName(QStringLiteral("SUBJECT")).SetAsString(Sujet.left(200));
    TblMailClient.FieldByName(QStringLiteral("RECEPT")).SetAsString(QString::fromLatin1(Recept));
    TblMailClient.Post();
}

void TMdMessagerie::EnregistrerMailRecu(TclMailMessageItem& Item)
{
    // Reopening empties the table, since its query brings no row, so only what is added below is
    // validated.
    TblMailClient.Close();
    TblMailClient.Open();
    // The display form is looked up as it is: a sender with a name matches no bare address.
    const QString client = ContactDe(Item.From());
    if (client.isEmpty())
        return;
    // Received mails are logged with "T", sent ones with "F".
    InsererJournal(client, Item.Date(), Item.From(), Item.Subject(), "T");
    ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&TblMailClient});
}

// Looks up every recipient and adds one row per address that matches a contact, so a client
// written to at two known addresses gets two rows. A single validation covers them all, and none
// takes place when no contact matches.
void TMdMessagerie::EnregistrerMailEnvoye(TclMailMessageItem& Item, const TMessageMail& Mail)
{
    TblMailClient.Close();
    TblMailClient.Open();
    QStringList clients;
    for (const QString& adresse : Mail.AdressesA() + Mail.AdressesCc() + Mail.AdressesCci()) {
        const QString client = ContactDe(adresse);
        if (!client.isEmpty())
            clients << client;
    }
    if (clients.isEmpty())
        return;
    for (const QString& client : clients)
        InsererJournal(client, Item.Date(), Item.From(), Item.Subject(), "F");
    ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&TblMailClient});
}

void TMdMessagerie::AjouterMessageListe(TclMailMessageItem& Item)
{
    if (Vue != nullptr)
        Vue->AjouterMessageListe(Item);
}

// Clears the view, then refills it in mailbox order; without a view there is nothing to do.
void TMdMessagerie::AfficherMessagesDossier(TclMailMessageStatus Status)
{
    if (Vue == nullptr)
        return;
    Vue->ViderListe();
    for (int i = 0; i < Messages.Count(); ++i)
        if (Messages.Items(i)->Status() == Status)
            Vue->AjouterMessageListe(*Messages.Items(i));
}

void TMdMessagerie::AfficherTousMessages()
{
    if (Vue == nullptr)
        return;
    Vue->ViderListe();
    for (int i = 0; i < Messages.Count(); ++i)
        Vue->AjouterMessageListe(*Messages.Items(i));
}

// Counts afresh at each call, so no total has to be kept in step when a status changes.
int TMdMessagerie::NombreMessages(TclMailMessageStatus Status) const
{
    int nombre = 0;
    for (int i = 0; i < Messages.Count(); ++i)
        if (Messages.Items(i)->Status() == Status)
            ++nombre;
    return nombre;
}
