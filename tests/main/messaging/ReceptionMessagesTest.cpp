// Receiving from a real POP3 server of the tests: every new mail in the inbox, deleted on the
// server or left there as the account says, known mails never taken twice, the error texts,
// and the customer log of a mail from a contact.

#include "ComposantsFlux.h"
#include "MessagerieFixture.h"

#include <QFile>
#include <QProgressBar>

#include <gtest/gtest.h>

using Kind = ScriptedMessages::Kind;

namespace {

QByteArray Recu(int Numero, const QString& De = QStringLiteral("client@exemple.fr"))
{
    return QStringLiteral("From: %2\r\nSubject: Message %1\r\nDate: Tue, 15 Dec 2026 10:20:30 +0100\r\n\r\nCorps %1\r\n")
        .arg(Numero)
        .arg(De)
        .toUtf8();
}

} // namespace

TEST_F(MessagerieFixture, FiveMailsAreReceivedAndLeaveTheServer)
{
    ServeurPop3 serveur(true);
    for (int i = 1; i <= 5; ++i)
        serveur.Deposer(QStringLiteral("uid%1").arg(i), Recu(i));
    compte(0, serveur.port());
    md->Comptes.LeaveMessage = false;
    md->RecevoirMessages();
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(md->NombreMessages(msInbox), 5);
    EXPECT_EQ(md->Messages.Items(4)->UID(), QStringLiteral("uid5"));
    EXPECT_EQ(md->Messages.Items(4)->Subject(), QStringLiteral("Message 5"));
    EXPECT_FALSE(md->Messages.Items(0)->MarkedAsRead());
    EXPECT_EQ(attente->ProgressBar->value(), 100);
    EXPECT_EQ(serveur.NombreMessages(), 0);
    // What the server let go of is on disk already.
    TclMailMessageList disque;
    disque.LoadFromFile(TMdMessagerie::FichierMessages());
    EXPECT_EQ(disque.Count(), 5);
}

TEST_F(MessagerieFixture, MailsLeftOnTheServerAreTakenOnce)
{
    ServeurPop3 serveur(false);
    serveur.Deposer(QStringLiteral("a1"), Recu(1));
    serveur.Deposer(QStringLiteral("a2"), Recu(2));
    compte(0, serveur.port());
    md->Comptes.LeaveMessage = true;
    // The test server's clear port is no standard one: STARTTLS is asked through port 110's rule
    // only, so the account goes without TLS here and STLS is the platform tests' share.
    md->Comptes.POP3UseSSL = false;
    md->RecevoirMessages();
    EXPECT_EQ(md->NombreMessages(msInbox), 2);
    md->RecevoirMessages();
    EXPECT_EQ(md->NombreMessages(msInbox), 2);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(serveur.NombreMessages(), 2);
}

TEST_F(MessagerieFixture, AnEmptyServerAndARefusedLoginAreTold)
{
    ServeurPop3 serveur(true);
    compte(0, serveur.port());
    md->RecevoirMessages();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Aucun nouveau message")});
    messages.clear();
    serveur.Deposer(QStringLiteral("b1"), Recu(1));
    md->Comptes.POP3Password = QStringLiteral("faux");
    md->RecevoirMessages();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Nom d'utilisateur ou mot de passe incorrect, réception de vos messages non autorisée")});
    EXPECT_EQ(md->Messages.Count(), 0);
    EXPECT_EQ(serveur.NombreMessages(), 1);
}

TEST_F(MessagerieFixture, AMailFromAContactsBareAddressIsLogged)
{
    contact(QStringLiteral("CL00001"), QStringLiteral("Durand"), QStringLiteral("durand@client1.fr"));
    ServeurPop3 serveur(true);
    serveur.Deposer(QStringLiteral("c1"), Recu(1, QStringLiteral("durand@client1.fr")));
    serveur.Deposer(QStringLiteral("c2"), Recu(2, QStringLiteral("Jean Durand <durand@client1.fr>")));
    compte(0, serveur.port());
    md->RecevoirMessages();
    EXPECT_EQ(md->NombreMessages(msInbox), 2);
    EXPECT_EQ(lignesJournal("T"), 1);
    EXPECT_EQ(valeur(QStringLiteral("Select SUBJECT From MAIL_CLIENT Where CLI_CODE = 'CL00001'")).toString(), QStringLiteral("Message 1"));
    EXPECT_EQ(valeur(QStringLiteral("Select DATE_MAIL From MAIL_CLIENT")).toDateTime(),
        QDateTime(QDate(2026, 12, 15), QTime(9, 20, 30), QTimeZone::utc()).toLocalTime());
}

TEST_F(MessagerieFixture, ADamagedMailboxIsKeptAsideBeforeTheNextSave)
{
    TclMailMessageList liste;
    for (int i = 0; i < 3; ++i)
        liste.Ajouter()->SetMailMessage({QStringLiteral("Subject: n%1").arg(i)});
    liste.SaveToFile(TMdMessagerie::FichierMessages());
    QFile fichier(TMdMessagerie::FichierMessages());
    fichier.open(QIODevice::ReadOnly);
    const QByteArray coupe = fichier.readAll().chopped(12);
    fichier.close();
    fichier.open(QIODevice::WriteOnly | QIODevice::Truncate);
    fichier.write(coupe);
    fichier.close();
    EXPECT_THROW(md->ChargerMessagerie(), ErreurFluxComposants);
    EXPECT_FALSE(md->ChargementEnCours);
    EXPECT_EQ(md->Messages.Count(), 3);
    md->EnregistrerMessages();
    QFile aPart(TMdMessagerie::FichierMessages() + QStringLiteral(".endommage"));
    ASSERT_TRUE(aPart.open(QIODevice::ReadOnly));
    EXPECT_EQ(aPart.readAll(), coupe);
}
