// The real program, as the start command runs it, started twice from an empty HOME on an offscreen
// screen: the first run goes through the first-run wizard to the main window, the second opens that
// company straight away. A driver that Qt loads into the program plays the user; each opening's
// writing steps are read back from the base after its run.
#include "AppSettings.h"
#include "Database.h"
#include "Globales.h"
#include "Imprimantes.h"
#include "ServeursHttp.h"
#include "TestHome.h"
#include "UClasses.h"
#include "ValeurSql.h"
#include "ValidationBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

const QString kPreteDemarrage = QStringLiteral("fenêtre prête : FrmPrincipale");

// One run of the program until its main window is shown, then ended as the system ends it; its
// standard output, the driver's lines.
QString ExecuterProgramme(const TestHome& Home)
{
    QFile ecran(Home.path() + QStringLiteral("/ecran.json"));
    if (!ecran.open(QIODevice::WriteOnly))
        return QStringLiteral("pas d'écran");
    ecran.write(R"({ "screens": [ { "name": "e", "x": 0, "y": 0, "width": 1280, "height": 800 } ] })");
    ecran.close();
    QProcess programme;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + ecran.fileName());
    environnement.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(PILOTE_DEMARRAGE));
    environnement.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("pilotedemarrage"));
    programme.setProcessEnvironment(environnement);
    programme.start(QStringLiteral(PROGRAMME_PRINCIPAL), {});
    if (!programme.waitForStarted(-1))
        return programme.errorString();
    QString sortie;
    while (!sortie.contains(kPreteDemarrage) && programme.state() == QProcess::Running && programme.waitForReadyRead(-1))
        sortie += QString::fromUtf8(programme.readAllStandardOutput());
    if (programme.state() == QProcess::Running)
        ::kill(pid_t(programme.processId()), SIGTERM);
    // A program that ended by itself is finished already: waitForFinished would say it is not.
    const bool fini = programme.state() == QProcess::NotRunning || programme.waitForFinished(-1);
    sortie += QString::fromUtf8(programme.readAllStandardOutput());
    if (!fini) {
        programme.kill();
        programme.waitForFinished();
        sortie += QStringLiteral("\nle programme ne s'est pas terminé");
    } else if (programme.exitStatus() != QProcess::NormalExit || programme.exitCode() != 0) {
        sortie += QStringLiteral("\nfin %1").arg(programme.exitCode());
    }
    return sortie + QStringLiteral("\n") + QString::fromUtf8(programme.readAllStandardError());
}

// The lines of the driver of one kind, in their order.
QStringList LignesPilote(const QString& Sortie, const QString& Debut)
{
    QStringList lignes;
    for (const QString& l : Sortie.split(QLatin1Char('\n')))
        if (l.startsWith(Debut))
            lignes << l.mid(Debut.size());
    return lignes;
}

std::unique_ptr<TDatabase> BaseDemarrage()
{
    auto base = std::make_unique<TDatabase>();
    base->DatabaseName = QStringLiteral("lecture");
    base->Location = DossierDonnees() + QStringLiteral("RAVOZEZU.GDB");
    base->Open();
    return base;
}

QStringList ColonneDemarrage(TDatabase& Base, const QString& Select)
{
    const QString liste = ValeurSql(Base, QStringLiteral("SELECT LIST(X, '|') FROM (%1)").arg(Select)).toString();
    return liste.isEmpty() ? QStringList() : liste.split(QLatin1Char('|'));
}

// The update site publishes this very version, and the what's-new window was seen.
struct SiteDeCetteVersion {
    SiteDeCetteVersion()
    {
        QDir().mkpath(dossier.filePath(QStringLiteral("telecharger")));
        QFile version(dossier.filePath(QStringLiteral("telecharger/version-app-2.txt")));
        if (version.open(QIODevice::WriteOnly))
            version.write(VersionProgramme.toUtf8() + "\r\nOmbrix-Setup\r\n");
        version.close();
        const auto registre = OuvrirRegistre();
        registre->setValue(QStringLiteral("Installation/SiteTelechargement"), serveur.adresse());
        registre->setValue(QStringLiteral("product_installation/Nouveautes"), true);
    }
    QTemporaryDir dossier;
    ServeurHttp serveur{dossier.path()};
};

} // namespace

