// The mailbox window on the files of the data folder: receiving into the inbox with the folder
// counts, deleting, what each action allows, opening, answering, and the mailbox saved when the
// window goes; and a document mailed from another screen through the built-in client.

#include "ColonnesGrille.h"
#include "FEnvoiMail_2.h"
#include "FListMessage.h"
#include "Horloge.h"
#include "MessageMail.h"
#include "MessagerieFixture.h"
#include "ModalDriver.h"
#include "RegistreFenetres.h"
#include "UClassesPDF.h"
#include "UMessagerie.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeZone>
#include <QTreeWidget>

#include <gtest/gtest.h>

using Kind = ScriptedMessages::Kind;

namespace {

QStringList Mail(const QString& De, const QString& Sujet)
{
    TMessageMail mail;
    mail.DefinirExpediteur(De);
    mail.DefinirA(QStringLiteral("moi@exemple.fr"));
    mail.DefinirSujet(Sujet);
    mail.Construire(QStringLiteral("Bonjour"), QString(), {}, {});
    return mail.Lignes();
}

// The mailbox and account files as the window will read them.
void Fichiers(const TclMailAccounts& Compte, const std::vector<std::pair<TclMailMessageStatus, QString>>& Items)
{
    Compte.SaveToFile(TMdMessagerie::FichierComptes());
    TclMailMessageList liste;
    for (const auto& [status, sujet] : Items) {
        TclMailMessageItem* item = liste.Ajouter();
        item->SetMailMessage(Mail(status == msInbox ? QStringLiteral("client@exemple.fr") : QStringLiteral("moi@exemple.fr"), sujet));
        item->SetStatus(status);
    }
    liste.SaveToFile(TMdMessagerie::FichierMessages());
}

QTreeWidgetItem* Ligne(TFrmListMessage& Fenetre, const QString& Sujet)
{
    const QList<QTreeWidgetItem*> lignes = Fenetre.lvMessages->findItems(Sujet, Qt::MatchExactly, 2);
    return lignes.isEmpty() ? nullptr : lignes.first();
}

} // namespace

TEST_F(MessagerieFixture, TheMailboxWindowReceivesIntoTheInboxAndCountsItsFolders)
{
    ServeurPop3 serveur(true);
    for (int i = 1; i <= 5; ++i)
        serveur.Deposer(
            QStringLiteral("u%1").arg(i), Mail(QStringLiteral("client@exemple.fr"), QStringLiteral("n%1").arg(i)).join("\r\n").toLatin1());
    compte(PortFerme(), serveur.port());
    md->Comptes.LeaveMessage = false;
    Fichiers(md->Comptes, {{msDraft, QStringLiteral("brouillon")}});
    auto* fenetre = new TFrmListMessage;
    fenetre->show();
    EXPECT_EQ(fenetre->tvFolders->topLevelItem(4)->text(0), QStringLiteral("Brouillons (1)"));
    EXPECT_EQ(fenetre->tvFolders->topLevelItem(0)->text(0), QStringLiteral("Boite de réception"));
    fenetre->BtnReceive->click();
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(fenetre->tvFolders->topLevelItem(0)->text(0), QStringLiteral("Boite de réception (5)"));
    EXPECT_EQ(fenetre->lvMessages->topLevelItemCount(), 5);
    EXPECT_EQ(fenetre->Attente->ProgressBar->value(), 100);
    EXPECT_EQ(serveur.NombreMessages(), 0);
    // Unread rows are bold.
    EXPECT_TRUE(fenetre->lvMessages->topLevelItem(0)->font(1).bold());
    fenetre->close();
    TclMailMessageList disque;
    disque.LoadFromFile(TMdMessagerie::FichierMessages());
    EXPECT_EQ(disque.Count(), 6);
}

// A list of two messages leaves room: the sender, the subject and the date show whole, inside the
// list.
TEST_F(MessagerieFixture, TheSenderAndTheSubjectOfAShortListShowWholeInsideIt)
{
    const QString sujet = QStringLiteral("Relance de la facture FA2024-00123 échue le 12/04");
    Fichiers(TclMailAccounts(), {{msInbox, sujet}, {msInbox, QStringLiteral("Devis")}});
    TFrmListMessage fenetre;
    fenetre.show();
    ASSERT_EQ(fenetre.lvMessages->topLevelItemCount(), 2);
    EXPECT_EQ(ColonnesHorsVue(fenetre), QStringList());
    const QAbstractItemView& liste = *fenetre.lvMessages;
    for (int colonne = 1; colonne < 4; ++colonne)
        EXPECT_GE(fenetre.lvMessages->columnWidth(colonne), liste.sizeHintForColumn(colonne)) << colonne;
}

