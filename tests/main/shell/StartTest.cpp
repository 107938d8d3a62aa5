/*
 * Checks the start of the program at two levels. Some tests call its start-up functions directly
 * and read the global variables, stored settings and recorded messages they leave. Others launch
 * the real executable as a child process and watch it from outside, through its lock file, its
 * database files and the settings it writes. Those settings and the data folder are shared with
 * the child, so a test creates its TestHome first and stores its settings before the launch. The
 * fiscal year and password tests run on a database fixture instead.
 */
#include "AppSettings.h"
#include "BaseFixture.h"
#include "Chemins.h"
#include "Brenvo_Gestion_TVA.h"
#include "DatabaseScripts.h"
#include "Globales.h"
#include "Lea.h"
#include "MBaseFactDev.h"
#include "RegistreFenetres.h"
#include "ScriptedMessages.h"
#include "ServeursHttp.h"
#include "TestHome.h"
#include "UClasses.h"
#include "UOuvertureDossier.h"
#include "VerificationEcran.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using Kind = ScriptedMessages::Kind;

// Waits until the condition holds or the program has ended, however long a loaded machine makes
// its start; true when the condition holds.
template <typename Condition> bool attendre(const QProcess& programme, Condition condition)
{
    while (!condition()) {
        // The condition is tried once more after the end, since the program may have met it
        // between the last test and its exit.
        if (programme.state() == QProcess::NotRunning)
            return condition();
        // qWait keeps the event loop running, which lets QProcess notice that the child has ended;
        // a plain sleep could leave state() at Running and the loop without an end.
        QTest::qWait(10);
    }
    return true;
}

// Starts the real program in the HOME, on an offscreen screen of 1280 x 800.
void demarrerProgramme(QProcess& programme, const TestHome& home)
{
    QFile ecran(home.path() + QStringLiteral("/ecran.json"));
    ASSERT_TRUE(ecran.open(QIODevice::WriteOnly));
    ecran.write(R"({ "screens": [ { "name": "e", "x": 0, "y": 0, "width": 1280, "height": 800 } ] })");
    // Closing flushes the description to disk before the child reads it.
    ecran.close();
    // setProcessEnvironment replaces the whole environment, so the current one is copied and only
    // the platform entry is changed.
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + ecran.fileName());
    programme.setProcessEnvironment(environnement);
    programme.start(QStringLiteral(PROGRAMME_PRINCIPAL), {});
    ASSERT_TRUE(programme.waitForStarted(-1));
}

// Gives the stored folders as sorted "name=value" lines, so comparisons don't depend on key order.
// An empty value still yields a line such as "Contrats=", while a missing key yields none.
QStringList cheminsStockes()
{
    const auto registre = OuvrirRegistre();
    registre->beginGroup(QStringLiteral("Chemins"));
    QStringList lignes;
    for (const QString& cle : registre->childKeys())
        lignes << cle + QChar('=') + registre->value(cle).toString();
    lignes.sort();
    return lignes;
}

} // namespace

TEST(Start, ScreenOfAtLeast1024By600)
{
    ScriptedMessages messages;
    // Both limits are inclusive: 1024 x 599 fails by one pixel of height, and 1023 x 768 by one of
    // width although its height is ample.
    const struct {
        QSize taille;
        bool accepte;
    } cas[] = {{{1024, 600}, true}, {{1920, 1080}, true}, {{1024, 599}, false}, {{1023, 768}, false}};
    for (const auto& c : cas)
        EXPECT_EQ(VerifierEcran(c.taille), c.accepte) << c.taille.width() << "x" << c.taille.height();
    // Two of the four sizes are refused, hence exactly two messages; the accepted ones add none.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(2, QStringLiteral("Les propriétés de l'écran doivent être au minimum de 1024 * 600")));
}

TEST(Start, ADataModuleThatFailsWhileCreatedShowsTheRightsBoxAndEndsTheRun)
{
    ScriptedMessages messages;
    WErreur = false;
    EXPECT_TRUE(CreerModulesDonnees([] {}));
    EXPECT_FALSE(WErreur);
    EXPECT_TRUE(messages.calls().empty());

    // The exception must not escape: it becomes a false result, the global flag and a message with
    // its text, accents included, in the middle.
    EXPECT_FALSE(CreerModulesDonnees([] { throw std::runtime_error("Accès refusé au fichier de configuration"); }));
    EXPECT_TRUE(WErreur);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList(QStringLiteral("ERR -1004-1 (Windows),Accès refusé au fichier de configuration vos droits utilisateurs ne vous permettent pas "
                                   "d'exécuter cette application, clic droit sur l'icône puis sélectionner \"Executer en tant "
                                   "qu'administrateur. Si le problème persiste contactez le support de la Ombrix")));
    // The flag is global and would otherwise stay raised for later tests.
    WErreur = false;
}