TEST(DemarrageReel, TheFirstRunGoesThroughTheWizardAndTheSecondOpensThatCompany)
{
    TestHome home;
    const SiteDeCetteVersion site;
    QStringList imprimantes = ImprimantesInstallees();
    imprimantes.sort();

    const QString premiere = ExecuterProgramme(home);
    ASSERT_TRUE(premiere.contains(kPreteDemarrage)) << premiere.toStdString();
    EXPECT_EQ(LignesPilote(premiere, QStringLiteral("fenêtre : ")),
        (QStringList{QStringLiteral("FrmParamEcran1"), QStringLiteral("FrmParam_Ecran_1bis"), QStringLiteral("FrmParamEcran4"),
            QStringLiteral("FrmParamEcran6"), QStringLiteral("FrmParamComp1")}))
        << premiere.toStdString();
    EXPECT_TRUE(LignesPilote(premiere, QStringLiteral("boîte : TFrmMessagesErreur")).isEmpty()) << premiere.toStdString();
    EXPECT_FALSE(premiere.contains(QStringLiteral("\nfin "))) << premiere.toStdString();
    {
        const auto base = BaseDemarrage();
        EXPECT_EQ(ValeurSql(*base, QStringLiteral("SELECT LIST(ENT_RAISOC) FROM ENTREPRISE")).toString(), QStringLiteral("Atelier Durand"));
        // The wizard's opening settled the year it made, the contribution rates of that year and
        // the machine's printers, and the books of the liable company were posted.
        EXPECT_EQ(ValeurSql(*base, QStringLiteral("SELECT COUNT(*) FROM EXERCICES")).toInt(), 1);
        EXPECT_GT(ValeurSql(*base,
                      QStringLiteral("SELECT COUNT(*) FROM PERIODES P JOIN EXERCICES E ON P.ANNEE = EXTRACT(YEAR FROM E.DT_DEB_EX) "
                                     "WHERE P.SERV_COTIS IS NOT NULL"))
                      .toInt(),
            0);
        EXPECT_EQ(ColonneDemarrage(*base, QStringLiteral("SELECT IMPRIMANTE AS X FROM LISTE_IMPRIMANTES ORDER BY 1")), imprimantes);

        // What the next opening has to mend: a printer since removed, an old backup, a receipt
        // without its disbursement flag and a deposit without its customer.
        TDatabase& b = *base;
        b.ExecSQL(QStringLiteral("INSERT INTO LISTE_IMPRIMANTES (IMPRIMANTE) VALUES ('Imprimante retirée')"));
        b.ExecSQL(QStringLiteral("UPDATE PARAM_GENE_APPLI SET SVG_LIMIT = 'T', SVG_LIMIT_JOURS = 30"));
        b.ExecSQL(QStringLiteral("INSERT INTO SAUVEGARDE (ID, DATE_SVG, CHEMIN, NOM_FIC) VALUES (1000, '2001-01-01', :C, 'RAVOZEZU-ancienne.fbk')"),
            {{QStringLiteral("C"), DossierDonnees()}});
        b.ExecSQL(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, CLI_CODE, DF_DEBOURS) VALUES ('FD-1', 'FA', 'CL00001', 'T')"));
        b.ExecSQL(QStringLiteral("INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, DF_NUM) VALUES (1, 1, 1, 'FA', 'FD-1')"));
        b.ExecSQL(QStringLiteral("UPDATE RECETTE SET DF_DEBOURS = NULL"));
        b.ExecSQL(QStringLiteral("INSERT INTO FACTACT (DF_NUM, DF_FACT_ASS) VALUES ('AC-1', 'FD-1')"));
    }
    QFile ancienne(DossierDonnees() + QStringLiteral("RAVOZEZU-ancienne.fbk"));
    ASSERT_TRUE(ancienne.open(QIODevice::WriteOnly));
    ancienne.close();

    const QString seconde = ExecuterProgramme(home);
    ASSERT_TRUE(seconde.contains(kPreteDemarrage)) << seconde.toStdString();
    EXPECT_TRUE(LignesPilote(seconde, QStringLiteral("fenêtre : ")).isEmpty()) << seconde.toStdString();
    EXPECT_TRUE(LignesPilote(seconde, QStringLiteral("boîte : TFrmMessagesErreur")).isEmpty()) << seconde.toStdString();
    EXPECT_FALSE(seconde.contains(QStringLiteral("\nfin "))) << seconde.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ancienne.fileName()));
    const auto base = BaseDemarrage();
    EXPECT_EQ(ColonneDemarrage(*base, QStringLiteral("SELECT IMPRIMANTE AS X FROM LISTE_IMPRIMANTES ORDER BY 1")), imprimantes);
    EXPECT_EQ(ValeurSql(*base, QStringLiteral("SELECT COUNT(*) FROM SAUVEGARDE WHERE ID = 1000")).toInt(), 0);
    EXPECT_EQ(ValeurSql(*base, QStringLiteral("SELECT DF_DEBOURS FROM RECETTE WHERE ID = 1")).toString(), QStringLiteral("T"));
    EXPECT_EQ(ValeurSql(*base, QStringLiteral("SELECT CLI_CODE FROM FACTACT WHERE DF_NUM = 'AC-1'")).toString(), QStringLiteral("CL00001"));
    EXPECT_EQ(ValeurSql(*base, QStringLiteral("SELECT COUNT(*) FROM EXERCICES")).toInt(), 1);
    base->Close();
    EXPECT_EQ(ErreursValidation(DossierDonnees() + QStringLiteral("RAVOZEZU.GDB")), QString());
}

