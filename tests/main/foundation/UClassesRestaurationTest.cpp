// Restoring a backup over the database, on the real embedded engine: from the backups list or a
// file chosen by hand, with the checks before it, the record after it, and a database that stays
// as it was whenever the restore cannot be done.

#include "Sauvegardes.h"

#include "SauvegardePrincipale.h"
#include "UClasses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

// The tests compare these texts whole with the recorded messages, so changing a single character
// of the program's wording makes them fail.
const QString RestaurationReussie = QStringLiteral("La restauration s'est terminée avec succès");
const QString Echec
    = QStringLiteral("Une erreur s'est produite lors de la restauration des données, veuillez contacter la Ombrix à support@ombrix.fr");
const QString Occupee = QStringLiteral(
    "La restauration est impossible : la base de données est utilisée par un autre programme ou un autre poste. Fermez-les puis recommencez.");
const QString Avertissement = QStringLiteral(
    "ATTENTION, Avant de lancer la restauration des données, assurez-vous que votre fichier de sauvegarde correspond à cette version de Ombrix "
    "(ZOZUV-ORIDURUD-TVA 2024-Update-3.08)");

// A backup of the company "Avant", then the company renamed "Après" and a second backup.
class Restauration : public BaseSauvegarde {
protected:
    // The order matters: the backup is taken while the company is still "Avant", and everything
    // after it exists only in the live database. The company name alone therefore tells a restored
    // database from an untouched one.
    void SetUp() override
    {
        BaseSauvegarde::SetUp();
        executer(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC) VALUES ('Avant')"));
        SauvegarderDonnees();
        // A fatal failure here ends SetUp and gtest skips the test body, so front() is not called
        // on an empty list.
        ASSERT_EQ(fichiersSauvegarde().size(), 1u);
        fichier = fichiersSauvegarde().front();
        // No WHERE is needed because the table holds a single row at this point; the second one is
        // inserted further down.
        id = valeur(QStringLiteral("SELECT ID FROM SAUVEGARDE")).toInt();
        executer(QStringLiteral("UPDATE ENTREPRISE SET ENT_RAISOC = 'Après'"));
        for (const char* code : {"C1", "C2", "C3"})
            executer(QStringLiteral("INSERT INTO CLIENT (CLI_CODE, CLI_RAISOC) VALUES (:CODE, 'Client')"),
                {{QStringLiteral("CODE"), QString::fromLatin1(code)}});
        // This row is younger than the backup file, so the file cannot contain it: finding it
        // after a restore proves that the list of backups was carried over. It is inserted with ID
        // 0, yet the first test expects it to sort after the first backup, so it must no longer
        // have 0 by then.
        executer(QStringLiteral("INSERT INTO SAUVEGARDE (ID, DATE_SVG, CHEMIN, NOM_FIC, VERSION_APP, VERSION_MOT) VALUES "
                                "(0, CURRENT_TIMESTAMP, :CHEMIN, 'plus-recente.fbk', :VERSION, :VERSION)"),
            {{QStringLiteral("CHEMIN"), dossierSauvegarde()}, {QStringLiteral("VERSION"), VersionSauvegarde}});
        // The backup made above has left its own message and waiting text. They are dropped so
        // that the tests can compare complete lists.
        messages.clear();
        attente.textes.clear();
    }

    // The row as the backups list holds it.
    void Choisir(const QString& version, const QString& chemin)
    {
        // The data set belongs to the module and one test fills it several times, so it is emptied
        // first and the new row is the only one.
        TClientDataSet& cds = module->CdsSauvegarde;
        cds.CreateDataSet();
        cds.EmptyDataSet();
        cds.Append();
        cds.FieldByName(QStringLiteral("ID")).SetAsInteger(id);
        cds.FieldByName(QStringLiteral("VERSION_APP")).SetAsString(version);
        cds.FieldByName(QStringLiteral("CHEMIN")).SetAsString(chemin);
        cds.FieldByName(QStringLiteral("NOM_FIC")).SetAsString(fichier);
        cds.Post();
    }

    QString entreprise() const { return valeur(QStringLiteral("SELECT ENT_RAISOC FROM ENTREPRISE")).toString(); }
    QStringList restesDeRestauration() const { return RestesDeRestauration(cheminBase()); }
    // The expected figures are those SetUp leaves after the backup: the renamed company, clients
    // C1 to C3 and two backup rows. A restore that went through, even partly, would disturb at
    // least one of them. The checks are EXPECTs, so one failure does not hide the others.
    void VerifierIntacte() const
    {
        EXPECT_EQ(entreprise(), QStringLiteral("Après"));
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM CLIENT")).toInt(), 3);
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM SAUVEGARDE")).toInt(), 2);
        EXPECT_TRUE(valeur(QStringLiteral("SELECT SVG_DATE_DERN_REST FROM PARAM_GENE_APPLI")).isNull());
        // The names of the leftover files are printed on failure, to show which step left them
        // behind.
        EXPECT_TRUE(restesDeRestauration().isEmpty()) << restesDeRestauration().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(module->VaDovuzADO.Connected());
        EXPECT_FALSE(attente.visible);
    }

