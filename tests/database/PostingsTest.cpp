// The postings of expenses, receipts, transfers and manual entries, and the routine that writes
// every entry, on the database as the build makes it. Like every test, each ends with the check of every
// entry it left.

#include "DatabaseScripts.h"
#include "SelectRows.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <QDate>

#include <functional>
#include <tuple>

namespace {

using Parametres = std::vector<std::pair<QString, QVariant>>;

// The default date of depense. It lies inside the 2025 year that SetUp opens, and the first test
// looks for it again as DATE_PIECE, where it is spelled out as '2025-03-15', so the two must
// change together.
const QDate Jour(2025, 3, 15);

// A row written by an earlier edition, which did not keep an operation inside its own year.
void sansControleDeDate(fb::Attachment& Base, const QString& Declencheur, const std::function<void()>& Ecrire)
{
    // A trigger's name cannot be a bound parameter, so it is put into the statement's text. The
    // trigger has to be off before Ecrire runs, because it refuses a row dated outside the year
    // the row belongs to.
    Base.executeImmediate(QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(Declencheur));
    Ecrire();
    // The trigger is active again before the test goes on, so later writes of the same test are
    // checked as usual.
    Base.executeImmediate(QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(Declencheur));
}

// One detail line of an expense, with amounts given as they are stored and nothing computed here.
// recup "F" leaves the VAT in the expense whatever taux says; with "T", taux is the percentage
// recovered, so 20 of VAT at 50 gives 10 deducted and 10 added to the expense.
struct LigneDepense {
    const char* compte;
    double ht;
    const char* code;
    double tva;
    double ttc;
    const char* recup;
    double taux;
};

// The common ground of these tests: a freshly installed database for each test, one open year and
// three bank accounts. The helpers follow one pattern: write the operation's rows, call its
// posting procedure through executer, then read TRANSFERT_COMPTA back as text with lignes or as
// values with valeur and compte.
class Postings : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::ConnectParams params;
        params.location = home_.installDatabase();
        db_ = fb::Attachment::attach(params);
        // The year comes first because operations belong to a year by its ID, and their dates are
        // checked against its bounds. Tests that need 2026 add it themselves as year 2.
        annee(1, QDate(2025, 1, 1), QDate(2025, 12, 31));
        // The account code and journal given here come back in the expected entries: money through
        // BANQUE shows as 5121000000, and a receipt paid into it is posted in journal BQ.
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('BANQUE', '5121000000', 'BQ')"));
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('CAISSE', '5311000000', 'CA')"));
        // A bank account with no accounting code, used by the cases where a posting must be
        // refused for that reason.
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('SANS', NULL, 'BQ')"));
    }

    // Errors pass through as fb::Error, so set-up that fails ends the test. Where a refusal is the
    // expected result, executer is used instead.
    void sql(const QString& Texte, const Parametres& Valeurs = {}) { db_->executeImmediate(Texte, Valeurs); }
    QVariant valeur(const QString& Texte, const Parametres& Valeurs = {}) { return selectValue(*db_, Texte, Valeurs); }
    // Reads a single number, be it a count or an identifier. A null result becomes 0, so a missing
    // row and a count of zero look alike here.
    int compte(const QString& Texte, const Parametres& Valeurs = {}) { return valeur(Texte, Valeurs).toInt(); }

    // Close is stored as given: "F" is an open year, "T" a closed one into which posting is
    // refused.
    void annee(int Id, const QDate& Debut, const QDate& Fin, const char* Close = "F")
    {
        sql(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE) VALUES (:I, :D, :F, :C)"),
            {{QStringLiteral("I"), Id}, {QStringLiteral("D"), Debut}, {QStringLiteral("F"), Fin}, {QStringLiteral("C"), QString::fromLatin1(Close)}});
    }

    // The text a procedure's exception carries, as the program shows it; empty when it ran.
    QString executer(const QString& Appel, const Parametres& Valeurs = {})
    {
        try {
            sql(Appel, Valeurs);
        } catch (const fb::Error& e) {
            const QStringList lignes = e.message().split(QLatin1Char('\n'));
            // For an exception raised by a procedure, the text proper is the third line of the
            // message, after the lines that announce and name the exception. Other errors, and
            // messages with fewer than three lines, come back whole, so a test comparing texts
            // shows what really happened.
            QString texte = e.has(fb::gds::except) && lignes.size() >= 3 ? lignes[2] : e.message();
            // The lines after the first start with a dash, which is not part of the text:
            // "-Virement introuvable : 9" is returned as "Virement introuvable : 9".
            if (texte.startsWith(QLatin1Char('-')))
                texte.remove(0, 1);
            return texte;
        }
        // The null string compares equal to an empty one, so callers may expect either QString()
        // or "" for a call that succeeded.
        return {};
    }

    // Writes an expense of year 1 with its detail lines but does not post it. Paye is given apart
    // from the lines, so a test can make them disagree. Since the year is fixed at 1, a Date
    // outside 2025 is accepted only while the date trigger is off.
    void depense(int Id, const std::vector<LigneDepense>& Lignes, double Paye, const char* Lieu = "France", const char* Banque = "BANQUE",
        const QDate& Date = Jour)
    {
        // The label 'Fournitures' matters: refusals name the faulty line by it, as in "Compte
        // manquant pour la ligne Fournitures". The reference F-<id> is what the entry must carry
        // as DF_NUM.
        sql(QStringLiteral("INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID, AC_REF, AC_FOU_CODE, AC_NATURE, AC_MONTANT, AC_PAIEMENT, AC_DATE, "
                           "RBA_NOM, LIEU_OPER) VALUES (1, :I, 1, :R, 'FOU01', 'Fournitures', :M, 'CHQ', :D, :B, :L)"),
            {{QStringLiteral("I"), Id}, {QStringLiteral("R"), QStringLiteral("F-%1").arg(Id)}, {QStringLiteral("M"), Paye},
                {QStringLiteral("D"), Date}, {QStringLiteral("B"), QString::fromLatin1(Banque)}, {QStringLiteral("L"), QString::fromLatin1(Lieu)}});
        // Lines are numbered from 1 in the order given, which is also the order in which the
        // expected entries list them.
        int n = 0;
        for (const LigneDepense& l : Lignes)
            sql(QStringLiteral("INSERT INTO ACHAT_DETAIL (ID_EXERCICE, ID, ORDER_ID, COMPTE, MONTANT_HT, DF_TYPE_TVA, MONTANT_TVA, MONTANT_TTC, "
                               "RECUP_TVA, TAUX_RECUP_TVA) VALUES (1, :I, :O, :C, :H, :T, :V, :TTC, :R, :P)"),
                {{QStringLiteral("I"), Id}, {QStringLiteral("O"), ++n}, {QStringLiteral("C"), QString::fromLatin1(l.compte)},
                    {QStringLiteral("H"), l.ht}, {QStringLiteral("T"), QString::fromLatin1(l.code)}, {QStringLiteral("V"), l.tva},
                    {QStringLiteral("TTC"), l.ttc}, {QStringLiteral("R"), QString::fromLatin1(l.recup)}, {QStringLiteral("P"), l.taux}});
    }
    // Posts the expense depense wrote under the same Id; the two fixed 1s are its year and its
    // ORDER_ID. The result is the refusal's text, or empty when the entry was written.
    QString posterDepense(int Id)
    {
        return executer(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_ACHAT_SIMPLE(1, :I, 1)"), {{QStringLiteral("I"), Id}});
    }

    // The lines of the entries matching a condition, in reading order: account, debit, credit,
    // base ("-" without), and the origin marker when it is not A.
    QStringList lignes(const QString& Condition)
    {
        QStringList resultat;
        // Condition goes into the WHERE clause as it is, so callers quote their own literals.
        // Sorting by year, entry and line makes the list comparable with a fixed one even when
        // several entries match.
        for (const QVariantList& l : selectRows(*db_,
                 QStringLiteral("SELECT CODE_COMPTE, MONTANT_DEBIT, MONTANT_CREDIT, BASE_HT, PROVENANCE FROM TRANSFERT_COMPTA WHERE %1 "
                                "ORDER BY ID_EXERCICE, ID, ORDER_ID")
                     .arg(Condition))) {
            // Two decimals make amounts comparable as text. A VAT line of 5 debited on a base of
            // -25 reads "4457110000 5.00 0.00 -25.00", while a null base gives "-" and so differs
            // from a base of 0.00.
            QString texte = QStringLiteral("%1 %2 %3 %4")
                                .arg(l[0].toString(), QString::number(l[1].toDouble(), 'f', 2), QString::number(l[2].toDouble(), 'f', 2),
                                    l[3].isNull() ? QStringLiteral("-") : QString::number(l[3].toDouble(), 'f', 2));
            if (l[4].toString() != QLatin1String("A"))
                texte += QLatin1Char(' ') + l[4].toString();
            resultat << texte;
        }
        return resultat;
    }
    // Entry numbers start again in each year, so the year is folded into the number before
    // counting: entry 1 of year 2 counts as 200001 and entry 2 of year 1 as 100002. This holds as
    // long as a year has fewer than 100000 entries.
    int entrees() { return compte(QStringLiteral("SELECT COUNT(DISTINCT ID_EXERCICE * 100000 + ID) FROM TRANSFERT_COMPTA")); }

    // A sale FA-1 of CL00001 on 1 March, posted (again) with these lines as its posting writes them:
    // amount signed (debit positive), VAT base and due date where a line has them.
    struct LigneVente {
        const char* compte;
        double montant;
        QVariant base;
        // QVariant() here means no due date. On a VAT line that marks the VAT as not yet due, and
        // it is this part that the sale's receipts date later.
        QVariant echeance;
    };
    void venteComptabilisee(const std::vector<LigneVente>& Lignes)
    {
        // A test may post FA-1 a second time after a reversal, so the sale's row is updated when
        // it already exists instead of being inserted twice.
        sql(QStringLiteral("UPDATE OR INSERT INTO FACTDEV (DF_NUM, DF_TYPE, CLI_CODE, DF_DATE, TRANSFERT_COMPTA) VALUES ('FA-1', 'FA', "
                           "'CL00001', '2025-03-01', 'F') MATCHING (DF_NUM, DF_TYPE)"));
        // The draft lines and the call that turns them into an entry share one transaction, so
        // either the whole entry is kept or nothing of it.
        auto tr = db_->startTransaction();
        int ordre = 0;
        for (const LigneVente& l : Lignes) {
            fb::Statement st(*db_, *tr,
                QStringLiteral("INSERT INTO ECRITURE_LIGNE (BROUILLON, RANG, ORDRE, CODE_COMPTE, NATURE, MONTANT, BASE_HT, DF_TYPE_TVA, "
                               "DATE_ECHEANCE, CLI_CODE) VALUES (7, 0, :O, :C, 'Facture FA-1', :M, :B, '03', :E, 'CL00001')"));
            st.bind(QStringLiteral("O"), ++ordre);
            st.bind(QStringLiteral("C"), QString::fromLatin1(l.compte));
            st.bind(QStringLiteral("M"), l.montant);
            st.bind(QStringLiteral("B"), l.base);
            st.bind(QStringLiteral("E"), l.echeance);
            st.execute();
        }
        // The first argument, 7, is the BROUILLON under which the lines were just inserted; the
        // two must match for the routine to find them. The last two arguments tie the entry to its
        // sale by number and type.
        fb::Statement ecrire(*db_, *tr,
            QStringLiteral("EXECUTE PROCEDURE ECRIRE_ECRITURE(7, '70', '2025-03-01', 'FA-1', 'A', 'VENTE', NULL, NULL, NULL, 'FA-1', 'FA')"));
        ecrire.execute();
        // Other transactions see the entry only once this one is committed, and the receipts
        // posted next depend on it.
        tr->commit();
    }
    // A receipt of FA-1 of that amount, in cash.
    void recetteVente(int Id, double Montant, const QDate& Date)
    {
        // 'CAISSE' decides what the receipt's entry looks like: account 5311000000 debited, in
        // journal CA.
        sql(QStringLiteral(
                "INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, RC_CLI_CODE, RC_MONTANT, RC_DATE, RBA_NOM, DF_NUM, TRANSFERT_COMPTA) "
                "VALUES (1, :I, 1, 'FA', 'CL00001', :M, :D, 'CAISSE', 'FA-1', 'F')"),
            {{QStringLiteral("I"), Id}, {QStringLiteral("M"), Montant}, {QStringLiteral("D"), Date}});
    }
    // Posts a receipt written by recetteVente. The arguments repeat the keys that method stores:
    // year 1, the customer, the sale and its type, then the receipt's own number and ORDER_ID 1.
    QString posterRecette(int Id)
    {
        return executer(
            QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VENTE_VAL(1, 'CL00001', 'FA-1', 'FA', :I, 1, 'T')"), {{QStringLiteral("I"), Id}});
    }

    // Declared before db_ and so destroyed after it: the connection is released while the home
    // that holds the database still exists.
    TestHome home_;
    std::unique_ptr<fb::Attachment> db_;
};

// Runs its cases one after the other in the same database. Ids count from 1 and nothing else is
// posted, so expense n gets entry n, which the check of the link at the end relies on.
TEST_F(Postings, AnExpenseIsPostedInJournal60WithItsRecoverableVat)
{
    struct Cas {
        const char* nom;
        std::vector<LigneDepense> lignes;
        // The amount paid must equal what the posted lines come to, or the entry would not
        // balance. In the rounding case 12.25 and 0.75 make 13.
        double paye;
        // The case with "UE" stores no VAT on its line, yet expects 20.00 debited to 4456610000
        // and 20.00 credited to 4452700000. The two cancel out, so the treasury account pays just
        // the 100.00.
        const char* lieu;
        QStringList attendu;
    };
    // In the rounding case, VAT of 2.125 becomes 2.13 and the expense takes the rest, 12.25 - 2.13
    // = 10.12. On the second line half of 0.25 is 0.125, rounded to 0.13, which leaves 0.62. The
    // debits 10.12 + 2.13 + 0.62 + 0.13 make exactly 13.00; rounding 10.125 by itself would give
    // 10.13 and one cent too many.
    const Cas cas[] = {
        {"VAT recovered whole", {{"6064000000", 100, "03", 20, 120, "T", 100}}, 120, "France",
            {"6064000000 100.00 0.00 -", "4456610000 20.00 0.00 100.00", "5121000000 0.00 120.00 -"}},
        {"half the VAT recovered", {{"6064000000", 100, "03", 20, 120, "T", 50}}, 120, "France",
            {"6064000000 110.00 0.00 -", "4456610000 10.00 0.00 100.00", "5121000000 0.00 120.00 -"}},
        {"VAT not recoverable", {{"6064000000", 100, "03", 20, 120, "F", 100}}, 120, "France",
            {"6064000000 120.00 0.00 -", "5121000000 0.00 120.00 -"}},
        {"no VAT", {{"6064000000", 80, "00", 0, 80, "T", 100}}, 80, "France", {"6064000000 80.00 0.00 -", "5121000000 0.00 80.00 -"}},
        {"intra-community purchase charges its own VAT", {{"6064000000", 100, "43", 0, 100, "T", 100}}, 100, "UE",
            {"6064000000 100.00 0.00 -", "4456610000 20.00 0.00 100.00", "4452700000 0.00 20.00 100.00 E", "5121000000 0.00 100.00 -"}},
        {"two lines, cents rounded half away from zero",
            {{"6064000000", 10.125, "03", 2.125, 12.25, "T", 100}, {"6061000000", 0.5, "02", 0.25, 0.75, "T", 50}}, 13, "France",
            {"6064000000 10.12 0.00 -", "4456610000 2.13 0.00 10.13", "6061000000 0.62 0.00 -", "4456610000 0.13 0.00 0.50",
                "5121000000 0.00 13.00 -"}},
    };
    int id = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        depense(++id, c.lignes, c.paye, c.lieu);
        ASSERT_EQ(posterDepense(id), QString());
        const QString condition = QStringLiteral("ACHAT_ID = %1").arg(id);
        EXPECT_EQ(lignes(condition), c.attendu);
        // Counting the lines that carry the journal, reference, supplier, date and an undeclared
        // VAT period, and comparing with the number of expected lines, proves that no line of the
        // entry lacks one of them.
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE %1 AND JOURNAL = '60' AND DF_NUM = 'F-%2' "
                                        "AND FOU_CODE = 'FOU01' AND ACHAT_ORDER_ID = 1 AND DATE_PIECE = '2025-03-15' AND PER_DECLA_TVA = 0")
                             .arg(condition)
                             .arg(id)),
            c.attendu.size());
        EXPECT_EQ(valeur(QStringLiteral("SELECT BASCULE_COMPTA FROM ACHAT WHERE ID = %1").arg(id)).toString(), QStringLiteral("T"));
        // The link row must lead from the expense to an entry that exists and points back to the
        // same expense. Both occurrences of %1 take the same id.
        EXPECT_EQ(
            valeur(QStringLiteral("SELECT L.ID_COMPTA FROM LIEN_ACHAT_ECR_COMPTA L WHERE L.ID_EXERCICE = 1 AND L.ID = %1 AND L.ORDER_ID = 1 "
                                  "AND EXISTS (SELECT 1 FROM TRANSFERT_COMPTA T WHERE T.ID_EXERCICE = 1 AND T.ID = L.ID_COMPTA AND T.ACHAT_ID = %1)")
                       .arg(id))
                .toInt(),
            id);
    }
}

