// Receiving from a POP3 server of the tests: the unique ids in order, the raw messages byte for
// byte, the deletions taking effect at QUIT only, over STLS or TLS from the first byte.

#include "ClientPop3.h"
#include "ParametresTest.h"
#include "ServeursMail.h"
#include "TestHome.h"

#include <gtest/gtest.h>

namespace {

QByteArray Message(int Numero)
{
    return QStringLiteral("From: a@exemple.fr\r\nSubject: n%1\r\n\r\nligne %1\r\n.point\r\n").arg(Numero).toLatin1();
}

} // namespace

TEST(ClientPop3, ReceivesAndDeletesAtQuitOverBothKindsOfTls)
{
    TestHome home;
    AutoriteMail();
    for (const bool implicite : {false, true}) {
        ServeurPop3 serveur(implicite);
        for (int i = 1; i <= 3; ++i)
            serveur.Deposer(QStringLiteral("uid%1").arg(i), Message(i));
        ClientPop3 client;
        client.Connecter(ParametresTest(serveur.port(), implicite ? TModeTls::Implicite : TModeTls::StartTls));
        EXPECT_EQ(client.Identifiants(), (QStringList{QStringLiteral("uid1"), QStringLiteral("uid2"), QStringLiteral("uid3")}));
        EXPECT_EQ(client.Telecharger(2).join(QStringLiteral("\r\n")).toLatin1() + "\r\n", Message(2));
        client.MarquerSuppression(1);
        client.MarquerSuppression(3);
        EXPECT_EQ(serveur.NombreMessages(), 3);
        client.Deconnecter();
        EXPECT_EQ(serveur.NombreMessages(), 1) << implicite;
    }
}

TEST(ClientPop3, ARefusedLoginIsTheAuthenticationError)
{
    TestHome home;
    AutoriteMail();
    ServeurPop3 serveur(true);
    ClientPop3 client;
    try {
        client.Connecter(ParametresTest(serveur.port(), TModeTls::Implicite, QStringLiteral("faux")));
        FAIL();
    } catch (const ErreurMail& erreur) {
        EXPECT_EQ(erreur.Type(), ErreurMail::Nature::AuthentificationRefusee) << erreur.Texte().toStdString();
    }
    EXPECT_FALSE(client.Connecte());
}
