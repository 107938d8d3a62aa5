#pragma once
// The engine of the built-in mail client: it builds the mails of the other screens (a document
// attached, a text, or empty), queues and sends them over SMTP, receives over POP3, logs the
// mails exchanged with customer contacts in MAIL_CLIENT, and keeps the mailbox and the account
// (messages.dat and accounts.dat in the data folder: the program's folder is read-only here).

#include "ClientPop3.h"
#include "ClientSmtp.h"
#include "Query.h"
#include "UpdateSQL.h"
#include "VueMessagerie.h"
#include "clMailAccounts.h"
#include "clMailMessageList.h"

#include <QString>
#include <QStringList>

#include <optional>

class TMessageMail;

// A mailbox file that cannot be read whole; the reader's own words follow.
inline const QString MessagerieEndommagee
    = QStringLiteral("La boîte de messagerie (messages.dat) est endommagée : seuls les messages lus avant la partie endommagée sont affichés, "
                     "le fichier d'origine est conservé sous le nom messages.dat.endommage. Votre compte de messagerie reste paramétré. Détail : ");

class TMdMessagerie {
public:
    TMdMessagerie();

    TclMailAccounts Comptes;
    TclMailMessageList Messages;
    bool ChargementEnCours = false;
    bool ArretDemande = false;

    // Set by the creator; the mailbox window's view only while it is open.
    TVueAttenteMessagerie* Attente = nullptr;
    TVueComposition* Composition = nullptr;
    TVueListeMessages* Vue = nullptr;

    ClientSmtp clSMTP;
    ClientPop3 clPOP3;
    TQuery TblContactCli;
    TQuery TblMailClient;
    TUpdateSQL UpdMailClient;

    static QString FichierMessages();
    static QString FichierComptes();
    bool CompteParametre() const { return !Comptes.Name.isEmpty(); }
    // The mailbox read, ChargementEnCours set meanwhile; a load error is thrown, a damaged file
    // first copied to messages.dat.endommage.
    void ChargerMessagerie();
    void ChargerComptes();
    // Both files read, each on its own: a mailbox that cannot be read is told as damaged (what was
    // read before the damage kept) and the account is read all the same; an account file that
    // cannot be read is told.
    void ChargerFichiers();
    void EnregistrerMessages();
    void EnregistrerComptes();

    // Without an account: the error box and a silent abort, no item made.
    // Cci: the blind copies of a mailing, none otherwise.
    void NouveauMessageDocument(const QString& A, const QString& Sujet, const QString& Fichier, const QString& Cci = QString());
    void NouveauMessageTexte(const QString& A, const QString& Sujet, const std::optional<QStringList>& Corps, const QString& Cci = QString());
    void NouveauMessage();

    // Queued; sent at once when the account says so.
    void EnvoyerMessage(TclMailMessageItem* Item);
    void EnvoyerMessagesEnAttente();
    void ArreterEnvoi() { ArretDemande = true; }
    // The whole receive run; the mailbox is saved before the session's end deletes anything on
    // the server.
    void RecevoirMessages();

    void EnregistrerMailRecu(TclMailMessageItem& Item);
    void EnregistrerMailEnvoye(TclMailMessageItem& Item, const TMessageMail& Mail);

    void AjouterMessageListe(TclMailMessageItem& Item);
    void AfficherMessagesDossier(TclMailMessageStatus Status);
    void AfficherTousMessages();
    int NombreMessages(TclMailMessageStatus Status) const;

private:
    TclMailMessageItem* PreparerNouveau(const QString& A, const QString& Sujet, const QString& CorpsHtml, const QString& Cci);
    // The error box and a silent abort without an account.
    void ExigerCompte() const;
    void SuiteComposition(TclMailMessageItem* Item, int Resultat);
    void ConnecterSmtp();
    // Sends one item; true when the server took it.
    void EnvoyerUn(TclMailMessageItem& Item);
    void InsererJournal(const QString& CliCode, const QDateTime& Date, const QString& De, const QString& Sujet, const char* Recept);
    QString ContactDe(const QString& Adresse);
};

// The progress of item Index of Total: Index x 100 / (Total - 1) rounded half to even, 100 for a
// single item.
int PourcentageProgression(int Index, int Total);
