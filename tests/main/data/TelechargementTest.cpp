// The update download against an HTTP server of the test on 127.0.0.1: the installer saved whole
// under its name only when it all arrived, the final texts of each outcome, and a stop by Escape.

#include "ServeursHttp.h"

#include "AppSettings.h"
#include "FAttenteTelechargement.h"
#include "ModalDriver.h"
#include "ScriptedMessages.h"
#include "TestHome.h"
#include "UClasses.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

// Downloads the installer from a local server, either through TelechargerMiseAJour, which shows
// its closing boxes, or through the window alone, whose final state is read after exec. SetUp
// writes the version file holding the installer's name and points the settings at the server; a
// test then publishes an answer under Chemin and checks the texts, the requests and the files
// left. The installer must be there whole after a success and absent after a failure, while the
// version file stays. Nom and Chemin have to agree, as the name read from the version file leads
// to the address asked for.
const QString Nom = QStringLiteral("Ombrix-Setup-2024-3.09");
const QByteArray Chemin = "/telecharger/Ombrix-Setup-2024-3.09.exe";
const QString Reussi = QStringLiteral("Téléchargement terminé avec succès - L'installation va démarrer automatiquement");

// The array needs no first fill because each byte is then drawn from 0 to 255, bounded(256)
// leaving 256 out. Zero bytes and line ends can occur, so a transfer handled as text would show in
// the comparison.
QByteArray Octets(qsizetype taille)
{
    QByteArray octets(taille, Qt::Uninitialized);
    for (char& c : octets)
        c = char(QRandomGenerator::global()->bounded(256));
    return octets;
}

