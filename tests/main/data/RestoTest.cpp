// The backups window on the real embedded engine: what it offers with and without backups, the
// navigation, deletion of a backup (row and file, all or nothing), and the restores it starts.

#include "Sauvegardes.h"

#include "AutrePoste.h"
#include "ColonnesGrille.h"
#include "FResto.h"
#include "Grille.h"
#include "ModalDriver.h"
#include "Programme.h"
#include "SauvegardePrincipale.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

const QString Reussie = QStringLiteral("La restauration s'est terminée avec succès");

// Which of the four navigation buttons are enabled, in the order first, previous, next, last. The
// comparison lets a test check them together, and PrintTo makes a failure readable, for instance
// 0011 on the newest of several rows.
struct Etat {
    bool premier, precedent, suivant, dernier;
    bool operator==(const Etat&) const = default;
};

Etat Navigation(const TFrmResto& f)
{
    return {f.BtnFirst->isEnabled(), f.BtnPrec->isEnabled(), f.BtnSuiv->isEnabled(), f.BtnLast->isEnabled()};
}

void PrintTo(const Etat& e, std::ostream* os)
{
    *os << e.premier << e.precedent << e.suivant << e.dernier;
}

// The displayed text of one column, top row first, so that a comparison checks the order as well
// as the contents.
QStringList Colonne(const QTableView& grille, int colonne)
{
    QStringList textes;
    for (int ligne = 0; ligne < grille.model()->rowCount(); ++ligne)
        textes << grille.model()->index(ligne, colonne).data().toString();
    return textes;
}

// Opens the backups window on a test database and prepares what it lists. Ouvrir drives the
// window, SauvegarderPuisModifier makes a real backup that a restore can be recognised by, and
// Ligne only writes a row, with no file behind it, for tests that look at the list.
class FenetreResto : public BaseSauvegarde {
protected:
    // Opens the window as the main window does and runs the action while it shows; true when the
    // window was still open after it (it is closed then).
    bool Ouvrir(const std::function<void(TFrmResto&)>& Action)
    {
        bool vue = false;
        bool ouverte = false;
        OnNextModal([&](QWidget* modal) {
            auto* f = qobject_cast<TFrmResto*>(modal);
            // A failed assertion leaves only this function, not the test. vue then stays false and
            // the check after the window reports it too.
            ASSERT_NE(f, nullptr);
            vue = true;
            // The action may close the window, and it may be deleted with that, so it is watched
            // through a QPointer and looked at again only if it still exists.
            const QPointer<TFrmResto> garde(f);
            Action(*f);
            ouverte = garde && garde->isVisible();
            if (ouverte)
                garde->close();
        });
        // The window is modal, so this returns once it has closed. The variables captured by
        // reference above are still alive while the action runs.
        CreerFicheSelect(FrmResto);
        EXPECT_TRUE(vue);
        EXPECT_EQ(FrmResto, nullptr);
        return ouverte;
    }

    // A backup of the company "Avant", then the company renamed "Après".
    QString SauvegarderPuisModifier()
    {
        executer(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC) VALUES ('Avant')"));
        // The name is changed after the backup, so 'Avant' in the database later means that a
        // restore took place and 'Après' that none did.
        SauvegarderDonnees();
        executer(QStringLiteral("UPDATE ENTREPRISE SET ENT_RAISOC = 'Après'"));
        // Messages shown by the backup itself are dropped, so that a test counts only those of the
        // window.
        messages.clear();
        const QStringList fichiers = fichiersSauvegarde();
        // Without any file the result is empty. Callers assert on it, since deleting or copying a
        // nameless file would prove nothing.
        return fichiers.isEmpty() ? QString() : fichiers.front();
    }

    // The same version goes into both version columns. The default is the current one, which the
    // window accepts for a restore.
    void Ligne(const QString& date, const QString& fichier, const QString& version = VersionSauvegarde)
    {
        executer(QStringLiteral("INSERT INTO SAUVEGARDE (ID, DATE_SVG, CHEMIN, NOM_FIC, VERSION_APP, VERSION_MOT) VALUES "
                                "(0, :DATE_SVG, :CHEMIN, :NOM_FIC, :VERSION, :VERSION)"),
            {{QStringLiteral("DATE_SVG"), QDateTime::fromString(date, Qt::ISODate)}, {QStringLiteral("CHEMIN"), dossierSauvegarde()},
                {QStringLiteral("NOM_FIC"), fichier}, {QStringLiteral("VERSION"), version}});
    }