TEST(DemarrageReel, ACopiedDataFolderWhoseEngineLinksBecameFoldersStartsAllTheSame)
{
    TestHome home;
    // A copy or a restore that followed the links: the engine's plugins, character sets and
    // messages are real folders and files of the data folder.
    ASSERT_TRUE(QDir().mkpath(DossierDonnees()));
    QProcess copie;
    copie.start(QStringLiteral("cp"), {QStringLiteral("-rL"), qEnvironmentVariable("FIREBIRD"), DossierDonnees() + QStringLiteral("firebird")});
    ASSERT_TRUE(copie.waitForFinished(60000) && copie.exitCode() == 0) << copie.readAllStandardError().toStdString();
    ASSERT_FALSE(QFileInfo(DossierDonnees() + QStringLiteral("firebird/plugins")).isSymLink());
    // The engine's lock files are this test's own, of other databases.
    QDir(DossierDonnees() + QStringLiteral("firebird/lock")).removeRecursively();
    const SiteDeCetteVersion site;

    const QString sortie = ExecuterProgramme(home);
    ASSERT_TRUE(sortie.contains(kPreteDemarrage)) << sortie.toStdString();
    EXPECT_TRUE(LignesPilote(sortie, QStringLiteral("boîte : TFrmMessagesErreur")).isEmpty()) << sortie.toStdString();
    EXPECT_FALSE(sortie.contains(QStringLiteral("\nfin "))) << sortie.toStdString();
    EXPECT_TRUE(QFileInfo(DossierDonnees() + QStringLiteral("firebird/plugins")).isSymLink());
}

TEST(DemarrageReel, AnEngineFolderThatCannotBePreparedIsToldInABoxAndEndsTheStart)
{
    TestHome home;
    // A file where the engine's folder belongs: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(DossierDonnees()));
    QFile fichier(DossierDonnees() + QStringLiteral("firebird"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("pas un dossier");
    fichier.close();
    const SiteDeCetteVersion site;

    const QString sortie = ExecuterProgramme(home);
    EXPECT_FALSE(sortie.contains(kPreteDemarrage)) << sortie.toStdString();
    const QStringList boites = LignesPilote(sortie, QStringLiteral("boîte : "));
    ASSERT_EQ(boites.size(), 1) << sortie.toStdString();
    EXPECT_TRUE(boites.front().startsWith(QStringLiteral("TFrmMessagesErreur"))) << sortie.toStdString();
    EXPECT_TRUE(boites.front().endsWith(QStringLiteral("Le dossier du moteur de base de données ") + DossierDonnees()
        + QStringLiteral("firebird n'a pas pu être préparé : vérifiez que vous pouvez écrire dans ce dossier, puis relancez l'application.")))
        << sortie.toStdString();
    EXPECT_TRUE(sortie.contains(QStringLiteral("\nfin 1"))) << sortie.toStdString();
}
