// Sending reaches a real SMTP server (Debian's aiosmtpd) only over a verified TLS when TLS is
// asked, in both ways a server offers it, and says in French why it could not.

#include "AppSettings.h"
#include "ClientPop3.h"
#include "ClientSmtp.h"
#include "MessageMail.h"
#include "ParametresTest.h"
#include "ServeursMail.h"
#include "TestHome.h"

#include <gtest/gtest.h>

namespace {

QStringList MailSimple(const QString& Sujet)
{
    TMessageMail mail;
    mail.DefinirExpediteur(QStringLiteral("Société Test <moi@exemple.fr>"));
    mail.DefinirA(QStringLiteral("client@exemple.fr"));
    mail.DefinirCci(QStringLiteral("cache@exemple.fr"));
    mail.DefinirSujet(Sujet);
    mail.Construire(QStringLiteral("Bonjour"), QString(), {}, {});
    return mail.Lignes();
}

} // namespace

TEST(ClientSmtp, DeliversOverStartTlsAndOverImplicitTlsWithTheRunsAuthority)
{
    TestHome home;
    AutoriteMail();
    for (const bool implicite : {false, true}) {
        ServeurSmtp serveur(implicite);
        ClientSmtp client;
        client.Connecter(ParametresTest(serveur.port(), implicite ? TModeTls::Implicite : TModeTls::StartTls));
        client.Envoyer(QStringLiteral("moi@exemple.fr"), {QStringLiteral("client@exemple.fr"), QStringLiteral("cache@exemple.fr")},
            MailSimple(QStringLiteral("Facture été")));
        client.Deconnecter();
        ASSERT_EQ(serveur.Messages().size(), 1) << implicite;
        EXPECT_EQ(serveur.Destinataires(0), (QStringList{QStringLiteral("client@exemple.fr"), QStringLiteral("cache@exemple.fr")}));
        const QString structure = StructureMail(serveur.Messages().first());
        EXPECT_EQ(structure, QStringLiteral("text/plain\ntext/plain utf-8: Bonjour"));
        // The hidden copy reached its recipient without any other recipient reading it.
        EXPECT_FALSE(serveur.Messages().first().contains("cache@exemple.fr"));
    }
}

TEST(ClientSmtp, AnUntrustedCertificateDeliversNothing)
{
    TestHome home;
    ServeurSmtp serveur(true);
    ClientSmtp client;
    try {
        client.Connecter(ParametresTest(serveur.port(), TModeTls::Implicite));
        client.Envoyer(QStringLiteral("moi@exemple.fr"), {QStringLiteral("client@exemple.fr")}, MailSimple(QStringLiteral("x")));
        FAIL() << "delivered over an unverified certificate";
    } catch (const ErreurMail& erreur) {
        EXPECT_EQ(erreur.Type(), ErreurMail::Nature::Autre);
        EXPECT_TRUE(erreur.Texte().contains(QStringLiteral("certificat"))) << erreur.Texte().toStdString();
    }
    EXPECT_TRUE(serveur.Messages().isEmpty());
}

TEST(ClientSmtp, ARefusedLoginAndAnUnknownHostAreTold)
{
    TestHome home;
    AutoriteMail();
    ServeurSmtp serveur(true);
    struct Cas {
        QString hote;
        QString motDePasse;
        ErreurMail::Nature attendue;
    };
    const Cas cas[] = {
        {QStringLiteral("localhost"), QStringLiteral("faux"), ErreurMail::Nature::AuthentificationRefusee},
        {QStringLiteral("hote-inexistant.invalid"), QStringLiteral("secret"), ErreurMail::Nature::HoteInconnu},
    };
    for (const Cas& c : cas) {
        TParametresServeur parametres = ParametresTest(serveur.port(), TModeTls::Implicite);
        parametres.Hote = c.hote;
        parametres.MotDePasse = c.motDePasse;
        ClientSmtp client;
        try {
            client.Connecter(parametres);
            FAIL() << c.hote.toStdString();
        } catch (const ErreurMail& erreur) {
            EXPECT_EQ(erreur.Type(), c.attendue) << erreur.Texte().toStdString();
            if (c.attendue == ErreurMail::Nature::HoteInconnu) {
                EXPECT_EQ(erreur.Texte(), QStringLiteral("Hôte inconnu."));
            }
        }
        EXPECT_FALSE(client.Connecte());
    }
    EXPECT_TRUE(serveur.Messages().isEmpty());
}

