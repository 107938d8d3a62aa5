// The mail as built is read by Python's email package as the structure it should have, and a
// mail read from raw lines gives its header and parts back.

#include "MessageMail.h"
#include "ServeursMail.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Brut(const TMessageMail& Mail)
{
    return Mail.Lignes().join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

QString Ecrire(const QTemporaryDir& Dossier, const QString& Nom, const QByteArray& Octets)
{
    QFile fichier(Dossier.filePath(Nom));
    fichier.open(QIODevice::WriteOnly);
    fichier.write(Octets);
    return fichier.fileName();
}

} // namespace

TEST(MessageMail, TheBodyTakesTheStructureItsPartsAsk)
{
    QTemporaryDir dossier;
    QByteArray pdf("%PDF-1.4\n");
    for (int i = 0; i < 256; ++i)
        pdf += static_cast<char>(i);
    const QString facture = Ecrire(dossier, QStringLiteral("FA0001.pdf"), pdf);
    const QList<TMessageMail::Image> image{{QStringLiteral("image1.jpg"), QByteArray("\xFF\xD8\xFF\xE0jpeg", 8), QStringLiteral("image/jpeg")}};
    const QString html = QStringLiteral("<p>Bonjour été <img src=\"IMAGE1.jpg\"></p>");
    struct Cas {
        QList<TMessageMail::Image> images;
        QStringList fichiers;
        QString structure;
    };
    const Cas cas[] = {
        {{}, {}, QStringLiteral("multipart/alternative\ntext/plain\ntext/html")},
        {{}, {facture}, QStringLiteral("multipart/mixed\nmultipart/alternative\ntext/plain\ntext/html\napplication/pdf name=FA0001.pdf")},
        {image, {}, QStringLiteral("multipart/related\nmultipart/alternative\ntext/plain\ntext/html\nimage/jpeg name=image1.jpg cid")},
        {image, {facture},
            QStringLiteral("multipart/mixed\nmultipart/related\nmultipart/alternative\ntext/plain\ntext/html\nimage/jpeg name=image1.jpg "
                           "cid\napplication/pdf name=FA0001.pdf")},
    };
    for (const Cas& c : cas) {
        TMessageMail mail;
        mail.DefinirExpediteur(QStringLiteral("moi@exemple.fr"));
        mail.DefinirA(QStringLiteral("client@exemple.fr"));
        mail.Construire(QStringLiteral("Bonjour été"), html, c.images, c.fichiers);
        const QString structure = StructureMail(Brut(mail));
        EXPECT_TRUE(structure.startsWith(c.structure + QLatin1Char('\n'))) << structure.toStdString();
        EXPECT_TRUE(structure.contains(QStringLiteral("text/plain utf-8: Bonjour été"))) << structure.toStdString();
        // The picture is reached through its content id, whatever the letter case of its name.
        EXPECT_EQ(structure.contains(QStringLiteral("src=\"cid:")), !c.images.isEmpty()) << structure.toStdString();
        if (!c.fichiers.isEmpty()) {
            EXPECT_EQ(PieceJointeMail(Brut(mail), QStringLiteral("FA0001.pdf")), pdf);
        }
    }
}

TEST(MessageMail, TheHeaderReadsBackFromTheRawLines)
{
    TMessageMail source;
    source.DefinirExpediteur(QStringLiteral("\"Dupont, Jean\" <jean@exemple.fr>"));
    source.DefinirA(QStringLiteral("a@exemple.fr; Bé Durand <b@exemple.fr>\nc@exemple.fr"));
    source.DefinirCc(QStringLiteral("d@exemple.fr"));
    source.DefinirSujet(QStringLiteral("Facture n° 12 – été"));
    source.DefinirPriorite(TMessageMail::Priorite::Haute);
    source.Construire(QStringLiteral("x"), QString(), {}, {});

    TMessageMail lu;
    lu.LireLignes(source.Lignes());
    EXPECT_EQ(lu.Expediteur(), QStringLiteral("Dupont, Jean <jean@exemple.fr>"));
    EXPECT_EQ(lu.AdresseExpediteur(), QStringLiteral("jean@exemple.fr"));
    EXPECT_EQ(lu.A(), (QStringList{QStringLiteral("a@exemple.fr"), QStringLiteral("Bé Durand <b@exemple.fr>"), QStringLiteral("c@exemple.fr")}));
    EXPECT_EQ(lu.AdressesA(), (QStringList{QStringLiteral("a@exemple.fr"), QStringLiteral("b@exemple.fr"), QStringLiteral("c@exemple.fr")}));
    EXPECT_EQ(lu.Cc(), QStringList{QStringLiteral("d@exemple.fr")});
    EXPECT_TRUE(lu.Cci().isEmpty());
    EXPECT_EQ(lu.Sujet(), QStringLiteral("Facture n° 12 – été"));
    EXPECT_EQ(lu.PrioriteMail(), TMessageMail::Priorite::Haute);
    EXPECT_TRUE(lu.Date().isValid());
}