// Two expenses are posted so that a replaced entry can be told from a new one: if the first
// expense's entry were deleted and written afresh at the end, it would be number 3 instead of 1.
TEST_F(Postings, PostingAgainKeepsTheEntryAndItsNumberUntilItIsValidated)
{
    depense(1, {{"6064000000", 100, "03", 20, 120, "T", 100}}, 120);
    depense(2, {{"6064000000", 50, "03", 10, 60, "T", 100}}, 60);
    ASSERT_EQ(posterDepense(1), QString());
    ASSERT_EQ(posterDepense(2), QString());

    // The line and the amount paid are changed together, 200 + 40 = 240, so that the second
    // posting balances.
    sql(QStringLiteral("UPDATE ACHAT_DETAIL SET MONTANT_HT = 200, MONTANT_TVA = 40, MONTANT_TTC = 240 WHERE ID = 1"));
    sql(QStringLiteral("UPDATE ACHAT SET AC_MONTANT = 240 WHERE ID = 1"));
    ASSERT_EQ(posterDepense(1), QString());
    EXPECT_EQ(entrees(), 2);
    EXPECT_EQ(lignes(QStringLiteral("ID_EXERCICE = 1 AND ID = 1")),
        (QStringList{"6064000000 200.00 0.00 -", "4456610000 40.00 0.00 200.00", "5121000000 0.00 240.00 -"}));
    // There is still one link for each of the two expenses, so posting again did not add another.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM LIEN_ACHAT_ECR_COMPTA")), 2);

    // VALIDDATE is what marks an entry as validated. From here on posting must be refused, and the
    // check below makes sure the refused attempt did not delete the lines it meant to replace.
    sql(QStringLiteral("UPDATE TRANSFERT_COMPTA SET VALIDDATE = '2025-04-01' WHERE ID = 1"));
    EXPECT_EQ(posterDepense(1), QStringLiteral("Opération interdite sur une écriture validée"));
    EXPECT_EQ(lignes(QStringLiteral("ID_EXERCICE = 1 AND ID = 1")),
        (QStringList{"6064000000 200.00 0.00 -", "4456610000 40.00 0.00 200.00", "5121000000 0.00 240.00 -"}));
}