TEST(Start, SecondInstanceIsRefusedWhileTheFirstRuns)
{
    TestHome home;
    ScriptedMessages messages;
    // The first instance is the real program; with no site to reach it stays on its update message.
    OuvrirRegistre()->setValue(QStringLiteral("Installation/SiteTelechargement"), QStringLiteral("http://127.0.0.1:9"));
    // Declared after the TestHome, so it is destroyed first: if an assertion leaves the test
    // early, the child is killed before its home goes.
    QProcess premiere;
    demarrerProgramme(premiere, home);
    const QString verrou = DossierDonnees() + QStringLiteral("Brenvo-Zozuv-Oridurud.lock");
    qint64 proprietaire = 0;
    QString hote, application;
    // The existence of the lock file isn't enough; the wait lasts until the process id read from
    // it, 0 at first, is the child's.
    ASSERT_TRUE(attendre(premiere,
        [&] {
            QLockFile(verrou).getLockInfo(&proprietaire, &hote, &application);
            return proprietaire == premiere.processId();
        }))
        << "the lock is held by " << proprietaire << ", not by " << premiere.processId();

    EXPECT_EQ(InstanceUnique(), nullptr);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList(QStringLiteral("Désolé...,Nous ne parvenons pas à démarrer Ombrix Zozuv-Oridurud TVA. Une seule version de Ombrix "
                                   "Zozuv-Oridurud TVA peut être exécutée à la fois. Vérifiez si une ature version est en cours "
                                   "d'exécution ou essayez de redémarrer votre ordinateur.")));
    // False means that the 300 ms ran out with the first instance still alive.
    EXPECT_FALSE(premiere.waitForFinished(300));
    EXPECT_EQ(premiere.state(), QProcess::Running);
    // Read again to show that the refused attempt didn't take over the lock.
    QLockFile(verrou).getLockInfo(&proprietaire, &hote, &application);
    EXPECT_EQ(proprietaire, premiere.processId());

    // A killed program can't remove its lock file, so the next call has to succeed over a lock
    // whose owner is dead; hence the wait for its end.
    premiere.kill();
    premiere.waitForFinished();
    EXPECT_NE(InstanceUnique(), nullptr); // free again once the first has ended
}

TEST(Start, TheFirstStartInAFreshDataFolderCreatesAWholeDatabaseThere)
{
    TestHome home;
    // The update check finds this very version and lets the start go on.
    ServeurTest serveur;
    serveur.Publier("/telecharger/version-app-2.txt", {200, VersionProgramme.toUtf8() + "\r\nOmbrix-Setup\r\n"});
    OuvrirRegistre()->setValue(QStringLiteral("Installation/SiteTelechargement"), serveur.adresse());
    // Left by a start on another data folder: the add-on must follow this one.
    OuvrirRegistre()->setValue(QStringLiteral("Version/Data"), QStringLiteral("/ancien/dossier/RAVOZEZU.GDB"));
    QProcess programme;
    demarrerProgramme(programme, home);
    const QString base = DossierDonnees() + QStringLiteral("RAVOZEZU.GDB");
    const QString marque = DossierDonnees() + QStringLiteral("RAVOZEZU.GDB.installee");
    // Once the database is in place the program goes on to its first windows, which wait for the user.
    EXPECT_TRUE(attendre(programme, [&] { return QFileInfo::exists(base) && QFileInfo::exists(marque); }));
    EXPECT_TRUE(QFileInfo::exists(marque));
    EXPECT_EQ(programme.state(), QProcess::Running) << programme.readAllStandardError().toStdString();
    // Opens and syncs the settings at each call because another process writes the value.
    const auto baseDuComplement = [] {
        const auto registre = OuvrirRegistre();
        registre->sync();
        return registre->value(QStringLiteral("Version/Data")).toString();
    };
    // Polled separately, as the files may appear before the setting is written. The old path
    // stored above differs from the expected one, so the check can't pass by accident.
    EXPECT_TRUE(attendre(programme, [&] { return baseDuComplement() == base; })) << baseDuComplement().toStdString();
    // The program must be gone before the test attaches to its database.
    programme.kill();
    programme.waitForFinished();
    fb::ConnectParams params;
    params.location = base;
    auto db = fb::Attachment::attach(params);
    EXPECT_NO_THROW(DatabaseScripts::check(*db));
    EXPECT_FALSE(QFileInfo::exists(DatabaseScripts::creationName(base)));
}