    // The file name without its folder. The tests join it directly to dossierSauvegarde(), which
    // therefore has to end with a slash.
    QString fichier;
    // Identifier of the first backup's row, read in SetUp. The tests pass 0 or -1 instead for a
    // file chosen by hand.
    int id = 0;
};

} // namespace

// No answer is scripted here, so a listed backup must be restored without depending on a "yes",
// unlike a file chosen by hand.
TEST_F(Restauration, AListedBackupComesBackAndIsRecorded)
{
    Choisir(VersionSauvegarde, dossierSauvegarde());
    // One second of slack in case the stored time is less precise than the clock: a restore at
    // 10:00:05.700 stored as 10:00:05 is still later than 10:00:04.700.
    const QDateTime avant = QDateTime::currentDateTime().addSecs(-1);
    RestaurerSauvegarde(id, dossierSauvegarde(), fichier);

    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(RestaurationReussie));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    EXPECT_EQ(attente.textes, QStringList(QStringLiteral("Restauration en cours....")));
    EXPECT_TRUE(attente.sablier);
    EXPECT_FALSE(attente.visible);
    EXPECT_TRUE(module->VaDovuzADO.Connected());
    EXPECT_TRUE(restesDeRestauration().isEmpty());

    EXPECT_EQ(entreprise(), QStringLiteral("Avant"));
    // The list still names every backup file, and the chosen one shows its restore date, the same
    // as the general parameters'.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(NOM_FIC, ' ') FROM (SELECT NOM_FIC FROM SAUVEGARDE ORDER BY ID)")).toString(),
        fichier + QStringLiteral(" plus-recente.fbk"));
    const QDateTime restauree = valeur(QStringLiteral("SELECT DATE_REST FROM SAUVEGARDE WHERE ID = %1").arg(id)).toDateTime();
    EXPECT_GE(restauree, avant);
    EXPECT_EQ(valeur(QStringLiteral("SELECT SVG_DATE_DERN_REST FROM PARAM_GENE_APPLI")).toDateTime(), restauree);
    // The parameters held in memory must follow the restored database too; values loaded before
    // the restore would not have this date.
    EXPECT_EQ(ParamGeneraux->WSvgDateDernRest(), restauree);
    EXPECT_TRUE(valeur(QStringLiteral("SELECT DATE_REST FROM SAUVEGARDE WHERE NOM_FIC = 'plus-recente.fbk'")).isNull());

    // The connection works on the restored file, and the next backup gets an identifier of its own.
    messages.clear();
    SauvegarderDonnees();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(QStringLiteral("La sauvegarde s'est terminée avec succès")));
    // Two rows came through the restore and this backup adds a third. The count would stay at 2 if
    // the new row took an identifier already in use.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM SAUVEGARDE")).toInt(), 3);
}

// The backup file itself is good and present, so a refusal can only come from the version or the
// folder written in the list's row.
TEST_F(Restauration, AListedBackupOfAnotherVersionOrFolderIsRefused)
{
    const QString chemin = dossierSauvegarde() + fichier;
    // Date and size are noted before the attempts, to prove at the end that a refused restore
    // leaves the backup file alone.
    const QDateTime modifie = QFileInfo(chemin).lastModified();
    const qint64 taille = QFileInfo(chemin).size();
    // The third case ends in 3.08, the number shown in the warning text, and is refused with the
    // same message as the 3.07 ones: an equal number is not enough for the version to match.
    const struct {
        QString version;
        QString dossier;
        QString message;
    } cas[] = {
        {QStringLiteral("ZOZUV-ORIDURUD-TVA-2024-Update-3.07"), dossierSauvegarde(),
            QStringLiteral(
                "La version du fichier de sauvegarde est antérieure à votre version de Brenvo Zozuv Oridurud TVA. Si vous souhaitez restaurer "
                "cette sauvegarde, contactez la Ombrix à support@ombrix.fr")},
        {QStringLiteral("BRIO-TVA-2024-Update-3.07"), dossierSauvegarde(),
            QStringLiteral(
                "La version du fichier de sauvegarde est antérieure à votre version de Brenvo Zozuv Oridurud TVA. Si vous souhaitez restaurer "
                "cette sauvegarde, contactez la Ombrix à support@ombrix.fr")},
        {QStringLiteral("brio-tva-2024-update-3.08"), dossierSauvegarde(),
            QStringLiteral(
                "La version du fichier de sauvegarde est antérieure à votre version de Brenvo Zozuv Oridurud TVA. Si vous souhaitez restaurer "
                "cette sauvegarde, contactez la Ombrix à support@ombrix.fr")},
        {VersionSauvegarde, home.path() + QStringLiteral("/Disparu/"),
            QStringLiteral("Répertoire de sauvegarde inexistant - Restauration impossible")},
    };
    for (const auto& c : cas) {
        messages.clear();
        Choisir(c.version, c.dossier);
        // The folder passed here is the existing one in all cases. The missing folder stands only
        // in the list's row, so the last refusal shows that the row is what gets checked.
        RestaurerSauvegarde(id, dossierSauvegarde(), fichier);
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(c.message));
        EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
        VerifierIntacte();
    }
    // The loop does not clear the waiting texts, so this covers all the cases: the refusal comes
    // before the waiting window is shown.
    EXPECT_TRUE(attente.textes.isEmpty());
    EXPECT_EQ(QFileInfo(chemin).lastModified(), modifie);
    EXPECT_EQ(QFileInfo(chemin).size(), taille);
}