TEST(ClientSmtp, TlsAskedIsStartTlsOnTheStandardPortsAndImplicitElsewhere)
{
    struct Cas {
        bool tls;
        int port;
        TModeTls attendu;
    };
    const Cas cas[] = {
        {false, 25, TModeTls::Aucun},
        {false, 465, TModeTls::Aucun},
        {true, 25, TModeTls::StartTls},
        {true, 587, TModeTls::StartTls},
        {true, 465, TModeTls::Implicite},
        {true, 2525, TModeTls::Implicite},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ModeTlsAutomatique(c.tls, c.port, {25, 587}), c.attendu) << c.port;
    EXPECT_EQ(ModeTlsAutomatique(true, 110, {110}), TModeTls::StartTls);
    EXPECT_EQ(ModeTlsAutomatique(true, 995, {110}), TModeTls::Implicite);
}

TEST(ClientSmtp, AStartTlsThatFailsToVerifyStopsBeforeAnyLogin)
{
    // A server whose STARTTLS fails to verify: the client stops there, never falling back to clear.
    TestHome home;
    ServeurSmtp serveur(false);
    ClientSmtp client;
    EXPECT_THROW(client.Connecter(ParametresTest(serveur.port(), TModeTls::StartTls)), ErreurMail);
    EXPECT_FALSE(client.Connecte());
}

TEST(ClientSmtp, AClosedPortIsAConnectionError)
{
    TestHome home;
    ClientSmtp client;
    try {
        client.Connecter(ParametresTest(PortFerme(), TModeTls::Aucun));
        FAIL();
    } catch (const ErreurMail& erreur) {
        EXPECT_EQ(erreur.Type(), ErreurMail::Nature::Autre);
        EXPECT_FALSE(erreur.Texte().isEmpty());
    }
}

TEST(ClientSmtp, EachFailureOfSmtpAndPop3IsToldInTheFrenchTextOfItsKind)
{
    TestHome home;
    ServeurSmtp smtpImplicite(true);
    ServeurSmtp smtpStartTls(false);
    ServeurPop3 pop3Implicite(true);
    ServeurPop3 pop3StartTls(false);
    struct Cas {
        const char* nom;
        bool pop3;
        int port;
        TModeTls tls;
        bool autorite; // the run's authority trusted
        QString motDePasse;
        QString attendu;
    };
    const Cas cas[] = {
        {"SMTP, certificat inconnu (TLS)", false, smtpImplicite.port(), TModeTls::Implicite, false, QStringLiteral("secret"),
            MailCertificatNonReconnu},
        {"SMTP, certificat inconnu (STARTTLS)", false, smtpStartTls.port(), TModeTls::StartTls, false, QStringLiteral("secret"),
            MailCertificatNonReconnu},
        {"SMTP, mot de passe refusé", false, smtpImplicite.port(), TModeTls::Implicite, true, QStringLiteral("faux"), MailAuthentificationRefusee},
        {"SMTP, port fermé", false, PortFerme(), TModeTls::Aucun, true, QStringLiteral("secret"), MailConnexionImpossible},
        {"POP3, certificat inconnu (TLS)", true, pop3Implicite.port(), TModeTls::Implicite, false, QStringLiteral("secret"),
            MailCertificatNonReconnu},
        {"POP3, certificat inconnu (STLS)", true, pop3StartTls.port(), TModeTls::StartTls, false, QStringLiteral("secret"), MailCertificatNonReconnu},
        {"POP3, mot de passe refusé", true, pop3Implicite.port(), TModeTls::Implicite, true, QStringLiteral("faux"), MailAuthentificationRefusee},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.autorite)
            AutoriteMail();
        else
            OuvrirRegistre()->remove(QStringLiteral("Installation/CertificatsMail"));
        const TParametresServeur parametres = ParametresTest(c.port, c.tls, c.motDePasse);
        try {
            if (c.pop3) {
                ClientPop3 client;
                client.Connecter(parametres);
            } else {
                ClientSmtp client;
                client.Connecter(parametres);
            }
            ADD_FAILURE() << "connected";
        } catch (const ErreurMail& erreur) {
            EXPECT_EQ(erreur.Texte(), c.attendu);
        }
    }
}