// Gives an empty array when the file cannot be opened, so a missing installer cannot equal the
// bytes published.
QByteArray Contenu(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Telechargement : ::testing::Test {
    TestHome home;
    ScriptedMessages messages;
    ServeurTest serveur;

    void SetUp() override
    {
        QFile version(FichierVersion());
        // A fatal failure in SetUp makes the test framework skip the test body, which would
        // otherwise run without a version file.
        ASSERT_TRUE(version.open(QIODevice::WriteOnly));
        // Two lines ended by CR LF: the version, then the installer's name without its .exe. The
        // download needs the second line, and one test below leaves it out.
        version.write(("2024-Update-3.09\r\n" + Nom + "\r\n").toUtf8());
        version.close();
        Site(serveur.adresse());
    }
    static void Site(const QString& adresse) { OuvrirRegistre()->setValue(QStringLiteral("Installation/SiteTelechargement"), adresse); }
    // The data folder holds the version file, and the installer only once it arrived whole.
    static QStringList Dossier() { return QDir(DossierDonnees()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

} // namespace

TEST_F(Telechargement, TheInstallerIsSavedWholeAndTheSuccessIsTold)
{
    const QByteArray installateur = Octets(300 * 1024);
    serveur.Publier(Chemin, {200, installateur});
    bool resultat = false;
    EXPECT_TRUE(TelechargerMiseAJour(resultat));
    EXPECT_TRUE(resultat);
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(Reussi));
    // The texts above are those of the Info boxes only; the total of one also rules out a box of
    // another kind.
    EXPECT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(Contenu(CheminInstallateur(Nom)), installateur);
    EXPECT_EQ(Dossier(), QStringList({Nom + QStringLiteral(".exe"), QStringLiteral("version-app-2.txt")}));
    EXPECT_EQ(serveur.chemins, QList<QByteArray>{Chemin});
    // The agent is compared in full, so a change to it in the download breaks this test.
    EXPECT_EQ(serveur.agents, QList<QByteArray>{"Mozilla/4.0 (compatible; Clever Internet Suite)"});
}

TEST_F(Telechargement, EachOutcomeClosesTheWindowWithItsTextAndButtons)
{
    const QByteArray installateur = Octets(64 * 1024);
    const QString Echec = QStringLiteral("Fermer");
    // Each row pairs an answer with the final text and buttons. The interrupted one gives 5000
    // bytes of body beside a figure of 20000 and must end "avec erreurs", a different text from
    // the "en erreur" of the 404.
    const struct {
        const char* cas;
        ServeurTest::Reponse reponse;
        bool sansServeur;
        QString texte;
        QString installer; // the caption of "Installer" at the end; enabled only after a success
    } cas[] = {
        {"réussi", {200, installateur}, false, Reussi, QStringLiteral("Installer")},
        {"introuvable", {404, "absent"}, false, QStringLiteral("Téléchargement en erreur - La mise à jour ne sera pas installée"), Echec},
        {"interrompu", {200, Octets(5000), 20000}, false, QStringLiteral("Téléchargement terminé avec erreurs"), Echec},
        {"sans serveur", {}, true,
            QStringLiteral("Le téléchargement n'a pu aboutir, veuillez vérifier votre connexion internet ou contacter la Ombrix à support@ombrix.fr"),
            Echec},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // The success row runs first and leaves its installer behind; without this removal the
        // failing rows would find it in the folder.
        QFile::remove(CheminInstallateur(Nom));
        serveur.Publier(Chemin, c.reponse);
        // Without a server, the address is a port where nothing listens, and the answer published
        // just above is not asked for.
        Site(c.sansServeur ? QStringLiteral("http://127.0.0.1:%1").arg(PortFerme()) : serveur.adresse());
        const bool reussi = c.texte == Reussi;
        // The window is run directly, so its final text is read from MessageFin and no box shows:
        // the list of messages is still empty after the loop.
        TFrmAttenteTelechargement fenetre(Nom);
        EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("Téléchargement de la mise à jour en cours... veuillez patienter..."));
        EXPECT_EQ(fenetre.exec(), reussi ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(fenetre.MessageFin, c.texte);
        EXPECT_EQ(fenetre.Abandon, !reussi);
        EXPECT_EQ(fenetre.BtnInstaller->text(), c.installer);
        EXPECT_EQ(fenetre.BtnInstaller->isEnabled(), reussi);
        // At the end one of the two buttons is enabled: BtnInstaller after a success, BtnStop, as
        // the way to close, after a failure.
        EXPECT_EQ(fenetre.BtnStop->isEnabled(), !reussi);
        EXPECT_EQ(Dossier(),
            reussi ? QStringList({Nom + QStringLiteral(".exe"), QStringLiteral("version-app-2.txt")})
                   : QStringList(QStringLiteral("version-app-2.txt")));
    }
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Telechargement, AServerFallenSilentMidBodyEndsTheDownloadInErrorAfterTheNetworkDelay)
{
    OuvrirRegistre()->setValue(QStringLiteral("Installation/DelaiReseau"), 1);
    ServeurTest::Reponse coupee{200, Octets(256 * 1024)};
    // The server goes quiet after 40 KB of the 256 KB body, so the end has to come from the
    // network delay and not from the end of the data.
    coupee.silenceApres = 40 * 1024;
    serveur.Publier(Chemin, coupee);
    QElapsedTimer duree;
    duree.start();
    bool resultat = true;
    EXPECT_FALSE(TelechargerMiseAJour(resultat));
    EXPECT_FALSE(resultat);
    // Ten seconds by default; one here, with room for a loaded machine.
    EXPECT_LT(duree.elapsed(), 8000);
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(QStringLiteral("Téléchargement terminé avec erreurs")));
    EXPECT_EQ(Dossier(), QStringList(QStringLiteral("version-app-2.txt")));
}

TEST_F(Telechargement, AVersionFileWithoutInstallerNameAsksTheServerNothing)
{
    QFile version(FichierVersion());
    // Replaces the two lines SetUp wrote by the version line alone.
    ASSERT_TRUE(version.open(QIODevice::WriteOnly | QIODevice::Truncate));
    version.write("2024-Update-3.09\r\n");
    version.close();
    bool resultat = true;
    EXPECT_FALSE(TelechargerMiseAJour(resultat));
    EXPECT_FALSE(resultat);
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(QStringLiteral("Téléchargement en erreur - La mise à jour ne sera pas installée")));
    // The server is running and its address is set, so an empty list shows that the refusal comes
    // before any request.
    EXPECT_TRUE(serveur.chemins.isEmpty());
    EXPECT_EQ(Dossier(), QStringList(QStringLiteral("version-app-2.txt")));
}

