// The reversal of a manual entry: what CONTREPASSER_ECR writes and posts, what it refuses, and the
// dialog that picks the year and the date of the reversal, on a real database.
#include "ListeEcrituresFixture.h"

#include "FSelContrePassation.h"
#include "FSelection.h"
#include "ModalDriver.h"
#include "TexteErreur.h"
#include "UStdCom1.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Checks the reversal at two levels: this fixture runs the procedure CONTREPASSER_ECR in SQL, and
// Dialogue further down drives the form that supplies its target year and date. A test writes an
// entry with ecriture, reverses it, then compares the journal entry, its detail and VAT lines, the
// posted lines of TRANSFERT_COMPTA and the account balances. Year 1 is 2025 and year 2 is 2026
// throughout; tests that need a closed third year add it themselves. Refusals are compared by
// their full text.
struct ContrePassation : ListeEcrituresFixture {
    // The reversal of entry (Exercice, Id) into Cible on Date; the text of its refusal, empty when
    // it ran.
    QString contrepasser(int Cible, int Exercice, int Id, const QDate& Date)
    {
        // A refusal by the database arrives as an exception; turning it into text lets a test
        // compare success and refusal with the same EXPECT_EQ.
        try {
            sql(QStringLiteral("EXECUTE PROCEDURE CONTREPASSER_ECR(:CIBLE, :EXERCICE, :ID, :DATE_CP)"),
                {{QStringLiteral("CIBLE"), Cible}, {QStringLiteral("EXERCICE"), Exercice}, {QStringLiteral("ID"), Id},
                    {QStringLiteral("DATE_CP"), Date}});
        } catch (const std::exception& e) {
            return TexteErreur(e);
        }
        return {};
    }
    int compter(const QString& Table, int Exercice)
    {
        // A table name cannot be a bound parameter, so it is put into the statement itself; the
        // year is bound.
        return valeur(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_EXERCICE = :E").arg(Table), {{QStringLiteral("E"), Exercice}}).toInt();
    }
    // 'T' once the entry has been reversed, 'F' before.
    QString etat(int Exercice, int Id)
    {
        return valeur(QStringLiteral("SELECT CONTREPASSEE FROM ECRITURE_JOURNAL WHERE ID_EXERCICE = :E AND ID = :I"),
            {{QStringLiteral("E"), Exercice}, {QStringLiteral("I"), Id}})
            .toString();
    }
};

TEST_F(ContrePassation, WritesTheEntryWithDebitAndCreditExchangedAndPostsItToZeroEveryAccount)
{
    ecriture(1, 7, QDate(2025, 12, 31), EcritureAchat);
    // Balances are debit less credit in hundredths: a debit of 100 gives 10000. Checking it first
    // shows the entry was posted, without which the zero balances below would prove nothing.
    ASSERT_EQ(solde(QStringLiteral("6063000000")), 10000);

    EXPECT_EQ(contrepasser(2, 1, 7, QDate(2026, 1, 1)), QString());

    EXPECT_EQ(etat(1, 7), QStringLiteral("T"));
    EXPECT_EQ(compter(QStringLiteral("ECRITURE_JOURNAL"), 2), 1);
    // The reversal is itself marked 'F': the mark goes on the entry reversed, not on the one that
    // reverses it.
    EXPECT_EQ(valeur(QStringLiteral("SELECT NUM_PIECE || '|' || JOURNAL || '|' || CONTREPASSEE || '|' || CAST(DATE_PIECE AS DATE) "
                                    "FROM ECRITURE_JOURNAL WHERE ID_EXERCICE = 2"))
                  .toString(),
        QStringLiteral("P7|OD|F|2026-01-01"));
    // The inner query sorts the lines before LIST joins them, so the text follows ORDER_ID. The
    // purchase had 100 in debit and 120 in credit; here each has changed sides.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(COMPTE || ':' || CAST(DEBIT AS INTEGER) || '/' || CAST(CREDIT AS INTEGER), ' ') "
                                    "FROM (SELECT COMPTE, DEBIT, CREDIT FROM ECRITURES_DETAIL WHERE ID_EXERCICE = 2 ORDER BY ORDER_ID)"))
                  .toString(),
        QStringLiteral("6063000000:0/100 5121000000:120/0"));
    // VAT has its own table: 100 + 20 = 120 balances the entry, and explains three posted lines
    // for two detail lines.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CAST(CREDIT AS INTEGER) FROM ECRITURES_DETAIL_TVA WHERE ID_EXERCICE = 2")).toInt(), 20);
    // Posted in the target year on the reversal's date, every line of the entry cancelled.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 2 AND CAST(DATE_PIECE AS DATE) = '2026-01-01'")).toInt(), 3);
    for (const QString& compte : {QStringLiteral("6063000000"), QStringLiteral("4456610000"), QStringLiteral("5121000000")})
        EXPECT_EQ(solde(compte), 0) << compte.toStdString();
    // The total equals the number marked 'T', so no detail line of the reversal is left waiting to
    // be posted.
    EXPECT_EQ(compter(QStringLiteral("ECRITURES_DETAIL"), 2),
        valeur(QStringLiteral("SELECT COUNT(*) FROM ECRITURES_DETAIL WHERE ID_EXERCICE = 2 AND TRANSFERT_COMPTA = 'T'")).toInt());
}

