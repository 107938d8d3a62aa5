/*
 * Prepares what the client tests share: rows in the company's database, and the add-on settings
 * that lead to the scripted server. Service writes those settings and TearDown removes them, while
 * the other helpers insert, read back or build the data a test compares.
 */
#include "ClientsFixture.h"

#include "AppSettings.h"
#include "ContenuFichier.h"
#include "ProtectionSecret.h"
#include "Windows1252.h"

void ClientsFixture::TearDown()
{
    // These settings live outside the test's objects; left in place, they would send a later test
    // to a server that is gone.
    OuvrirRegistre()->remove(QStringLiteral("Installation/CertificatsApi"));
    OuvrirRegistre()->remove(QStringLiteral("Installation/ServiceUrssaf"));
    ComplementFixture::TearDown();
}

TServiceUrssaf ClientsFixture::Service(const ServeurScripte& Serveur)
{
    OuvrirRegistre()->setValue(QStringLiteral("Installation/CertificatsApi"), Serveur.certificat());
    OuvrirRegistre()->setValue(QStringLiteral("Installation/ServiceUrssaf"), Serveur.adresse());
    return ServiceUrssaf();
}

void ClientsFixture::client(const QString& Code, const QString& Prenoms, const QString& Nom, const QString& Id, const QString& Etat)
{
    inserer(QStringLiteral("CLIENT"), {{QStringLiteral("CLI_CODE"), Code}, {QStringLiteral("CLI_RAISOC"), Prenoms + QLatin1Char(' ') + Nom}});
    // An empty identifier or state is stored as NULL, not as an empty text.
    inserer(QStringLiteral("CLI_SAP"),
        {{QStringLiteral("CLI_CODE"), Code}, {QStringLiteral("PRENOMS"), Prenoms}, {QStringLiteral("NOMUSAGE"), Nom},
            {QStringLiteral("ID_CLIENT_URSSAF"), Id.isEmpty() ? QVariant() : QVariant(Id)},
            {QStringLiteral("STATUT_DP"), Etat.isEmpty() ? QVariant() : QVariant(Etat)}, {QStringLiteral("ACTIF"), QStringLiteral("T")}});
}

void ClientsFixture::identifiants()
{
    // There is no WHERE clause, so every SERV_PERS row gets these credentials.
    sql(QStringLiteral("UPDATE SERV_PERS SET SP_CONNEXION_URSSAF = 'T', CLIENT_ID = :I, CLIENT_SECRET = :S"),
        {{QStringLiteral("I"), QStringLiteral("client-id-7")}, {QStringLiteral("S"), ProtegerSecret(QStringLiteral("le-secret"))}});
}

QVariant ClientsFixture::cliSap(const QString& Code, const char* Colonne)
{
    // A column name cannot be a bound parameter, so it is put into the text; the code is bound.
    return valeur(QStringLiteral("SELECT %1 FROM CLI_SAP WHERE CLI_CODE = :C").arg(QString::fromLatin1(Colonne)), {{QStringLiteral("C"), Code}});
}

QJsonObject ClientsFixture::Reponse(int Statut, const QJsonValue& Corps, const QString& Texte)
{
    QJsonObject reponse{{QStringLiteral("statut"), Statut}, {QStringLiteral("corps"), Corps}};
    if (!Texte.isEmpty())
        reponse.insert(QStringLiteral("texte"), Texte);
    return reponse;
}

QString TexteJournal(const QString& Fichier)
{
    // Decoded from the ANSI bytes so that accents compare equal to the tests' literals.
    return DepuisAnsi(ContenuFichier(Fichier));
}
