// The follow-ups of a customer on a company opened the program's way: the list of a customer
// without follow-ups, the checks of a new one in their order and its dates on the program clock,
// the modification stamp written only on "Enregistrer", the confirmed deletion, and a type added
// from the entry window offered at once.
#include "FAjoutModSuivi.h"
#include "FAjoutModTypeSuivi.h"
#include "FSuiviClient.h"
#include "Grille.h"
#include "MClient.h"
#include "ModalDriver.h"
#include "SuivisFixture.h"
#include "Navigation.h"
#include "UClassesParam.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// A time on 15 June 2026 at the given hour, 30 minutes and 15 seconds: Moment(8) is 08:30:15. The
// hour alone tells two stamps apart, and the odd seconds reveal a time that was rounded or cut.
QDateTime Moment(int Heure)
{
    return QDateTime(QDate(2026, 6, 15), QTime(Heure, 30, 15));
}

// Holds the customer module and the follow-ups list separately: the module is opened on CL001 in
// SetUp, while the list waits for ouvrirListe so that each test can store its rows first.
struct SuivisClient : SuivisFixture {
    std::unique_ptr<TMdClient> md;
    std::unique_ptr<TFrmSuiviClient> liste;

    void SetUp() override
    {
        // Creation stamps are compared with this time, so it is set before anything can read the
        // clock.
        maintenant = Moment(10);
        SuivisFixture::SetUp();
        if (HasFatalFailure())
            return;
        client(QStringLiteral("CL001"), QStringLiteral("DUPONT"));
        // The type that suivi() refers to by its number 1 and that the entry window offers as
        // "Appel".
        inserer(QStringLiteral("SUIVI"), {{QStringLiteral("ID"), 1}, {QStringLiteral("SUIVI"), QStringLiteral("Appel")}});
        md = std::make_unique<TMdClient>();
        md->TblClient.Open();
        // The list's title takes its code and name from the customer the module stands on, so a
        // failed search stops the test here.
        ASSERT_TRUE(md->TblClient.Locate(QStringLiteral("CLI_CODE"), QStringLiteral("CL001")));
    }
    void TearDown() override
    {
        // The window is destroyed before the module whose datasets it shows, and both before the
        // company is closed.
        liste.reset();
        md.reset();
        SuivisFixture::TearDown();
    }
    void ouvrirListe()
    {
        // Closed and reopened so that the query runs with the customer's code and sees the rows
        // inserted so far. Rows written with suivi() after this call would not be in the list.
        md->TblSuiviCli.Close();
        md->TblSuiviCli.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(QStringLiteral("CL001"));
        md->TblSuiviCli.Open();
        liste = std::make_unique<TFrmSuiviClient>();
        liste->show();
    }
    void suivi(int Id, const QString& Resume)
    {
        // Written straight into the table with no modification date, so a later value in
        // CLI_SUIV_DATE_MOD can come only from the program. Status 2 is "En cours" and the
        // creation time is 08:30:15, earlier than any clock used by the tests.
        inserer(QStringLiteral("CLI_SUIV"),
            {{QStringLiteral("ID"), Id}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL001")}, {QStringLiteral("CLI_TYPE_SUIVI"), 1},
                {QStringLiteral("CLI_RESUME"), Resume}, {QStringLiteral("STATUS"), 2}, {QStringLiteral("CLI_SUIV_DATE_CREAT"), Moment(8)}});
    }
    static void choisir(QComboBox* Liste, const QString& Texte)
    {
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand for the code that listens to it. A text that is not offered gives
        // index -1 and leaves the box without a choice.
        Liste->setCurrentIndex(Liste->findText(Texte));
        Q_EMIT Liste->activated(Liste->currentIndex());
    }
};

} // namespace

TEST_F(SuivisClient, AFirstFollowUpIsCheckedThenDatedToTheSecond)
{
    ouvrirListe();
    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Suivi client N°CL001 - DUPONT"));
    // With no row to act on, the buttons that need one must be disabled, and so must the
    // navigation buttons below.
    for (QWidget* w : std::initializer_list<QWidget*>{liste->BtnModifier, liste->BtnSupprimer})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QAbstractButton* b : liste->Navigation->findChildren<QAbstractButton*>())
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    // One opening of the window covers three saves: the first without a summary, the second with
    // the summary but no type, the third complete. The first two must leave the window open, or
    // the next step would have nothing to work on.
    OnNextModal(QStringLiteral("FrmAjoutModSuivi"), [](QWidget* fenetre) {
        auto* d = static_cast<TFrmAjoutModSuivi*>(fenetre);
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
        QTest::keyClicks(d->EdResume, QStringLiteral("Installation du poste"));
        // Takes away any type the window may have chosen by itself, so that the second save meets
        // the check on the type.
        d->EdTypeSuivi->setCurrentIndex(-1);
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
        choisir(d->EdTypeSuivi, QStringLiteral("Appel"));
        choisir(d->EdStatus, QStringLiteral("Non démarrée"));
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    // On an empty list a double click outside the rows leads to the creation of a follow-up.
    liste->DbgListe->DoubleClicHorsLignes();
    ExpectModalStepsDone();
    // Two errors for two refused saves: each refusal stops at the first missing field, so the
    // summary is reported before the type and not together with it.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{
            QStringLiteral("Le champ \"<B>Résumé</B>\" est obligatoire"), QStringLiteral("Le champ \"<B>Type Suivi</B>\" est obligatoire")}));
    // The words chosen are stored as numbers: "Appel" as type 1 and "Non démarrée" as status 0.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_RESUME || '|' || CLI_TYPE_SUIVI || '|' || STATUS || '|' || CLI_SUIV_FACT FROM CLI_SUIV")).toString(),
        QStringLiteral("Installation du poste|1|0|F"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_SUIV_DATE_CREAT FROM CLI_SUIV")).toDateTime(), Moment(10));
    // A creation leaves the modification date NULL; only a later change fills it.
    EXPECT_TRUE(valeur(QStringLiteral("SELECT CLI_SUIV_DATE_MOD FROM CLI_SUIV")).isNull());
    // The list's dataset shows the status in words and its buttons come alive without being
    // reopened by the test.
    EXPECT_EQ(md->TblSuiviCli.FieldByName(QStringLiteral("STATUT")).AsString(), QStringLiteral("Non démarrée"));
    EXPECT_TRUE(liste->BtnModifier->isEnabled());
}