TEST_F(ContrePassation, IntoItsOwnYearTakesANewNumberOfThatYear)
{
    ecriture(1, 1, QDate(2025, 3, 1), EcritureAchat);
    ecriture(1, 2, QDate(2025, 3, 2), EcritureAchat);

    EXPECT_EQ(contrepasser(1, 1, 1, QDate(2025, 3, 31)), QString());

    // The date singles out the reversal, as the two purchases are of 1 and 2 March. Its number
    // must pass 2, the highest in use; had nothing been written, MIN would be null, read as 0, and
    // the check would fail.
    EXPECT_GT(valeur(QStringLiteral("SELECT MIN(ID) FROM ECRITURE_JOURNAL WHERE ID_EXERCICE = 1 AND DATE_PIECE = '2025-03-31'")).toInt(), 2);
    // Two purchases put the bank at -24000; reversing one brings back 12000.
    EXPECT_EQ(solde(QStringLiteral("5121000000")), -12000);
}

TEST_F(ContrePassation, IsRefusedAndWritesNothing)
{
    ecriture(1, 7, QDate(2025, 6, 1), EcritureAchat);
    exercice(3, QDate(2024, 1, 1), QDate(2024, 12, 31), Clos);
    // Each case has one thing wrong. Year 2 runs from 1 January to 31 December 2026, so the two
    // date cases miss it by a single day on either side.
    const struct {
        const char* cas;
        int cible;
        int id;
        QDate date;
        QString texte;
    } cas[] = {
        {"a closed target year", 3, 7, QDate(2024, 6, 1), QStringLiteral("Opération interdite sur un exercice clôturé")},
        {"no such year", 9, 7, QDate(2026, 6, 1),
            QStringLiteral("Aucun exercice trouvé avec les paramètres de contrepassation de l'écriture, veuillez vérifier votre saisie")},
        {"the day before the year", 2, 7, QDate(2025, 12, 31),
            QStringLiteral("La date de contrepassation saisie n'est pas comprise dans la période de l'exercice, veuillez vérifier votre saisie")},
        {"the day after the year", 2, 7, QDate(2027, 1, 1),
            QStringLiteral("La date de contrepassation saisie n'est pas comprise dans la période de l'exercice, veuillez vérifier votre saisie")},
        {"no such entry", 2, 8, QDate(2026, 6, 1), QStringLiteral("L'écriture à contrepasser n'existe pas")},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(contrepasser(c.cible, 1, c.id, c.date), c.texte) << c.cas;
        EXPECT_EQ(etat(1, 7), QStringLiteral("F")) << c.cas;
        // Counts the entries of all years, so a reversal written into the wrong year would show as
        // well.
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ECRITURE_JOURNAL")).toInt(), 1) << c.cas;
    }
}

TEST_F(ContrePassation, AReversedEntryIsNotReversedTwice)
{
    ecriture(1, 7, QDate(2025, 6, 1), EcritureAchat);
    ASSERT_EQ(contrepasser(2, 1, 7, QDate(2026, 1, 15)), QString());

    // The target year is open and the date lies within it, so the mark left by the first reversal
    // is the one reason to refuse.
    EXPECT_EQ(contrepasser(2, 1, 7, QDate(2026, 1, 16)), QStringLiteral("Cette écriture a déjà été contrepassée"));
    EXPECT_EQ(compter(QStringLiteral("ECRITURE_JOURNAL"), 2), 1);
    // A second reversal would have taken this balance to -10000.
    EXPECT_EQ(solde(QStringLiteral("6063000000")), 0);
}