    // Both helpers query the database and not the window's list, so they show what was really
    // stored.
    QString entreprise() const { return valeur(QStringLiteral("SELECT ENT_RAISOC FROM ENTREPRISE")).toString(); }
    int lignes() const { return valeur(QStringLiteral("SELECT COUNT(*) FROM SAUVEGARDE")).toInt(); }
};

} // namespace

TEST_F(FenetreResto, WithoutBackupsOnlyTheManualRestoreAndCloseAreOffered)
{
    // False is expected because Escape, sent at the end of the action, has already closed the
    // window.
    EXPECT_FALSE(Ouvrir([](TFrmResto& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Liste des sauvegardes de l'application Ombrix Zozuv-Oridurud TVA 2019"));
        EXPECT_EQ(f.DbgModePaiement->model()->rowCount(), 0);
        QStringList titres;
        for (int c = 0; c < f.DbgModePaiement->model()->columnCount(); ++c)
            titres << f.DbgModePaiement->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titres,
            QStringList(
                {QStringLiteral("Date sauvegarde"), QStringLiteral("Dossier"), QStringLiteral("Fichier "), QStringLiteral("Version Applicative")}));
        // With no row there is nothing to restore or delete, so these controls are off, while the
        // manual restore needs no row and stays available.
        for (QWidget* eteint : std::initializer_list<QWidget*>{f.BtnLancerResto, f.BtnSupprimer, f.LblSupprimer})
            EXPECT_FALSE(eteint->isEnabled()) << eteint->objectName().toStdString();
        EXPECT_FALSE(f.ActSupprimer->isEnabled());
        EXPECT_EQ(Navigation(f), (Etat{false, false, false, false}));
        EXPECT_TRUE(f.BtnRestoManuelle->isEnabled());
        EXPECT_TRUE(f.BtnQuitter->isEnabled());
        QTest::keyClick(&f, Qt::Key_Escape);
    }));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(FenetreResto, TheListShowsNewestFirstAndTheNavigationFollowsTheRow)
{
    // The rows are inserted as January, March, February, so that neither the order of insertion
    // nor its reverse gives the expected list.
    Ligne(QStringLiteral("2024-01-10T08:00:00"), QStringLiteral("janvier.fbk"));
    Ligne(QStringLiteral("2024-03-10T08:00:00"), QStringLiteral("mars.fbk"), QStringLiteral("ZOZUV-ORIDURUD-TVA-2024-Update-3.07"));
    Ligne(QStringLiteral("2024-02-10T08:00:00"), QStringLiteral("fevrier.fbk"));
    EXPECT_TRUE(Ouvrir([this](TFrmResto& f) {
        const QTableView& grille = *f.DbgModePaiement;
        EXPECT_EQ(Colonne(grille, 2), QStringList({QStringLiteral("mars.fbk"), QStringLiteral("fevrier.fbk"), QStringLiteral("janvier.fbk")}));
        EXPECT_EQ(Colonne(grille, 1), QStringList(3, dossierSauvegarde()));
        EXPECT_EQ(Colonne(grille, 3).front(), QStringLiteral("ZOZUV-ORIDURUD-TVA-2024-Update-3.07"));
        EXPECT_TRUE(Colonne(grille, 0).front().contains(QStringLiteral("10/03/2024"))) << Colonne(grille, 0).front().toStdString();
        // The window opens on the newest row, which is the top one, so only the moves downwards
        // are possible.
        EXPECT_EQ(Navigation(f), (Etat{false, false, true, true}));

        // Each step starts from the row where the one before ended: from mars to janvier at the
        // bottom, up to fevrier, to mars at the top, and down to fevrier. The middle row is
        // reached from both sides, and there all four buttons are enabled.
        const struct {
            QWidget* bouton;
            QString fichier;
            Etat etat;
        } pas[] = {
            {f.BtnLast, QStringLiteral("janvier.fbk"), {true, true, false, false}},
            {f.BtnPrec, QStringLiteral("fevrier.fbk"), {true, true, true, true}},
            {f.BtnFirst, QStringLiteral("mars.fbk"), {false, false, true, true}},
            {f.BtnSuiv, QStringLiteral("fevrier.fbk"), {true, true, true, true}},
        };
        for (const auto& p : pas) {
            QTest::mouseClick(p.bouton, Qt::LeftButton);
            EXPECT_EQ(module->CdsSauvegarde.FieldByName(QStringLiteral("NOM_FIC")).AsString(), p.fichier);
            // Record numbers start at 1 and grid rows at 0: for fevrier the record is 2 and the
            // row is 1. The check keeps the highlighted row and the current record together, since
            // the buttons act on the record.
            EXPECT_EQ(grille.currentIndex().row(), module->CdsSauvegarde.RecNo() - 1);
            EXPECT_EQ(Navigation(f), p.etat) << p.bouton->objectName().toStdString();
        }
        // A click in the grid moves to its row.
        const QRect premiere = grille.visualRect(grille.model()->index(0, 2));
        // The cell's rectangle is in the coordinates of the viewport, so the click has to go there
        // and not to the grid itself. It starts from fevrier, so landing on mars is a real move.
        QTest::mouseClick(grille.viewport(), Qt::LeftButton, {}, premiere.center());
        EXPECT_EQ(module->CdsSauvegarde.FieldByName(QStringLiteral("NOM_FIC")).AsString(), QStringLiteral("mars.fbk"));
        EXPECT_EQ(Navigation(f), (Etat{false, false, true, true}));
    }));
}

