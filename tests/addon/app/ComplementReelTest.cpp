// The real add-on, started as its user starts it on an offscreen screen, while the test holds the
// main program's connection on the same database file (one engine lock folder for both, as the two
// programs share the data folder's). A driver that Qt loads into the add-on plays the user.
#include "AppSettings.h"
#include "ComplementFixture.h"
#include "Lea.h"
#include "Programme.h"
#include "ServeursHttp.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Lines of the driver, compared word for word: the first shows that the start went through to the
// main window, the second that the client picker is up and a signal may be sent.
const QString Prete = QStringLiteral("fenêtre prête : FrmPrincipale : Ombrix - Services à la personne / API Tiers de Prestation");
const QString ModaleOuverte = QStringLiteral("fenêtre modale : FrmAideClient");

// Whether the driver met a box of that class with those words.
bool boite(const QString& Sortie, const char* Classe, const QString& Texte)
{
    const QString debut = QStringLiteral("boîte : ") + QString::fromLatin1(Classe) + QStringLiteral(" : ");
    for (const QString& ligne : Sortie.split(QLatin1Char('\n')))
        if (ligne.startsWith(debut) && ligne.contains(Texte))
            return true;
    return false;
}

struct ComplementReel : ComplementFixture {
    void SetUp() override
    {
        // A failed ASSERT in the base SetUp only leaves that function, so the failure has to be
        // tested before the link and the settings are made.
        ComplementFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The add-on's engine takes its configuration from the data folder, as the main program's.
        ASSERT_TRUE(QFile::link(qEnvironmentVariable("BRENVO_TEST_FIREBIRD"), DossierDonnees() + QStringLiteral("firebird")));
        // The default site is a port nobody serves, so a run finds no newer version; the test that
        // wants one points this setting at its own server. Both values must be written before the
        // child starts, since it reads them from the settings.
        const auto registre = OuvrirRegistre();
        registre->setValue(QStringLiteral("Installation/SiteTelechargement"), QStringLiteral("http://127.0.0.1:%1").arg(PortFerme()));
        registre->setValue(QStringLiteral("Chemins/Sauvegarde"), sauvegardes.path());
    }
    // One run of the add-on on a screen of that size; its standard output (the driver's lines) and
    // how it ended. With a signal, the driver leaves the client picker open over the main window
    // and answers nothing more: the signal is sent once the picker is up.
    QString executer(const QSize& ecran, int Signal = 0)
    {
        // The screen size reaches the child through a JSON file that the offscreen platform reads.
        // Truncation lets successive runs reuse the same file with another size.
        QFile description(home.path() + QStringLiteral("/ecran.json"));
        if (!description.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("pas d'écran");
        description.write(QStringLiteral(R"({ "screens": [ { "name": "e", "x": 0, "y": 0, "width": %1, "height": %2 } ] })")
                              .arg(ecran.width())
                              .arg(ecran.height())
                              .toUtf8());
        // Closing flushes the description to disk before the child opens it.
        description.close();
        QProcess programme;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + description.fileName());
        environnement.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(PILOTE_COMPLEMENT));
        environnement.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("pilotecomplement"));
        // The driver is told of the signal through the environment, because the program itself is
        // started without arguments.
        if (Signal != 0)
            environnement.insert(QStringLiteral("BRENVO_PILOTE_ATTENDRE_SIGNAL"), QStringLiteral("1"));
        programme.setProcessEnvironment(environnement);
        programme.start(QStringLiteral(PROGRAMME_COMPLEMENT), {});
        if (!programme.waitForStarted(-1))
            return programme.errorString();
        // The driver closes the main window once ready: the add-on ends by itself in every case.
        QString sortie;
        // Reads until the child ends, or, in a signal run, until the picker's line has arrived.
        // Each wait has no time limit and returns on new output or on the end of the process, so
        // the loop neither spins nor depends on the speed of the machine.
        while (programme.state() == QProcess::Running && !(Signal != 0 && sortie.contains(ModaleOuverte)) && programme.waitForReadyRead(-1))
            sortie += QString::fromUtf8(programme.readAllStandardOutput());
        // The state is tested first because an ended process has the identifier 0, and kill on 0
        // would signal the test's own process group.
        if (Signal != 0 && programme.state() == QProcess::Running)
            ::kill(pid_t(programme.processId()), Signal);
        // Reached while still running mainly after a signal, since the loop above stops at the
        // picker then. The sentence added on failure is the one the signal test checks for.
        if (programme.state() == QProcess::Running && !programme.waitForFinished(-1)) {
            programme.kill();
            programme.waitForFinished();
            return sortie + QStringLiteral("\nle programme ne s'est pas terminé");
        }
        // Picks up what was written after the last read, such as the lines of the closing backup.
        sortie += QString::fromUtf8(programme.readAllStandardOutput());
        // The exit code has a line to itself, so a search for "\nfin 1\n" cannot be satisfied by a
        // code such as 10 or 12. The error output comes last, to appear in the failure messages.
        return sortie + QStringLiteral("\nfin %1\n").arg(programme.exitCode()) + QString::fromUtf8(programme.readAllStandardError());
    }
    int sauvegardesEnregistrees() { return valeur(QStringLiteral("SELECT COUNT(*) FROM SAUVEGARDE")).toInt(); }
    // Destroyed with the fixture, and the backups with it; SetUp gives its path to the add-on as
    // the backup folder.
    QTemporaryDir sauvegardes;
};