TEST_F(ContrePassation, AnEntryOfAClosedYearIsReversedIntoTheNextOneAndItsYearStaysClosedOtherwise)
{
    ecriture(1, 7, QDate(2025, 12, 31), EcritureAchat);
    // The year is closed after the entry is written, because a closed year refuses changes to its
    // entries.
    sql(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'T' WHERE ID = 1"));

    EXPECT_EQ(contrepasser(2, 1, 7, QDate(2026, 1, 1)), QString());

    EXPECT_EQ(etat(1, 7), QStringLiteral("T"));
    EXPECT_EQ(solde(QStringLiteral("6063000000")), 0);
    // The mark was the one change allowed: the closed year refuses the others as before.
    EXPECT_ANY_THROW(sql(QStringLiteral("UPDATE ECRITURE_JOURNAL SET REFERENCE = 'x' WHERE ID_EXERCICE = 1")));
}

TEST_F(ContrePassation, APostingThatFailsUndoesTheWholeReversal)
{
    ecriture(1, 7, QDate(2025, 6, 1), EcritureAchat);
    // An entry of the target year that cannot be posted: its account is not in the chart.
    ecriture(2, 1, QDate(2026, 2, 1));
    // The line is marked 'F', so it is still waiting in the target year when the reversal is
    // posted there. The reversal's own accounts are good; this line alone makes the posting fail.
    inserer(QStringLiteral("ECRITURES_DETAIL"),
        {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("COMPTE"), QStringLiteral("9999999999")}, {QStringLiteral("DEBIT"), 10.0}, {QStringLiteral("CREDIT"), 0.0},
            {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});

    // Any text will do: what matters here is that the call failed and what it left behind.
    EXPECT_NE(contrepasser(2, 1, 7, QDate(2026, 3, 1)), QString());

    EXPECT_EQ(etat(1, 7), QStringLiteral("F"));
    // The one entry left in year 2 is the faulty one written above; the reversal is gone, along
    // with the mark on the original and any posted line.
    EXPECT_EQ(compter(QStringLiteral("ECRITURE_JOURNAL"), 2), 1);
    EXPECT_EQ(compter(QStringLiteral("TRANSFERT_COMPTA"), 2), 0);
}

// The dialog, driven as the user does: the year item (none, 0 or 1), the date typed, "Valider".
struct Dialogue : ListeEcrituresFixture {
    // item is -1 to click no year, 0 for the entry's own year and 1 for the next; an empty date
    // leaves the field untouched.
    struct Saisie {
        int item;
        QString date;
    };
    // The dialog's result and what it returned; a refused dialog is then cancelled.
    bool choisir(int Exercice, const Saisie& S, int& Cible, QDate& Date)
    {
        // Queued first, because SelectionContrePassation does not return until the dialog closes.
        OnNextModal(QStringLiteral("FrmSelContrePassation"), [S](QWidget* modal) {
            if (S.item >= 0)
                ClickButton(modal, S.item == 0 ? QStringLiteral("RbExerciceEcriture") : QStringLiteral("RbExerciceSuivant"));
            if (!S.date.isEmpty())
                TypeText(modal, QStringLiteral("EdDateContrePass"), S.date, AfterTyping::Leave);
            ClickButton(modal, QStringLiteral("BtnValider"));
            // An accepted dialog is hidden by now. One still visible has refused the input, and
            // without the cancel the call below would not return.
            if (modal->isVisible())
                ClickButton(modal, QStringLiteral("BtnAnnuler"));
        });
        return SelectionContrePassation(nullptr, Exercice, Cible, Date);
    }
};

TEST_F(Dialogue, GivesTheYearChosenAndTheDateWithinItBothEndsIncluded)
{
    // Both years start from year 1: item 0 must give target 1 and item 1 target 2, with the first
    // and last day of each accepted.
    const struct {
        Saisie saisie;
        int cible;
        QDate date;
    } cas[] = {
        {{0, QStringLiteral("01/01/2025")}, 1, QDate(2025, 1, 1)},
        {{0, QStringLiteral("31/12/2025")}, 1, QDate(2025, 12, 31)},
        {{1, QStringLiteral("01/01/2026")}, 2, QDate(2026, 1, 1)},
        {{1, QStringLiteral("31/12/2026")}, 2, QDate(2026, 12, 31)},
    };
    for (const auto& c : cas) {
        int cible = 0;
        QDate date;
        EXPECT_TRUE(choisir(1, c.saisie, cible, date)) << c.saisie.date.toStdString();
        EXPECT_EQ(cible, c.cible);
        EXPECT_EQ(date, c.date);
    }
    // Checked once after the loop, so it covers all four cases: an accepted choice shows no
    // message.
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Dialogue, RefusesWhatCannotTakeTheReversalAndStaysOpen)
{
    // Year 3 follows year 2, which gives two cases: from year 2 the next year is closed, and from
    // year 3 there is no next year.
    exercice(3, QDate(2027, 1, 1), QDate(2027, 12, 31), Clos);
    const QString horsPeriode
        = QStringLiteral("La date de contrepassation saisie n'est pas comprise dans la période de l'exercice, veuillez vérifier votre saisie");
    // The year given is that of the entry, and item 1 means the one after it. The four cases
    // outside the period are each one day off, at either end of 2025 and of 2026; year 9 does not
    // exist.
    const struct {
        int exercice;
        Saisie saisie;
        QString texte;
    } cas[] = {
        {1, {-1, QStringLiteral("01/01/2026")},
            QStringLiteral("Vous devez sélectionner l'exercice sur lequel appliquer l'écriture de contre-passation")},
        {2, {1, QStringLiteral("01/01/2027")}, QStringLiteral("Opération interdite sur un exercice clôturé")},
        {3, {1, QStringLiteral("01/01/2028")}, QStringLiteral("Aucun exercice trouvé après l'exercice en cours")},
        {1, {1, QString()}, QStringLiteral("Vous devez sélectionner la date de l'écriture de contre-passation")},
        {1, {0, QStringLiteral("31/12/2024")}, horsPeriode},
        {1, {0, QStringLiteral("01/01/2026")}, horsPeriode},
        {1, {1, QStringLiteral("31/12/2025")}, horsPeriode},
        {1, {1, QStringLiteral("01/01/2027")}, horsPeriode},
        {9, {0, QStringLiteral("01/01/2026")},
            QStringLiteral("Aucun exercice trouvé avec les paramètres de contrepassation de l'écriture, veuillez vérifier votre saisie")},
    };
    for (const auto& c : cas) {
        // Messages pile up from one dialog to the next, so they are cleared for the comparison to
        // see those of this case.
        messages.clear();
        // No year has the number -1, so finding it unchanged shows that a refused then cancelled
        // dialog leaves the caller's target alone.
        int cible = -1;
        QDate date;
        EXPECT_FALSE(choisir(c.exercice, c.saisie, cible, date)) << c.texte.toStdString();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.texte});
        EXPECT_EQ(cible, -1);
    }
}

TEST_F(Dialogue, OpensWithNoYearAndNoDateAndCancelGivesNothing)
{
    OnNextModal(QStringLiteral("FrmSelContrePassation"), [](QWidget* modal) {
        // The cast gives access to the form's own members; it holds because the handler is queued
        // for FrmSelContrePassation, the form of this class.
        auto* dialogue = static_cast<TFrmSelContrePassation*>(modal);
        // -1 means neither year is chosen beforehand: the user has to pick one, as the first
        // refusal case above requires.
        EXPECT_EQ(dialogue->ItemIndex(), -1);
        EXPECT_EQ(dialogue->EdDateContrePass->text(), QString());
        EXPECT_EQ(dialogue->windowTitle(), QStringLiteral("Sélection de l'exercice et de la date de contrepassation"));
        ClickButton(modal, QStringLiteral("BtnAnnuler"));
    });
    int cible = 0;
    QDate date;
    // Cancelling returns false with no question and no error, unlike the validation wizard, which
    // asks before it is left.
    EXPECT_FALSE(SelectionContrePassation(nullptr, 1, cible, date));
    EXPECT_TRUE(messages.calls().empty());
}

} // namespace