// Each case starts from an expense that could be posted and spoils one thing, so the message can
// have only that cause. A refusal must leave no entry, no link and the expense still marked 'F'.
TEST_F(Postings, AnExpenseThatCannotBePostedWritesNothingAndStaysNotPosted)
{
    struct Cas {
        const char* nom;
        const char* changement;
        const char* message;
    };
    // The gap in the unbalanced case is debits less credits: the lines come to 120, the payment to
    // 119, hence 1.00. In the last case the missing account is that of the VAT line, which is why
    // its label has "TVA déductible - " in front.
    const Cas cas[] = {
        {"no fiscal year at its date", "UPDATE EXERCICES SET DT_FIN_EX = '2025-03-01'", "Il n'existe pas d'exercice ouvert à la date de l'opération"},
        {"its year closed", "UPDATE EXERCICES SET EX_CLOTURE = 'T'", "Opération interdite sur un exercice clôturé"},
        {"an account missing from the chart", "UPDATE ACHAT_DETAIL SET COMPTE = '6069999999'",
            "Le compte 6069999999 n'existe pas dans le plan comptable"},
        {"a line without account", "UPDATE ACHAT_DETAIL SET COMPTE = NULL", "Compte manquant pour la ligne Fournitures"},
        {"paid another amount than its lines", "UPDATE ACHAT SET AC_MONTANT = 119", "L'écriture n'est pas équilibrée : écart de 1.00"},
        {"paid from an account without treasury account", "UPDATE ACHAT SET RBA_NOM = 'SANS'", "Le compte bancaire SANS n'a pas de compte comptable"},
        {"a VAT code without deductible account", "UPDATE ACHAT_DETAIL SET DF_TYPE_TVA = '10'",
            "Compte manquant pour la ligne TVA déductible - Fournitures"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The year is restored before the expense is written again. After the first case it ends
        // on 1 March, and the date trigger would refuse an expense of 15 March.
        sql(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'F', DT_FIN_EX = '2025-12-31'"));
        sql(QStringLiteral("DELETE FROM ACHAT_DETAIL"));
        sql(QStringLiteral("DELETE FROM ACHAT"));
        depense(1, {{"6064000000", 100, "03", 20, 120, "T", 100}}, 120);
        // The change comes after a valid expense is in place, because some of these states, such
        // as a year ending before the expense's date, could not be reached by inserting the row.
        sql(QString::fromUtf8(c.changement));

        EXPECT_EQ(posterDepense(1), QString::fromUtf8(c.message));
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")), 0);
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM LIEN_ACHAT_ECR_COMPTA")), 0);
        EXPECT_EQ(valeur(QStringLiteral("SELECT BASCULE_COMPTA FROM ACHAT")).toString(), QStringLiteral("F"));
    }
    sql(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'F'"));
}

// Expense 2 belongs to year 1 but is dated in 2026. Its entry must become number 1 of year 2 and
// leave no gap in year 1, where expense 3 takes number 2 right after expense 1.
TEST_F(Postings, EntriesAreNumberedPerYearFromTheYearOfTheirDate)
{
    annee(2, QDate(2026, 1, 1), QDate(2026, 12, 31));
    depense(1, {{"6064000000", 100, "00", 0, 100, "T", 100}}, 100);
    sansControleDeDate(*db_, QStringLiteral("ACHAT_DATE_EXERCICE"), [&] {
        depense(2, {{"6064000000", 100, "00", 0, 100, "T", 100}}, 100, "France", "BANQUE", QDate(2026, 2, 1));
    });
    depense(3, {{"6064000000", 100, "00", 0, 100, "T", 100}}, 100);
    for (int id : {1, 2, 3})
        ASSERT_EQ(posterDepense(id), QString());
    // An entry has several lines with the same keys; DISTINCT brings them down to one row per
    // expense: expense, year of the entry, number of the entry.
    EXPECT_EQ(selectRows(*db_, QStringLiteral("SELECT DISTINCT ACHAT_ID, ID_EXERCICE, ID FROM TRANSFERT_COMPTA ORDER BY ACHAT_ID")),
        (QList<QVariantList>{{1, 1, 1}, {2, 2, 1}, {3, 1, 2}}));
}

TEST_F(Postings, AReceiptDebitsTheTreasuryAccountAndCreditsTheCustomer)
{
    // The sale is posted first and takes entry 1, so the receipt's entry is number 2. It has no
    // VAT line, so the receipt has nothing to date and its entry is just two lines.
    venteComptabilisee({{"4110000000", 120, QVariant(), QDate(2025, 3, 1)}, {"7060300000", -120, QVariant(), QVariant()}});
    // Written out instead of using recetteVente, because this receipt has an ORDER_ID other than
    // 1, goes to the bank and has a means of payment, which the checks below look for.
    sql(QStringLiteral("INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, RC_CLI_CODE, RC_MONTANT, RC_PAIEMENT, RC_DATE, RBA_NOM, "
                       "DF_NUM, TRANSFERT_COMPTA) VALUES (1, 4, 2, 'FA', 'CL00001', 120, 'CHQ', '2025-03-20', 'BANQUE', 'FA-1', 'F')"));
    const QString appel = QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VENTE_VAL(1, 'CL00001', 'FA-1', 'FA', 4, 2, 'T')");
    ASSERT_EQ(executer(appel), QString());

    EXPECT_EQ(lignes(QStringLiteral("RECETTE_ID = 4")), (QStringList{"5121000000 120.00 0.00 -", "4110000000 0.00 120.00 -"}));
    // Both lines must match, so the receipt's full key, customer, journal, sale number and date
    // are on the treasury line and on the customer line alike.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE RECETTE_ORDER_ID = 2 AND CLI_CODE = 'CL00001' AND JOURNAL = 'BQ' "
                                    "AND DF_NUM = 'FA-1' AND DATE_PIECE = '2025-03-20'")),
        2);
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT MODE_PAIEMENT FROM TRANSFERT_COMPTA WHERE CODE_COMPTE = '5121000000'")).toString(), QStringLiteral("CHQ"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT TRANSFERT_COMPTA FROM RECETTE")).toString(), QStringLiteral("T"));

    // Posted again, it keeps its one entry.
    ASSERT_EQ(executer(appel), QString());
    // One entry for the sale and one for the receipt. A second copy of the receipt's entry would
    // make 3, and the check that follows shows that it also kept its number.
    EXPECT_EQ(entrees(), 2);
    EXPECT_EQ(valeur(QStringLiteral("SELECT MIN(ID) FROM TRANSFERT_COMPTA WHERE RECETTE_ID = 4")).toInt(), 2);
}