// One database goes through the stages of a start, each run removing the obstacle that stopped the
// one before: no company, a password, a screen too small, then success, and last a newer version.
// The order matters, as the backup counts carry over from run to run.
TEST_F(ComplementReel, StartsBesideTheMainProgramAndRefusesWhatItMustBeforeAnyWindow)
{
    const QString pasEntreprise
        = QStringLiteral(" : Vous devez effectuer le paramétrage de votre entreprie dans l'application Ombrix Zozuv-Oridurud TVA avant");
    const QString ecranTrop = QStringLiteral(" : Les propriétés de l'écran doivent être au minimum de 1024 * 600");

    // The smallest accepted size, so the refusal here can only come from the missing company.
    QString sortie = executer({1024, 600});
    EXPECT_TRUE(boite(sortie, "TFrmMessagesErreur", pasEntreprise)) << sortie.toStdString();
    EXPECT_FALSE(sortie.contains(Prete)) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("\nfin 1\n"))) << sortie.toStdString();

    sql(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC, ACTIVITE) VALUES ('Atelier Durand', 20)"));
    // The stored password is the hash of "secret", with the flag that makes the start ask for it.
    inserer(QStringLiteral("PARAM_GENE_APPLI"), {{QStringLiteral("ID"), 1}, {QStringLiteral("APP_MDP"), QStringLiteral("T")},
                                                    {QStringLiteral("PWD"), HashToString(HashStr(QStringLiteral("secret")))}});
    sortie = executer({1280, 800});
    EXPECT_TRUE(sortie.contains(QStringLiteral("fenêtre : FrmLoginAE"))) << sortie.toStdString();
    EXPECT_FALSE(sortie.contains(Prete)) << sortie.toStdString();
    EXPECT_EQ(sauvegardesEnregistrees(), 0) << "no window, no backup";

    // With the password gone and the company present, the screen is the one thing left to refuse.
    // Each size below is short in a single dimension: 1023 by one pixel of width, 599 by one of
    // height.
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET APP_MDP = 'F'"));
    for (const QSize& petit : {QSize(1023, 768), QSize(1280, 599)}) {
        sortie = executer(petit);
        EXPECT_TRUE(boite(sortie, "TFrmMessagesErreur", ecranTrop)) << sortie.toStdString();
        EXPECT_FALSE(sortie.contains(Prete)) << sortie.toStdString();
    }
    EXPECT_EQ(sauvegardesEnregistrees(), 0);

    // Saved by the main program's connection, still open: the add-on's picker lists it.
    inserer(QStringLiteral("CLIENT"), {{QStringLiteral("CLI_CODE"), QStringLiteral("C0001")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Marie DURAND")}});
    inserer(QStringLiteral("CLI_ADR"), {{QStringLiteral("CLI_CODE"), QStringLiteral("C0001")}, {QStringLiteral("CLI_CP"), QStringLiteral("44000")},
                                           {QStringLiteral("CLI_VILLE"), QStringLiteral("Nantes")}});
    sortie = executer({1024, 600});
    EXPECT_TRUE(sortie.contains(Prete)) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("client listé : C0001 | Marie DURAND"))) << sortie.toStdString();
    EXPECT_TRUE(boite(sortie, "TFrmMessageInfo", QStringLiteral(" : La sauvegarde s'est terminée avec succès"))) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("\nfin 0\n"))) << sortie.toStdString();
    // The first run to reach the main window is also the first to leave a backup, one row and one
    // file.
    EXPECT_EQ(sauvegardesEnregistrees(), 1);
    EXPECT_EQ(QDir(sauvegardes.path()).entryList({QStringLiteral("RAVOZEZU-DOZ-2024-Update-3.08-*.fbk")}, QDir::Files).size(), 1);

    // A newer version published: the add-on leaves the update to the main program.
    QTemporaryDir site;
    QDir().mkpath(site.filePath(QStringLiteral("telecharger")));
    QFile version(site.filePath(QStringLiteral("telecharger/version-app-2.txt")));
    ASSERT_TRUE(version.open(QIODevice::WriteOnly));
    // 3.09 against the program's own 3.08, with the Windows line ends that the reader has to
    // strip.
    version.write("2024-Update-3.09\r\nBrenvo_Setup\r\n");
    version.close();
    const ServeurHttp serveur(site.path());
    OuvrirRegistre()->setValue(QStringLiteral("Installation/SiteTelechargement"), serveur.adresse());
    sortie = executer({1024, 600});
    EXPECT_TRUE(boite(sortie, "TFrmMessageInfo", QStringLiteral(" : Une mise à jour est disponible"))) << sortie.toStdString();
    EXPECT_FALSE(sortie.contains(Prete)) << sortie.toStdString();
    // Still the one backup of the previous run: the refused start added none.
    EXPECT_EQ(sauvegardesEnregistrees(), 1);
}