TEST(MessageMail, AReceivedMailGivesItsPartsDecoded)
{
    const QStringList lignes = QString::fromLatin1("From: Client <client@exemple.fr>\r\n"
                                                   "Subject: =?utf-8?q?R=C3=A9ponse?=\r\n"
                                                   "Date: Tue, 15 Dec 2026 10:20:30 +0100\r\n"
                                                   "Message-ID: <abc@exemple.fr>\r\n"
                                                   "MIME-Version: 1.0\r\n"
                                                   "Content-Type: multipart/related; boundary=\"b\"\r\n"
                                                   "\r\n"
                                                   "--b\r\n"
                                                   "Content-Type: text/html; charset=iso-8859-1\r\n"
                                                   "Content-Transfer-Encoding: 8bit\r\n"
                                                   "\r\n"
                                                   "<p>\xE9t\xE9 <img src=\"cid:img@x\"></p>\r\n"
                                                   "--b\r\n"
                                                   "Content-Type: image/png\r\n"
                                                   "Content-ID: <img@x>\r\n"
                                                   "Content-Transfer-Encoding: base64\r\n"
                                                   "\r\n"
                                                   "iVBORw==\r\n"
                                                   "--b--")
                                   .split(QStringLiteral("\r\n"));
    TMessageMail mail;
    mail.LireLignes(lignes);
    EXPECT_EQ(mail.Sujet(), QStringLiteral("Réponse"));
    EXPECT_EQ(mail.MessageID(), QStringLiteral("<abc@exemple.fr>"));
    EXPECT_EQ(mail.Date(), QDateTime(QDate(2026, 12, 15), QTime(9, 20, 30), QTimeZone::utc()));
    EXPECT_EQ(mail.PrioriteMail(), TMessageMail::Priorite::Normale);
    const QList<TMessageMail::Partie> parties = mail.Parties();
    ASSERT_EQ(parties.size(), 2);
    EXPECT_EQ(parties[0].TypeContenu, QStringLiteral("text/html"));
    EXPECT_EQ(QString::fromUtf8(parties[0].Contenu), QStringLiteral("<p>été <img src=\"cid:img@x\"></p>"));
    EXPECT_EQ(parties[1].IdContenu, QStringLiteral("img@x"));
    EXPECT_TRUE(parties[1].EnLigne);
    EXPECT_EQ(parties[1].Contenu, QByteArray("\x89PNG", 4));
}

TEST(MessageMail, AddressesSplitOutsideQuotes)
{
    EXPECT_EQ(DecouperAdresses(QStringLiteral(" a@x.fr ,b@x.fr;;\"Nom; Autre\" <c@x.fr>\r\nd@x.fr ")),
        (QStringList{QStringLiteral("a@x.fr"), QStringLiteral("b@x.fr"), QStringLiteral("\"Nom; Autre\" <c@x.fr>"), QStringLiteral("d@x.fr")}));
    EXPECT_TRUE(DecouperAdresses(QStringLiteral("  ;  ")).isEmpty());
    EXPECT_EQ(FormeAffichee(QStringLiteral("a@x.fr"), QStringLiteral("a@x.fr")), QStringLiteral("a@x.fr"));
    EXPECT_EQ(FormeAffichee(QString(), QStringLiteral("a@x.fr")), QStringLiteral("a@x.fr"));
    EXPECT_EQ(FormeAffichee(QStringLiteral("Jean"), QStringLiteral("a@x.fr")), QStringLiteral("Jean <a@x.fr>"));
}