TEST_F(Postings, AReceiptDatesItsShareOfTheUndatedVatOfItsSale)
{
    // The sale's entry as its posting writes it: goods VAT dated, services VAT not.
    venteComptabilisee({
        {"4110000000", 240, QVariant(), QDate(2025, 3, 1)},
        {"7060300000", -100, QVariant(), QVariant()},
        {"7070300000", -100, QVariant(), QVariant()},
        {"4457110000", -20, 100.0, QVariant()},
        {"4457110000", -20, 100.0, QDate(2025, 3, 1)},
    });
    // The receipt pays 60 of the 240 owed. The two VAT lines of the sale have the same account and
    // amount and differ only in their due date, so the share must come from the undated one alone:
    // 5.00, where taking both would give 10.00.
    recetteVente(1, 60, QDate(2025, 3, 20));
    ASSERT_EQ(posterRecette(1), QString());

    // A quarter of what is owed: a quarter of the services VAT, taken back undated, due on the 20th.
    EXPECT_EQ(lignes(QStringLiteral("RECETTE_ID = 1")),
        (QStringList{"5311000000 60.00 0.00 -", "4110000000 0.00 60.00 -", "4457110000 5.00 0.00 -25.00", "4457110000 0.00 5.00 25.00"}));
    // The first line takes VAT back from the undated part and so has no due date itself; the
    // second puts it on the day of the receipt. Both are in the journal of the cash account, not
    // in that of the sale.
    EXPECT_EQ(selectRows(*db_,
                  QStringLiteral("SELECT CAST(DATE_ECHEANCE AS DATE), JOURNAL FROM TRANSFERT_COMPTA WHERE RECETTE_ID = 1 AND "
                                 "CODE_COMPTE = '4457110000' ORDER BY ORDER_ID")),
        (QList<QVariantList>{{QVariant(), QStringLiteral("CA")}, {QDate(2025, 3, 20), QStringLiteral("CA")}}));
    // The sale is still linked to its own entry, number 1, and not to the receipt's entry.
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID FROM LIEN_FACT_ECR_COMPTA")).toInt(), 1);
}

TEST_F(Postings, TheReceiptsOfASaleDateItsWholeVatAndBaseToTheCentWhateverTheOrderTheyArePostedIn)
{
    // 10.00 of services VAT on 50.00, paid in three receipts of 20.00 and a fourth beyond the total.
    venteComptabilisee({
        {"4110000000", 60, QVariant(), QDate(2025, 3, 1)},
        {"7060300000", -50, QVariant(), QVariant()},
        {"4457110000", -10, 50.0, QVariant()},
    });
    // The receipts fall on 10, 20 and 30 March. After them the VAT due is 3.33, 6.67 and 10.00 in
    // total, so their shares are 3.33, 3.34 and 3.33. The base goes 16.67, 33.33, 50.00, which
    // gives 16.67, 16.66 and 16.67.
    for (int id = 1; id <= 3; ++id)
        recetteVente(id, 20, QDate(2025, 3, 10 * id));
    // By now the 60 owed is fully paid, so this receipt has no VAT left to date and its entry must
    // have no VAT line.
    recetteVente(4, 5, QDate(2025, 4, 2));
    // Posted out of date order on purpose. The shares follow the receipts' dates, so receipt 3
    // must find its 3.33 even though receipts 1 and 2 are not posted yet.
    for (int id : {3, 1, 4, 2})
        ASSERT_EQ(posterRecette(id), QString());

    // Each dates what the receipts up to it have paid less what those before it have paid.
    const QStringList dates[] = {
        {"4457110000 3.33 0.00 -16.67", "4457110000 0.00 3.33 16.67"},
        {"4457110000 3.34 0.00 -16.66", "4457110000 0.00 3.34 16.66"},
        {"4457110000 3.33 0.00 -16.67", "4457110000 0.00 3.33 16.67"},
        {},
    };
    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(lignes(QStringLiteral("RECETTE_ID = %1 AND CODE_COMPTE = '4457110000'").arg(id)), dates[id - 1]);
    }
    // Groups the VAT lines into undated and dated. The undated 10.00 of the sale must be taken
    // back to 0.00 and the dated part must reach 10.00 on 50.00. The order is by amount, so the
    // emptied group comes first.
    EXPECT_EQ(selectRows(*db_,
                  QStringLiteral("SELECT CAST(SUM(MONTANT_CREDIT - MONTANT_DEBIT) AS NUMERIC(9, 2)), CAST(SUM(BASE_HT) AS NUMERIC(9, 2)) "
                                 "FROM TRANSFERT_COMPTA WHERE CODE_COMPTE = '4457110000' GROUP BY IIF(DATE_ECHEANCE IS NULL, 0, 1) ORDER BY 1")),
        (QList<QVariantList>{{QStringLiteral("0.00"), QStringLiteral("0.00")}, {QStringLiteral("10.00"), QStringLiteral("50.00")}}));

    // Posted again, a receipt dates the same share.
    ASSERT_EQ(posterRecette(2), QString());
    EXPECT_EQ(lignes(QStringLiteral("RECETTE_ID = 2 AND CODE_COMPTE = '4457110000'")), dates[1]);
}

// After a reversal, the books hold the VAT of the old entry, its opposite and the VAT of the new
// one. The receipt must work from the new entry, 10.00 on 50.00, and not from the earlier 20.00 on
// 100.00.
TEST_F(Postings, AReceiptOfASaleTakenBackAndPostedAgainDatesTheVatOfItsNewEntry)
{
    venteComptabilisee({
        {"4110000000", 120, QVariant(), QDate(2025, 3, 1)},
        {"7060300000", -100, QVariant(), QVariant()},
        {"4457110000", -20, 100.0, QVariant()},
    });
    // Takes the first entry back on 5 March, before the receipt exists, so the receipt has nothing
    // to do with the reversal itself.
    ASSERT_EQ(executer(QStringLiteral("EXECUTE PROCEDURE EXTOURNER_VENTE(1, 'CL00001', 'FA-1', 'FA', '2025-03-05')")), QString());
    venteComptabilisee({
        {"4110000000", 120, QVariant(), QDate(2025, 3, 1)},
        {"7060300000", -110, QVariant(), QVariant()},
        {"4457110000", -10, 50.0, QVariant()},
    });
    // The receipt pays the whole 120, so its share is all of the undated VAT and no rounding comes
    // into play.
    recetteVente(1, 120, QDate(2025, 3, 20));
    ASSERT_EQ(posterRecette(1), QString());

    EXPECT_EQ(lignes(QStringLiteral("RECETTE_ID = 1 AND CODE_COMPTE = '4457110000'")),
        (QStringList{"4457110000 10.00 0.00 -50.00", "4457110000 0.00 10.00 50.00"}));
}

