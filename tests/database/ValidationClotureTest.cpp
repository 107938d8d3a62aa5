// What becomes of the accounting lines after their posting: validation, the closing of a year,
// the guards of a closed year, and the deletion that comes before a recomputation.

#include "Exercices.h"
#include "SelectRows.h"
#include "TestHome.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using Params = std::vector<std::pair<QString, QVariant>>;

const QString kExerciceClos = QStringLiteral("Opération interdite sur un exercice clôturé");

// One line of an entry, with the amount on one side and 0 on the other. ecriture() stores both
// sides as they are, while poster() turns them into one signed amount.
struct Ligne {
    const char* compte;
    double debit;
    double credit;
};

// Entries are made in two ways. ecriture() inserts lines straight into TRANSFERT_COMPTA, enough
// for validation and closing; poster() goes through ECRIRE_ECRITURE, needed where a test looks at
// the flags and links of the sources. The procedures under test are then run, and the readers turn
// rows into strings that compare as lists. Throughout, year 1 is 2024 and year 2 is 2025.
class ValidationClotureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::ConnectParams params;
        params.location = home_.installDatabase();
        db_ = fb::Attachment::attach(params);
        // Two years of the past: 2024 and 2025, both open.
        exercice(1, 2024);
        // Both years must exist before a test writes its lines. 2024 also serves as the year
        // before 2025, which has to be closed before 2025 can be.
        exercice(2, 2025);
    }

    // The id says nothing of the order of the years: one test creates 2027 as 4 before 2026 as 3,
    // and the year that follows is found by its dates.
    void exercice(int id, int annee) { db_->executeImmediate(InsertionExercice, ParametresExercice(id, annee)); }
    // 2024 closed, as it must be before 2025 closes, its lines written.
    void precedentClos() { db_->executeImmediate(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'T' WHERE ID = 1")); }

    // An entry as a posting leaves it; the extra columns go on every line.
    void ecriture(int exercice, int id, const char* journal, const QDateTime& date, const char* piece, std::initializer_list<Ligne> lignes,
        const QString& autres = {}, const QString& valeurs = {})
    {
        // ORDER_ID counts from 1 in the order of the list, which is the order validations() reads
        // back. The extra columns and values are pasted into the statement, so each text must
        // begin with a comma and both must name as many items: ", CLI_CODE" goes with ",
        // 'C00001'". PER_DECLA_TVA is 0, the state of a line no VAT return has declared.
        int ordre = 0;
        for (const Ligne& l : lignes)
            db_->executeImmediate(QStringLiteral("INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, DATE_PIECE, CODE_COMPTE, "
                                                 "DF_NUM, NATURE, MONTANT_DEBIT, MONTANT_CREDIT, PER_DECLA_TVA%1) "
                                                 "VALUES (:EX, :ID, :ORDRE, :JOURNAL, :DATE, :COMPTE, :PIECE, 'Libellé', :DEBIT, :CREDIT, 0%2)")
                                      .arg(autres, valeurs),
                {{QStringLiteral("EX"), exercice}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDRE"), ++ordre},
                    {QStringLiteral("JOURNAL"), QString::fromUtf8(journal)}, {QStringLiteral("DATE"), date},
                    {QStringLiteral("COMPTE"), QString::fromUtf8(l.compte)}, {QStringLiteral("PIECE"), QString::fromUtf8(piece)},
                    {QStringLiteral("DEBIT"), l.debit}, {QStringLiteral("CREDIT"), l.credit}});
    }

    // An entry written by the posting routine for its source, as a posting writes it: the link
    // row and the source's flag come with it. The receipt lines carry the receipt's number.
    void poster(const char* source, int exercice, int id, int ordre, const char* dfNum, const char* dfType, const char* date, const char* journal,
        std::initializer_list<Ligne> lignes, int recette = 0)
    {
        QString sql = QStringLiteral("EXECUTE BLOCK AS DECLARE B BIGINT; DECLARE E INTEGER; DECLARE I INTEGER; BEGIN "
                                     "B = NEXT VALUE FOR GEN_ECRITURE_LIGNE; ");
        int rang = 0;
        // The draft holds one signed amount per line, debit minus credit: {"4110000000", 120, 0}
        // gives 120 and {"7060300000", 0, 120} gives -120. A line without a receipt gets 0 in both
        // receipt columns, and the deletion test uses RECETTE_ID = 0 to tell a sale's lines from
        // its receipt's.
        for (const Ligne& l : lignes)
            sql += QStringLiteral("INSERT INTO ECRITURE_LIGNE (BROUILLON, RANG, ORDRE, CODE_COMPTE, NATURE, MONTANT, RECETTE_ID, RECETTE_ORDER_ID) "
                                  "VALUES (:B, 0, %1, '%2', 'Libellé', %3, %4, %5); ")
                       .arg(++rang)
                       .arg(QString::fromUtf8(l.compte))
                       .arg(l.debit - l.credit)
                       .arg(recette)
                       .arg(recette ? 1 : 0);
        // Each arg call fills the lowest markers still free, so the order of the calls matters:
        // the four texts take %1 to %4, the numbers %5 to %7, the last two texts %8 and %9. dfNum
        // is passed twice, as %3 and %8. The two returned values only satisfy RETURNING_VALUES and
        // are dropped.
        sql += QStringLiteral(
            "EXECUTE PROCEDURE ECRIRE_ECRITURE(:B, '%1', '%2', '%3', 'A', '%4', %5, %6, %7, '%8', '%9') RETURNING_VALUES :E, :I; END")
                   .arg(QString::fromUtf8(journal), QString::fromUtf8(date), QString::fromUtf8(dfNum), QString::fromUtf8(source))
                   .arg(exercice)
                   .arg(id)
                   .arg(ordre)
                   .arg(QString::fromUtf8(dfNum), QString::fromUtf8(dfType));
        // The block runs as a single statement, so a posting that fails raises fb::Error and stops
        // the test that called it.
        db_->executeImmediate(sql);
    }

    // Midnight unless an hour is given; the hour is there to place a line late on the last day of
    // a period, or to give a validation date a time to lose.
    static QDateTime jour(int a, int m, int j, int h = 0) { return QDateTime(QDate(a, m, j), QTime(h, 0)); }

    void valider(const QDate& debut, const QDate& fin, const QDateTime& dateVal)
    {
        // No year is passed: the lines are chosen by their date alone, both ends included, so a
        // period within 2025 leaves the lines of 2024 as they were.
        db_->executeImmediate(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VALIDATION(:DEB, :FIN, :VAL)"),
            {{QStringLiteral("DEB"), debut}, {QStringLiteral("FIN"), fin}, {QStringLiteral("VAL"), dateVal}});
    }

    // A closing step run on a day of the next year unless told.
    void cloturer(int exercice, int annee, int etape, const QDate& jour = {})
    {
        // The parameter jour hides the helper jour() in this body. When left out it becomes 10
        // January of the next year (10/01/2026 for 2025), late enough for the closing to be
        // allowed. An invalid date gets the same default, so this helper cannot be used to pass a
        // null day.
        db_->executeImmediate(QStringLiteral("EXECUTE PROCEDURE CLOTURE_EXERCICE(:DEB, :FIN, :EX, :ETAPE, :JOUR)"),
            {{QStringLiteral("DEB"), QDate(annee, 1, 1)}, {QStringLiteral("FIN"), QDate(annee, 12, 31)}, {QStringLiteral("EX"), exercice},
                {QStringLiteral("ETAPE"), etape}, {QStringLiteral("JOUR"), jour.isValid() ? jour : QDate(annee + 1, 1, 10)}});
    }

    // The message of the failure of a statement, empty when it passed.
    QString echec(const QString& sql, const Params& params = {})
    {
        // Serves both ways: a refusal is checked by looking for a text in the result, an
        // acceptance by comparing it with an empty QString. Only fb::Error is turned into a
        // message; any other exception fails the test.
        try {
            db_->executeImmediate(sql, params);
        } catch (const fb::Error& e) {
            return e.message();
        }
        return {};
    }

    // The validation date of each line of an entry, "-" for none.
    QStringList validations(int exercice, int id)
    {
        QStringList dates;
        // The hour is part of the format so that a validation date that kept its time would show:
        // 10:00 instead of 00:00.
        for (const QVariantList& row :
            selectRows(*db_, QStringLiteral("SELECT VALIDDATE FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = :EX AND ID = :ID ORDER BY ORDER_ID"),
                {{QStringLiteral("EX"), exercice}, {QStringLiteral("ID"), id}}))
            dates << (row.value(0).isNull() ? QStringLiteral("-") : row.value(0).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
        return dates;
    }

    // The lines of the closing entry of a year: "account debit credit", amounts to the cent.
    QStringList lignesCloture(int exercice)
    {
        QStringList lignes;
        // Journal RP with the piece CLOTURE is what marks a closing line. Amounts are written with
        // two decimals so that 500.10 compares as text, free of floating-point noise.
        for (const QVariantList& row : selectRows(*db_,
                 QStringLiteral("SELECT CODE_COMPTE, MONTANT_DEBIT, MONTANT_CREDIT FROM TRANSFERT_COMPTA "
                                "WHERE ID_EXERCICE = :EX AND JOURNAL = 'RP' AND DF_NUM = 'CLOTURE' ORDER BY ORDER_ID"),
                 {{QStringLiteral("EX"), exercice}}))
            lignes << QStringLiteral("%1 %2 %3")
                          .arg(row.value(0).toString(), QString::number(row.value(1).toDouble(), 'f', 2),
                              QString::number(row.value(2).toDouble(), 'f', 2));
        return lignes;
    }

    // The closing entry is one entry: one number, dated on the last day, validated, balanced.
    void expectClotureEntiere(int exercice, const QDate& fin)
    {
        // COUNT(VALIDDATE) skips nulls, so the difference of the two counts is the number of lines
        // left without a validation date. An aggregate without GROUP BY gives one row even when no
        // line matches; a missing closing entry is caught by the count of distinct ID, which would
        // be 0.
        const auto rows = selectRows(*db_,
            QStringLiteral("SELECT COUNT(DISTINCT ID), MIN(DATE_PIECE), MAX(DATE_PIECE), COUNT(*) - COUNT(VALIDDATE), "
                           "SUM(MONTANT_DEBIT) - SUM(MONTANT_CREDIT), MIN(NATURE) FROM TRANSFERT_COMPTA "
                           "WHERE ID_EXERCICE = :EX AND JOURNAL = 'RP' AND DF_NUM = 'CLOTURE'"),
            {{QStringLiteral("EX"), exercice}});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value(0).toInt(), 1);
        EXPECT_EQ(rows[0].value(1).toDateTime(), QDateTime(fin, QTime(0, 0)));
        EXPECT_EQ(rows[0].value(2).toDateTime(), QDateTime(fin, QTime(0, 0)));
        EXPECT_EQ(rows[0].value(3).toInt(), 0) << "every closing line is validated";
        // A tolerance, since the difference is read as a double.
        EXPECT_NEAR(rows[0].value(4).toDouble(), 0.0, 1e-9);
        // MIN takes the smallest text, and an empty one sorts first: a single line with an empty
        // label is enough to fail here.
        EXPECT_FALSE(rows[0].value(5).toString().isEmpty());
    }

    // A NULL reads as 0 here and as an empty string in valeur(), so queries where NULL must be
    // told apart replace it with '-' through COALESCE.
    int nombre(const QString& sql, const Params& params = {}) { return selectValue(*db_, sql, params).toInt(); }
    QString valeur(const QString& sql, const Params& params = {}) { return selectValue(*db_, sql, params).toString(); }

    // Declared before db_ so that the attachment is destroyed before the home holding its
    // database.
    TestHome home_;
    std::unique_ptr<fb::Attachment> db_;
};

TEST_F(ValidationClotureTest, ValidationDatesWholeEntriesOfThePeriodOnceForAll)
{
    ecriture(2, 1, "70", jour(2025, 3, 10), "FA1", {{"4110000000", 120, 0}, {"7060300000", 0, 100}, {"4457110000", 0, 20}});
    // The last day of the period counts whatever the hour.
    ecriture(2, 2, "60", jour(2025, 3, 31, 15), "D1", {{"6064000000", 50, 0}, {"5121000000", 0, 50}});
    // One day after the end of the first period, to show where it stops; the entry of 2024 below
    // is outside it at the other end.
    ecriture(2, 3, "60", jour(2025, 4, 1), "D2", {{"6064000000", 30, 0}, {"5121000000", 0, 30}});
    ecriture(1, 1, "60", jour(2024, 3, 10), "D0", {{"6064000000", 10, 0}, {"5121000000", 0, 10}});

    // The time of day of the validation date is dropped.
    valider(QDate(2025, 1, 1), QDate(2025, 3, 31), jour(2025, 4, 2, 10));
    // Every line of the entry gets the date, the customer, sales and VAT accounts alike: an entry
    // is never validated in part.
    EXPECT_EQ(validations(2, 1), QStringList({"02/04/2025 00:00", "02/04/2025 00:00", "02/04/2025 00:00"}));
    EXPECT_EQ(validations(2, 2), QStringList({"02/04/2025 00:00", "02/04/2025 00:00"}));
    EXPECT_EQ(validations(2, 3), QStringList({"-", "-"}));
    EXPECT_EQ(validations(1, 1), QStringList({"-", "-"}));

    // A second validation over the whole year keeps the first date and dates the rest.
    valider(QDate(2025, 1, 1), QDate(2025, 12, 31), jour(2026, 1, 5));
    // The wider period covers these lines again, but a validation date already set is not
    // replaced: 02/04/2025 stays and only D2 takes 05/01/2026.
    EXPECT_EQ(validations(2, 1), QStringList({"02/04/2025 00:00", "02/04/2025 00:00", "02/04/2025 00:00"}));
    EXPECT_EQ(validations(2, 2), QStringList({"02/04/2025 00:00", "02/04/2025 00:00"}));
    EXPECT_EQ(validations(2, 3), QStringList({"05/01/2026 00:00", "05/01/2026 00:00"}));
    EXPECT_EQ(validations(1, 1), QStringList({"-", "-"}));

    // A period ending before it starts validates nothing.
    valider(QDate(2024, 12, 31), QDate(2024, 1, 1), jour(2026, 1, 5));
    EXPECT_EQ(validations(1, 1), QStringList({"-", "-"}));

    // A missing date is refused with a message rather than ignored, and the line still without a
    // date afterwards shows that nothing was written.
    EXPECT_TRUE(echec(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VALIDATION('2024-01-01', '2024-12-31', NULL)"))
                    .contains(QStringLiteral("La période et la date de validation sont obligatoires")));
    EXPECT_EQ(validations(1, 1), QStringList({"-", "-"}));
}

TEST_F(ValidationClotureTest, ClosingCarriesTheProfitAndLocksTheYear)
{
    ecriture(2, 1, "70", jour(2025, 5, 10), "FA1", {{"4110000000", 1000, 0}, {"7060300000", 0, 1000}});
    ecriture(2, 2, "60", jour(2025, 6, 3), "D1", {{"6064000000", 300, 0}, {"5121000000", 0, 300}});
    // Lines of another year stay out of this year's result.
    ecriture(1, 1, "70", jour(2024, 5, 10), "FA0", {{"4110000000", 55, 0}, {"7060300000", 0, 55}});

    // Validation comes first, as in a real closing, but step 1 does not depend on it: the test of
    // the loss closes without it.
    valider(QDate(2025, 1, 1), QDate(2025, 12, 31), jour(2026, 1, 10));
    precedentClos();
    cloturer(2, 2025, 1);
    // Each account of classes 6 and 7 gets a line opposite to its balance, which brings it to
    // zero: 300 spent are credited, 1000 earned are debited. The difference, 1000 - 300 = 700, is
    // a profit and goes to the credit of 1200000000. The 55 of 2024 are not in it.
    EXPECT_EQ(lignesCloture(2), QStringList({"6064000000 0.00 300.00", "7060300000 1000.00 0.00", "1200000000 0.00 700.00"}));
    expectClotureEntiere(2, QDate(2025, 12, 31));
    // The closing entry takes the next number of its year: 1 and 2 are used, so it is 3.
    EXPECT_EQ(nombre(QStringLiteral("SELECT MAX(ID) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 2 AND JOURNAL = 'RP'")), 3);
    // Step 1 only writes the entry. The year stays open until step 2, which is what allows a new
    // start after an interruption between the two.
    EXPECT_EQ(valeur(QStringLiteral("SELECT EX_CLOTURE FROM EXERCICES WHERE ID = 2")), QStringLiteral("F"));

    // A run stopped after step 1 can go again: the closing entry is not written twice.
    cloturer(2, 2025, 1);
    EXPECT_EQ(lignesCloture(2).size(), 3);

    cloturer(2, 2025, 2);
    EXPECT_EQ(valeur(QStringLiteral("SELECT EX_CLOTURE FROM EXERCICES WHERE ID = 2")), QStringLiteral("T"));
    // The insert must fail because of the year, not for another reason, hence the check on the
    // text of the message. The count after it shows that no row was left.
    EXPECT_TRUE(echec(QStringLiteral("INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID, AC_MONTANT, AC_DATE) VALUES (2, 1, 1, 10, '2025-07-01')"))
                    .contains(kExerciceClos));
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM ACHAT WHERE ID_EXERCICE = 2")), 0);
    // An open year still takes its expenses.
    exercice(3, 2026);
    EXPECT_EQ(
        echec(QStringLiteral("INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID, AC_MONTANT, AC_DATE) VALUES (3, 1, 1, 10, '2026-07-01')")), QString());
}

TEST_F(ValidationClotureTest, ClosingCarriesALossAndSkipsSettledAccounts)
{
    // The loss is 500.10 - 200 = 300.10. It goes to the debit of 1290000000, where a profit would
    // go to the credit of 1200000000.
    ecriture(2, 1, "70", jour(2025, 2, 1), "FA1", {{"4110000000", 200, 0}, {"7060300000", 0, 200}});
    ecriture(2, 2, "60", jour(2025, 3, 1), "D1", {{"6064000000", 500.10, 0}, {"5121000000", 0, 500.10}});
    // An account whose lines cancel out gets no closing line.
    ecriture(2, 3, "OD", jour(2025, 4, 1), "OD1", {{"6226000000", 80, 0}, {"5121000000", 0, 80}});
    ecriture(2, 4, "OD", jour(2025, 4, 2), "OD2", {{"5121000000", 80, 0}, {"6226000000", 0, 80}});

    // The lines of 2025 are not validated here; step 1 still writes its entry, and validates that
    // entry by itself.
    precedentClos();
    cloturer(2, 2025, 1);
    // 6226000000 has 80 on each side, so its balance is 0 and it is absent. The bank account is
    // absent too, as only classes 6 and 7 are brought to zero.
    EXPECT_EQ(lignesCloture(2), QStringList({"6064000000 0.00 500.10", "7060300000 200.00 0.00", "1290000000 300.10 0.00"}));
    expectClotureEntiere(2, QDate(2025, 12, 31));
}

TEST_F(ValidationClotureTest, ClosedYearRefusesEveryChangeButItsVatMarks)
{
    ecriture(1, 1, "60", jour(2024, 3, 1), "D1", {{"6064000000", 100, 0}, {"5121000000", 0, 100}});
    // One row in each guarded table, inserted while 2024 is still open because the guards would
    // refuse it later. The updates and deletions below need them: a statement that matches no row
    // has nothing to refuse and would pass.
    db_->executeImmediate(QStringLiteral("INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, RC_MONTANT) VALUES (1, 1, 1, 120)"));
    db_->executeImmediate(QStringLiteral("INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID, AC_MONTANT) VALUES (1, 1, 1, 100)"));
    db_->executeImmediate(QStringLiteral("INSERT INTO ACHAT_DETAIL (ID_EXERCICE, ID, ORDER_ID, COMPTE) VALUES (1, 1, 1, '6064000000')"));
    db_->executeImmediate(QStringLiteral("INSERT INTO VIREMENT (ID_VIREMENT, ID_EXERCICE, VIR_MONTANT) VALUES (1, 1, 50)"));
    db_->executeImmediate(QStringLiteral("INSERT INTO ECRITURE_JOURNAL (ID_EXERCICE, ID, JOURNAL) VALUES (1, 1, 'OD')"));
    db_->executeImmediate(QStringLiteral("INSERT INTO ECRITURES_DETAIL (ID_EXERCICE, ID, ORDER_ID, DEBIT) VALUES (1, 1, 1, 10)"));
    db_->executeImmediate(QStringLiteral("INSERT INTO ECRITURES_DETAIL_TVA (ID_EXERCICE, ID, ORDER_ID, DEBIT) VALUES (1, 1, 1, 2)"));
    // 2024 is the first year of the database, so no earlier one has to be closed before it.
    cloturer(1, 2024, 1);
    cloturer(1, 2024, 2);

    struct Cas {
        const char* sql;
    };
    // Inserts, updates and deletions across the tables of the year's operations. Among them are
    // changes that touch no amount: a validation date, a posting flag, and the move of a line out
    // to the open year 2.
    const Cas refuses[] = {
        {"INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID, JOURNAL, CODE_COMPTE, MONTANT_DEBIT) VALUES (1, 9, 1, 'OD', '5121000000', 1)"},
        {"UPDATE TRANSFERT_COMPTA SET MONTANT_DEBIT = 90 WHERE ID_EXERCICE = 1 AND ID = 1 AND ORDER_ID = 1"},
        {"UPDATE TRANSFERT_COMPTA SET VALIDDATE = '2030-01-01' WHERE ID_EXERCICE = 1 AND JOURNAL = 'RP'"},
        {"UPDATE TRANSFERT_COMPTA SET ID_EXERCICE = 2 WHERE ID_EXERCICE = 1 AND ID = 1"},
        {"DELETE FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 1"},
        {"INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, RC_MONTANT) VALUES (1, 2, 1, 10)"},
        {"UPDATE RECETTE SET RC_MONTANT = 1 WHERE ID_EXERCICE = 1"},
        {"DELETE FROM RECETTE WHERE ID_EXERCICE = 1"},
        {"UPDATE ACHAT SET BASCULE_COMPTA = 'F' WHERE ID_EXERCICE = 1"},
        {"DELETE FROM ACHAT WHERE ID_EXERCICE = 1"},
        {"INSERT INTO ACHAT_DETAIL (ID_EXERCICE, ID, ORDER_ID, COMPTE) VALUES (1, 1, 2, '6064000000')"},
        {"DELETE FROM ACHAT_DETAIL WHERE ID_EXERCICE = 1"},
        {"UPDATE VIREMENT SET VIR_MONTANT = 60 WHERE ID_EXERCICE = 1"},
        {"INSERT INTO VIREMENT (ID_VIREMENT, ID_EXERCICE, VIR_MONTANT) VALUES (2, 1, 50)"},
        {"UPDATE ECRITURE_JOURNAL SET CONTREPASSEE = 'T' WHERE ID_EXERCICE = 1"},
        {"INSERT INTO ECRITURE_JOURNAL (ID_EXERCICE, ID, JOURNAL) VALUES (1, 2, 'OD')"},
        {"DELETE FROM ECRITURES_DETAIL WHERE ID_EXERCICE = 1"},
        {"UPDATE ECRITURES_DETAIL_TVA SET DEBIT = 3 WHERE ID_EXERCICE = 1"},
        // Nothing moves into a closed year either.
        {"INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID, AC_MONTANT) VALUES (1, 5, 1, 10)"},
    };
    for (const Cas& c : refuses)
        EXPECT_TRUE(echec(QString::fromUtf8(c.sql)).contains(kExerciceClos)) << c.sql;
    // Four lines: the two of D1 and the two of its closing entry, 6064000000 credited with 100 and
    // the loss account debited with 100. The sum below checks that the amount of D1 was not
    // changed to 90.
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 1")), 4);
    EXPECT_EQ(nombre(QStringLiteral("SELECT SUM(MONTANT_DEBIT) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 1 AND ID = 1")), 100);

    // A VAT return still marks the lines it declares.
    EXPECT_EQ(
        echec(QStringLiteral("UPDATE TRANSFERT_COMPTA SET PER_DECLA_TVA = 7, AJUSTEMENT_TVA = 'T' WHERE ID_EXERCICE = 1 AND ID = 1")), QString());
    // Both lines of the entry are marked. The VAT columns are the exception to the lock, since a
    // return may be made after the year is closed.
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 1 AND PER_DECLA_TVA = 7")), 2);
    // The open year is not held by the closed one.
    EXPECT_EQ(echec(QStringLiteral("INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, RC_MONTANT) VALUES (2, 1, 1, 10)")), QString());
}

// The recomputation closes a year found closed without its closing lines: validation, then both
// steps, writing into that closed year; the year stays locked afterwards.
TEST_F(ValidationClotureTest, RecomputationClosesAYearAlreadyClosed)
{
    // Written before the year is marked closed; the guards would refuse it afterwards.
    ecriture(1, 1, "70", jour(2024, 5, 10), "FA1", {{"4110000000", 400, 0}, {"7060300000", 0, 400}});
    // Sets the flag alone, without CLOTURE_EXERCICE, which gives a closed year that has no closing
    // entry.
    db_->executeImmediate(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'T' WHERE ID = 1"));

    // The validation and both closing steps write to a year already marked closed, so these
    // procedures must be able to pass its guards.
    valider(QDate(2024, 1, 1), QDate(2024, 12, 31), jour(2024, 12, 31));
    cloturer(1, 2024, 1);
    cloturer(1, 2024, 2);
    EXPECT_EQ(validations(1, 1), QStringList({"31/12/2024 00:00", "31/12/2024 00:00"}));
    EXPECT_EQ(lignesCloture(1), QStringList({"7060300000 400.00 0.00", "1200000000 0.00 400.00"}));
    expectClotureEntiere(1, QDate(2024, 12, 31));

    // The right to pass the guards ends with the procedures: a plain update is refused again, even
    // of a label.
    EXPECT_TRUE(echec(QStringLiteral("UPDATE TRANSFERT_COMPTA SET NATURE = 'x' WHERE ID_EXERCICE = 1")).contains(kExerciceClos));
}

TEST_F(ValidationClotureTest, AYearClosesOnlyFromTheDayAfterItsEndOnTheCallersDay)
{
    ecriture(2, 1, "70", jour(2025, 5, 10), "FA1", {{"4110000000", 100, 0}, {"7060300000", 0, 100}});
    // The message gives the end date of the year, so the same text is expected at either step and
    // for any day up to and including 31/12/2025.
    const QString tot = QStringLiteral("L'exercice ne peut être clôturé qu'après sa date de fin, le 31/12/2025");
    struct Cas {
        int etape;
        // A QVariant rather than a QDate, so that one list can hold a date, a date with a time and
        // a null.
        QVariant jour;
        QString message;
    };
    // The last day itself is too early, even at 23:59: the time does not count and the day must be
    // after the end. The last case is a null that keeps its QDate type, to reach the procedure as
    // a missing day. 2024 is still open at this point, so these messages also show that the day is
    // checked before the state of the previous year.
    const Cas refuses[] = {
        {1, QDate(2025, 12, 31), tot},
        {2, QDate(2025, 12, 31), tot},
        {1, QDate(2025, 6, 30), tot},
        {2, QDateTime(QDate(2025, 12, 31), QTime(23, 59)), tot},
        {1, QVariant(QMetaType::fromType<QDate>()), QStringLiteral("La date de la clôture est obligatoire")},
    };
    for (const Cas& c : refuses) {
        // Called directly rather than through cloturer(), which would replace the null day with
        // its default and would throw instead of returning the message.
        const QString message = echec(QStringLiteral("EXECUTE PROCEDURE CLOTURE_EXERCICE('2025-01-01', '2025-12-31', 2, :ETAPE, :JOUR)"),
            {{QStringLiteral("ETAPE"), c.etape}, {QStringLiteral("JOUR"), c.jour}});
        EXPECT_TRUE(message.contains(c.message)) << c.jour.toString().toStdString() << " " << message.toStdString();
    }
    // A refused closing leaves nothing: no closing line, and the year still open.
    EXPECT_TRUE(lignesCloture(2).isEmpty());
    EXPECT_EQ(valeur(QStringLiteral("SELECT EX_CLOTURE FROM EXERCICES WHERE ID = 2")), QStringLiteral("F"));

    // The day after, the closing entry takes the caller's day as its validation date.
    precedentClos();
    // 1 January 2026 is the first day accepted.
    cloturer(2, 2025, 1, QDate(2026, 1, 1));
    cloturer(2, 2025, 2, QDate(2026, 1, 1));
    EXPECT_EQ(valeur(QStringLiteral("SELECT EX_CLOTURE FROM EXERCICES WHERE ID = 2")), QStringLiteral("T"));
    // The sale is entry 1, so the closing entry is 2. It has two lines, 7060300000 and the profit
    // account, and both carry the day passed in.
    EXPECT_EQ(validations(2, 2), QStringList({"01/01/2026 00:00", "01/01/2026 00:00"}));
}

TEST_F(ValidationClotureTest, ClosingOpensTheNextYearWithTheBalanceSheetAccountsOnce)
{
    // The next year exists before the closing, so the closing itself writes the opening entry. The
    // other order, the year created afterwards, has its own test.
    exercice(3, 2026);
    // The year before brought its capital and its bank balance.
    ecriture(2, 1, "AN", jour(2025, 1, 1), "A-NOUVEAUX", {{"5121000000", 5000, 0}, {"1010000000", 0, 5000}});
    ecriture(2, 2, "70", jour(2025, 3, 10), "FA1", {{"4110000000", 1200, 0}, {"7060300000", 0, 1000}, {"4457110000", 0, 200}},
        QStringLiteral(", CLI_CODE"), QStringLiteral(", 'C00001'"));
    ecriture(2, 3, "70", jour(2025, 4, 2), "FA2", {{"4110000000", 240, 0}, {"7060300000", 0, 200}, {"4457110000", 0, 40}},
        QStringLiteral(", CLI_CODE"), QStringLiteral(", 'C00002'"));
    // Settles FA1 in full: customer C00001 ends at 1200 - 1200 = 0 and must not appear in the
    // opening entry.
    ecriture(2, 4, "BQ", jour(2025, 4, 20), "FA1", {{"5121000000", 1200, 0}, {"4110000000", 0, 1200}}, QStringLiteral(", CLI_CODE"),
        QStringLiteral(", 'C00001'"));
    ecriture(2, 5, "60", jour(2025, 6, 3), "D1", {{"6064000000", 300, 0}, {"4456610000", 60, 0}, {"4010000000", 0, 360}},
        QStringLiteral(", FOU_CODE"), QStringLiteral(", 'F00001'"));
    ecriture(2, 6, "OD", jour(2025, 9, 1), "OD1", {{"2183000000", 800, 0}, {"5121000000", 0, 800}});
    // The next year has an entry already: the opening entry comes after it by number.
    ecriture(3, 1, "70", jour(2026, 1, 5), "FA3", {{"4110000000", 60, 0}, {"7060300000", 0, 60}});

    valider(QDate(2025, 1, 1), QDate(2025, 12, 31), jour(2026, 2, 1));
    precedentClos();
    cloturer(2, 2025, 1, QDate(2026, 2, 1));
    cloturer(2, 2025, 2, QDate(2026, 2, 1));

    // The balances of classes 1 to 5 over the closed year, its closing entry included, summed apart.
    const QString soldes = QStringLiteral(
        "SELECT CODE_COMPTE, CAST(SUM(MONTANT_DEBIT - MONTANT_CREDIT) AS NUMERIC(18, 2)) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = %1 %2 "
        "GROUP BY CODE_COMPTE HAVING ABS(SUM(MONTANT_DEBIT - MONTANT_CREDIT)) >= 0.005 ORDER BY CODE_COMPTE");
    // Account numbers are text, so "< '6'" keeps those starting with 1 to 5. The query on the
    // opening entry has no such filter: an account of class 6 or 7 carried over by mistake would
    // break the equality.
    const auto attendu = selectRows(*db_, soldes.arg(2).arg(QStringLiteral("AND CODE_COMPTE < '6'")));
    EXPECT_EQ(selectRows(*db_, soldes.arg(3).arg(QStringLiteral("AND JOURNAL = 'AN'"))), attendu);
    QStringList comptes;
    for (const QVariantList& row : attendu)
        comptes << row.value(0).toString() + QLatin1Char(' ') + QString::number(row.value(1).toDouble(), 'f', 2);
    // The same balances, checked against figures worked out by hand, so that two identical errors
    // cannot pass. Bank: 5000 + 1200 - 800 = 5400. Customers: 1200 + 240 - 1200 = 240. Profit:
    // 1000 + 200 - 300 = 900, on the credit side and so negative. The profit is there because the
    // closing entry was written before the balances were carried over.
    EXPECT_EQ(comptes,
        QStringList({"1010000000 -5000.00", "1200000000 -900.00", "2183000000 800.00", "4010000000 -360.00", "4110000000 240.00", "4456610000 60.00",
            "4457110000 -240.00", "5121000000 5400.00"}));
    // One entry on the next year's first day, validated on the closing day, the customers and the
    // supplier kept apart.
    const auto entree = selectRows(*db_,
        QStringLiteral("SELECT COUNT(DISTINCT ID), MIN(ID), MIN(DATE_PIECE), MAX(DATE_PIECE), MIN(VALIDDATE), MAX(VALIDDATE), "
                       "CAST(SUM(MONTANT_DEBIT - MONTANT_CREDIT) AS NUMERIC(18, 2)), LIST(DISTINCT CLI_CODE), LIST(DISTINCT FOU_CODE) "
                       "FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 3 AND JOURNAL = 'AN' AND DF_NUM = 'A-NOUVEAUX'"));
    ASSERT_EQ(entree.size(), 1);
    const QVariantList& e = entree[0];
    EXPECT_EQ(e.value(0).toInt(), 1);
    // FA3 already holds number 1 in 2026, so the opening entry is 2 although its date is earlier.
    EXPECT_EQ(e.value(1).toInt(), 2);
    for (int i : {2, 3})
        EXPECT_EQ(e.value(i).toDateTime(), jour(2026, 1, 1));
    for (int i : {4, 5})
        EXPECT_EQ(e.value(i).toDateTime(), jour(2026, 2, 1));
    // Compared exactly: the sum is cast to a decimal with two places in the database before it
    // becomes a double.
    EXPECT_EQ(e.value(6).toDouble(), 0.0);
    // LIST skips nulls, so the accounts without a customer add nothing, and C00001, settled, is
    // absent.
    EXPECT_EQ(e.value(7).toString(), QStringLiteral("C00002"));
    EXPECT_EQ(e.value(8).toString(), QStringLiteral("F00001"));

    // Run again, or after the deletion that precedes a recomputation, the year keeps its one entry.
    cloturer(2, 2025, 1, QDate(2026, 3, 1));
    // A later day is given on purpose: the second run must neither add an entry nor change the
    // balances.
    cloturer(2, 2025, 2, QDate(2026, 3, 1));
    // The deletion spares validated entries, and the opening entry was validated when it was
    // written. The checks below read journal AN only, as the sale FA3 of 2026 is not validated and
    // is open to deletion.
    db_->executeImmediate(QStringLiteral("EXECUTE PROCEDURE DEL_TRANSFERT_COMPTA"));
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 3 AND JOURNAL = 'AN'")), 1);
    EXPECT_EQ(selectRows(*db_, soldes.arg(3).arg(QStringLiteral("AND JOURNAL = 'AN'"))), attendu);
}

// Lines of any account may carry a customer or a supplier: only 411 keeps them apart per customer
// and 401 per supplier, the bank's lines of several third parties come together in one.
TEST_F(ValidationClotureTest, TheOpeningEntryKeepsThirdPartiesApartOnlyOn411And401)
{
    // The codes are entered in reverse, C00002 before C00001 and F00002 before F00001, so the
    // expected list also shows that the lines are sorted by account, then by code. The bank lines
    // carry two customers and a supplier, to prove that those codes are dropped there.
    exercice(3, 2026);
    ecriture(2, 1, "70", jour(2025, 3, 10), "FA1", {{"4110000000", 100, 0}, {"5121000000", 0, 40}, {"7060300000", 0, 60}},
        QStringLiteral(", CLI_CODE"), QStringLiteral(", 'C00002'"));
    ecriture(2, 2, "70", jour(2025, 4, 2), "FA2", {{"4110000000", 50, 0}, {"5121000000", 30, 0}, {"7060300000", 0, 80}}, QStringLiteral(", CLI_CODE"),
        QStringLiteral(", 'C00001'"));
    ecriture(2, 3, "60", jour(2025, 6, 3), "D1", {{"4010000000", 0, 90}, {"5121000000", 20, 0}, {"6064000000", 70, 0}}, QStringLiteral(", FOU_CODE"),
        QStringLiteral(", 'F00002'"));
    ecriture(2, 4, "60", jour(2025, 7, 3), "D2", {{"4010000000", 0, 10}, {"6064000000", 10, 0}}, QStringLiteral(", FOU_CODE"),
        QStringLiteral(", 'F00001'"));

    precedentClos();
    cloturer(2, 2025, 1, QDate(2026, 2, 1));
    cloturer(2, 2025, 2, QDate(2026, 2, 1));

    QStringList lignes;
    for (const QVariantList& row : selectRows(*db_,
             QStringLiteral(
                 "SELECT CODE_COMPTE, COALESCE(CLI_CODE, '-'), COALESCE(FOU_CODE, '-'), CAST(MONTANT_DEBIT - MONTANT_CREDIT AS NUMERIC(18, 2)) "
                 "FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 3 AND JOURNAL = 'AN' ORDER BY ORDER_ID")))
        lignes << QStringList(
            {row.value(0).toString(), row.value(1).toString(), row.value(2).toString(), QString::number(row.value(3).toDouble(), 'f', 2)})
                      .join(QLatin1Char(' '));
    // Bank: -40 + 30 + 20 = 10, in one line with neither customer nor supplier. Result: sales of
    // 60 + 80 less purchases of 70 + 10 leave a profit of 60, shown as -60 because it is a credit.
    // The customers and suppliers keep one line each.
    EXPECT_EQ(lignes,
        QStringList({"1200000000 - - -60.00", "4010000000 - F00001 -10.00", "4010000000 - F00002 -90.00", "4110000000 C00001 - 50.00",
            "4110000000 C00002 - 100.00", "5121000000 - - 10.00"}));
}

TEST_F(ValidationClotureTest, TheYearCreatedAfterAClosedOneTakesItsOpeningEntry)
{
    // Paid straight to the bank, so only two accounts have something to carry over: the bank and
    // the profit.
    ecriture(2, 1, "70", jour(2025, 3, 10), "FA1", {{"5121000000", 1000, 0}, {"7060300000", 0, 1000}});
    precedentClos();
    cloturer(2, 2025, 1, QDate(2026, 1, 20));
    cloturer(2, 2025, 2, QDate(2026, 1, 20));
    // 2026 does not exist yet, so the closing has no year to open. It still succeeds.
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE JOURNAL = 'AN'")), 0);

    // A year that does not follow it gets nothing; the one starting the day after does.
    exercice(4, 2027);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE JOURNAL = 'AN'")), 0);
    // Creating the year is enough to write its opening entry; no procedure is called here.
    exercice(3, 2026);
    // The entry is dated on the first day of 2026 and is number 1 of its year. Its validation date
    // is 20/01/2026, the day passed to the closing of 2025, so that day is remembered until the
    // next year is created.
    EXPECT_EQ(selectRows(*db_,
                  QStringLiteral("SELECT ID_EXERCICE, ID, CAST(DATE_PIECE AS DATE), CODE_COMPTE, MONTANT_DEBIT, MONTANT_CREDIT, "
                                 "CAST(VALIDDATE AS DATE) FROM TRANSFERT_COMPTA WHERE JOURNAL = 'AN' ORDER BY ORDER_ID")),
        (QList<QVariantList>{{3, 1, QDate(2026, 1, 1), QStringLiteral("1200000000"), 0.0, 1000.0, QDate(2026, 1, 20)},
            {3, 1, QDate(2026, 1, 1), QStringLiteral("5121000000"), 1000.0, 0.0, QDate(2026, 1, 20)}}));
}

TEST_F(ValidationClotureTest, ClosingFailsClearlyOnAnUnknownYearOrStepOrAccount)
{
    // 2024 still open: 2025 waits for it, at either step.
    for (int etape : {1, 2})
        EXPECT_TRUE(echec(QStringLiteral("EXECUTE PROCEDURE CLOTURE_EXERCICE('2025-01-01', '2025-12-31', 2, :ETAPE, '2026-01-10')"),
            {{QStringLiteral("ETAPE"), etape}})
                        .contains(QStringLiteral("L'exercice précédent doit être clôturé avant celui-ci")));
    precedentClos();
    // The day given is earlier than the end of the period given, yet the message expected is the
    // one about the unknown year: that check comes before the one on the day.
    EXPECT_TRUE(echec(QStringLiteral("EXECUTE PROCEDURE CLOTURE_EXERCICE('2030-01-01', '2030-12-31', 9, 1, '2026-01-10')"))
                    .contains(QStringLiteral("L'exercice 9 n'existe pas")));
    EXPECT_TRUE(echec(QStringLiteral("EXECUTE PROCEDURE CLOTURE_EXERCICE('2025-01-01', '2025-12-31', 2, 3, '2026-01-10')"))
                    .contains(QStringLiteral("Étape de clôture inconnue : 3")));

    ecriture(2, 1, "70", jour(2025, 5, 10), "FA1", {{"4110000000", 10, 0}, {"7060300000", 0, 10}});
    // The sale leaves a profit of 10, which needs this account. Without it in the chart, the
    // closing has nowhere to carry the result.
    db_->executeImmediate(QStringLiteral("DELETE FROM PLAN_COMPTABLE WHERE NUMERO = '1200000000'"));
    EXPECT_TRUE(echec(QStringLiteral("EXECUTE PROCEDURE CLOTURE_EXERCICE('2025-01-01', '2025-12-31', 2, 1, '2026-01-10')"))
                    .contains(QStringLiteral("Le compte 1200000000 n'existe pas dans le plan comptable")));
    // The failure comes while the entry is being made, and none of its lines may remain, not even
    // the one for 7060300000.
    EXPECT_TRUE(lignesCloture(2).isEmpty());
    // The failed closing leaves no licence to write into a closed year behind it.
    db_->executeImmediate(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'T' WHERE ID = 2"));
    // The failed closing and the insert share one transaction, so that anything the procedure had
    // set to pass the guards would still be in force for the insert. echec() would not do, as it
    // takes no transaction.
    auto tr = db_->startTransaction();
    EXPECT_THROW(
        fb::Statement(*db_, *tr, QStringLiteral("EXECUTE PROCEDURE CLOTURE_EXERCICE('2025-01-01', '2025-12-31', 2, 1, '2026-01-10')")).execute(),
        fb::Error);
    fb::Statement insertion(*db_, *tr, QStringLiteral("INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID) VALUES (2, 1, 1)"));
    try {
        insertion.execute();
        // ADD_FAILURE records the failure without throwing, so the handler below does not catch it
        // and the rollback is still reached.
        ADD_FAILURE() << "an insert into the closed year passed after a failed closing";
    } catch (const fb::Error& e) {
        EXPECT_TRUE(e.message().contains(kExerciceClos)) << e.message().toStdString();
    }
    tr->rollback();
}

// The deletion before a recomputation takes whole entries of open years that nothing has validated
// or declared, and marks as not posted exactly what they were posted from.
TEST_F(ValidationClotureTest, DeletionKeepsValidatedAndDeclaredEntriesAndResetsExactlyItsSources)
{
    // The documents start with the flag F, and the postings below set it to T. A flag found at F
    // at the end on a posted source was therefore put back by the deletion.
    for (const char* num : {"FA1", "FA2", "FA3"})
        db_->executeImmediate(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, TRANSFERT_COMPTA) VALUES (:N, 'FA', 'F')"),
            {{QStringLiteral("N"), QString::fromUtf8(num)}});
    db_->executeImmediate(QStringLiteral("INSERT INTO FACTACT (DF_NUM, TRANSFERT_COMPTA) VALUES ('AC1', 'F')"));
    db_->executeImmediate(
        QStringLiteral("INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, DF_NUM, TYPE_DF, TRANSFERT_COMPTA) VALUES (2, 5, 1, 'FA3', 'FA', 'F')"));
    for (const char* sql :
        {"INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID) VALUES (2, 7, 1)", "INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID) VALUES (2, 8, 1)",
            "INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID) VALUES (1, 1, 1)", "INSERT INTO VIREMENT (ID_VIREMENT, ID_EXERCICE) VALUES (3, 2)",
            "INSERT INTO ECRITURE_JOURNAL (ID_EXERCICE, ID, JOURNAL) VALUES (2, 1, 'OD')",
            "INSERT INTO ECRITURES_DETAIL (ID_EXERCICE, ID, ORDER_ID) VALUES (2, 1, 1)",
            "INSERT INTO ECRITURES_DETAIL_TVA (ID_EXERCICE, ID, ORDER_ID) VALUES (2, 1, 1)",
            "INSERT INTO ECRITURE_JOURNAL (ID_EXERCICE, ID, JOURNAL) VALUES (2, 2, 'OD')",
            "INSERT INTO ECRITURES_DETAIL (ID_EXERCICE, ID, ORDER_ID) VALUES (2, 2, 1)"})
        db_->executeImmediate(QString::fromUtf8(sql));

    // A sale is found by its document number and type, so its year, id and order are 0. The
    // entry's year comes from its date: these land in year 2.
    poster("VENTE", 0, 0, 0, "FA1", "FA", "2025-02-01", "70", {{"4110000000", 120, 0}, {"7060300000", 0, 120}});
    poster("VENTE", 0, 0, 0, "FA2", "FA", "2025-02-02", "70", {{"4110000000", 60, 0}, {"7060300000", 0, 60}});
    poster("VENTE", 0, 0, 0, "FA3", "FA", "2025-02-03", "70", {{"4110000000", 90, 0}, {"7060300000", 0, 90}});
    poster("VENTE", 0, 0, 0, "AC1", "AC", "2025-02-04", "70", {{"4110000000", 30, 0}, {"4191000000", 0, 30}});
    // The receipt settles FA3 and carries the same document number as the sale. The two entries
    // then have different fates, which checks that the number alone does not decide which source
    // is reset.
    poster("RECETTE", 2, 5, 1, "FA3", "FA", "2025-03-01", "BQ", {{"5121000000", 90, 0}, {"4110000000", 0, 90}}, 5);
    poster("ACHAT", 2, 7, 1, "D7", "HA", "2025-03-02", "60", {{"6064000000", 100, 0}, {"4456610000", 20, 0}, {"5121000000", 0, 120}});
    poster("ACHAT", 2, 8, 1, "D8", "HA", "2025-03-03", "60", {{"6064000000", 40, 0}, {"5121000000", 0, 40}});
    poster("VIREMENT", 2, 3, 0, "V3", "", "2025-03-04", "OD", {{"5311000000", 50, 0}, {"5121000000", 0, 50}});
    poster("ECRITURE", 2, 1, 0, "E1", "", "2025-03-05", "OD", {{"6226000000", 70, 0}, {"5121000000", 0, 70}});
    poster("ECRITURE", 2, 2, 0, "E2", "", "2025-03-06", "OD", {{"6226000000", 15, 0}, {"5121000000", 0, 15}});
    // Neither validated nor declared: only the closing of 2024 protects this entry. It is posted
    // before the year is marked closed, as the guards would refuse it later.
    poster("ACHAT", 1, 1, 1, "D1", "HA", "2024-05-02", "60", {{"6064000000", 25, 0}, {"5121000000", 0, 25}});
    // RECETTE_ID = 0 limits the update to the sale of FA3 and leaves its receipt not validated.
    db_->executeImmediate(
        QStringLiteral("UPDATE TRANSFERT_COMPTA SET VALIDDATE = '2025-04-01' WHERE DF_NUM IN ('FA2', 'FA3', 'E2') AND RECETTE_ID = 0"));
    // One declared VAT line holds its whole entry.
    db_->executeImmediate(QStringLiteral("UPDATE TRANSFERT_COMPTA SET PER_DECLA_TVA = 4 WHERE DF_NUM = 'D7' AND CODE_COMPTE = '4456610000'"));
    db_->executeImmediate(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'T' WHERE ID = 1"));

    db_->executeImmediate(QStringLiteral("EXECUTE PROCEDURE DEL_TRANSFERT_COMPTA"));

    QStringList restantes;
    for (const QVariantList& row : selectRows(*db_,
             QStringLiteral("SELECT ID_EXERCICE || ' ' || DF_NUM || ' ' || COUNT(*) FROM TRANSFERT_COMPTA "
                            "GROUP BY ID_EXERCICE, ID, DF_NUM ORDER BY ID_EXERCICE, ID")))
        restantes << row.value(0).toString();
    // Each entry left has its own reason to stay: D1 its closed year, FA2, FA3 and E2 their
    // validation, D7 its declared VAT line. D7 keeps its 3 lines although one alone was declared.
    // FA3 counts 2 lines, those of the sale; the 2 of the receipt are gone.
    EXPECT_EQ(restantes, QStringList({"1 D1 2", "2 FA2 2", "2 FA3 2", "2 D7 3", "2 E2 2"}));

    struct Drapeau {
        const char* sql;
        const char* attendu;
    };
    // T is expected where the entry stayed and F where it went. For the transfer, the flag and
    // ID_ECRITURE are read together: "F-" means marked as not posted and with no entry number
    // left. COALESCE is needed because joining a NULL would make the whole text NULL. The three
    // lists at the end sort their rows in a subquery where there are several.
    const Drapeau drapeaux[] = {
        {"SELECT TRANSFERT_COMPTA FROM FACTDEV WHERE DF_NUM = 'FA1'", "F"},
        {"SELECT TRANSFERT_COMPTA FROM FACTDEV WHERE DF_NUM = 'FA2'", "T"},
        // Its receipt's entry went, not the sale's.
        {"SELECT TRANSFERT_COMPTA FROM FACTDEV WHERE DF_NUM = 'FA3'", "T"},
        {"SELECT TRANSFERT_COMPTA FROM FACTACT WHERE DF_NUM = 'AC1'", "F"},
        {"SELECT TRANSFERT_COMPTA FROM RECETTE WHERE ID_EXERCICE = 2 AND ID = 5", "F"},
        {"SELECT BASCULE_COMPTA FROM ACHAT WHERE ID_EXERCICE = 2 AND ID = 7", "T"},
        {"SELECT BASCULE_COMPTA FROM ACHAT WHERE ID_EXERCICE = 2 AND ID = 8", "F"},
        {"SELECT BASCULE_COMPTA FROM ACHAT WHERE ID_EXERCICE = 1 AND ID = 1", "T"},
        {"SELECT TRANSFERT_COMPTA || COALESCE(ID_ECRITURE, '-') FROM VIREMENT WHERE ID_VIREMENT = 3", "F-"},
        {"SELECT TRANSFERT_COMPTA FROM ECRITURES_DETAIL WHERE ID_EXERCICE = 2 AND ID = 1", "F"},
        {"SELECT TRANSFERT_COMPTA FROM ECRITURES_DETAIL_TVA WHERE ID_EXERCICE = 2 AND ID = 1", "F"},
        {"SELECT TRANSFERT_COMPTA FROM ECRITURES_DETAIL WHERE ID_EXERCICE = 2 AND ID = 2", "T"},
        // The links of the deleted entries go with them.
        {"SELECT LIST(DF_NUM, ' ') FROM (SELECT DF_NUM FROM LIEN_FACT_ECR_COMPTA ORDER BY DF_NUM)", "FA2 FA3"},
        {"SELECT LIST(ID_EXERCICE || '/' || ID, ' ') FROM (SELECT * FROM LIEN_ACHAT_ECR_COMPTA ORDER BY ID_EXERCICE, ID)", "1/1 2/7"},
        {"SELECT LIST(ID, ' ') FROM LIEN_ECRITURE_ECR_COMPTA", "2"},
    };
    for (const Drapeau& d : drapeaux)
        EXPECT_EQ(valeur(QString::fromUtf8(d.sql)), QString::fromUtf8(d.attendu)) << d.sql;
}

// The recomputation takes what is marked F: an operation left without a flag gets F, a closed
// year's rows stay as they are.
TEST_F(ValidationClotureTest, PreparationMarksUnflaggedOperationsOfOpenYears)
{
    // The statements run in order, and the one closing 2024 must be last, or the receipt of that
    // year would be refused. NULL is written out for the purchase, the transfer and the entry
    // detail, so that no column default can supply a flag.
    for (const char* sql : {"INSERT INTO FACTDEV (DF_NUM, DF_TYPE) VALUES ('FA1', 'FA')",
             "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, TRANSFERT_COMPTA) VALUES ('FA2', 'FA', 'T')", "INSERT INTO FACTACT (DF_NUM) VALUES ('AC1')",
             "INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID) VALUES (1, 1, 1)", "INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID) VALUES (2, 1, 1)",
             "INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID, BASCULE_COMPTA) VALUES (2, 1, 1, NULL)",
             "INSERT INTO VIREMENT (ID_VIREMENT, ID_EXERCICE, TRANSFERT_COMPTA) VALUES (1, 2, NULL)",
             "INSERT INTO ECRITURES_DETAIL (ID_EXERCICE, ID, ORDER_ID, TRANSFERT_COMPTA) VALUES (2, 1, 1, NULL)",
             "UPDATE EXERCICES SET EX_CLOTURE = 'T' WHERE ID = 1"})
        db_->executeImmediate(QString::fromUtf8(sql));

    db_->executeImmediate(QStringLiteral("EXECUTE PROCEDURE MAJ_COMPTA"));

    // FA2 keeps its T: only a missing flag is filled in, so what is already posted is not taken up
    // again.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(DF_NUM || TRANSFERT_COMPTA, ' ') FROM (SELECT * FROM FACTDEV ORDER BY DF_NUM)")),
        QStringLiteral("FA1F FA2T"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT TRANSFERT_COMPTA FROM FACTACT WHERE DF_NUM = 'AC1'")), QStringLiteral("F"));
    // "-" stands for a flag still NULL: the receipt of closed 2024 was left alone, while the one
    // of 2025, checked next, was given F.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COALESCE(TRANSFERT_COMPTA, '-') FROM RECETTE WHERE ID_EXERCICE = 1")), QStringLiteral("-"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT TRANSFERT_COMPTA FROM RECETTE WHERE ID_EXERCICE = 2")), QStringLiteral("F"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT BASCULE_COMPTA FROM ACHAT WHERE ID_EXERCICE = 2")), QStringLiteral("F"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT TRANSFERT_COMPTA FROM VIREMENT")), QStringLiteral("F"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT TRANSFERT_COMPTA FROM ECRITURES_DETAIL")), QStringLiteral("F"));
}

} // namespace