TEST(Start, DocumentFoldersDefaultToTheDataFolder)
{
    TestHome home;
    CheminsParDefaut();
    QStringList attendus;
    for (const QString& nom : NomsChemins())
        attendus << nom + QChar('=') + DossierDonnees();
    attendus.sort();
    EXPECT_EQ(cheminsStockes(), attendus);

    // Eleven values are left alone, even when one name is missing and another stands in its place.
    auto registre = OuvrirRegistre();
    // The count decides: removing Avoirs leaves ten, and adding Contrats, which isn't one of the
    // expected names, brings it back to eleven.
    registre->remove(QStringLiteral("Chemins/Avoirs"));
    registre->setValue(QStringLiteral("Chemins/Contrats"), QString());
    registre->sync();
    const QStringList onze = cheminsStockes();
    CheminsParDefaut();
    EXPECT_EQ(cheminsStockes(), onze);

    // Any other count fills the empty or missing ones among the eleven.
    registre->setValue(QStringLiteral("Chemins/Vuvovuda"), QString());
    // Vuvovuda is emptied but still counts, so Autre makes twelve and the filling takes place.
    registre->setValue(QStringLiteral("Chemins/Autre"), QStringLiteral("/ailleurs/"));
    registre->sync();
    CheminsParDefaut();
    registre = OuvrirRegistre();
    EXPECT_EQ(registre->value(QStringLiteral("Chemins/Avoirs")).toString(), DossierDonnees());
    EXPECT_EQ(registre->value(QStringLiteral("Chemins/Vuvovuda")).toString(), DossierDonnees());
    // Still empty, because only the expected names are filled.
    EXPECT_EQ(registre->value(QStringLiteral("Chemins/Contrats")).toString(), QString());
}

namespace {

// The base data module on a fresh copy of the template database.
struct Ouverture : BaseFixture {
    void SetUp() override
    {
        BaseFixture::SetUp();
        // Neither 0, which stands for no year, nor an id used by the tests, so any expected value
        // must have been written by the call.
        IdExerciceCourant = -1;
    }
};

} // namespace

TEST_F(Ouverture, NoFiscalYearSaysSoAndLeavesNone)
{
    VerifExerciceOuvert();
    EXPECT_EQ(IdExerciceCourant, 0);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucun exercice ouvert - veuillez créer un exercice comptable")});
}

TEST_F(Ouverture, TheOnlyYearIsTakenWithTheEndDateWarning)
{
    // The year is closed and not marked as default, yet it is taken because it is alone.
    exercice(3, QDate(2020, 1, 1), QDate(2020, 12, 31), Clos);
    VerifExerciceOuvert();
    EXPECT_EQ(IdExerciceCourant, 3);
    EXPECT_EQ(DebutExerciceCourant, QDate(2020, 1, 1));
    EXPECT_EQ(FinExerciceCourant, QDate(2020, 12, 31));
    EXPECT_TRUE(ExerciceCourantCloture);
    ASSERT_EQ(messages.textsOf(Kind::Info).size(), 1);
    EXPECT_TRUE(messages.textsOf(Kind::Info)[0].startsWith(QStringLiteral("La date de fin de l'exercice est dépassée")));
}

TEST_F(Ouverture, AmongSeveralTheDefaultYearIsTakenWithoutWarning)
{
    exercice(1, QDate(2020, 1, 1), QDate(2020, 12, 31));
    exercice(2, QDate(2021, 1, 1), QDate(2021, 12, 31), ParDefaut);
    // Year 2 ended in 2021, also in the past, but no warning is expected when the default mark
    // decides.
    VerifExerciceOuvert();
    EXPECT_EQ(IdExerciceCourant, 2);
    EXPECT_FALSE(ExerciceCourantCloture);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Ouverture, AmongSeveralWithoutDefaultTheYearIsAskedOfThePicker)
{
    exercice(1, QDate(2020, 1, 1), QDate(2020, 12, 31));
    exercice(2, QDate(2021, 1, 1), QDate(2021, 12, 31), Clos);
    const struct {
        const char* cas;
        bool valide;
        int id;
        QDate debut;
        bool cloture;
    } cas[] = {{"picked", true, 2, QDate(2021, 1, 1), true}, {"cancelled", false, 0, QDate(), false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        int questions = 0;
        Fenetres::SelectionExercice = [&](int& Id, QDate& Debut, QDate& Fin, bool& Cloture) {
            ++questions;
            if (c.valide) {
                Id = 2;
                Debut = QDate(2021, 1, 1);
                Fin = QDate(2021, 12, 31);
                Cloture = true;
            }
            return c.valide;
        };
        // Reset for each case; otherwise the cancelled one would start with year 2, its date and
        // its closed state left by the picked one.
        IdExerciceCourant = -1;
        DebutExerciceCourant = QDate();
        ExerciceCourantCloture = false;
        VerifExerciceOuvert();
        // The hook outlives the loop body while its lambda refers to local variables, so it is
        // removed before they go.
        Fenetres::SelectionExercice = nullptr;
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(IdExerciceCourant, c.id);
        EXPECT_EQ(DebutExerciceCourant, c.debut);
        EXPECT_EQ(ExerciceCourantCloture, c.cloture);
    }
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Ouverture, ThePasswordIsCheckedOnItsDigest)
{
    // Only the digest is stored. The accents and the euro sign also make the check depend on both
    // sides encoding the text alike.
    module->VaDovuzADO.ExecSQL(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, PWD) VALUES (1, :P)"),
        {{QStringLiteral("P"), HashToString(HashStr(QStringLiteral("Été€2024")))}});
    EXPECT_TRUE(MotDePasseAccepte(QStringLiteral("Été€2024")));
    EXPECT_FALSE(MotDePasseAccepte(QStringLiteral("ete€2024")));
    EXPECT_FALSE(MotDePasseAccepte(QString()));
}
