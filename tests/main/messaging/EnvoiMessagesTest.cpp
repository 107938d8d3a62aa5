// Sending from the messaging module to a real SMTP server: at once or queued, a run of the
// outbox with its count and its Stop, the error texts, and the customer log of what went out.

#include "Abort.h"
#include "AppSettings.h"
#include "MessagerieFixture.h"

#include "ModalDriver.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

using Kind = ScriptedMessages::Kind;

// No account is set up here, so both ways of making a mail must abort before an item is added to
// the list. Each attempt shows the error once, hence the expected list of two equal texts.
TEST_F(MessagerieFixture, WithoutAnAccountNoMailIsMade)
{
    EXPECT_THROW(md->NouveauMessageDocument(QStringLiteral("a@exemple.fr"), QStringLiteral("Facture"), QStringLiteral("/tmp/x.pdf")), EAbort);
    EXPECT_THROW(md->NouveauMessageTexte(QStringLiteral("a@exemple.fr"), QStringLiteral("Contact"), std::nullopt), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList(2, QStringLiteral("Aucun compte de messagerie n'a été paramétré, Envoi du document par mail impossible.")));
    EXPECT_EQ(md->Messages.Count(), 0);
}

TEST_F(MessagerieFixture, AMailIsSentAtOnceOrLeftInTheOutboxAsTheAccountSays)
{
    ServeurSmtp serveur(true);
    compte(serveur.port());
    md->Comptes.SendImmediately = false;
    TclMailMessageItem* item = enAttente(QStringLiteral("client@exemple.fr"), QStringLiteral("Devis"));
    // The helper's mails are ready for the outbox run, so this one is put back to draft; otherwise
    // finding it in the outbox would not prove that EnvoyerMessage moved it.
    item->SetStatus(msDraft);
    md->EnvoyerMessage(item);
    EXPECT_EQ(item->Status(), msOutbox);
    EXPECT_TRUE(serveur.Messages().isEmpty());
    // Queueing is silent: no information, question or error is shown to the user.
    EXPECT_TRUE(messages.calls().empty());

    md->Comptes.SendImmediately = true;
    // The same item goes through again, this time starting from the outbox, so a mail that was
    // left queued can still be sent directly.
    md->EnvoyerMessage(item);
    EXPECT_EQ(item->Status(), msSent);
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Message envoyé")});
    EXPECT_EQ(attente->ProgressBar->value(), 100);
    // The wait window must be hidden again once the send is over, with its bar left at 100.
    EXPECT_FALSE(attente->isVisible());
    // An ASSERT stops the test here, because first() on an empty list is not allowed.
    ASSERT_EQ(serveur.Messages().size(), 1);
    EXPECT_TRUE(StructureMail(serveur.Messages().first()).startsWith(QStringLiteral("multipart/alternative\ntext/plain\ntext/html")));
}

TEST_F(MessagerieFixture, TheOutboxRunCountsWhatWentOut)
{
    ServeurSmtp serveur(true);
    compte(serveur.port());
    struct Cas {
        int enAttente;
        QString compte;
        int progression;
    };
    // An empty outbox still reports a result, with its own wording and the bar at 0; one mail
    // gives the singular and a full bar.
    const Cas cas[] = {
        {0, QStringLiteral("Aucun message envoyé"), 0},
        {1, QStringLiteral("1 message envoyé"), 100},
    };
    for (const Cas& c : cas) {
        // Emptying the list removes the mail sent by an earlier pass, so the counts concern the
        // current case.
        md->Messages.Vider();
        messages.clear();
        for (int i = 0; i < c.enAttente; ++i)
            enAttente(QStringLiteral("client@exemple.fr"), QStringLiteral("n%1").arg(i));
        md->EnvoyerMessagesEnAttente();
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{c.compte});
        EXPECT_EQ(attente->ProgressBar->value(), c.progression);
        EXPECT_EQ(md->NombreMessages(msOutbox), 0);
    }
    // The server lives through both cases, so the total is 0 + 1 = 1.
    EXPECT_EQ(serveur.Messages().size(), 1);
}

TEST_F(MessagerieFixture, StopAfterTheSecondMailLeavesTheOthersQueued)
{
    ServeurSmtp serveur(true);
    compte(serveur.port());
    for (int i = 0; i < 5; ++i)
        enAttente(QStringLiteral("client@exemple.fr"), QStringLiteral("n%1").arg(i));
    // The status change to sent triggers OnChange, so the click on Stop happens from inside the
    // run, just after the second mail. The run has to look at the stop request before it starts
    // another mail.
    md->Messages.OnChange = [this](TclMailMessageList&) {
        if (md->NombreMessages(msSent) == 2)
            attente->BtnStop->click();
    };
    md->EnvoyerMessagesEnAttente();
    EXPECT_EQ(md->NombreMessages(msSent), 2);
    // Of the five mails, two went out and the other 5 - 2 = 3 keep their outbox status, so a later
    // run can take them.
    EXPECT_EQ(md->NombreMessages(msOutbox), 3);
    // The run follows the list order: the two sent mails are the first two added.
    EXPECT_EQ(md->Messages.Items(0)->Status(), msSent);
    EXPECT_EQ(md->Messages.Items(1)->Status(), msSent);
    // A stopped run still reports its count, here in the plural, and not an error.
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("2 messages envoyés")});
    EXPECT_EQ(serveur.Messages().size(), 2);
}

