// The end the system asks of the running program (SIGTERM, SIGINT): the program, started as a
// process of its own, closes as the user closes it, ends with 0 and leaves its database sound,
// whether it waited in its main window (its backup on closing written, its box not waited for), in
// a modal window of it, or in the first-run wizard.
#include "AppSettings.h"
#include "Brenvo_Gestion_TVA.h"
#include "Database.h"
#include "Globales.h"
#include "Horloge.h"
#include "LancerTest.h"
#include "MBaseFactDev.h"
#include "MParamComp.h"
#include "ServeursHttp.h"
#include "TestHome.h"
#include "UClasses.h"
#include "ValeurSql.h"
#include "ValidationBase.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace {

// The window the program is left waiting in, by its name.
const char* const kFenetre = "BRENVO_FIN_FENETRE";
const QString kPrete = QStringLiteral("fenêtre prête : ");

// Says once, on the standard output, that the window named is shown.
void AnnoncerFenetre(const QString& Nom)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == Nom && w->isVisible()) {
            std::printf("%s\n", qUtf8Printable(kPrete + Nom));
            std::fflush(stdout);
            return;
        }
    QTimer::singleShot(50, [Nom] { AnnoncerFenetre(Nom); });
}

// Opens the about box over the main window once it is shown, as its menu does: a modal window of
// the main window that the end meets first.
void OuvrirAPropos()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FrmPrincipale") && w->isVisible())
            if (auto* action = w->findChild<QAction*>(QStringLiteral("AProposde1"))) {
                QTimer::singleShot(0, action, &QAction::trigger);
                return;
            }
    QTimer::singleShot(50, [] { OuvrirAPropos(); });
}

// The company names the file holds, one list.
QString RaisonSociale(const QString& Base)
{
    TDatabase base;
    base.DatabaseName = QStringLiteral("lecture");
    base.Location = Base;
    base.Open();
    return ValeurSql(base, QStringLiteral("SELECT LIST(ENT_RAISOC) FROM ENTREPRISE")).toString();
}

} // namespace

// The program of the tests below: its own start-up in the HOME it was given, a line once the
// window named is shown, then whatever ends it; the program body's result is the test's.
TEST(FinSurSignalProgramme, Demarrage)
{
    const QString fenetre = qEnvironmentVariable(kFenetre);
    if (fenetre.isEmpty())
        GTEST_SKIP() << "runs only as the program of the signal tests";
    HorlogeProgramme = [] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); };
    QTimer::singleShot(0, [fenetre] { AnnoncerFenetre(fenetre); });
    if (fenetre == QLatin1String("FrmAPropos"))
        QTimer::singleShot(0, [] { OuvrirAPropos(); });
    EXPECT_EQ(Brenvo_Gestion_TVA(*qApp), 0);
    // What the application object frees at the end of the program, the database with it.
    delete MdParamComp;
    MdParamComp = nullptr;
    delete MdBaseFactDev;
    MdBaseFactDev = nullptr;
    HorlogeProgramme = nullptr;
}

TEST(FinSurSignal, TermAndIntCloseTheProgramWith0AndLeaveItsDatabaseSound)
{
    const struct {
        const char* cas;
        QString fenetre;
        int numero;
        bool entreprise; // a company set up before the start
        bool sauvegarde; // its settings back the data up at each closing
    } cas[] = {
        {"TERM, au repos dans la fenêtre principale", QStringLiteral("FrmPrincipale"), SIGTERM, true, false},
        {"TERM, fenêtre principale, sauvegarde à la fermeture", QStringLiteral("FrmPrincipale"), SIGTERM, true, true},
        {"INT, fenêtre principale, sauvegarde à la fermeture", QStringLiteral("FrmPrincipale"), SIGINT, true, true},
        {"TERM, boîte A propos ouverte, sauvegarde à la fermeture", QStringLiteral("FrmAPropos"), SIGTERM, true, true},
        {"TERM, dans l'assistant du premier démarrage", QStringLiteral("FrmParamEcran1"), SIGTERM, false, false},
        {"INT, dans l'assistant du premier démarrage", QStringLiteral("FrmParamEcran1"), SIGINT, false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        TestHome home;
        // The update site publishes this very version: the start goes on without a box.
        QTemporaryDir site;
        QDir().mkpath(site.filePath(QStringLiteral("telecharger")));
        QFile version(site.filePath(QStringLiteral("telecharger/version-app-2.txt")));
        ASSERT_TRUE(version.open(QIODevice::WriteOnly));
        version.write(VersionProgramme.toUtf8() + "\r\nOmbrix-Setup\r\n");
        version.close();
        ServeurHttp serveur(site.path());
        {
            const auto registre = OuvrirRegistre();
            registre->setValue(QStringLiteral("Installation/SiteTelechargement"), serveur.adresse());
            registre->setValue(QStringLiteral("product_installation/Nouveautes"), true);
        }
        QTemporaryDir sauvegardes;
        OuvrirRegistre()->setValue(QStringLiteral("Chemins/Sauvegarde"), sauvegardes.path());
        const QString base = DossierDonnees() + QStringLiteral("RAVOZEZU.GDB");
        if (c.entreprise) {
            home.installDatabase();
            TDatabase db;
            db.DatabaseName = QStringLiteral("preparation");
            db.Location = base;
            db.Open();
            db.ExecSQL(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC) VALUES ('Atelier Durand')"));
            db.ExecSQL(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) VALUES (1, '2026-01-01', "
                                      "'2026-12-31', 'F', 'T')"));
            if (c.sauvegarde)
                db.ExecSQL(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, SVG_AUTO, SVG_AUTO_FERME) VALUES (1, 'T', 'T')"));
        }

        QProcess programme;
        LancerTest(programme, QStringLiteral("FinSurSignalProgramme.Demarrage"), {{QString::fromLatin1(kFenetre), c.fenetre}});
        ASSERT_TRUE(programme.waitForStarted(-1)) << programme.errorString().toStdString();
        QString sortie;
        while (!sortie.contains(kPrete + c.fenetre) && programme.state() == QProcess::Running && programme.waitForReadyRead(-1))
            sortie += QString::fromUtf8(programme.readAll());
        ASSERT_TRUE(sortie.contains(kPrete + c.fenetre)) << sortie.toStdString();

        ::kill(pid_t(programme.processId()), c.numero);
        // No deadline: the closing's backup runs first, as long as the machine makes it; a box
        // that held the end would hang the test past the test command's time-out.
        const bool fini = programme.waitForFinished(-1);
        sortie += QString::fromUtf8(programme.readAll());
        ASSERT_TRUE(fini) << sortie.toStdString();
        EXPECT_EQ(programme.exitStatus(), QProcess::NormalExit) << sortie.toStdString();
        EXPECT_EQ(programme.exitCode(), 0) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QStringLiteral("[  PASSED  ] 1 test"))) << sortie.toStdString();

        EXPECT_EQ(ErreursValidation(base), QString());
        EXPECT_EQ(RaisonSociale(base), c.entreprise ? QStringLiteral("Atelier Durand") : QString());
        EXPECT_EQ(QDir(sauvegardes.path()).entryList({QStringLiteral("*.fbk")}, QDir::Files).size(), c.sauvegarde ? 1 : 0) << sortie.toStdString();
    }
}