TEST_F(MessagerieFixture, DeletingMovesToTheDeletedFolderThenForGood)
{
    compte(PortFerme());
    Fichiers(md->Comptes, {{msInbox, QStringLiteral("a")}});
    TFrmListMessage fenetre;
    fenetre.show();
    fenetre.lvMessages->setCurrentItem(Ligne(fenetre, QStringLiteral("a")));
    fenetre.actDeleteMessage->trigger();
    EXPECT_EQ(fenetre.tvFolders->topLevelItem(3)->text(0), QStringLiteral("Eléments supprimés (1)"));
    fenetre.SelectionnerDossier(msDeleted);
    fenetre.lvMessages->setCurrentItem(Ligne(fenetre, QStringLiteral("a")));
    fenetre.actDeleteMessage->trigger();
    EXPECT_EQ(fenetre.Module->Messages.Count(), 0);
    EXPECT_EQ(fenetre.tvFolders->topLevelItem(3)->text(0), QStringLiteral("Eléments supprimés"));
}

TEST_F(MessagerieFixture, EachFolderAllowsItsActions)
{
    compte(PortFerme());
    Fichiers(md->Comptes, {{msInbox, QStringLiteral("recu")}, {msOutbox, QStringLiteral("en attente")}, {msSent, QStringLiteral("parti")}});
    TFrmListMessage fenetre;
    fenetre.show();
    struct Cas {
        TclMailMessageStatus dossier;
        QString sujet;
        bool repondre, transferer;
    };
    const Cas cas[] = {
        {msInbox, QStringLiteral("recu"), true, true},
        {msOutbox, QStringLiteral("en attente"), false, false},
        {msSent, QStringLiteral("parti"), false, true},
    };
    for (const Cas& c : cas) {
        fenetre.SelectionnerDossier(c.dossier);
        EXPECT_FALSE(fenetre.actOpenMessage->isEnabled());
        fenetre.lvMessages->setCurrentItem(Ligne(fenetre, c.sujet));
        EXPECT_TRUE(fenetre.actOpenMessage->isEnabled());
        EXPECT_EQ(fenetre.actReplyToSender->isEnabled(), c.repondre) << c.sujet.toStdString();
        EXPECT_EQ(fenetre.actReplyToAll->isEnabled(), c.repondre);
        EXPECT_EQ(fenetre.actForwardMessage->isEnabled(), c.transferer);
        EXPECT_TRUE(fenetre.actMarkMessageAsRead->isEnabled());
        EXPECT_FALSE(fenetre.actMarkMessageAsUnread->isEnabled());
    }
    EXPECT_TRUE(fenetre.BtnEnvoyer->isEnabled());

    // Without an account nothing can go out or come in.
    TclMailAccounts().SaveToFile(TMdMessagerie::FichierComptes());
    TFrmListMessage sansCompte;
    sansCompte.show();
    EXPECT_FALSE(sansCompte.BtnEnvoyer->isEnabled());
    EXPECT_FALSE(sansCompte.BtnReceive->isEnabled());
    EXPECT_FALSE(sansCompte.BtnNouveau->isEnabled());
}

