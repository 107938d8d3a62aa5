// The main window's backup and its closing step, on the real embedded engine: the backup file in
// the backups folder, its row of SAUVEGARDE, the date of the last backup, the messages.

#include "Sauvegardes.h"

#include "AppSettings.h"
#include "SauvegardePrincipale.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

// Compared in full with the information messages, so a change of wording in the program must be
// made here too.
const QString SauvegardeReussie = QStringLiteral("La sauvegarde s'est terminée avec succès");

// Adds reads of what the database holds, so that the tests can compare the stored state with the
// values ParamGeneraux keeps in memory.
class Sauvegarde : public BaseSauvegarde {
protected:
    int lignesSauvegarde() const { return valeur(QStringLiteral("SELECT COUNT(*) FROM SAUVEGARDE")).toInt(); }
    QVariant derniereSauvegarde() const { return valeur(QStringLiteral("SELECT SVG_DATE_DERN_SVG FROM PARAM_GENE_APPLI")); }
};

} // namespace

TEST_F(Sauvegarde, ABackupIsWrittenListedAndDated)
{
    executer(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC) VALUES ('Atelier Dupré')"));
    // Taken one second early to leave a margin when stored times are compared with it.
    const QDateTime avant = QDateTime::currentDateTime().addSecs(-1);
    SauvegarderDonnees();

    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(SauvegardeReussie));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(attente.textes, QStringList(QStringLiteral("Sauvegarde en cours....")));
    EXPECT_TRUE(attente.sablier);
    // The wait window must be hidden again by the time the backup returns.
    EXPECT_FALSE(attente.visible);

    // One file, named after the database, the version and the moment.
    const QStringList fichiers = fichiersSauvegarde();
    // Stops the test if the list is empty, since front() is called on it below.
    ASSERT_EQ(fichiers.size(), 1);
    static const QRegularExpression nom(QStringLiteral("^RAVOZEZU-2024-Update-3\\.08-(\\d{8}-\\d{6})\\.fbk$"));
    const QRegularExpressionMatch m = nom.match(fichiers.front());
    ASSERT_TRUE(m.hasMatch()) << fichiers.front().toStdString();
    const QDateTime moment = QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMdd-HHmmss"));
    // The name holds whole seconds: a backup made at 10:00:05.900 reads back as 10:00:05.000. The
    // lower bound therefore gets one more second of margin.
    EXPECT_GE(moment, avant.addSecs(-1));
    EXPECT_LE(moment, QDateTime::currentDateTime());

    // The row of the list.
    ASSERT_EQ(lignesSauvegarde(), 1);
    // NOM_FIC holds the bare name and CHEMIN the folder; joined as they stand they give the full
    // path, so the folder must keep its final separator.
    EXPECT_EQ(valeur(QStringLiteral("SELECT NOM_FIC FROM SAUVEGARDE")).toString(), fichiers.front());
    EXPECT_EQ(valeur(QStringLiteral("SELECT CHEMIN FROM SAUVEGARDE")).toString(), dossierSauvegarde());
    EXPECT_EQ(valeur(QStringLiteral("SELECT VERSION_APP FROM SAUVEGARDE")).toString(), QStringLiteral("ZOZUV-ORIDURUD-TVA-2024-Update-3.08"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT VERSION_MOT FROM SAUVEGARDE")).toString(), QStringLiteral("ZOZUV-ORIDURUD-TVA-2024-Update-3.08"));
    EXPECT_TRUE(valeur(QStringLiteral("SELECT DATE_REST FROM SAUVEGARDE")).isNull());
    EXPECT_GT(valeur(QStringLiteral("SELECT ID FROM SAUVEGARDE")).toInt(), 0);
    const QDateTime date = valeur(QStringLiteral("SELECT DATE_SVG FROM SAUVEGARDE")).toDateTime();
    EXPECT_GE(date, avant);

    // The date of the last backup, stored and in the parameters, is the row's.
    EXPECT_EQ(derniereSauvegarde().toDateTime(), date);
    // Strict equality: the row, PARAM_GENE_APPLI and the memory must share one moment, not three
    // readings of the clock.
    EXPECT_EQ(ParamGeneraux->WSvgDateDernSvg(), date);
    EXPECT_TRUE(module->VaDovuzADO.Connected());

    // gbak of the system restores the file with the data.
    EXPECT_EQ(RestaurerParGbak(dossierSauvegarde() + fichiers.front(), home.path() + QStringLiteral("/par-gbak.fdb"),
                  QStringLiteral("SELECT ENT_RAISOC FROM ENTREPRISE")),
        QStringList(QStringLiteral("Atelier Dupré")));
}

TEST_F(Sauvegarde, TwoBackupsInARowAreTwoFilesAndTwoRows)
{
    // Started at the beginning of a second, so that the two share it unless the engine is slow.
    while (QTime::currentTime().msec() > 100)
        QThread::msleep(5);
    // File names go down to the second, so two backups within the same second would collide unless
    // the program keeps them apart.
    SauvegarderDonnees();
    SauvegarderDonnees();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(2, SauvegardeReussie));
    const QStringList fichiers = fichiersSauvegarde();
    ASSERT_EQ(fichiers.size(), 2);
    EXPECT_EQ(lignesSauvegarde(), 2);
    QStringList nommes = valeur(QStringLiteral("SELECT LIST(NOM_FIC, '|') FROM SAUVEGARDE")).toString().split(QLatin1Char('|'));
    // LIST promises no order, so the names are sorted before they are compared with the files.
    nommes.sort();
    EXPECT_EQ(nommes, fichiers);
}

