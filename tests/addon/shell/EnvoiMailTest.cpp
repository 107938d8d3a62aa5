// The attestation mail through the add-on's relay, against Debian's aiosmtpd with AUTH and
// STARTTLS required, each mail it accepted read back with Python's email package.

#include "AppSettings.h"
#include "ComplementFixture.h"
#include "DbError.h"
#include "EnvoiMail.h"
#include "Horloge.h"
#include "ServeursMail.h"

#include <QFile>
#include <QJsonArray>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

// The business's address serves as sender, reply address, receipt address and copy recipient, so
// one constant feeds both the database row and the expected headers.
const QString Societe = QStringLiteral("contact@menage-plus.fr");
const QString Client = QStringLiteral("marie.durand@exemple.fr");

// Sends mails through EnvoiMail to a local SMTP server and reads back what that server accepted.
// SetUp prepares what a mail is built from: the business's row for the sender, a fixed clock for
// the date and a small file to attach. A test then starts a server, records its port and login
// with Relais, and only then sends. The clock and the mail body come from hooks shared by the
// whole program, so TearDown resets both.
struct EnvoiMailTest : ComplementFixture {
    void SetUp() override
    {
        ComplementFixture::SetUp();
        sql(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC, ENT_MAIL) VALUES ('Ménage Plus', :M)"), {{QStringLiteral("M"), Societe}});
        AutoriteMail();
        // The offset is in seconds: 3600 gives the +0100 expected at the end of the Date header.
        HorlogeProgramme = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 30), QTimeZone(3600)); };
        // The space in the name checks that the attachment keeps its full file name through the
        // mail's headers.
        fichierJoint = home.path() + QStringLiteral("/attestation 2023.pdf");
        QFile fichier(fichierJoint);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(Pdf);
    }
    void TearDown() override
    {
        HorlogeProgramme = nullptr;
        // The body hook is set by a test and not by SetUp; resetting it here keeps it from
        // answering in the next test, even when an assertion stopped this one early.
        CorpsMailOrigine = nullptr;
        ComplementFixture::TearDown();
    }
    // To be called again for each new server, since the saved settings hold the port of the
    // previous one.
    void Relais(int Port, const QString& MotDePasse = QStringLiteral("secret"))
    {
        EnregistrerRelaisSmtp({QStringLiteral("localhost"), Port, QStringLiteral("compte"), MotDePasse});
    }
    // The length is given because the data holds a zero byte, at which a plain string would stop
    // after 9 bytes. The 30 bytes are 9 for the first line, 3 binary ones, 12 for the word and its
    // space, 1 line feed and 5 for the end mark.
    const QByteArray Pdf = QByteArray("%PDF-1.4\n\x00\x01\xff attestation\n%%EOF", 30);
    QString fichierJoint;
};