TEST_F(MessagerieFixture, OpeningShowsASentMailAndEditsADraftAndAReplyKeptIsAnUnreadDraft)
{
    compte(PortFerme());
    Fichiers(md->Comptes, {{msSent, QStringLiteral("parti")}, {msDraft, QStringLiteral("brouillon")}, {msInbox, QStringLiteral("recu")}});
    TFrmListMessage fenetre;
    fenetre.show();
    fenetre.SelectionnerDossier(msSent);
    fenetre.lvMessages->setCurrentItem(Ligne(fenetre, QStringLiteral("parti")));
    OnNextModal(QStringLiteral("FrmEnvoiMail"), [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Visualiser E-Mail"));
        EXPECT_FALSE(static_cast<TFrmEnvoiMail*>(w)->BtnEnregistrer->isVisible());
        w->close();
    });
    fenetre.actOpenMessage->trigger();
    EXPECT_TRUE(fenetre.Module->Messages.Items(0)->MarkedAsRead());

    fenetre.lvMessages->setCurrentItem(Ligne(fenetre, QStringLiteral("parti")));
    OnNextModal(QStringLiteral("FrmSourceMessage"), [](QWidget* w) {
        EXPECT_TRUE(Control<QPlainTextEdit>(w, QStringLiteral("MemoSource"))->toPlainText().contains(QStringLiteral("Subject: parti")));
        w->close();
    });
    fenetre.actMessageSource->trigger();

    fenetre.SelectionnerDossier(msDraft);
    fenetre.lvMessages->setCurrentItem(Ligne(fenetre, QStringLiteral("brouillon")));
    OnNextModal(QStringLiteral("FrmEnvoiMail"), [](QWidget* w) {
        EXPECT_TRUE(static_cast<TFrmEnvoiMail*>(w)->BtnEnregistrer->isVisible());
        w->close();
    });
    fenetre.actOpenMessage->trigger();

    fenetre.SelectionnerDossier(msInbox);
    fenetre.lvMessages->setCurrentItem(Ligne(fenetre, QStringLiteral("recu")));
    OnNextModal(QStringLiteral("FrmEnvoiMail"), [](QWidget* w) { w->close(); });
    fenetre.actReplyToSender->trigger();
    EXPECT_EQ(fenetre.Module->Messages.Count(), 3);
    fenetre.lvMessages->setCurrentItem(Ligne(fenetre, QStringLiteral("recu")));
    OnNextModal(QStringLiteral("FrmEnvoiMail"), [](QWidget* w) { static_cast<TFrmEnvoiMail*>(w)->MitSave->trigger(); });
    fenetre.actReplyToSender->trigger();
    ASSERT_EQ(fenetre.Module->Messages.Count(), 4);
    TclMailMessageItem* reponse = fenetre.Module->Messages.Items(3);
    EXPECT_EQ(reponse->Status(), msDraft);
    EXPECT_FALSE(reponse->MarkedAsRead());
    EXPECT_EQ(reponse->Subject(), QStringLiteral("Re: recu"));
    EXPECT_EQ(fenetre.tvFolders->topLevelItem(4)->text(0), QStringLiteral("Brouillons (2)"));
}

TEST_F(MessagerieFixture, ADocumentMailedFromAScreenGoesThroughTheBuiltInClient)
{
    ServeurSmtp serveur(true);
    compte(serveur.port());
    Fichiers(md->Comptes, {});
    sql(QStringLiteral("Insert Into PARAM_MAIL (ID, NAME) Values (5, 'Société Test')"));
    Fenetres::EnvoyerMailIntegre = ::EnvoyerMailIntegre;
    QFile pdf(home.path() + QStringLiteral("/FA0001.pdf"));
    pdf.open(QIODevice::WriteOnly);
    pdf.write("%PDF-1.4\nfacture");
    pdf.close();
    OnNextModal(QStringLiteral("FrmEnvoiMail"), [](QWidget* w) { ClickButton(w, QStringLiteral("BtnEnregistrer")); });
    EXPECT_TRUE(EnvoyerMailMAPI(
        QStringLiteral("Facture FA0001"), QString(), QString(), QString(), QString(), QStringLiteral("client@exemple.fr"), {pdf.fileName()}, 1));
    Fenetres::EnvoyerMailIntegre = nullptr;
    ASSERT_EQ(serveur.Messages().size(), 1);
    EXPECT_EQ(PieceJointeMail(serveur.Messages().first(), QStringLiteral("FA0001.pdf")), QByteArray("%PDF-1.4\nfacture"));
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Message envoyé")});
    TclMailMessageList disque;
    disque.LoadFromFile(TMdMessagerie::FichierMessages());
    ASSERT_EQ(disque.Count(), 1);
    EXPECT_EQ(disque.Items(0)->Status(), msSent);
}