TEST_F(Telechargement, AnHttpsServerWhoseCertificateIsNotTrustedGetsNothingFetched)
{
    QTemporaryDir site;
    QDir().mkpath(site.filePath(QStringLiteral("telecharger")));
    QFile installateur(site.filePath(QString::fromLatin1(Chemin.mid(1))));
    ASSERT_TRUE(installateur.open(QIODevice::WriteOnly));
    installateur.write(Octets(4096));
    installateur.close();
    // No additional authority is registered for this server, so the connection is refused although
    // the file asked for is there to be served.
    ServeurHttp serveurTls(site.path(), true);
    Site(serveurTls.adresse());
    TFrmAttenteTelechargement fenetre(Nom);
    EXPECT_EQ(fenetre.exec(), QDialog::Rejected);
    EXPECT_EQ(fenetre.MessageFin,
        QStringLiteral("Le téléchargement n'a pu aboutir, veuillez vérifier votre connexion internet ou contacter la Ombrix à support@ombrix.fr"));
    EXPECT_EQ(Dossier(), QStringList(QStringLiteral("version-app-2.txt")));
}

TEST_F(Telechargement, EscapeStopsTheTransferWhichEndsBeforeTheWindowCloses)
{
    serveur.Publier(Chemin, {200, Octets(1024 * 1024), -1, 20});
    // The callback copies the window's state here for checks made after the download has returned.
    // Each flag starts at the opposite of its expected value, so a callback that never ran fails
    // the test.
    struct {
        QString statistique;
        bool ouverteApresFermer = false;
        bool ouverteApresEchap = false;
        bool arreterActif = false;
        bool installerActif = true;
    } vu;
    OnModalReady([&vu](QWidget* modal) {
        // The cast gives null for a window of another type, which is left alone until the
        // download's own window has shown some progress.
        auto* f = qobject_cast<TFrmAttenteTelechargement*>(modal);
        if (f == nullptr || f->edtStatistic->text().isEmpty())
            return false;
        vu.statistique = f->edtStatistic->text();
        vu.arreterActif = f->BtnStop->isEnabled();
        vu.installerActif = f->BtnInstaller->isEnabled();
        // Closing must not end the transfer. The visibility is read before Escape is sent, to keep
        // the two effects apart.
        f->close();
        vu.ouverteApresFermer = f->isVisible();
        QTest::keyClick(f, Qt::Key_Escape);
        // Still visible just after the key: Escape asks for the stop, and the window closes later,
        // once the transfer has ended.
        vu.ouverteApresEchap = f->isVisible();
        return true;
    });
    QElapsedTimer duree;
    duree.start();
    bool resultat = true;
    EXPECT_FALSE(TelechargerMiseAJour(resultat));
    EXPECT_FALSE(resultat);
    // A twenty-second transfer, stopped at its first kilobytes.
    EXPECT_LT(duree.elapsed(), 5000);

    // The total comes from the body published: 1024 * 1024 bytes over 1024 give 1 024,00 Ko. The
    // other figures depend on the machine, so only their form, with a comma and two decimals, is
    // checked.
    static const QRegularExpression forme(QStringLiteral("^[\\d ]+,\\d\\d de 1 024,00 Ko téléchargés, vitesse [\\d ]+,\\d\\d Ko/sec, temps "
                                                         "passé [\\d ]+,\\d\\d sec\\., temps restant [\\d ]+,\\d\\d sec$"));
    EXPECT_TRUE(forme.match(vu.statistique).hasMatch()) << vu.statistique.toStdString();
    EXPECT_TRUE(vu.arreterActif);
    EXPECT_FALSE(vu.installerActif);
    EXPECT_TRUE(vu.ouverteApresFermer);
    EXPECT_TRUE(vu.ouverteApresEchap);
    // Two boxes in this order: the stop itself, then the reminder that the update can be installed
    // later.
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList({QStringLiteral("Téléchargement abandonné"),
            QStringLiteral("Vous pourrez installer la mise à jour à la prochaine ouverture de l'application")}));
    EXPECT_FALSE(QFile::exists(CheminInstallateur(Nom)));
    EXPECT_EQ(Dossier(), QStringList(QStringLiteral("version-app-2.txt")));
}