// Both signals arrive while the modal picker covers the main window, the harder case, since its
// nested event loop has to be left before the window can close and back up.
TEST_F(ComplementReel, TermAndIntEndTheOpenMainWindowWithItsBackupWrittenAndNoBoxWaitedFor)
{
    sql(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC, ACTIVITE) VALUES ('Atelier Durand', 20)"));
    inserer(QStringLiteral("PARAM_GENE_APPLI"), {{QStringLiteral("ID"), 1}, {QStringLiteral("APP_MDP"), QStringLiteral("F")}});
    // A client, so that the picker opens.
    inserer(QStringLiteral("CLIENT"),
        {{QStringLiteral("CLI_CODE"), QStringLiteral("C0001")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Marie DURAND")}});
    inserer(QStringLiteral("CLI_ADR"),
        {{QStringLiteral("CLI_CODE"), QStringLiteral("C0001")}, {QStringLiteral("CLI_CP"), QStringLiteral("44000")},
            {QStringLiteral("CLI_VILLE"), QStringLiteral("Nantes")}});
    const std::pair<const char*, int> signaux[] = {{"TERM", SIGTERM}, {"INT", SIGINT}};
    // Hides the fixture's folder of the same name, hence this->sauvegardes below. It counts the
    // backups expected so far: 1 after TERM, 2 after INT.
    int sauvegardes = 0;
    for (const auto& [nom, numero] : signaux) {
        SCOPED_TRACE(nom);
        const QString sortie = executer({1024, 600}, numero);
        ++sauvegardes;
        EXPECT_TRUE(sortie.contains(ModaleOuverte)) << sortie.toStdString();
        EXPECT_FALSE(sortie.contains(QStringLiteral("le programme ne s'est pas terminé"))) << sortie.toStdString();
        // An exit code of 0 means that the program handled the signal and returned normally.
        EXPECT_TRUE(sortie.contains(QStringLiteral("\nfin 0\n"))) << sortie.toStdString();
        EXPECT_EQ(sauvegardesEnregistrees(), sauvegardes);
        EXPECT_EQ(QDir(this->sauvegardes.path()).entryList({QStringLiteral("RAVOZEZU-DOZ-2024-Update-3.08-*.fbk")}, QDir::Files).size(), sauvegardes);
    }
}

TEST_F(ComplementReel, AnEngineFolderThatCannotBePreparedIsToldInABoxAndEndsTheStart)
{
    const QString moteur = DossierDonnees() + QStringLiteral("firebird");
    // Removes only the link made by SetUp, not the engine folder it leads to. A plain file then
    // takes the name, so that no folder can be made or used there.
    ASSERT_TRUE(QFile::remove(moteur));
    QFile fichier(moteur);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("pas un dossier");
    fichier.close();

    const QString sortie = executer({1280, 800});
    EXPECT_TRUE(boite(sortie, "TFrmMessagesErreur",
        QStringLiteral(" : Le dossier du moteur de base de données ") + moteur
            + QStringLiteral(" n'a pas pu être préparé : vérifiez que vous pouvez écrire dans ce dossier, puis relancez l'application.")))
        << sortie.toStdString();
    // The company is missing too, yet the box expected above is the engine's: the folder is
    // prepared before the database is consulted.
    EXPECT_FALSE(sortie.contains(Prete)) << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("\nfin 1\n"))) << sortie.toStdString();
}

} // namespace