// Choisir is not called: with an identifier of 0 or -1 the file comes from the arguments alone,
// and the warning question takes the place of the version check.
TEST_F(Restauration, AFileChosenByHandIsRestoredAfterTheWarning)
{
    // "Non": nothing happens.
    RestaurerSauvegarde(0, dossierSauvegarde(), fichier);
    ASSERT_EQ(messages.callsOf(Kind::InfoAsk).size(), 1u);
    // Only the first two texts are compared, the warning and the question; the recorded call may
    // hold others after them.
    EXPECT_EQ(messages.callsOf(Kind::InfoAsk).front().texts.mid(0, 2),
        QStringList({Avertissement, QStringLiteral("Voulez-vous poursuivre la restauration des données ?")}));
    EXPECT_EQ(messages.calls().size(), 1u);
    VerifierIntacte();

    // A file that is gone: the one message, and the program stays connected.
    messages.clear();
    messages.answer(true);
    RestaurerSauvegarde(0, dossierSauvegarde(), QStringLiteral("disparue.fbk"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(QStringLiteral("Impossible de trouver le fichier de sauvegarde")));
    // Two calls in all: the warning question and the error.
    EXPECT_EQ(messages.calls().size(), 2u);
    VerifierIntacte();

    // "Oui" on an existing file: whatever version it holds, it is restored; no row gets a date.
    messages.clear();
    messages.answer(true);
    // The copy has another name and another folder, so it matches no row of the backups list.
    QFile::copy(dossierSauvegarde() + fichier, home.path() + QStringLiteral("/ailleurs.fbk"));
    RestaurerSauvegarde(-1, home.path() + QLatin1Char('/'), QStringLiteral("ailleurs.fbk"));
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(RestaurationReussie));
    EXPECT_EQ(entreprise(), QStringLiteral("Avant"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM SAUVEGARDE WHERE DATE_REST IS NOT NULL")).toInt(), 0);
    // The general parameters do record the restore, even though no row of the list could be dated.
    EXPECT_FALSE(valeur(QStringLiteral("SELECT SVG_DATE_DERN_REST FROM PARAM_GENE_APPLI")).isNull());
    EXPECT_TRUE(module->VaDovuzADO.Connected());
}

// The waiting text is expected here, unlike in the refused cases above: these files are found to
// be bad only once the restore is under way, so the database has to be preserved from that point
// on.
TEST_F(Restauration, ABackupThatIsNoWholeDatabaseOfOursLeavesTheDatabaseAsItWas)
{
    for (const SauvegardeInvalide& c : SauvegardesInvalides(dossierSauvegarde() + fichier, dossierSauvegarde())) {
        SCOPED_TRACE(c.cas);
        messages.clear();
        attente.textes.clear();
        // Files chosen by hand go through the warning question, so each turn scripts its own
        // "yes".
        messages.answer(true);
        // The full path is split because the call takes folder and name separately, the folder
        // with its closing slash.
        RestaurerSauvegarde(0, QFileInfo(c.fichier).absolutePath() + QLatin1Char('/'), QFileInfo(c.fichier).fileName());
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(Echec));
        EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
        EXPECT_EQ(attente.textes, QStringList(QStringLiteral("Restauration en cours....")));
        VerifierIntacte();
    }
}

TEST_F(Restauration, ADatabaseInUseElsewhereIsNotReplaced)
{
    // Another workstation: it would go on writing to a file that is no longer the database.
    TDatabase autre;
    autre.DatabaseName = QStringLiteral("autre poste");
    autre.Location = cheminBase();
    autre.Open();
    Choisir(VersionSauvegarde, dossierSauvegarde());
    RestaurerSauvegarde(id, dossierSauvegarde(), fichier);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(Occupee));
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    VerifierIntacte();
    // One row updated proves that the other connection still works. Reading the new name through
    // the module afterwards proves that both still share the same file.
    EXPECT_EQ(autre.ExecSQL(QStringLiteral("UPDATE ENTREPRISE SET ENT_RAISOC = 'Encore après'")), 1);
    // This has to come before the second attempt, which would otherwise find the database in use
    // again.
    autre.Close();
    EXPECT_EQ(entreprise(), QStringLiteral("Encore après"));

    // Once it has let go, the same restore goes through.
    messages.clear();
    // The row put in the list by Choisir is still there, so the same call can simply be repeated.
    RestaurerSauvegarde(id, dossierSauvegarde(), fichier);
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(RestaurationReussie));
    EXPECT_EQ(entreprise(), QStringLiteral("Avant"));
}
