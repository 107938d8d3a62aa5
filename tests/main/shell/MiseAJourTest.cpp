// The update offer of the start-up, against an HTTP server of the test: only a newer version is
// offered, "Non" reminds, "Oui" copies the database, downloads the installer and ends the program.

#include "ServeursHttp.h"

#include "AppSettings.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "MiseAJourProgramme.h"
#include "ScriptedMessages.h"
#include "TestHome.h"
#include "UClasses.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

// Kept whole, since the refusal test compares the question's text exactly.
const QString Question
    = QStringLiteral("Une nouvelle version de Ombrix Zozuv-Oridurud TVA existe, voulez-vous la télécharger et l'installer maintenant (utilisateur "
                     "d'AVAST Antivirus, pensez à désactiver votre antivirus avant l'installation) ?");

// Each test gets its own home folder, message script and HTTP server. Members are destroyed in the
// reverse of this order, so the home folder outlives the other two.
struct OffreMiseAJour : ::testing::Test {
    TestHome home;
    ScriptedMessages messages;
    ServeurTest serveur;

    void SetUp() override
    {
        // WErreur is a global that an accepted update leaves true, so it is cleared both before
        // and after each test.
        WErreur = false;
        home.installDatabase();
        // The download address is taken from the settings, which sends the requests to the test's
        // server.
        OuvrirRegistre()->setValue(QStringLiteral("Installation/SiteTelechargement"), serveur.adresse());
    }
    void TearDown() override { WErreur = false; }

    // Writes the two CRLF lines the offer reads from disk: the version, then the installer's base
    // name. A failed ASSERT leaves only this helper, not the test that called it.
    static void versionPubliee(const QByteArray& version)
    {
        QFile fichier(FichierVersion());
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(version + "\r\nOmbrix-Setup\r\n");
    }
};

} // namespace

TEST_F(OffreMiseAJour, OnlyANewerVersionIsOffered)
{
    // 3.08 is not offered here and 3.09 is in the tests below, so the limit lies between them. An
    // empty line or an HTML page in place of a version counts as nothing newer.
    for (const QByteArray version : {"2024-Update-3.08", "2024-Update-3.07", "", "<h1>Website Disabled</h1>"}) {
        SCOPED_TRACE(version.toStdString());
        versionPubliee(version);
        ProposerMiseAJour();
        EXPECT_TRUE(messages.calls().empty());
        EXPECT_FALSE(WErreur);
    }
    EXPECT_TRUE(serveur.chemins.isEmpty());
}

TEST_F(OffreMiseAJour, RefusedItRemindsAndTheStartGoesOn)
{
    versionPubliee("2024-Update-3.09");
    messages.answer(false);
    ProposerMiseAJour();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList(Question));
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList(QStringLiteral("Attention, les mises à jour peuvent intégrer des évolutions législatives, ne tardez pas à les installer.")));
    EXPECT_FALSE(WErreur);
    EXPECT_TRUE(serveur.chemins.isEmpty());
}

TEST_F(OffreMiseAJour, AcceptedItSavesTheInstallerAndEndsTheProgram)
{
    versionPubliee("2024-Update-3.09");
    OuvrirRegistre()->setValue(QStringLiteral("product_installation/Nouveautes"), true);
    // The path is the name on the version file's second line with .exe added. The 3000 bytes are
    // compared with the saved file below, so a truncated download would show.
    serveur.Publier("/telecharger/Ombrix-Setup.exe", {200, QByteArray(3000, 'x')});
    messages.answer(true);
    ProposerMiseAJour();

    QFile installateur(CheminInstallateur(QStringLiteral("Ombrix-Setup")));
    ASSERT_TRUE(installateur.open(QIODevice::ReadOnly));
    EXPECT_EQ(installateur.readAll(), QByteArray(3000, 'x'));
    const QStringList infos = messages.textsOf(Kind::Info);
    ASSERT_EQ(infos.size(), 2);
    EXPECT_EQ(infos[0], QStringLiteral("Téléchargement terminé avec succès - L'installation va démarrer automatiquement"));
    EXPECT_TRUE(infos[1].contains(installateur.fileName()));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    EXPECT_TRUE(OuvrirRegistre()->value(QStringLiteral("product_installation/Mise A Jour")).toBool());
    // The safety copy of the database was taken, and its temporary module is gone.
    EXPECT_EQ(QDir(DossierDonnees()).entryList({QStringLiteral("*.fbk")}).size(), 1);
    EXPECT_EQ(MdBaseFactDev, nullptr);
    // True is what ends the program; a refusal or a failed download leaves it false.
    EXPECT_TRUE(WErreur);
}

TEST_F(OffreMiseAJour, AFailedDownloadLetsTheStartGoOn)
{
    versionPubliee("2024-Update-3.09");
    // The 404 carries a body, which must not end up saved as an installer.
    serveur.Publier("/telecharger/Ombrix-Setup.exe", {404, "absent"});
    messages.answer(true);
    ProposerMiseAJour();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(QStringLiteral("Téléchargement en erreur - La mise à jour ne sera pas installée")));
    EXPECT_FALSE(QFile::exists(CheminInstallateur(QStringLiteral("Ombrix-Setup"))));
    // The key must be absent, not merely false.
    EXPECT_FALSE(OuvrirRegistre()->contains(QStringLiteral("product_installation/Mise A Jour")));
    EXPECT_FALSE(WErreur);
}