TEST_F(Sauvegarde, AMissingBackupFolderIsMadeAgain)
{
    // Makes sure that the folder is missing at the start; otherwise the test would prove nothing.
    ASSERT_FALSE(QFileInfo::exists(dossierSauvegarde()));
    SauvegarderDonnees();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(SauvegardeReussie));
    EXPECT_EQ(fichiersSauvegarde().size(), 1);
}

TEST_F(Sauvegarde, AFolderThatCannotBeMadeAbandonsTheBackup)
{
    // A folder under a plain file cannot exist; an empty setting names no folder.
    QFile fichier(home.path() + QStringLiteral("/un-fichier"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    for (const QString& dossier : {fichier.fileName() + QStringLiteral("/Sauvegardes/"), QString()}) {
        // Each round expects exactly one error, so the message of the round before must go.
        messages.clear();
        OuvrirRegistre()->setValue(QStringLiteral("Chemins/Sauvegarde"), dossier);
        // The folder was changed in the settings, so the parameters are read again before the
        // backup uses them.
        relireParametres();
        SauvegarderDonnees();
        EXPECT_EQ(messages.textsOf(Kind::Erreur),
            QStringList(QStringLiteral("Le chemin de la sauvegarde défini dans le paramétrage n'existe pas, abandon de la sauvegarde")))
            << dossier.toStdString();
        EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    }
    EXPECT_EQ(lignesSauvegarde(), 0);
    EXPECT_TRUE(derniereSauvegarde().isNull());
    // No wait text at all: the folder is checked before the backup is announced.
    EXPECT_TRUE(attente.textes.isEmpty());
}

TEST_F(Sauvegarde, AFailedBackupRecordsNothing)
{
    // The database the backup designates is gone (the connection already open stays on its file).
    OuvrirRegistre()->setValue(QStringLiteral("Alias/VADOVUZADO/SERVER NAME"), home.path() + QStringLiteral("/absente.gdb"));
    SauvegarderDonnees();
    // A single error and no success message, then no file, no row and no date: a failure leaves no
    // trace that could pass for a backup.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(QStringLiteral("Erreur lors de la sauvegarde")));
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    EXPECT_TRUE(fichiersSauvegarde().isEmpty());
    EXPECT_TRUE(module->VaDovuzADO.Connected());
    EXPECT_FALSE(ParamGeneraux->WSvgDateDernSvg().isValid());
    EXPECT_FALSE(attente.visible);
    // Removed before the tables are read back, so that these reads do not depend on the absent
    // file.
    OuvrirRegistre()->remove(QStringLiteral("Alias/VADOVUZADO/SERVER NAME"));
    EXPECT_EQ(lignesSauvegarde(), 0);
    EXPECT_TRUE(derniereSauvegarde().isNull());
}

TEST_F(Sauvegarde, ABackupThatCannotBeListedIsNoSuccess)
{
    executer(QStringLiteral("CREATE EXCEPTION E_LISTE 'Écriture de la liste refusée'"));
    // The trigger refuses the insert into SAUVEGARDE, so the failure comes after the file has been
    // written.
    executer(QStringLiteral("CREATE TRIGGER SAUVEGARDE_REFUS FOR SAUVEGARDE BEFORE INSERT AS BEGIN EXCEPTION E_LISTE; END"));
    SauvegarderDonnees();

    // The user sees the text of the database exception itself, not the general backup error.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(QStringLiteral("Écriture de la liste refusée")));
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    // The file is there for a restore by hand; nothing says it is listed or recent.
    EXPECT_EQ(fichiersSauvegarde().size(), 1);
    EXPECT_EQ(lignesSauvegarde(), 0);
    EXPECT_TRUE(derniereSauvegarde().isNull());
    EXPECT_FALSE(ParamGeneraux->WSvgDateDernSvg().isValid());
    // The refused row must leave neither an open transaction nor a pending update, or a later save
    // could carry it along.
    EXPECT_FALSE(module->VaDovuzADO.InTransaction());
    EXPECT_FALSE(module->TblResto.UpdatesPending());
}

TEST_F(Sauvegarde, TheClosingDecisionFollowsTheSettings)
{
    // A fixed moment passed to DecisionFermeture, so the ages below are exact.
    const QDateTime maintenant(QDate(2024, 3, 15), QTime(18, 0));
    struct Cas {
        bool automatique, fermeture, rappel;
        int jours;
        int ageDerniere; // days; -1: never backed up
        TDecisionSauvegarde attendue;
    };
    // With automatic backup on, closing backs up directly if fermeture is set, whatever the age;
    // otherwise rappel asks once the age exceeds jours: 10 days against 7 asks, exactly 7 does
    // not, and no backup yet counts as too old. With it off, the one case that backs up is rappel
    // with no earlier backup, and it does so without asking.
    const Cas cas[] = {
        {true, true, false, 7, 1, TDecisionSauvegarde::Directe},
        {true, true, true, 7, -1, TDecisionSauvegarde::Directe},
        {true, false, true, 7, 10, TDecisionSauvegarde::Rappel},
        {true, false, true, 7, 5, TDecisionSauvegarde::Aucune},
        {true, false, true, 7, 7, TDecisionSauvegarde::Aucune},
        {true, false, true, 7, -1, TDecisionSauvegarde::Rappel},
        {true, false, false, 7, 30, TDecisionSauvegarde::Aucune},
        {false, false, true, 7, -1, TDecisionSauvegarde::Directe},
        {false, false, true, 7, 30, TDecisionSauvegarde::Aucune},
        {false, true, true, 7, 30, TDecisionSauvegarde::Aucune},
        {false, false, false, 7, -1, TDecisionSauvegarde::Aucune},
        {false, true, false, 7, 30, TDecisionSauvegarde::Aucune},
    };
    for (const Cas& c : cas) {
        // ParamGeneraux is shared by the rounds, so each row sets all the settings and inherits
        // nothing from the one before.
        ParamGeneraux->SetSvgAuto(c.automatique);
        ParamGeneraux->SetSvgAutoFerme(c.fermeture);
        ParamGeneraux->SetSvgAutoRappel(c.rappel);
        ParamGeneraux->SetSvgAutoNbJours(c.jours);
        // A negative age becomes an invalid date, the mark of no backup yet; an age of 10 gives 5
        // March 2024 at 18:00.
        ParamGeneraux->SetSvgDateDernSvg(c.ageDerniere < 0 ? QDateTime() : maintenant.addDays(-c.ageDerniere));
        EXPECT_EQ(DecisionFermeture(*ParamGeneraux, maintenant), c.attendue) << c.automatique << c.fermeture << c.rappel << " age " << c.ageDerniere;
    }
}

TEST_F(Sauvegarde, ClosingBacksUpAsDecidedAndKeepsTheChartOptions)
{
    // Automatic backup on closing: no question.
    ParamGeneraux->SetSvgAuto(true);
    ParamGeneraux->SetSvgAutoFerme(true);
    ParamGeneraux->SetGraph3d(true);
    ParamGeneraux->SetGraphCumul(false);
    ParamGeneraux->SetCharttype(11);
    FermetureSauvegarde();
    EXPECT_TRUE(messages.callsOf(Kind::InfoAsk).empty());
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(SauvegardeReussie));
    EXPECT_EQ(lignesSauvegarde(), 1);
    // The three columns are joined to be checked in one read: "T" for 3D on, "F" for cumulation
    // off, then the name stored for type 11.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT GRAPH_3D || GRAPH_CUMUL || CHARTTYPE FROM PARAM_GENE_APPLI")).toString(), QStringLiteral("TFCtStackedBar"));

    // The reminder on an old backup: "Non" closes without one; a type the column does not store
    // leaves it as it was.
    messages.clear();
    ParamGeneraux->SetSvgAutoFerme(false);
    ParamGeneraux->SetSvgAutoRappel(true);
    ParamGeneraux->SetSvgAutoNbJours(7);
    // Ten days against a limit of seven, so the reminder is due even though the first closing has
    // just made a backup.
    ParamGeneraux->SetSvgDateDernSvg(QDateTime::currentDateTime().addDays(-10));
    ParamGeneraux->SetGraph3d(false);
    ParamGeneraux->SetGraphCumul(true);
    ParamGeneraux->SetCharttype(7);
    // The answer is prepared before the call, because the question is asked and answered inside
    // FermetureSauvegarde.
    messages.answer(false);
    FermetureSauvegarde();
    ASSERT_EQ(messages.callsOf(Kind::InfoAsk).size(), 1u);
    EXPECT_EQ(messages.callsOf(Kind::InfoAsk).front().texts.mid(0, 2),
        QStringList(
            {QStringLiteral("RAPPEL : La dernière sauvegarde est ancienne"), QStringLiteral("voulez-vous effectuer une sauvegarde des données ?")}));
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    EXPECT_EQ(lignesSauvegarde(), 1);
    // The options are saved although the backup was refused: the two flags have swapped to "F" and
    // "T", while type 7 left "CtStackedBar" in place.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT GRAPH_3D || GRAPH_CUMUL || CHARTTYPE FROM PARAM_GENE_APPLI")).toString(), QStringLiteral("FTCtStackedBar"));

    // "Oui" backs up.
    messages.clear();
    ParamGeneraux->SetCharttype(1);
    // The refusal did not touch the date of the last backup, still ten days old, so the same
    // question comes again.
    messages.answer(true);
    FermetureSauvegarde();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(SauvegardeReussie));
    EXPECT_EQ(lignesSauvegarde(), 2);
    EXPECT_EQ(valeur(QStringLiteral("SELECT CHARTTYPE FROM PARAM_GENE_APPLI")).toString(), QStringLiteral("CtLine"));

    // Recent now: no reminder, no backup.
    messages.clear();
    // The backup just accepted renewed the date, so its age is below seven days and closing stays
    // silent.
    FermetureSauvegarde();
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(lignesSauvegarde(), 2);
}