TEST_F(MessagerieFixture, ADamagedMailboxIsToldAsSuchAndTheAccountStillWritesTheMail)
{
    compte(0);
    Fichiers(md->Comptes, {});
    QFile boite(TMdMessagerie::FichierMessages());
    ASSERT_TRUE(boite.open(QIODevice::WriteOnly | QIODevice::Truncate));
    boite.write("TPF0\x0btclMailList");
    boite.close();
    sql(QStringLiteral("Insert Into PARAM_MAIL (ID, NAME) Values (5, 'Société Test')"));
    Fenetres::EnvoyerMailIntegre = ::EnvoyerMailIntegre;
    QString a;
    OnNextModal(QStringLiteral("FrmEnvoiMail"), [&](QWidget* w) {
        a = static_cast<TFrmEnvoiMail*>(w)->ToEdit->text();
        static_cast<QDialog*>(w)->reject();
    });
    EnvoyerMailMAPI(QStringLiteral("Contact"), QString(), QString(), QString(), QString(), QStringLiteral("support@exemple.fr"), {}, 1);
    Fenetres::EnvoyerMailIntegre = nullptr;
    EXPECT_EQ(a, QStringLiteral("support@exemple.fr"));
    const QStringList erreurs = messages.textsOf(Kind::Erreur);
    ASSERT_EQ(erreurs.size(), 1);
    EXPECT_TRUE(erreurs[0].startsWith(MessagerieEndommagee)) << erreurs[0].toStdString();
    QFile aPart(TMdMessagerie::FichierMessages() + QStringLiteral(".endommage"));
    ASSERT_TRUE(aPart.open(QIODevice::ReadOnly));
    EXPECT_EQ(aPart.readAll(), QByteArray("TPF0\x0btclMailList"));
}

TEST_F(MessagerieFixture, AReplyAndAForwardGoOutAsNewMailsOfTheirOwnThreadedToTheOriginal)
{
    const QDateTime horloge(QDate(2026, 5, 4), QTime(15, 30, 0), QTimeZone::utc());
    HorlogeProgramme = [horloge] { return horloge; };
    ServeurSmtp serveur(true);
    compte(serveur.port());
    md->Comptes.SendImmediately = true;
    Fichiers(md->Comptes, {});
    contact(QStringLiteral("CL00001"), QStringLiteral("Client"), QStringLiteral("client@exemple.fr"));
    {
        TclMailMessageList liste;
        TclMailMessageItem* recu = liste.Ajouter();
        recu->SetMailMessage({QStringLiteral("From: client@exemple.fr"), QStringLiteral("To: moi@exemple.fr"), QStringLiteral("Subject: Devis"),
            QStringLiteral("Date: Mon, 2 Mar 2020 10:00:00 +0000"), QStringLiteral("Message-ID: <orig-1@client.fr>"),
            QStringLiteral("References: <orig-0@client.fr>"), QStringLiteral("MIME-Version: 1.0"),
            QStringLiteral("Content-Type: text/plain; charset=utf-8"), QString(), QStringLiteral("Bonjour")});
        recu->SetStatus(msInbox);
        liste.SaveToFile(TMdMessagerie::FichierMessages());
    }
    TFrmListMessage fenetre;
    fenetre.show();
    fenetre.SelectionnerDossier(msInbox);
    for (QAction* action : {fenetre.actReplyToSender, fenetre.actForwardMessage}) {
        SCOPED_TRACE(action->objectName().toStdString());
        fenetre.SelectionnerDossier(msInbox);
        fenetre.lvMessages->setCurrentItem(Ligne(fenetre, QStringLiteral("Devis")));
        OnNextModal(QStringLiteral("FrmEnvoiMail"), [](QWidget* w) {
            auto* f = static_cast<TFrmEnvoiMail*>(w);
            if (f->ToEdit->text().isEmpty())
                TypeText(f->ToEdit, QStringLiteral("collegue@exemple.fr"));
            ClickButton(w, QStringLiteral("BtnEnregistrer"));
        });
        action->trigger();
    }
    HorlogeProgramme = nullptr;
    ASSERT_EQ(serveur.Messages().size(), 2);
    QStringList identifiants;
    for (const QByteArray& brut : serveur.Messages()) {
        TMessageMail envoye;
        envoye.LireLignes(QString::fromLatin1(brut).split(QStringLiteral("\r\n")));
        EXPECT_EQ(envoye.Date(), horloge);
        EXPECT_FALSE(envoye.MessageID().isEmpty());
        EXPECT_NE(envoye.MessageID(), QStringLiteral("<orig-1@client.fr>"));
        identifiants << envoye.MessageID();
        EXPECT_TRUE(brut.contains("\r\nIn-Reply-To: <orig-1@client.fr>\r\n")) << brut.toStdString();
        EXPECT_TRUE(brut.contains("\r\nReferences: <orig-0@client.fr> <orig-1@client.fr>\r\n")) << brut.toStdString();
    }
    EXPECT_NE(identifiants.value(0), identifiants.value(1));
    // The customer's log has the reply at the moment it was written.
    EXPECT_EQ(valeur(QStringLiteral("Select First 1 DATE_MAIL From MAIL_CLIENT Where RECEPT = 'F'")).toDateTime(), horloge.toLocalTime());
}