TEST_F(FenetreResto, TheColumnsTakeTheirWidthsAndGrowOnlyForALongerText)
{
    Ligne(QStringLiteral("2024-01-10T08:00:00"), QStringLiteral("janvier.fbk"));
    // This file name is much longer than the other, to give the file column a text that can widen
    // it. The remaining columns hold ordinary texts.
    Ligne(QStringLiteral("2024-02-10T08:00:00"), QStringLiteral("sauvegarde-de-fevrier-avant-la-mise-a-jour-de-l-application.fbk"));
    EXPECT_TRUE(Ouvrir([](TFrmResto& f) {
        ASSERT_EQ(f.DbgModePaiement->model()->rowCount(), 2);
        VerifierColonnes(*f.DbgModePaiement,
            {{QStringLiteral("Date sauvegarde"), 172}, {QStringLiteral("Dossier"), 260}, {QStringLiteral("Fichier "), 274},
                {QStringLiteral("Version Applicative"), 131}});
    }));
}

TEST_F(FenetreResto, DeletingTheOnlyBackupRemovesItsRowAndFileAfterTheQuestion)
{
    const QString fichier = SauvegarderPuisModifier();
    ASSERT_FALSE(fichier.isEmpty());
    // Turns on the question asked before a deletion. Tests that leave it alone delete without any
    // message.
    ParamGeneraux->SetOpeConfSupp(true);
    // The answers are used in the order they are given: No for the button, then Yes for the
    // action.
    messages.answer(false);
    messages.answer(true);
    EXPECT_TRUE(Ouvrir([&](TFrmResto& f) {
        EXPECT_EQ(f.ActSupprimer->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
        // "Non": nothing goes.
        QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
        EXPECT_EQ(f.DbgModePaiement->model()->rowCount(), 1);
        EXPECT_TRUE(QFile::exists(dossierSauvegarde() + fichier));
        // "Oui".
        f.ActSupprimer->trigger();
        // The only row is gone, so the window must fall back to the state it has when opened
        // without backups.
        EXPECT_EQ(f.DbgModePaiement->model()->rowCount(), 0);
        EXPECT_FALSE(f.BtnLancerResto->isEnabled());
        EXPECT_FALSE(f.BtnSupprimer->isEnabled());
        EXPECT_EQ(Navigation(f), (Etat{false, false, false, false}));
    }));
    // Two identical questions, one for each attempt, and the count below shows that no other
    // message appeared.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList(2, QStringLiteral("Etes vous certain de vouloir supprimer cet enregistrement ?")));
    EXPECT_EQ(messages.calls().size(), 2u);
    EXPECT_FALSE(QFile::exists(dossierSauvegarde() + fichier));
    EXPECT_EQ(lignes(), 0);
    // Opening the window again reads the list afresh, so the row was deleted in the database and
    // not merely hidden from the first window.
    EXPECT_TRUE(Ouvrir([](TFrmResto& f) { EXPECT_EQ(f.DbgModePaiement->model()->rowCount(), 0); }));
}

TEST_F(FenetreResto, AFileThatAnotherRowNamesStaysUntilItsLastRowGoes)
{
    // Two rows of one file, its folder written once with and once without the final separator.
    QDir().mkpath(dossierSauvegarde());
    // An empty file is enough, because the test only asks whether it exists and never restores it.
    QFile partage(dossierSauvegarde() + QStringLiteral("partagee.fbk"));
    ASSERT_TRUE(partage.open(QIODevice::WriteOnly));
    partage.close();
    Ligne(QStringLiteral("2024-01-10T08:00:00"), QStringLiteral("partagee.fbk"));
    Ligne(QStringLiteral("2024-02-10T08:00:00"), QStringLiteral("partagee.fbk"));
    // The January row gets the same folder with a doubled separator inside and none at the end.
    // Comparing the texts as they are would see two folders and delete the file along with the
    // first row.
    executer(QStringLiteral("UPDATE SAUVEGARDE SET CHEMIN = :CHEMIN WHERE DATE_SVG < '2024-02-01'"),
        {{QStringLiteral("CHEMIN"), home.path() + QStringLiteral("//Sauvegardes")}});
    EXPECT_TRUE(Ouvrir([&](TFrmResto& f) {
        // The newest row, February, is current when the window opens and goes first. The January
        // row still names the file, so it stays.
        f.ActSupprimer->trigger();
        EXPECT_EQ(f.DbgModePaiement->model()->rowCount(), 1);
        EXPECT_TRUE(partage.exists());
        // No row names the file any more after this deletion, so it goes too.
        f.ActSupprimer->trigger();
        EXPECT_EQ(f.DbgModePaiement->model()->rowCount(), 0);
    }));
    EXPECT_FALSE(partage.exists());
    EXPECT_EQ(lignes(), 0);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(FenetreResto, ABackupWhoseRowTheDatabaseKeepsKeepsItsFile)
{
    const QString fichier = SauvegarderPuisModifier();
    ASSERT_FALSE(fichier.isEmpty());
    // Another workstation holds the row: the deletion is refused at once.
    TDatabase autre;
    // The update changes no value, but its open transaction keeps the row locked against the
    // deletion made in the window.
    VerrouillerAutrePoste(autre, cheminBase(), QStringLiteral("UPDATE SAUVEGARDE SET NOM_FIC = NOM_FIC"));
    EXPECT_TRUE(Ouvrir([](TFrmResto& f) {
        f.ActSupprimer->trigger();
        // The row is still listed and can still be restored, so the refused deletion has left the
        // window as it was.
        EXPECT_EQ(f.DbgModePaiement->model()->rowCount(), 1);
        EXPECT_TRUE(f.BtnLancerResto->isEnabled());
    }));
    // Ends the other transaction, which releases the lock, before the state of the file and of the
    // row is checked.
    autre.Rollback();
    autre.Close();
    EXPECT_TRUE(messages.calls().empty());
    // The file must outlive a refused deletion: a row left without its file would offer a restore
    // that cannot be done.
    EXPECT_TRUE(QFile::exists(dossierSauvegarde() + fichier));
    EXPECT_EQ(lignes(), 1);
}

TEST_F(FenetreResto, ABackupOfAnotherVersionIsRefusedAndTheWindowCloses)
{
    // No file exists for this row, yet the error expected below is about the version alone, so the
    // version is what stops the restore.
    Ligne(QStringLiteral("2024-03-10T08:00:00"), QStringLiteral("ancienne.fbk"), QStringLiteral("ZOZUV-ORIDURUD-TVA-2024-Update-3.07"));
    executer(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC) VALUES ('Après')"));
    EXPECT_FALSE(Ouvrir([](TFrmResto& f) { QTest::mouseClick(f.BtnLancerResto, Qt::LeftButton); }));
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList(QStringLiteral("La version du fichier de sauvegarde est antérieure à votre version de Brenvo Zozuv Oridurud TVA. Si vous "
                                   "souhaitez restaurer cette sauvegarde, contactez la Ombrix à support@ombrix.fr")));
    EXPECT_EQ(entreprise(), QStringLiteral("Après"));
    // No waiting text was shown, so the restore was not begun and the company keeps its name.
    EXPECT_TRUE(attente.textes.isEmpty());
}

TEST_F(FenetreResto, ABackupOfEitherProgramOfThisVersionIsRestored)
{
    ASSERT_FALSE(SauvegarderPuisModifier().isEmpty());
    // The pass is repeated with the version text of each program. The name is set back to 'Après'
    // every time, otherwise the second pass would find the 'Avant' left by the first and succeed
    // without a restore.
    for (const QString& version : {VersionSauvegarde, VersionSauvegardeComplement}) {
        SCOPED_TRACE(version.toStdString());
        messages.clear();
        executer(QStringLiteral("UPDATE ENTREPRISE SET ENT_RAISOC = 'Après'"));
        executer(QStringLiteral("UPDATE SAUVEGARDE SET VERSION_APP = :VERSION, VERSION_MOT = :VERSION"), {{QStringLiteral("VERSION"), version}});
        // A successful restore closes the window as well, so what tells it from a refusal is the
        // message and the company's name.
        EXPECT_FALSE(Ouvrir([](TFrmResto& f) { QTest::mouseClick(f.BtnLancerResto, Qt::LeftButton); }));
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(Reussie));
        EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
        EXPECT_EQ(entreprise(), QStringLiteral("Avant"));
    }
}

