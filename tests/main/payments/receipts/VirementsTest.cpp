// The transfers between treasury accounts: their list, their entry form, their checks and their
// posting, on a real database.
#include "RecettesFixture.h"

#include "Abort.h"
#include "FLstVirement.h"
#include "FSelection.h"
#include "FVirement.h"
#include "Globales.h"
#include "Horloge.h"
#include "LectureListe.h"
#include "MVirement.h"
#include "ModalDriver.h"
#include "VclDerivControles.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Fixture with two ways in: tests either drive the list window and its modal form as a user would,
// or call a TMdVirement directly. Results are then read back from the database through virements()
// and ecritures(), not from what the screens say.
struct Virements : RecettesFixture {
    // Null until ouvrir() runs; the tests that work on the module alone never create it.
    std::unique_ptr<TFrmLstVirement> liste;

    void TearDown() override
    {
        // The window goes first, while what the base fixture set up is still there; it holds a
        // module with an open dataset.
        liste.reset();
        RecettesFixture::TearDown();
    }
    void ouvrir()
    {
        // Tests insert their rows before this call, so that the list has them from its opening.
        liste = std::make_unique<TFrmLstVirement>();
        // The unique_ptr owns the window. If closing it also deleted it, the reset in TearDown
        // would delete it a second time.
        liste->setAttribute(Qt::WA_DeleteOnClose, false);
        liste->show();
    }
    // A transfer of 3 March of its year (year 1 is 2025, year 2 2026).
    void virement(int Exercice, int Numero, const QString& Nature)
    {
        // The row goes straight into the table, past the form and the module: the caller picks the
        // number, no check runs and nothing is posted, hence the 'F' in TRANSFERT_COMPTA.
        inserer(QStringLiteral("VIREMENT"),
            {{QStringLiteral("ID_VIREMENT"), Numero}, {QStringLiteral("ID_EXERCICE"), Exercice},
                {QStringLiteral("DATE_VIR"), QDate(2024 + Exercice, 3, 3).startOfDay()}, {QStringLiteral("RBA_NOM_DEB"), QStringLiteral("CAISSE")},
                {QStringLiteral("RBA_NOM_CRED"), QStringLiteral("BANQUE")}, {QStringLiteral("VIR_MONTANT"), 40.0},
                {QStringLiteral("VIR_NATURE"), Nature}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
    }
    // Texts as the grid shows them, one per row. The tests read column 0 for the number, 1 for the
    // date, 4 for the nature and 5 for the amount.
    QStringList colonne(int Colonne) { return TextesColonne(liste.get(), QStringLiteral("DbgRecette"), Colonne); }
    QPushButton* nouveau() { return liste->findChild<QPushButton*>(QStringLiteral("BtnNouveau")); }

    // With the keys, as the user does: each one chooses the item it reaches.
    static void choisir(QComboBox* Compte, const QString& Nom)
    {
        // The search is on the item's data, which holds the account's name, and gives -1 when it
        // is absent. The assertion then leaves this helper, since the loop below could press Up
        // for ever without reaching -1.
        const int index = Compte->findData(Nom);
        ASSERT_GE(index, 0) << Nom.toStdString();
        Compte->setFocus();
        // One key per turn, towards the target: from item 0 to item 2 it presses Down twice. With
        // nothing chosen the current index is -1, so it starts with Down.
        while (Compte->currentIndex() != index)
            QTest::keyClick(Compte, Compte->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }
    // Fills the new transfer's form; the date as typed, not left yet.
    static void remplir(
        TFrmVirement* Saisie, const QString& Date, const QString& Debit, const QString& Credit, const QString& Montant, const QString& Nature)
    {
        // Set directly, not typed. The steps that follow move to the other fields in the order a
        // user fills them.
        Saisie->EdDateVirement->setText(Date);
        choisir(Saisie->EdCptDeb, Debit);
        choisir(Saisie->EdCptCred, Credit);
        TypeText(Saisie->EdVirMontant, Montant, AfterTyping::Enter);
        TypeText(Saisie->EdVirNature, Nature, AfterTyping::Enter);
    }
    QList<QVariantList> virements()
    {
        // The cast drops the time, so that a row compares with a plain QDate. Ordering by year and
        // then number lets the tests compare the whole table with a fixed list.
        return lignes(QStringLiteral("SELECT ID_EXERCICE, ID_VIREMENT, CAST(DATE_VIR AS DATE), RBA_NOM_DEB, RBA_NOM_CRED, VIR_MONTANT, VIR_NATURE, "
                                     "TRANSFERT_COMPTA FROM VIREMENT ORDER BY ID_EXERCICE, ID_VIREMENT"));
    }
    QList<QVariantList> ecritures()
    {
        // The order keeps the lines of one posting together and in sequence, which the comparisons
        // rely on: the debit line is expected before the credit line.
        return lignes(QStringLiteral("SELECT JOURNAL, CAST(DATE_PIECE AS DATE), CODE_COMPTE, NATURE, MONTANT_DEBIT, MONTANT_CREDIT "
                                     "FROM TRANSFERT_COMPTA ORDER BY ID, ORDER_ID"));
    }
};

} // namespace

TEST_F(Virements, ANewTransferIsNumberedInItsYearStoredAndPostedOnce)
{
    // A second year whose transfer already has number 9. If numbers ran across years, the new
    // transfer of 2025 would get 10 instead of 6.
    inserer(QStringLiteral("EXERCICES"),
        {{QStringLiteral("ID"), 2}, {QStringLiteral("DT_DEB_EX"), QDate(2026, 1, 1).startOfDay()},
            {QStringLiteral("DT_FIN_EX"), QDate(2026, 12, 31).startOfDay()}, {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")}});
    virement(1, 5, QStringLiteral("Dépôt"));
    virement(2, 9, QStringLiteral("Autre année"));
    ouvrir();
    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Liste des virements entre vos comptes"));
    // Only the transfer of the current year is listed; the one of year 2 stays out although it is
    // in the table.
    EXPECT_EQ(colonne(4), QStringList{QStringLiteral("Dépôt")});
    EXPECT_FALSE(liste->BtnSupprimer->isVisible());

    // The step is set up before the click, because the click opens a modal form and comes back
    // only once that form is closed.
    OnNextModal(QStringLiteral("FrmVirement"), [](QWidget* fenetre) {
        auto* saisie = static_cast<TFrmVirement*>(fenetre);
        EXPECT_EQ(saisie->windowTitle(), QStringLiteral("Virement"));
        // The proposed date is the program's own, taken from its clock; it is replaced below by 2
        // May, so the stored date must come from the entry.
        EXPECT_EQ(saisie->EdDateVirement->text(), QStringLiteral("15/06/2025"));
        EXPECT_EQ(saisie->focusWidget(), saisie->EdDateVirement);
        // For a new transfer the accounts and the amount can be entered; a modification locks
        // them.
        for (QWidget* champ : std::initializer_list<QWidget*>{saisie->EdCptDeb, saisie->EdCptCred, saisie->EdVirMontant})
            EXPECT_TRUE(champ->isEnabled());
        remplir(saisie, QStringLiteral("02/05/2025"), QStringLiteral("BANQUE"), QStringLiteral("CAISSE"), QStringLiteral("250,50"),
            QStringLiteral("Retrait"));
        ClickButton(fenetre, QStringLiteral("BtnValider"));
        // A form that has closed by itself means that both the save and the posting went through.
        EXPECT_FALSE(fenetre->isVisible());
    });
    QTest::mouseClick(nouveau(), Qt::LeftButton);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_TRUE(liste->Creation);
    // The whole table is compared, so the two older rows are shown to be untouched. They keep
    // their 'F', while the new one has number 6 and the 'T' of a posted transfer.
    EXPECT_EQ(virements(),
        (QList<QVariantList>{
            {1, 5, QDate(2025, 3, 3), QStringLiteral("CAISSE"), QStringLiteral("BANQUE"), 40.0, QStringLiteral("Dépôt"), QStringLiteral("F")},
            {1, 6, QDate(2025, 5, 2), QStringLiteral("BANQUE"), QStringLiteral("CAISSE"), 250.5, QStringLiteral("Retrait"), QStringLiteral("T")},
            {2, 9, QDate(2026, 3, 3), QStringLiteral("CAISSE"), QStringLiteral("BANQUE"), 40.0, QStringLiteral("Autre année"),
                QStringLiteral("F")}}));
    // The money leaves the bank for the cash box.
    EXPECT_EQ(ecritures(),
        (QList<QVariantList>{{QStringLiteral("BQ"), QDate(2025, 5, 2), QStringLiteral("5311000000"), QStringLiteral("Retrait"), 250.5, 0.0},
            {QStringLiteral("BQ"), QDate(2025, 5, 2), QStringLiteral("5121000000"), QStringLiteral("Retrait"), 0.0, 250.5}}));
    // The list shows the new row without being opened again.
    EXPECT_EQ(colonne(0), (QStringList{QStringLiteral("5"), QStringLiteral("6")}));
    EXPECT_EQ(TextesColonne(liste.get(), QStringLiteral("DbgRecette"), 1).value(1), QStringLiteral("02/05/2025"));
    EXPECT_EQ(colonne(5).value(1), QStringLiteral("250,50"));
    // The list's dataset stands on the transfer just created, not back on its first row.
    EXPECT_EQ(liste->Module->TblVirement.FieldByName(QStringLiteral("ID_VIREMENT")).AsInteger(), 6);
}

// An entry given up, or refused, draws no number: the next transfer saved takes the one after the
// highest of its year.
TEST_F(Virements, ATransferTakesItsNumberAtItsSaveAndAnEntryGivenUpLeavesNoHole)
{
    // Makes 5 the highest number of the year, so the next one saved must be 6.
    virement(1, 5, QStringLiteral("Dépôt"));
    TMdVirement module;
    module.Ouvrir();
    // Leaves the dataset in the middle of an insertion: each call must be followed by Enregistrer
    // or Cancel before the next one.
    const auto remplir = [&module](double Montant) {
        module.TblVirement.Append();
        // No number is reserved when the entry starts, which is what lets it be dropped without a
        // hole.
        EXPECT_TRUE(module.TblVirement.FieldByName(QStringLiteral("ID_VIREMENT")).IsNull());
        module.TblVirement.FieldByName(QStringLiteral("DATE_VIR")).SetAsDateTime(QDate(2025, 4, 1).startOfDay());
        module.TblVirement.FieldByName(QStringLiteral("RBA_NOM_DEB")).SetAsString(QStringLiteral("BANQUE"));
        module.TblVirement.FieldByName(QStringLiteral("RBA_NOM_CRED")).SetAsString(QStringLiteral("CAISSE"));
        module.TblVirement.FieldByName(QStringLiteral("VIR_MONTANT")).SetAsFloat(Montant);
        module.TblVirement.FieldByName(QStringLiteral("VIR_NATURE")).SetAsString(QStringLiteral("Dépôt"));
    };
    remplir(10);
    module.TblVirement.Cancel();
    // An amount of 0 counts as missing, so this entry is complete but for its amount and fails at
    // the save.
    remplir(0);
    EXPECT_THROW(module.Enregistrer(), EAbort);
    // An empty field reads as 0 here: the refused save has not left a number on the record.
    EXPECT_EQ(module.TblVirement.FieldByName(QStringLiteral("ID_VIREMENT")).AsInteger(), 0);
    // The refused record is still being entered, and has to be dropped before another is appended.
    module.TblVirement.Cancel();
    // Had the cancelled or the refused entry used up a number, the first save would give 7 or 8
    // instead of 6.
    for (int attendu : {6, 7}) {
        remplir(10);
        module.Enregistrer();
        EXPECT_EQ(module.TblVirement.FieldByName(QStringLiteral("ID_VIREMENT")).AsInteger(), attendu);
    }
    // The subquery sorts the numbers before LIST joins them, so that one string checks both the
    // values and the absence of any hole.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ID_VIREMENT, ' ') FROM (SELECT ID_VIREMENT FROM VIREMENT ORDER BY ID_VIREMENT)")).toString(),
        QStringLiteral("5 6 7"));
}

TEST_F(Virements, AModificationChangesOnlyTheNatureAndPostsNothing)
{
    // The transfer is made through the form, not inserted, because the test needs one that is
    // really posted.
    ouvrir();
    OnNextModal(QStringLiteral("FrmVirement"), [](QWidget* fenetre) {
        remplir(static_cast<TFrmVirement*>(fenetre), QStringLiteral("02/05/2025"), QStringLiteral("BANQUE"), QStringLiteral("CAISSE"),
            QStringLiteral("100"), QStringLiteral("Retrait"));
        ClickButton(fenetre, QStringLiteral("BtnValider"));
    });
    QTest::mouseClick(nouveau(), Qt::LeftButton);
    // Kept as the reference for the end of the test. The size is asserted so that two empty
    // results cannot pass for an unchanged posting.
    const QList<QVariantList> postees = ecritures();
    ASSERT_EQ(postees.size(), 2);

    // Second form of the test, this time opened by the modify button on the row just created.
    OnNextModal(QStringLiteral("FrmVirement"), [](QWidget* fenetre) {
        auto* saisie = static_cast<TFrmVirement*>(fenetre);
        for (QWidget* champ : std::initializer_list<QWidget*>{saisie->EdDateVirement, saisie->EdCptDeb, saisie->EdCptCred, saisie->EdVirMontant})
            EXPECT_FALSE(champ->isEnabled()) << champ->objectName().toStdString();
        // The nature is the one field of the entry left open, so the focus starts there instead of
        // on the locked date.
        EXPECT_EQ(saisie->focusWidget(), saisie->EdVirNature);
        EXPECT_EQ(saisie->EdDateVirement->text(), QStringLiteral("02/05/2025"));
        TypeText(saisie->EdVirNature, QStringLiteral("Retrait d'espèces"), AfterTyping::Enter);
        ClickButton(fenetre, QStringLiteral("BtnValider"));
        EXPECT_FALSE(fenetre->isVisible());
    });
    QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_FALSE(liste->Creation);
    // Same number, date, accounts and amount as before, and still a single row: the save updated
    // the transfer instead of adding one.
    EXPECT_EQ(virements(),
        (QList<QVariantList>{{1, 1, QDate(2025, 5, 2), QStringLiteral("BANQUE"), QStringLiteral("CAISSE"), 100.0, QStringLiteral("Retrait d'espèces"),
            QStringLiteral("T")}}));
    // The posted lines keep the old nature "Retrait": a change of wording is not carried into
    // them, and no second pair is added.
    EXPECT_EQ(ecritures(), postees);
    EXPECT_EQ(colonne(4), QStringList{QStringLiteral("Retrait d'espèces")});
}

TEST_F(Virements, ATransferIsRefusedWithTheMessageOfItsFirstFault)
{
    TMdVirement module;
    module.Ouvrir();
    // One attempt to save. Each refused case departs from a valid transfer by a single value, so
    // its message can come from that value alone.
    struct Cas {
        const char* nom;
        QDate date;
        const char* debit;
        const char* credit;
        double montant;
        const char* nature;
        const char* message; // none: stored
    };
    const char* hors = "La date du virement doit être comprise dans la période de l'exercice comptable";
    // The first two and the last two cases fix the limits of the year: 31/12/2024 and 01/01/2026
    // are refused, 01/01/2025 and 31/12/2025 are stored, so both ends belong to it.
    const Cas cas[] = {
        {"the day before the year", QDate(2024, 12, 31), "BANQUE", "CAISSE", 10, "Dépôt", hors},
        {"the day after the year", QDate(2026, 1, 1), "BANQUE", "CAISSE", 10, "Dépôt", hors},
        {"no date", QDate(), "BANQUE", "CAISSE", 10, "Dépôt", "Le champ \"<B>Date du virement</B>\" est obligatoire"},
        {"no debited account", QDate(2025, 4, 1), "  ", "CAISSE", 10, "Dépôt", "Le champ \"<B>Débiteur</B>\" est obligatoire"},
        {"no credited account", QDate(2025, 4, 1), "BANQUE", "", 10, "Dépôt", "Le champ \"<B>Créditeur</B>\" est obligatoire"},
        {"the same account but for trailing blanks", QDate(2025, 4, 1), "BANQUE", "BANQUE  ", 10, "Dépôt",
            "Le compte débiteur et le compte créditeur doivent être différents"},
        {"an amount of 0", QDate(2025, 4, 1), "BANQUE", "CAISSE", 0, "Dépôt", "Le champ \"<B>Montant</B>\" est obligatoire"},
        {"a nature of blanks", QDate(2025, 4, 1), "BANQUE", "CAISSE", 10, "   ", "Le champ \"<B>Nature</B>\" est obligatoire"},
        {"the first day of the year", QDate(2025, 1, 1), "BANQUE", "CAISSE", 10, "Dépôt", nullptr},
        {"the last day of the year", QDate(2025, 12, 31), "CAISSE", "BANQUE", 10, "Retour", nullptr},
    };
    // Transfers stored so far, from which the expected row counts are worked out after each case.
    int stockes = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        messages.clear();
        module.TblVirement.Append();
        TField& date = module.TblVirement.FieldByName(QStringLiteral("DATE_VIR"));
        // An invalid QDate stands for a date left empty, so the field is cleared to null.
        if (c.date.isValid())
            date.SetAsDateTime(c.date.startOfDay());
        else
            date.Clear();
        module.TblVirement.FieldByName(QStringLiteral("RBA_NOM_DEB")).SetAsString(QString::fromLatin1(c.debit));
        module.TblVirement.FieldByName(QStringLiteral("RBA_NOM_CRED")).SetAsString(QString::fromLatin1(c.credit));
        module.TblVirement.FieldByName(QStringLiteral("VIR_MONTANT")).SetAsFloat(c.montant);
        // The natures and the messages hold accented letters and are read as UTF-8; the account
        // names are plain ASCII, for which Latin-1 gives the same text.
        module.TblVirement.FieldByName(QStringLiteral("VIR_NATURE")).SetAsString(QString::fromUtf8(c.nature));
        bool stocke = true;
        // Only EAbort counts as a refusal. Any other exception goes through and fails the test.
        try {
            module.Enregistrer();
        } catch (const EAbort&) {
            stocke = false;
        }
        EXPECT_EQ(stocke, c.message == nullptr);
        // The list must match exactly: a refusal shows one error and stops there, and a stored
        // transfer shows none.
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        stockes += c.message ? 0 : 1;
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM VIREMENT")), stockes);
        // Each stored transfer posts two lines, a debit and a credit, and a refused one posts
        // none: after the last case there are 2 transfers and 4 lines.
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")), 2 * stockes);
        // A refused record is still in entry and would get in the way of the next Append; a stored
        // one needs nothing more.
        if (c.message)
            module.TblVirement.Cancel();
    }
}

TEST_F(Virements, TheTypedDateMustBeADateAndTodayOutsideTheYearIsRefusedUntilCorrected)
{
    // The program's clock is put in 2026 while the current year is 2025. It is set before the form
    // opens, since the form reads its date there.
    HorlogeProgramme = [] { return QDate(2026, 2, 1).startOfDay(); };
    ouvrir();
    OnNextModal(QStringLiteral("FrmVirement"), [this](QWidget* fenetre) {
        auto* saisie = static_cast<TFrmVirement*>(fenetre);
        // Today is proposed even though it falls outside the year; the check comes at the save.
        EXPECT_EQ(saisie->EdDateVirement->text(), QStringLiteral("01/02/2026"));
        remplir(
            saisie, QStringLiteral("01/02/2026"), QStringLiteral("CAISSE"), QStringLiteral("BANQUE"), QStringLiteral("75"), QStringLiteral("Dépôt"));
        const struct {
            const char* date;
            const char* message;
        } refus[] = {
            {"01/02/2026", "La date du virement doit être comprise dans la période de l'exercice comptable"},
            {"31/02/2025", "Le format de la date de virement doit être jj/mm/yyyy, veuillez vérifier votre saisie"},
            {"", "Le champ \"<B>Date du virement</B>\" est obligatoire"},
        };
        // All three refusals happen in the same open form with only the date changed, which shows
        // that a refusal loses nothing of the entry.
        for (const auto& r : refus) {
            SCOPED_TRACE(r.date);
            messages.clear();
            saisie->EdDateVirement->setText(QString::fromLatin1(r.date));
            // click() fires the button without moving the focus to it, so the focus checked below
            // is the one the form has set.
            saisie->BtnValider->click();
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(r.message)});
            EXPECT_TRUE(fenetre->isVisible());
            EXPECT_EQ(fenetre->focusWidget(), saisie->EdDateVirement);
        }
        // Clears the last refusal, so that the check made after the form has closed sees only what
        // the accepted save showed.
        messages.clear();
        saisie->EdDateVirement->setText(QStringLiteral("31/12/2025"));
        saisie->BtnValider->click();
        EXPECT_FALSE(fenetre->isVisible());
    });
    QTest::mouseClick(nouveau(), Qt::LeftButton);
    EXPECT_TRUE(messages.calls().empty());
    // The number is 1: the three refused attempts before it drew none.
    EXPECT_EQ(virements(),
        (QList<QVariantList>{
            {1, 1, QDate(2025, 12, 31), QStringLiteral("CAISSE"), QStringLiteral("BANQUE"), 75.0, QStringLiteral("Dépôt"), QStringLiteral("T")}}));
}

TEST_F(Virements, ARefusedAccountChoiceKeepsTheFormOpenOnTheCreditedAccount)
{
    ouvrir();
    OnNextModal(QStringLiteral("FrmVirement"), [this](QWidget* fenetre) {
        auto* saisie = static_cast<TFrmVirement*>(fenetre);
        // Both accounts are the same, so everything is filled in and only the rule on different
        // accounts can refuse the entry.
        remplir(saisie, QStringLiteral("02/05/2025"), QStringLiteral("BANQUE"), QStringLiteral("BANQUE"), QStringLiteral("12,5"),
            QStringLiteral("Erreur"));
        ClickButton(fenetre, QStringLiteral("BtnValider"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Le compte débiteur et le compte créditeur doivent être différents")});
        EXPECT_TRUE(fenetre->isVisible());
        // The focus goes to the second of the two accounts, not to the first.
        EXPECT_EQ(fenetre->focusWidget(), saisie->EdCptCred);
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    QTest::mouseClick(nouveau(), Qt::LeftButton);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM VIREMENT")), 0);
    // Closing the form drops the pending record: the dataset is empty and browsing again, ready
    // for another entry.
    EXPECT_TRUE(liste->Module->TblVirement.IsEmpty());
    EXPECT_EQ(liste->Module->TblVirement.State(), dsBrowse);
}

TEST_F(Virements, NothingIsEnteredInAClosedYear)
{
    virement(1, 1, QStringLiteral("Dépôt"));
    // The closure is written in the year's row and also set in the program's global, both before
    // the list opens.
    sql(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'T' WHERE ID = 1"));
    ExerciceCourantCloture = true;
    ouvrir();
    ASSERT_EQ(colonne(0), QStringList{QStringLiteral("1")});
    // No form may open: a step for it would be left unserved.
    for (QPushButton* bouton : {nouveau(), liste->BtnModifier}) {
        SCOPED_TRACE(bouton->objectName().toStdString());
        messages.clear();
        QTest::mouseClick(bouton, Qt::LeftButton);
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Opération interdite sur un exercice clôturé")});
        // The refusal comes before any insertion or edit is started, so there is no record to
        // cancel.
        EXPECT_EQ(liste->Module->TblVirement.State(), dsBrowse);
    }
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM VIREMENT")), 1);
    EXPECT_EQ(valeur(QStringLiteral("SELECT VIR_NATURE FROM VIREMENT")).toString(), QStringLiteral("Dépôt"));
}

TEST_F(Virements, AFailedPostingLeavesTheTransferStoredAndUnposted)
{
    // An account with a name and a label but no ledger account: the transfer can be stored, and it
    // is its posting that fails.
    inserer(
        QStringLiteral("BANQUE"), {{QStringLiteral("RBA_NOM"), QStringLiteral("SANS")}, {QStringLiteral("RBA_LIB"), QStringLiteral("Sans compte")}});
    ouvrir();
    OnNextModal(QStringLiteral("FrmVirement"), [this](QWidget* fenetre) {
        remplir(static_cast<TFrmVirement*>(fenetre), QStringLiteral("02/05/2025"), QStringLiteral("SANS"), QStringLiteral("BANQUE"),
            QStringLiteral("30"), QStringLiteral("Vers la banque"));
        ClickButton(fenetre, QStringLiteral("BtnValider"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
        // The form stays open after the error, although the transfer is already in the table, as
        // the check below shows.
        EXPECT_TRUE(fenetre->isVisible());
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    QTest::mouseClick(nouveau(), Qt::LeftButton);
    // The save and the posting are separate steps: the failure of the second leaves the row in
    // place, with its number and the 'F' of an unposted transfer.
    EXPECT_EQ(virements(),
        (QList<QVariantList>{{1, 1, QDate(2025, 5, 2), QStringLiteral("SANS"), QStringLiteral("BANQUE"), 30.0, QStringLiteral("Vers la banque"),
            QStringLiteral("F")}}));
    // Not even the line of BANQUE is there: a posting is written whole or not at all.
    EXPECT_TRUE(ecritures().isEmpty());
    EXPECT_EQ(colonne(4), QStringList{QStringLiteral("Vers la banque")});
}

TEST_F(Virements, AnEmptyListCreatesOnADoubleClickAndCancellingAsksOnlyWhenTheSettingsSaySo)
{
    ouvrir();
    // With no row there is nothing to modify or delete, nor anywhere to move, so the buttons, the
    // actions and the navigation are all off.
    EXPECT_FALSE(liste->BtnModifier->isEnabled());
    EXPECT_FALSE(liste->ActModifier->isEnabled());
    EXPECT_FALSE(liste->ActSupprimer->isEnabled());
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{false, false, false, false}));
    // Turns on the question asked before an entry is cancelled. The answer "no" must be lined up
    // before the form opens.
    ParamGeneraux->SetConfAnnulation(true);
    messages.answer(false);
    OnNextModal(QStringLiteral("FrmVirement"), [](QWidget* fenetre) {
        auto* saisie = static_cast<TFrmVirement*>(fenetre);
        // An enabled account shows that the form opened for a new transfer, since a modification
        // locks it.
        EXPECT_TRUE(saisie->EdCptDeb->isEnabled());
        TypeText(saisie->EdVirNature, QStringLiteral("Abandon"), AfterTyping::Enter);
        ClickButton(fenetre, QStringLiteral("BtnAnnuler"));
        // The answer was "no", so the entry goes on.
        EXPECT_TRUE(fenetre->isVisible());
        // Escape closes as "Fermer" does, without a question.
        PressKey(fenetre, Qt::Key_Escape);
        EXPECT_FALSE(fenetre->isVisible());
    });
    QWidget* grille = liste->findChild<QWidget*>(QStringLiteral("DbgRecette"));
    // A scroll area receives its mouse events on its viewport; sent to the grid itself, the double
    // click would not reach the rows' area.
    QTest::mouseDClick(static_cast<QAbstractScrollArea*>(grille)->viewport(), Qt::LeftButton);
    // Without this, a double click that opened no form would go unnoticed, as the checks inside
    // the step would simply not run.
    ExpectModalStepsDone();
    // Exactly one question in all: the cancel button asked it, and Escape added none.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")});
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM VIREMENT")), 0);
    EXPECT_TRUE(liste->Module->TblVirement.IsEmpty());
    EXPECT_FALSE(liste->BtnModifier->isEnabled());
}