// Unlike an expense, a receipt refused here does not raise an exception: the procedure ends
// normally and leaves its reason in TRANSFERT_VENTES_ERREUR, with the receipt still marked 'F'.
TEST_F(Postings, AReceiptThatCannotBePostedLeavesAnErrorRowNamingItAndNoLine)
{
    struct Cas {
        const char* nom;
        const char* changement;
        const char* message;
    };
    const Cas cas[] = {
        {"a bank account without treasury account", "UPDATE RECETTE SET RBA_NOM = 'SANS'",
            "Règlement Facture FA-1 : le compte bancaire SANS n'a pas de compte comptable"},
        {"no fiscal year at its date", "UPDATE EXERCICES SET DT_DEB_EX = '2025-04-01'",
            "Règlement Facture FA-1 : il n'existe pas d'exercice ouvert à la date de l'opération"},
        {"a sale whose own posting failed", "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, TRANSFERT_COMPTA) VALUES ('FA-1', 'FA', 'F')",
            "Règlement Facture FA-1 : le document FA-1 n'est pas encore comptabilisé"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Reset before the new receipt is written: the second case moves the start of the year to
        // 1 April, and a receipt of 20 March would then be refused by the date trigger.
        sql(QStringLiteral("UPDATE EXERCICES SET DT_DEB_EX = '2025-01-01'"));
        sql(QStringLiteral("DELETE FROM FACTDEV"));
        sql(QStringLiteral("DELETE FROM RECETTE"));
        // The previous case's error row is removed, since the check below expects the table to
        // hold exactly the one row of this case.
        sql(QStringLiteral("DELETE FROM TRANSFERT_VENTES_ERREUR"));
        sql(QStringLiteral("INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, RC_CLI_CODE, RC_MONTANT, RC_DATE, RBA_NOM, DF_NUM, "
                           "TRANSFERT_COMPTA) VALUES (1, 3, 1, 'AC', 'CL00001', 50, '2025-03-20', 'BANQUE', 'FA-1', 'F')"));
        sql(QString::fromUtf8(c.changement));

        // An empty result means just that no exception came out, so success or failure has to be
        // read from the error row and the flag below.
        ASSERT_EQ(executer(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VENTE_VAL_ACPT(1, 'CL00001', 'FA-1', 'FA', 3, 1, 'T')")), QString());

        EXPECT_EQ(selectRows(*db_,
                      QStringLiteral("SELECT ID_EXERCICE, DF_NUM, CLI_CODE, RECETTE_ID, RECETTE_ORDER_ID, MESSAGE_ERREUR "
                                     "FROM TRANSFERT_VENTES_ERREUR")),
            (QList<QVariantList>{{1, QStringLiteral("FA-1"), QStringLiteral("CL00001"), 3, 1, QString::fromUtf8(c.message)}}));
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")), 0);
        EXPECT_EQ(valeur(QStringLiteral("SELECT TRANSFERT_COMPTA FROM RECETTE")).toString(), QStringLiteral("F"));
    }
}

TEST_F(Postings, ATransferMovesTheMoneyBetweenTheTreasuryAccounts)
{
    sql(QStringLiteral("INSERT INTO VIREMENT (ID_VIREMENT, ID_EXERCICE, DATE_VIR, RBA_NOM_DEB, RBA_NOM_CRED, VIR_MONTANT, VIR_NATURE) "
                       "VALUES (3, 1, '2025-05-02', 'BANQUE', 'CAISSE', 250, 'Retrait')"));
    ASSERT_EQ(executer(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VIREMENT(1, 3)")), QString());
    // The money leaves BANQUE and reaches CAISSE. In the books the receiving account is debited,
    // so the account named in RBA_NOM_DEB appears on the credit side.
    EXPECT_EQ(lignes(QStringLiteral("1 = 1")), (QStringList{"5311000000 250.00 0.00 -", "5121000000 0.00 250.00 -"}));
    // Both lines share a single set of values: the journal of the account the money leaves, a
    // piece number made from the transfer's own number, its label and its date.
    EXPECT_EQ(selectRows(*db_, QStringLiteral("SELECT DISTINCT JOURNAL, DF_NUM, NATURE, CAST(DATE_PIECE AS DATE) FROM TRANSFERT_COMPTA")),
        (QList<QVariantList>{{QStringLiteral("BQ"), QStringLiteral("VIR-3"), QStringLiteral("Retrait"), QDate(2025, 5, 2)}}));
    // The transfer keeps the number of its entry in ID_ECRITURE. The second posting below must
    // write over that entry and leave one in all.
    EXPECT_EQ(
        selectRows(*db_, QStringLiteral("SELECT TRANSFERT_COMPTA, ID_ECRITURE FROM VIREMENT")), (QList<QVariantList>{{QStringLiteral("T"), 1}}));

    sql(QStringLiteral("UPDATE VIREMENT SET VIR_MONTANT = 300"));
    ASSERT_EQ(executer(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VIREMENT(1, 3)")), QString());
    EXPECT_EQ(lignes(QStringLiteral("ID = 1")), (QStringList{"5311000000 300.00 0.00 -", "5121000000 0.00 300.00 -"}));
    EXPECT_EQ(entrees(), 1);

    // No transfer 9 exists; the procedure must say so instead of ending silently.
    EXPECT_EQ(executer(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VIREMENT(1, 9)")), QStringLiteral("Virement introuvable : 9"));
}

TEST_F(Postings, ManualEntriesArePostedOnceEachAndAgainWhenChanged)
{
    sql(QStringLiteral("INSERT INTO ECRITURE_JOURNAL (ID_EXERCICE, ID, NUM_PIECE, REFERENCE, JOURNAL, DATE_PIECE) "
                       "VALUES (1, 1, 'P-1', 'Fournitures', 'OD', '2025-06-10')"));
    sql(QStringLiteral("INSERT INTO ECRITURES_DETAIL (ID_EXERCICE, ID, ORDER_ID, COMPTE, REFERENCE, DEBIT, CREDIT, DF_TYPE_TVA, DATE_ECHEANCE) "
                       "VALUES (1, 1, 1, '6064000000', 'Papier', 100, 0, '03', '2025-06-10')"));
    sql(QStringLiteral("INSERT INTO ECRITURES_DETAIL (ID_EXERCICE, ID, ORDER_ID, COMPTE, REFERENCE, DEBIT, CREDIT, DATE_ECHEANCE, MODE_PAI) "
                       "VALUES (1, 1, 2, '4010000000', '', 0, 120, '2025-07-10', 'VIR')"));
    // The VAT row has the same three keys as the first detail line, and that is how it is attached
    // to it. With 100 + 20 debited against 120 credited the piece balances.
    sql(QStringLiteral("INSERT INTO ECRITURES_DETAIL_TVA (ID_EXERCICE, ID, ORDER_ID, COMPTE, REFERENCE, DEBIT, CREDIT) "
                       "VALUES (1, 1, 1, '4456610000', 'TAUX NORMAL 20 %', 20, 0)"));
    const QString appel = QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_ECRITURES(1)");
    ASSERT_EQ(executer(appel), QString());

    const QStringList attendu{"6064000000 100.00 0.00 - E", "4456610000 20.00 0.00 100.00 E", "4010000000 0.00 120.00 - E"};
    EXPECT_EQ(lignes(QStringLiteral("1 = 1")), attendu);
    // The VAT line takes its code 03 and its due date from the detail line it is attached to. The
    // second detail line has an empty reference, so its label falls back to that of the piece,
    // 'Fournitures'.
    EXPECT_EQ(selectRows(*db_,
                  QStringLiteral("SELECT NATURE, DF_TYPE_TVA, MODE_PAIEMENT, CAST(DATE_ECHEANCE AS DATE) FROM TRANSFERT_COMPTA "
                                 "WHERE JOURNAL = 'OD' AND DF_NUM = 'P-1' ORDER BY ORDER_ID")),
        (QList<QVariantList>{{QStringLiteral("Papier"), QStringLiteral("03"), QVariant(), QDate(2025, 6, 10)},
            {QStringLiteral("TAUX NORMAL 20 %"), QStringLiteral("03"), QVariant(), QDate(2025, 6, 10)},
            {QStringLiteral("Fournitures"), QVariant(), QStringLiteral("VIR"), QDate(2025, 7, 10)}}));
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ECRITURES_DETAIL WHERE TRANSFERT_COMPTA = 'T'")), 2);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ECRITURES_DETAIL_TVA WHERE TRANSFERT_COMPTA = 'T'")), 1);

    // Nothing left to post: the lines stay as they are.
    sql(QStringLiteral("UPDATE ECRITURES_DETAIL SET DEBIT = 999 WHERE ORDER_ID = 1 AND TRANSFERT_COMPTA = 'T'"));
    // With every detail line marked as posted, the procedure finds nothing to do: the entry must
    // keep its 100.00 although the detail line now says 999.
    sql(QStringLiteral("UPDATE ECRITURES_DETAIL SET TRANSFERT_COMPTA = 'T'"));
    ASSERT_EQ(executer(appel), QString());
    EXPECT_EQ(lignes(QStringLiteral("1 = 1")), attendu);

    // A line written again is posted again, over the same entry.
    sql(QStringLiteral("UPDATE ECRITURES_DETAIL SET DEBIT = 50, TRANSFERT_COMPTA = 'F' WHERE ORDER_ID = 1"));
    // The VAT and the other side are changed as well, 50 + 10 = 60, so that the piece still
    // balances.
    sql(QStringLiteral("UPDATE ECRITURES_DETAIL_TVA SET DEBIT = 10"));
    sql(QStringLiteral("UPDATE ECRITURES_DETAIL SET CREDIT = 60 WHERE ORDER_ID = 2"));
    ASSERT_EQ(executer(appel), QString());
    EXPECT_EQ(lignes(QStringLiteral("ID_EXERCICE = 1 AND ID = 1")),
        (QStringList{"6064000000 50.00 0.00 - E", "4456610000 10.00 0.00 50.00 E", "4010000000 0.00 60.00 - E"}));
    EXPECT_EQ(entrees(), 1);

    // An unbalanced entry is refused whole.
    sql(QStringLiteral("UPDATE ECRITURES_DETAIL SET CREDIT = 61, TRANSFERT_COMPTA = 'F' WHERE ORDER_ID = 2"));
    // The gap is debits less credits, 60 - 61, hence the minus sign.
    EXPECT_EQ(executer(appel), QStringLiteral("L'écriture n'est pas équilibrée : écart de -1.00"));
    // The refused line stays marked 'F' and so remains to be posted.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ECRITURES_DETAIL WHERE TRANSFERT_COMPTA = 'F'")), 1);
    // The detail line agrees again with the entry in the books, which the refusal left at 60.00.
    sql(QStringLiteral("UPDATE ECRITURES_DETAIL SET CREDIT = 60 WHERE ORDER_ID = 2"));
}

TEST_F(Postings, AnOperationDatedOutsideItsOwnYearIsRefusedWhateverWritesIt)
{
    // Year 2 makes 2026 an open year, so the refusals below show that a date must lie in the year
    // of the operation itself and not merely in some year.
    annee(2, QDate(2026, 1, 1), QDate(2026, 12, 31));
    // Each case gives the pieces of an INSERT into one table: the key columns, their values and
    // the date column under test, along with the message its trigger raises.
    struct Cas {
        const char* nom;
        const char* table;
        const char* cles;
        const char* valeurs;
        const char* colonne;
        const char* message;
    };
    const Cas cas[] = {
        {"an expense", "ACHAT", "ID_EXERCICE, ID, ORDER_ID", "1, 1, 1", "AC_DATE",
            "La date de règlement de la dépense doit être comprise dans la période de l'exercice comptable"},
        {"a receipt", "RECETTE", "ID_EXERCICE, ID, ORDER_ID", "1, 1, 1", "RC_DATE",
            "La date de recette doit être comprise dans la période de l'exercice comptable"},
        {"a transfer", "VIREMENT", "ID_EXERCICE, ID_VIREMENT", "1, 1", "DATE_VIR",
            "La date du virement doit être comprise dans la période de l'exercice comptable"},
        {"a manual entry", "ECRITURE_JOURNAL", "ID_EXERCICE, ID", "1, 1", "DATE_PIECE",
            "La date de l'écriture doit être comprise dans la période de l'exercice comptable"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString table = QString::fromLatin1(c.table), colonne = QString::fromLatin1(c.colonne), message = QString::fromUtf8(c.message);
        // Table and column names cannot be bound, so the statement is built as text. The keys are
        // the same for the three attempts, and just the date changes.
        const auto inserer = [&](const char* Jour) {
            return executer(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, '%5')")
                                .arg(table, QString::fromLatin1(c.cles), colonne, QString::fromLatin1(c.valeurs), QString::fromLatin1(Jour)));
        };
        EXPECT_EQ(inserer("2026-01-10"), message);
        EXPECT_EQ(inserer("2024-12-31"), message);
        // The last day of the year is accepted, so the upper bound is included. This row must
        // exist for the update that follows, hence the assertion.
        ASSERT_EQ(inserer("2025-12-31"), QString());
        // Moving an accepted row one day out of its year must be refused as well, so the rule
        // cannot be passed by an update.
        EXPECT_EQ(executer(QStringLiteral("UPDATE %1 SET %2 = '2026-01-01'").arg(table, colonne)), message);
        // One row with its first accepted date shows that the two refused inserts left nothing and
        // that the refused update changed nothing.
        EXPECT_EQ(
            selectRows(*db_, QStringLiteral("SELECT CAST(%1 AS DATE) FROM %2").arg(colonne, table)), (QList<QVariantList>{{QDate(2025, 12, 31)}}));
    }
}

// Expense 1 is of year 1 but has its entry in year 2, as number 1, while entry 1 of year 1 is that
// of expense 2. Looking for the entry in the expense's own year would replace or delete the wrong
// one.
TEST_F(Postings, AnExpenseDatedOutsideItsYearPostedAgainReplacesItsOwnEntryAndNoOther)
{
    annee(2, QDate(2026, 1, 1), QDate(2026, 12, 31));
    depense(2, {{"6064000000", 20, "00", 0, 20, "T", 100}}, 20);
    depense(3, {{"6064000000", 30, "00", 0, 30, "T", 100}}, 30);
    sansControleDeDate(*db_, QStringLiteral("ACHAT_DATE_EXERCICE"), [&] {
        depense(1, {{"6064000000", 10, "00", 0, 10, "T", 100}}, 10, "France", "BANQUE", QDate(2026, 1, 10));
    });
    for (int id : {2, 3, 1})
        ASSERT_EQ(posterDepense(id), QString());
    const auto entreesParDepense
        = [&] { return selectRows(*db_, QStringLiteral("SELECT DISTINCT ACHAT_ID, ID_EXERCICE, ID FROM TRANSFERT_COMPTA ORDER BY ACHAT_ID")); };
    const QList<QVariantList> attendu{{1, 2, 1}, {2, 1, 1}, {3, 1, 2}};
    ASSERT_EQ(entreesParDepense(), attendu);

    sql(QStringLiteral("UPDATE ACHAT_DETAIL SET MONTANT_HT = 15, MONTANT_TTC = 15 WHERE ID = 1"));
    sql(QStringLiteral("UPDATE ACHAT SET AC_MONTANT = 15 WHERE ID = 1"));
    ASSERT_EQ(posterDepense(1), QString());
    EXPECT_EQ(entreesParDepense(), attendu);
    EXPECT_EQ(lignes(QStringLiteral("ACHAT_ID = 1")), (QStringList{"6064000000 15.00 0.00 -", "5121000000 0.00 15.00 -"}));
    EXPECT_EQ(lignes(QStringLiteral("ACHAT_ID = 3")), (QStringList{"6064000000 30.00 0.00 -", "5121000000 0.00 30.00 -"}));
    // The link keeps the year of the entry beside its number. For expense 1 that is year 2, which
    // cannot be told from the expense's own key.
    EXPECT_EQ(selectRows(*db_, QStringLiteral("SELECT ID, EXERCICE_COMPTA, ID_COMPTA FROM LIEN_ACHAT_ECR_COMPTA ORDER BY ID")),
        (QList<QVariantList>{{1, 2, 1}, {2, 1, 1}, {3, 1, 2}}));
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM ACHAT WHERE BASCULE_COMPTA = 'T'")), 3);

    // Its deletion takes its own entry.
    sql(QStringLiteral("EXECUTE PROCEDURE SUPP_ACHAT(1, 1, 1)"));
    // Entry 1 of year 1 must survive: it has the same number as the deleted entry and belongs to
    // expense 2.
    EXPECT_EQ(entreesParDepense(), (QList<QVariantList>{{2, 1, 1}, {3, 1, 2}}));
}

// Two receipts have the same number 1-1 in different years, and both entries fall in year 2. The
// year of the receipt is then all that tells them apart, whether posting, posting again or after
// the books are emptied.
TEST_F(Postings, AReceiptDatedOutsideItsYearKeepsOneEntryAndIsPostedAgainAfterTheDeletion)
{
    annee(2, QDate(2026, 1, 1), QDate(2026, 12, 31));
    // The sale's number is built from the receipt's year, FA-1 or FA-2, so the piece number in the
    // books shows which receipt an entry came from.
    const auto recette = [&](int Exercice, const char* Jour, double Montant) {
        sql(QStringLiteral("INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, RC_CLI_CODE, RC_MONTANT, RC_PAIEMENT, RC_DATE, RBA_NOM, "
                           "DF_NUM, TRANSFERT_COMPTA) VALUES (:E, 1, 1, 'FA', 'CL00001', :M, 'CHQ', :D, 'BANQUE', :F, 'F')"),
            {{QStringLiteral("E"), Exercice}, {QStringLiteral("M"), Montant}, {QStringLiteral("D"), QString::fromLatin1(Jour)},
                {QStringLiteral("F"), QStringLiteral("FA-%1").arg(Exercice)}});
    };
    const auto poster = [&](int Exercice) {
        return executer(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VENTE_VAL(:E, 'CL00001', :F, 'FA', 1, 1, 'T')"),
            {{QStringLiteral("E"), Exercice}, {QStringLiteral("F"), QStringLiteral("FA-%1").arg(Exercice)}});
    };
    // Their sales are posted: a receipt waits for its sale's posting.
    for (const char* vente : {"FA-1", "FA-2"})
        sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, CLI_CODE, TRANSFERT_COMPTA) VALUES (:F, 'FA', 'CL00001', 'T')"),
            {{QStringLiteral("F"), QString::fromLatin1(vente)}});
    // Receipt 1-1 of 2026, and receipt 1-1 of 2025 dated in 2026 by an earlier edition.
    recette(2, "2026-02-01", 70);
    sansControleDeDate(*db_, QStringLiteral("RECETTE_DATE_EXERCICE"), [&] { recette(1, "2026-01-15", 40); });
    // Receipt 1-1 of year 2 is posted first and takes entry 1, the other takes entry 2. Both are
    // then posted again, and each must find its own entry.
    ASSERT_EQ(poster(2), QString());
    ASSERT_EQ(poster(1), QString());
    ASSERT_EQ(poster(1), QString());
    ASSERT_EQ(poster(2), QString());
    // The sum of the debits is part of the result so that lines written twice into the same entry
    // would show, as 80 instead of 40.
    const auto entreesParPiece = [&] {
        return selectRows(*db_,
            QStringLiteral("SELECT DF_NUM, ID_EXERCICE, ID, SUM(MONTANT_DEBIT) FROM TRANSFERT_COMPTA "
                           "GROUP BY DF_NUM, ID_EXERCICE, ID ORDER BY DF_NUM"));
    };
    const QList<QVariantList> attendu{{QStringLiteral("FA-1"), 2, 2, 40.0}, {QStringLiteral("FA-2"), 2, 1, 70.0}};
    EXPECT_EQ(entreesParPiece(), attendu);

    // Emptying the books must also remove the links and set the receipts back to 'F'. Posting in
    // the same order then gives the same numbers as before, as numbering starts again at 1.
    sql(QStringLiteral("EXECUTE PROCEDURE DEL_TRANSFERT_COMPTA"));
    EXPECT_EQ(entrees(), 0);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM RECETTE WHERE TRANSFERT_COMPTA = 'F'")), 2);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM LIEN_RECETTE_ECR_COMPTA")), 0);
    ASSERT_EQ(poster(2), QString());
    ASSERT_EQ(poster(1), QString());
    EXPECT_EQ(entreesParPiece(), (QList<QVariantList>{{QStringLiteral("FA-1"), 2, 2, 40.0}, {QStringLiteral("FA-2"), 2, 1, 70.0}}));
}

TEST_F(Postings, EveryLineOfAnEntryCarriesALabel)
{
    // A manual entry labelled nowhere takes its piece's label.
    sql(QStringLiteral("INSERT INTO ECRITURE_JOURNAL (ID_EXERCICE, ID, NUM_PIECE, REFERENCE, JOURNAL, DATE_PIECE) "
                       "VALUES (1, 1, 'P-7', NULL, 'OD', '2025-06-10')"));
    sql(QStringLiteral("INSERT INTO ECRITURES_DETAIL (ID_EXERCICE, ID, ORDER_ID, COMPTE, REFERENCE, DEBIT, CREDIT) "
                       "VALUES (1, 1, 1, '6064000000', NULL, 100, 0)"));
    // A reference made of a blank counts as missing, just like the NULL of the line before, so
    // both lines end up with the same label.
    sql(QStringLiteral("INSERT INTO ECRITURES_DETAIL (ID_EXERCICE, ID, ORDER_ID, COMPTE, REFERENCE, DEBIT, CREDIT) "
                       "VALUES (1, 1, 2, '4010000000', ' ', 0, 100)"));
    ASSERT_EQ(executer(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_ECRITURES(1)")), QString());
    EXPECT_EQ(
        selectRows(*db_, QStringLiteral("SELECT DISTINCT NATURE FROM TRANSFERT_COMPTA")), (QList<QVariantList>{{QStringLiteral("Écriture P-7")}}));

    // The routine refuses a line without one, whoever built it.
    for (const char* nature : {"NULL", "''", "'  '"}) {
        SCOPED_TRACE(nature);
        auto tr = db_->startTransaction();
        fb::Statement(*db_, *tr,
            QStringLiteral("INSERT INTO ECRITURE_LIGNE (BROUILLON, RANG, ORDRE, CODE_COMPTE, NATURE, MONTANT) VALUES "
                           "(9, 0, 1, '5121000000', 'Apport', 50)"))
            .execute();
        // The label is put in as SQL text because NULL has to stand without quotes. The amounts,
        // 50 and -50, balance and both accounts are given, so the label is the one thing wrong
        // with this entry.
        fb::Statement(*db_, *tr,
            QStringLiteral("INSERT INTO ECRITURE_LIGNE (BROUILLON, RANG, ORDRE, CODE_COMPTE, NATURE, MONTANT) VALUES "
                           "(9, 0, 2, '4010000000', %1, -50)")
                .arg(QString::fromLatin1(nature)))
            .execute();
        fb::Statement ecrire(
            *db_, *tr, QStringLiteral("EXECUTE PROCEDURE ECRIRE_ECRITURE(9, 'OD', '2025-06-11', 'P-8', 'A', 'AUCUN', NULL, NULL, NULL, NULL, NULL)"));
        // The call has to run in the transaction that holds the draft lines, so it cannot go
        // through executer and the error is caught here.
        try {
            ecrire.execute();
            ADD_FAILURE() << "a line without label was written";
        } catch (const fb::Error& e) {
            // This is the whole message and not the text alone that executer extracts, so the
            // refusal is searched for inside it.
            EXPECT_NE(e.message().indexOf(QStringLiteral("Libellé manquant pour la ligne du compte 4010000000")), -1) << e.message().toStdString();
        }
        // Drops the draft lines, so the next pass can use draft 9 again and none of them remains
        // at the end.
        tr->rollback();
    }
    // The manual entry posted at the start is still the only one.
    EXPECT_EQ(entrees(), 1);
}

TEST_F(Postings, NothingIsPostedIntoTheValidatedPartOfAYear)
{
    depense(1, {{"6064000000", 10, "00", 0, 10, "T", 100}}, 10, "France", "BANQUE", QDate(2025, 6, 30));
    ASSERT_EQ(posterDepense(1), QString());
    // Validates the first half of the year, in which the expense of 30 June is the last entry.
    // That day becomes the limit up to which nothing more may be posted.
    sql(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VALIDATION('2025-01-01', '2025-06-30', '2025-07-05')"));

    const char* const refus = "Opération interdite sur une écriture validée";
    struct Cas {
        const char* nom;
        const char* jour;
        const char* message;
    };
    const Cas cas[] = {
        {"before the last validated entry", "2025-03-15", refus},
        {"on its day", "2025-06-30", refus},
        {"the day after", "2025-07-01", ""},
    };
    // Number 1 is the validated expense; the counter is raised before use, so the cases take 2, 3
    // and 4.
    int id = 1;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QDate jour = QDate::fromString(QString::fromLatin1(c.jour), Qt::ISODate);
        const QString message = QString::fromUtf8(c.message);
        ++id;
        depense(id, {{"6064000000", 10, "00", 0, 10, "T", 100}}, 10, "France", "BANQUE", jour);
        // The same limit is tried on three kinds of operation in turn: an expense, a transfer and
        // a manual entry. On 1 July message is empty, which is what executer returns on success.
        EXPECT_EQ(posterDepense(id), message);
        sql(QStringLiteral("INSERT INTO VIREMENT (ID_VIREMENT, ID_EXERCICE, DATE_VIR, RBA_NOM_DEB, RBA_NOM_CRED, VIR_MONTANT) "
                           "VALUES (:I, 1, :D, 'BANQUE', 'CAISSE', 5)"),
            {{QStringLiteral("I"), id}, {QStringLiteral("D"), jour}});
        EXPECT_EQ(executer(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_VIREMENT(1, :I)"), {{QStringLiteral("I"), id}}), message);
        sql(QStringLiteral("INSERT INTO ECRITURE_JOURNAL (ID_EXERCICE, ID, NUM_PIECE, REFERENCE, JOURNAL, DATE_PIECE) "
                           "VALUES (1, :I, 'P', 'Apport', 'OD', :D)"),
            {{QStringLiteral("I"), id}, {QStringLiteral("D"), jour}});
        // These lines have no reference and take the label 'Apport' of their piece. Without any
        // label the posting would be refused for another reason than the date.
        sql(QStringLiteral("INSERT INTO ECRITURES_DETAIL (ID_EXERCICE, ID, ORDER_ID, COMPTE, DEBIT, CREDIT) VALUES (1, :I, 1, '5121000000', 5, 0)"),
            {{QStringLiteral("I"), id}});
        sql(QStringLiteral("INSERT INTO ECRITURES_DETAIL (ID_EXERCICE, ID, ORDER_ID, COMPTE, DEBIT, CREDIT) VALUES (1, :I, 2, '4010000000', 0, 5)"),
            {{QStringLiteral("I"), id}});
        EXPECT_EQ(executer(QStringLiteral("EXECUTE PROCEDURE TRANSFERT_COMPTA_ECRITURES(1)")), message);
        // What cannot be posted stays to post; the manual entry is put aside for the next case.
        sql(QStringLiteral("DELETE FROM ECRITURES_DETAIL WHERE TRANSFERT_COMPTA IS DISTINCT FROM 'T'"));
        // On 1 July the three operations leave two lines each, 6 in all. On 30 June the 2 lines
        // are those of the expense validated at the start, and on 15 March there are none.
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE CAST(DATE_PIECE AS DATE) = :D"), {{QStringLiteral("D"), jour}}),
            message.isEmpty() ? 6 : (jour == QDate(2025, 6, 30) ? 2 : 0));
    }
}

// A base updated from an edition that could post a sale twice: the second posting goes with its
// entry where the books still let it go, a posting and its reversal stay, and every link of a sale
// then takes its own rank, which no two links share.
TEST_F(Postings, AnUpdatedBaseKeepsOnePostingOfASalePostedTwiceAndRanksTheLinksOfEverySale)
{
    // Takes the schema back to what it was before links had a rank. The constraint is dropped
    // before the column it covers.
    for (const char* ddl : {"DROP TRIGGER LIEN_FACT_ECR_COMPTA_RANG", "ALTER TABLE LIEN_FACT_ECR_COMPTA DROP CONSTRAINT UQ_LIEN_FACT_ECR_COMPTA_RANG",
             "ALTER TABLE LIEN_FACT_ECR_COMPTA DROP RANG"})
        db_->executeDdl(QString::fromLatin1(ddl));
    // Without its row in VERSION_BASE the script counts as not yet run, so the update below
    // applies it again.
    sql(QStringLiteral("DELETE FROM VERSION_BASE WHERE SCRIPT = '471_sale_posted_once.sql'"));
    // Each entry as the sales posting wrote it: the customer owes 120, or is owed it back by the
    // reversal of a cancellation.
    const auto ecrire = [this](const char* Numero, int Sens, const char* Source) {
        auto tr = db_->startTransaction();
        // Debits are positive and credits negative: 120 - 100 - 20 = 0. Multiplying by Sens, 1 or
        // -1, turns a sale into its reversal, which balances just as well.
        const std::tuple<const char*, double> lignes[] = {{"4110000000", 120}, {"7060300000", -100}, {"4457130000", -20}};
        int ordre = 0;
        for (const auto& [compte, montant] : lignes) {
            fb::Statement st(*db_, *tr,
                QStringLiteral("INSERT INTO ECRITURE_LIGNE (BROUILLON, RANG, ORDRE, CODE_COMPTE, NATURE, MONTANT, CLI_CODE) "
                               "VALUES (7, 0, :O, :C, :N, :M, 'CL00001')"));
            st.bind(QStringLiteral("O"), ++ordre);
            st.bind(QStringLiteral("C"), QString::fromLatin1(compte));
            st.bind(QStringLiteral("N"), QStringLiteral("Facture ") + QString::fromLatin1(Numero));
            st.bind(QStringLiteral("M"), Sens * montant);
            st.execute();
        }
        fb::Statement st(
            *db_, *tr, QStringLiteral("EXECUTE PROCEDURE ECRIRE_ECRITURE(7, '70', '2025-03-01', :F, 'A', :S, NULL, NULL, NULL, :F, 'FA')"));
        st.bind(QStringLiteral("F"), QString::fromLatin1(Numero));
        st.bind(QStringLiteral("S"), QString::fromLatin1(Source));
        st.execute();
        tr->commit();
    };
    // Seven entries in three situations: FA-1 simply posted twice, FA-2 posted, cancelled and
    // posted again, and FA-3 posted twice with its second posting already declared.
    ecrire("FA-1", 1, "VENTE");
    ecrire("FA-1", 1, "VENTE");
    ecrire("FA-2", 1, "VENTE");
    ecrire("FA-2", -1, "ANNUL");
    ecrire("FA-2", 1, "VENTE");
    ecrire("FA-3", 1, "VENTE");
    ecrire("FA-3", 1, "VENTE");
    // The second posting of FA-3 was counted in a filed VAT return.
    sql(QStringLiteral("UPDATE TRANSFERT_COMPTA SET PER_DECLA_TVA = 1 WHERE ID = (SELECT MAX(ID) FROM LIEN_FACT_ECR_COMPTA)"));
    // Kept to check after the update that it is the first posting of FA-1 that stays, not its
    // copy.
    const int premiere = compte(QStringLiteral("SELECT MIN(ID) FROM LIEN_FACT_ECR_COMPTA WHERE DF_NUM = 'FA-1'"));

    // The update names what it ran: the one script taken out of VERSION_BASE, then the routines.
    EXPECT_EQ(DatabaseScripts::update(*db_), (QStringList{QStringLiteral("471_sale_posted_once.sql"), QStringLiteral("routines")}));

    // The ranks of a sale's links in the order of their entries, so "1 2 3" also says that ranks
    // follow the order of posting.
    const auto rangs = [this](const char* Numero) {
        QStringList r;
        for (const QVariantList& l : selectRows(*db_, QStringLiteral("SELECT ID, RANG FROM LIEN_FACT_ECR_COMPTA WHERE DF_NUM = :F ORDER BY ID"),
                 {{QStringLiteral("F"), QString::fromLatin1(Numero)}}))
            r << l[1].toString();
        return r.join(QLatin1Char(' '));
    };
    EXPECT_EQ(rangs("FA-1"), QStringLiteral("1"));
    EXPECT_EQ(compte(QStringLiteral("SELECT ID FROM LIEN_FACT_ECR_COMPTA WHERE DF_NUM = 'FA-1'")), premiere);
    // The customer owes 120 again, where the double posting had made it 240: the lines of the
    // second entry went along with its link.
    EXPECT_EQ(valeur(QStringLiteral("SELECT SUM(MONTANT_DEBIT - MONTANT_CREDIT) FROM TRANSFERT_COMPTA WHERE DF_NUM = 'FA-1' "
                                    "AND CODE_COMPTE = '4110000000'"))
                  .toDouble(),
        120.0);
    // Of the seven entries, just the second one of FA-1 is gone.
    EXPECT_EQ(entrees(), 6);
    EXPECT_EQ(rangs("FA-2"), QStringLiteral("1 2 3"));
    // The second posting of FA-3 stays because its VAT has been declared; it is ranked as a link
    // of its own.
    EXPECT_EQ(rangs("FA-3"), QStringLiteral("1 2"));
    // The next link of a sale follows its last one; two links of one rank are refused.
    ecrire("FA-1", -1, "ANNUL");
    EXPECT_EQ(rangs("FA-1"), QStringLiteral("1 2"));
    // The refusal comes from the database itself and its wording is not fixed here, so any error
    // text will do.
    EXPECT_NE(executer(QStringLiteral("UPDATE LIEN_FACT_ECR_COMPTA SET RANG = 1 WHERE DF_NUM = 'FA-1' AND RANG = 2")), QString());
}

} // namespace