TEST_F(FenetreResto, DoubleClickingABackupRestoresIt)
{
    ASSERT_FALSE(SauvegarderPuisModifier().isEmpty());
    EXPECT_FALSE(Ouvrir([](TFrmResto& f) {
        const QTableView& grille = *f.DbgModePaiement;
        const QPoint ligne = grille.visualRect(grille.model()->index(0, 1)).center();
        // A double click comes after the press and release of its first click.
        QTest::mouseClick(grille.viewport(), Qt::LeftButton, {}, ligne);
        QTest::mouseDClick(grille.viewport(), Qt::LeftButton, {}, ligne);
    }));
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(Reussie));
    EXPECT_EQ(entreprise(), QStringLiteral("Avant"));
    // The program has to be connected to its database again once the restore is over.
    EXPECT_TRUE(module->VaDovuzADO.Connected());
}

TEST_F(FenetreResto, TheManualRestoreTakesTheChosenFileAndCancellingKeepsTheWindow)
{
    const QString fichier = SauvegarderPuisModifier();
    ASSERT_FALSE(fichier.isEmpty());
    // The copy lies outside the backup folder and no row names it, so only the file dialog can
    // lead to it.
    const QString choisi = home.path() + QStringLiteral("/ailleurs/manuelle.fbk");
    QDir().mkpath(home.path() + QStringLiteral("/ailleurs"));
    ASSERT_TRUE(QFile::copy(dossierSauvegarde() + fichier, choisi));
    // One answer is enough: the cancelled dialog asks nothing, and the warning comes only after a
    // file has been chosen.
    messages.answer(true);

    // The two flags start with the opposite of what is expected, so an action that never ran makes
    // the test fail.
    struct {
        QString titre, objet, bouton;
        bool ouverteApresAnnulation = false;
        bool messageApresAnnulation = true;
    } vu;
    // Answers the file dialog once it shows: cancelled, or the file typed in and confirmed.
    const auto repondre = [&vu](const QString& fichier) {
        OnModalReady([&vu, fichier](QWidget* modal) {
            auto* dialogue = qobject_cast<QFileDialog*>(modal);
            // Returning false means the step is not done yet: the modal window present may still
            // be the backups window and not the dialog.
            if (dialogue == nullptr)
                return false;
            vu.titre = dialogue->windowTitle();
            vu.objet = dialogue->objectName();
            vu.bouton = dialogue->labelText(QFileDialog::Accept);
            if (fichier.isEmpty()) {
                dialogue->reject();
                return true;
            }
            // The name is typed into the line edit of Qt's own file dialog, found by its object
            // name.
            dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(fichier);
            // The dialog has to report the typed file as its selection before it is confirmed.
            // Until then the step is not finished.
            if (dialogue->selectedFiles() != QStringList{fichier})
                return false;
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialogue, "accept");
            return true;
        });
    };
    EXPECT_FALSE(Ouvrir([&](TFrmResto& f) {
        // The reply is prepared before the click, because the click returns only after the dialog
        // has closed.
        repondre(QString());
        QTest::mouseClick(f.BtnRestoManuelle, Qt::LeftButton);
        // Noted between the two attempts, since the second one closes the window and adds its own
        // messages.
        vu.ouverteApresAnnulation = f.isVisible();
        vu.messageApresAnnulation = !messages.calls().empty();
        repondre(choisi);
        QTest::mouseClick(f.BtnRestoManuelle, Qt::LeftButton);
    }));
    EXPECT_EQ(vu.titre, QStringLiteral("Sélection du fichier à restaurer"));
    EXPECT_EQ(vu.objet, QStringLiteral("JvOpenDialog2"));
    EXPECT_EQ(vu.bouton, QStringLiteral("Restaurer"));
    EXPECT_TRUE(vu.ouverteApresAnnulation);
    EXPECT_FALSE(vu.messageApresAnnulation);
    // The warning of a file chosen by hand, then the restore of that file.
    EXPECT_EQ(messages.callsOf(Kind::InfoAsk).size(), 1u);
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(Reussie));
    EXPECT_EQ(entreprise(), QStringLiteral("Avant"));
}