TEST_F(MessagerieFixture, ARefusedLoginAndAnUnknownHostSayWhatToCheck)
{
    ServeurSmtp serveur(true);
    struct Cas {
        QString hote;
        QString motDePasse;
        QString attendu;
    };
    // An empty expected text marks the case whose message opens with words that are not fixed
    // here, so its ending is checked instead. The .invalid domain is reserved and does not
    // resolve, which makes the second failure repeatable.
    const Cas cas[] = {
        {QStringLiteral("localhost"), QStringLiteral("faux"), QString()},
        {QStringLiteral("hote-inexistant.invalid"), QStringLiteral("secret"),
            QStringLiteral("Veuillez vérifier le nom de votre serveur SMTP ou votre connexion internet")},
    };
    for (const Cas& c : cas) {
        messages.clear();
        compte(serveur.port(), 0, c.motDePasse);
        // The host is replaced after the helper has set up the account, so the port and password
        // stay those of the case.
        md->Comptes.SMTPServer = c.hote;
        TclMailMessageItem* item = enAttente(QStringLiteral("client@exemple.fr"), QStringLiteral("Devis"));
        md->EnvoyerMessage(item);
        // A failed send leaves the mail in the outbox, where it can be tried again.
        EXPECT_EQ(item->Status(), msOutbox);
        const QStringList erreurs = messages.textsOf(Kind::Erreur);
        ASSERT_EQ(erreurs.size(), 1);
        if (c.attendu.isEmpty()) {
            // The general advice is appended after a line break, behind the text of the error
            // itself.
            EXPECT_TRUE(erreurs.first().endsWith(QStringLiteral("\r\n Veuillez vérifier votre paramétrage ou votre connexion internet")))
                << erreurs.first().toStdString();
            // A leading line break would mean that the error text before the advice was empty.
            EXPECT_FALSE(erreurs.first().startsWith(QStringLiteral("\r\n")));
        } else {
            EXPECT_EQ(erreurs.first(), c.attendu);
        }
        EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    }
    EXPECT_TRUE(serveur.Messages().isEmpty());
}

TEST_F(MessagerieFixture, AnUntrustedServerGetsNothing)
{
    ServeurSmtp serveur(true);
    compte(serveur.port());
    // The rest of the set-up matches the tests that succeed, so the removed setting alone accounts
    // for the refusal. The send must then fail before any message is handed over.
    OuvrirRegistre()->remove(QStringLiteral("Installation/CertificatsMail"));
    TclMailMessageItem* item = enAttente(QStringLiteral("client@exemple.fr"), QStringLiteral("Devis"));
    md->EnvoyerMessage(item);
    EXPECT_EQ(item->Status(), msOutbox);
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    EXPECT_TRUE(serveur.Messages().isEmpty());
}

TEST_F(MessagerieFixture, ASentMailIsLoggedOncePerCustomerContactAmongItsRecipients)
{
    ServeurSmtp serveur(true);
    compte(serveur.port());
    contact(QStringLiteral("CL00001"), QStringLiteral("Durand"), QStringLiteral("durand@client1.fr"));
    contact(QStringLiteral("CL00002"), QStringLiteral("Martin"), QStringLiteral("martin@client2.fr"));
    // Three addresses are given: two in the first argument, one of them with a display name and
    // one unknown, and a third in the last argument. The log has to find the bare address inside
    // "Jean Durand <...>".
    TclMailMessageItem* item = enAttente(QStringLiteral("Jean Durand <durand@client1.fr>, inconnu@ailleurs.fr"), QStringLiteral("Facture FA0001"),
        QStringLiteral("martin@client2.fr"));
    md->EnvoyerMessage(item);
    EXPECT_EQ(item->Status(), msSent);
    EXPECT_EQ(lignesJournal("F"), 2);
    // Two rows over two distinct customer codes mean one row for each contact; two rows for the
    // same customer would give 1 here.
    EXPECT_EQ(valeur(QStringLiteral("Select Count(Distinct CLI_CODE) From MAIL_CLIENT Where SUBJECT = 'Facture FA0001' And FROM_MAIL = :F"),
                  {{QStringLiteral("F"), QStringLiteral("Société Test <moi@exemple.fr>")}})
                  .toInt(),
        2);
    // The unknown address is still sent to: the server sees 3 recipients while the log holds 2
    // rows.
    EXPECT_EQ(serveur.Destinataires(0).size(), 3);
}

TEST_F(MessagerieFixture, TheWaitWindowSaysWhatIsGoingOn)
{
    struct Cas {
        bool envoi;
        int nombre;
        QString texte;
    };
    // The wording follows the number passed in: 0 and 1 take the singular, 2 and 5 the plural.
    const Cas cas[] = {
        {true, 1, QStringLiteral("Envoi du message")},
        {true, 2, QStringLiteral("Envoi des messages")},
        {false, 0, QStringLiteral("Réception du message")},
        {false, 5, QStringLiteral("Réception des messages")},
    };
    for (const Cas& c : cas) {
        if (c.envoi)
            attente->DebutEnvoi(c.nombre);
        else
            attente->DebutReception(c.nombre);
        EXPECT_EQ(attente->lblMessage->text(), c.texte);
        EXPECT_EQ(attente->ProgressBar->value(), 0);
        EXPECT_TRUE(attente->isVisible());
        // Hiding the window after each case makes the next visibility check depend on the next
        // start call.
        attente->Masquer();
    }
    int arrets = 0;
    attente->OnArreter = [&arrets] { ++arrets; };
    attente->show();
    // Escape must reach the same stop callback, and exactly once for one key press.
    PressKey(attente.get(), Qt::Key_Escape);
    EXPECT_EQ(arrets, 1);
}
