#include "InseeFixture.h"

#include "AppSettings.h"
#include "ServiceInsee.h"

void InseeFixture::TearDown()
{
    for (const char* reglage : {"Installation/CertificatsApi", "Installation/ServiceInsee", "Installation/CleInsee", "Installation/SecretInsee"})
        OuvrirRegistre()->remove(QString::fromLatin1(reglage));
    ComplementFixture::TearDown();
}

void InseeFixture::Compte(const ServeurScripte& Serveur)
{
    OuvrirRegistre()->setValue(QStringLiteral("Installation/CertificatsApi"), Serveur.certificat());
    EnregistrerCompteInsee(Serveur.adresse() + QStringLiteral("/"), QStringLiteral("Cle_Consommateur_0123456789AB"),
        QStringLiteral("Secret_Consommateur_98765432"));
}