TEST_F(SuivisClient, OpeningInEditStampsTheChangeWhichOnlyTheSaveWrites)
{
    suivi(7, QStringLiteral("Visite"));
    ouvrirListe();
    // The clock moves between the two openings, so a date of 11:30:15 would betray the abandoned
    // one and 12:30:15 proves the saved one.
    maintenant = Moment(11);
    OnNextModal(QStringLiteral("FrmAjoutModSuivi"), [](QWidget* fenetre) {
        // The window already shows a modification date on opening, although the table must still
        // hold none after it is closed.
        EXPECT_FALSE(static_cast<TFrmAjoutModSuivi*>(fenetre)->LblDateModification->text().isEmpty());
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
    ExpectModalStepsDone();
    EXPECT_TRUE(valeur(QStringLiteral("SELECT CLI_SUIV_DATE_MOD FROM CLI_SUIV")).isNull());
    // Giving up must cancel the edit begun by the opening; a dataset left in edit would carry the
    // unsaved stamp into the next opening.
    EXPECT_EQ(md->TblSuiviCli.State(), dsBrowse);

    maintenant = Moment(12);
    OnNextModal(QStringLiteral("FrmAjoutModSuivi"), [](QWidget* fenetre) { ClickButton(fenetre, QStringLiteral("BtnEnregistrer")); });
    QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
    ExpectModalStepsDone();
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_SUIV_DATE_MOD FROM CLI_SUIV")).toDateTime(), Moment(12));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(SuivisClient, ADeletionAskedForIsKeptOnNo)
{
    suivi(7, QStringLiteral("Visite"));
    // The shared fixture turns deletion confirmations off, so this test turns them back on to get
    // the question.
    ParamGeneraux->SetOpeConfSupp(true);
    ouvrirListe();
    // The same row is asked about twice: after no the count stays at 1, after yes it falls to 0.
    // The order matters, as yes first would leave nothing to keep.
    for (const bool oui : {false, true}) {
        SCOPED_TRACE(oui);
        // Forgets the question of the previous round, so each round must ask exactly once.
        messages.clear();
        messages.answer(oui);
        QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Confirmez-vous la suppression de cette fiche de suivi ?")});
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM CLI_SUIV")).toInt(), oui ? 0 : 1);
    }
    EXPECT_FALSE(liste->BtnSupprimer->isEnabled());
}

TEST_F(SuivisClient, ATypeAddedFromTheEntryIsOfferedAtOnce)
{
    ouvrirListe();
    OnNextModal(QStringLiteral("FrmAjoutModSuivi"), [this](QWidget* fenetre) {
        auto* d = static_cast<TFrmAjoutModSuivi*>(fenetre);
        QTest::keyClicks(d->EdResume, QStringLiteral("Reglage"));
        // Queued from inside the first window's step, because the type window opens on top of the
        // entry window before that step ends.
        OnNextModal(QStringLiteral("FrmAjoutModTypeSuivi"), [](QWidget* type) {
            QTest::keyClicks(static_cast<TFrmAjoutModTypeSuivi*>(type)->EdLibelle, QStringLiteral("Maintenance"));
            ClickButton(type, QStringLiteral("BtnEnregistrer"));
        });
        ClickButton(fenetre, QStringLiteral("BtnAjoutDepense"));
        // The entry window must survive the added type: still shown, with the summary typed before
        // it untouched.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->EdResume->text(), QStringLiteral("Reglage"));
        // A failed assertion here leaves only this lambda, not the test, but it keeps the
        // following lines from choosing a type that is not offered.
        ASSERT_GE(d->EdTypeSuivi->findText(QStringLiteral("Maintenance")), 0);
        choisir(d->EdTypeSuivi, QStringLiteral("Maintenance"));
        choisir(d->EdStatus, QStringLiteral("En cours"));
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
        // Read right after the save, so the list's dataset must already know the name of a type
        // created a moment ago.
        EXPECT_EQ(md->TblSuiviCli.FieldByName(QStringLiteral("SUIVI")).AsString(), QStringLiteral("Maintenance"));
    });
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    ExpectModalStepsDone();
    // The join proves that the follow-up stores the number of the new type and that this type is
    // really in the table.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT S.SUIVI FROM CLI_SUIV F JOIN SUIVI S ON S.ID = F.CLI_TYPE_SUIVI")).toString(), QStringLiteral("Maintenance"));
}