TEST_F(EnvoiMailTest, TheRelayGetsTheAttestationThenTheEditorsHtmlInTheBusinesssName)
{
    // Stands in for the editor that supplies the HTML. It answers the list text for every origin
    // but the attestation, so the empty text expected for origin 2 shows that its answer is not
    // used there.
    CorpsMailOrigine = [](int Origine) {
        return Origine == OrigineAttestationFiscale ? QStringLiteral("<p>Madame, voici votre attestation fiscale de l'année 2023.</p>")
                                                    : QStringLiteral("<p>Liste à envoyer</p>");
    };
    struct Cas {
        bool copie;
        int origine;
        QString html;
    };
    const Cas cas[] = {
        {false, OrigineAttestationFiscale, QStringLiteral("<p>Madame, voici votre attestation fiscale de l'année 2023.</p>")},
        {true, OrigineMailsAEnvoyer, QStringLiteral("<p>Liste à envoyer</p>")},
        {false, 2, QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.origine);
        ServeurSmtp serveur(TTlsSmtp::StartTls);
        Relais(serveur.port());
        EXPECT_TRUE(EnvoiMail(Client, QStringLiteral("Votre attestation fiscale 2023"), fichierJoint, c.copie, c.origine));
        // Stops the test if nothing arrived, because first() below needs at least one message.
        ASSERT_EQ(serveur.Messages().size(), 1);
        // These are the recipients given to the server during delivery, checked apart from the To
        // and Cc headers, which are only text inside the mail.
        const QStringList destinataires = c.copie ? QStringList{Client, Societe} : QStringList{Client};
        EXPECT_EQ(serveur.Destinataires(0), destinataires);
        const QJsonObject mail = DescriptionMail(serveur.Messages().first());
        const QJsonObject entetes = mail.value(QStringLiteral("entetes")).toObject();
        EXPECT_EQ(entetes.value(QStringLiteral("From")).toString(), Societe);
        EXPECT_EQ(entetes.value(QStringLiteral("Reply-To")).toString(), Societe);
        EXPECT_EQ(entetes.value(QStringLiteral("To")).toString(), Client);
        EXPECT_EQ(entetes.value(QStringLiteral("Cc")).toString(), c.copie ? Societe : QString());
        // A missing header and an empty one both read as an empty string above; this check tells
        // them apart, so a mail without copy must have no Cc at all.
        EXPECT_EQ(entetes.contains(QStringLiteral("Cc")), c.copie);
        EXPECT_EQ(entetes.value(QStringLiteral("Subject")).toString(), QStringLiteral("Votre attestation fiscale 2023"));
        EXPECT_EQ(entetes.value(QStringLiteral("Date")).toString(), QStringLiteral("Fri, 15 Mar 2024 10:30:00 +0100"));
        EXPECT_EQ(entetes.value(QStringLiteral("Disposition-Notification-To")).toString(), Societe);
        EXPECT_EQ(entetes.value(QStringLiteral("Return-Receipt-To")).toString(), Societe);
        EXPECT_FALSE(entetes.contains(QStringLiteral("X-Priority")));
        EXPECT_EQ(entetes.value(QStringLiteral("Content-Type")).toString().left(15), QStringLiteral("multipart/mixed"));
        EXPECT_EQ(mail.value(QStringLiteral("preambule")).toString().trimmed(), QStringLiteral("Message"));
        const QJsonArray parties = mail.value(QStringLiteral("parties")).toArray();
        // The order matters: the attachment comes first and the HTML second, and an origin without
        // text still gets its HTML part.
        ASSERT_EQ(parties.size(), 2);
        const QJsonObject partieJointe = parties.at(0).toObject();
        EXPECT_EQ(partieJointe.value(QStringLiteral("type")).toString(), QStringLiteral("application/pdf"));
        EXPECT_EQ(partieJointe.value(QStringLiteral("nom")).toString(), QStringLiteral("attestation 2023.pdf"));
        EXPECT_EQ(partieJointe.value(QStringLiteral("disposition")).toString(), QStringLiteral("attachment"));
        // Compares the decoded attachment byte for byte, including the zero byte and the 0xFF that
        // a text conversion would damage.
        EXPECT_EQ(PieceJointeMail(serveur.Messages().first(), QStringLiteral("attestation 2023.pdf")), Pdf);
        const QJsonObject html = parties.at(1).toObject();
        EXPECT_EQ(html.value(QStringLiteral("type")).toString(), QStringLiteral("text/html"));
        EXPECT_EQ(html.value(QStringLiteral("charset")).toString(), QStringLiteral("utf-8"));
        EXPECT_EQ(html.value(QStringLiteral("encodage")).toString(), QStringLiteral("quoted-printable"));
        EXPECT_EQ(html.value(QStringLiteral("texte")).toString().trimmed(), c.html);
    }
    EXPECT_TRUE(messages.calls().empty());
    // The settings must not hold the password as plain text.
    EXPECT_FALSE(OuvrirRegistre()->value(QStringLiteral("Installation/MotDePasseRelaisSmtp")).toString().contains(QStringLiteral("secret")));
}

// Nothing reaches the relay's folder, the failure is told after its heading and the caller stops.
TEST_F(EnvoiMailTest, ARelayThatRefusesOrCannotBeTrustedGetsNothing)
{
    struct Cas {
        const char* nom;
        TTlsSmtp tls;
        QString motDePasse;
        bool fichier;
        QString entete;
        QString detail;
    };
    // Each case spoils one thing only: the password, the server's TLS, or the file to attach. The
    // heading tells a failed connection from a failed sending.
    const Cas cas[] = {
        {"refused login", TTlsSmtp::StartTls, QStringLiteral("faux"), true, ErreurConnexionSmtp, QStringLiteral("Authentification refusée")},
        {"relay without TLS", TTlsSmtp::Aucun, QStringLiteral("secret"), true, ErreurConnexionSmtp, QString()},
        {"missing file", TTlsSmtp::StartTls, QStringLiteral("secret"), false, ErreurEnvoiCourriel, QStringLiteral("ne peut pas être lu")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        messages.clear();
        ServeurSmtp serveur(c.tls);
        Relais(serveur.port(), c.motDePasse);
        const QString chemin = c.fichier ? fichierJoint : home.path() + QStringLiteral("/absente.pdf");
        // The error is shown before EAbort is thrown, so the caller stops without having to report
        // anything itself.
        EXPECT_THROW(EnvoiMail(Client, QStringLiteral("Attestation"), chemin, false, OrigineAttestationFiscale), EAbort);
        const QStringList erreurs = messages.textsOf(Kind::Erreur);
        ASSERT_EQ(erreurs.size(), 1);
        EXPECT_TRUE(erreurs.first().startsWith(c.entete + QLatin1Char(' '))) << erreurs.first().toStdString();
        EXPECT_TRUE(erreurs.first().contains(c.detail)) << erreurs.first().toStdString();
        EXPECT_FALSE(erreurs.first().contains(c.motDePasse));
        // The error found above is the only message of any kind.
        EXPECT_EQ(messages.calls().size(), 1u);
        EXPECT_TRUE(serveur.Messages().isEmpty());
    }
}

} // namespace
