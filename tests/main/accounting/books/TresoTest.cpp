// The treasury balances and movements on a real database.
#include "TresorerieFixture.h"

#include "MTreso.h"

#include <memory>

namespace {

// Gives the tests two accounts and a treasury module opened on them. The amounts 1000 and 300 are
// passed again by the tests as Initial, since SoldeAnterieur takes the starting balance as an
// argument.
struct Treso : TresorerieFixture {
    std::unique_ptr<TMdTreso> md;

    void SetUp() override
    {
        // The base class comes first because the accounts are written through it; the module is
        // made last, once they exist.
        TresorerieFixture::SetUp();
        compte(QStringLiteral("A"), false, 1000);
        compte(QStringLiteral("B"), false, 300);
        md = std::make_unique<TMdTreso>();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the module and its queries go before what the base class set up.
        md.reset();
        TresorerieFixture::TearDown();
    }
    // Initial, plus the receipts and minus the expenses dated strictly before Jour. A movement of
    // Jour itself belongs to the period that starts there.
    double solde(const char* Compte, double Initial, const QDate& Jour) { return md->SoldeAnterieur(QString::fromLatin1(Compte), Initial, Jour); }
    // The movements of the period, as "letter amount nature"; those the book reads are the same.
    QStringList mouvements(const char* Compte, const QDate& Debut, const QDate& Fin)
    {
        // Binds the account and both bounds and opens QrRecDep, so it must come before the loop
        // that walks that query.
        md->OuvrirMouvements(QString::fromLatin1(Compte), Debut, Fin);
        QStringList lignes;
        for (md->QrRecDep.First(); !md->QrRecDep.Eof(); md->QrRecDep.Next()) {
            // Reads the row the cursor is on, so the same lambda serves each turn of the loop
            // after Next.
            const auto champ = [&](const char* Nom) { return md->QrRecDep.FieldByName(QString::fromLatin1(Nom)); };
            // QString::number drops needless decimals: 100 gives "100" and 75.25 gives "75.25",
            // which is how the expected lists are written.
            lignes << QStringLiteral("%1 %2 %3")
                          .arg(champ("CONSTANT").AsString(), QString::number(champ("RC_MONTANT").AsFloat()), champ("RC_NATURE").AsString());
        }
        QStringList livre;
        // Reads the same period through the list of structures, turning Recette back into the
        // letters of CONSTANT, "R" for true and "A" for false. The lists are compared in order, so
        // a different sort fails as well.
        for (const TMouvementTreso& m : md->Mouvements(QString::fromLatin1(Compte), Debut, Fin))
            livre << QStringLiteral("%1 %2 %3").arg(m.Recette ? QStringLiteral("R") : QStringLiteral("A"), QString::number(m.Montant), m.Nature);
        // EXPECT rather than ASSERT: the function returns a value, and an ASSERT cannot leave such
        // a function.
        EXPECT_EQ(livre, lignes);
        return lignes;
    }
    // The closing balance of a period: its opening balance and its movements.
    double cloture(const char* Compte, double Initial, const QDate& Debut, const QDate& Fin)
    {
        // The opening balance stops before Debut and the movements start on Debut, so the first
        // day is counted once.
        double total = solde(Compte, Initial, Debut);
        md->OuvrirMouvements(QString::fromLatin1(Compte), Debut, Fin);
        for (md->QrRecDep.First(); !md->QrRecDep.Eof(); md->QrRecDep.Next()) {
            const double montant = md->QrRecDep.FieldByName(QStringLiteral("RC_MONTANT")).AsFloat();
            // RC_MONTANT is positive both ways; the letter gives the sign. Anything but "R" is
            // subtracted, which covers expenses and outgoing transfers.
            total += md->QrRecDep.FieldByName(QStringLiteral("CONSTANT")).AsString() == QStringLiteral("R") ? montant : -montant;
        }
        return total;
    }
};

} // namespace

TEST_F(Treso, TheOpeningBalanceCountsWhatCameBeforeTheDayOnly)
{
    // With no movement yet, the balance is Initial unchanged.
    EXPECT_EQ(solde("A", 1000, QDate(2025, 3, 1)), 1000.0);
    recette(1, QStringLiteral("A"), QDate(2025, 2, 10), 200);
    virement(1, QStringLiteral("A"), QStringLiteral("B"), QDate(2025, 2, 20), 50);
    // On the day itself: in the movements, not in the opening balance.
    recette(2, QStringLiteral("A"), QDate(2025, 3, 1), 75.25);
    // 1000 + 200 - 50 = 1150; the 75.25 received on 1 March is not in it.
    EXPECT_EQ(solde("A", 1000, QDate(2025, 3, 1)), 1150.0);
    EXPECT_EQ(md->RecettesAnterieures(QStringLiteral("A"), QDate(2025, 3, 1)), 200.0);
    // The outgoing transfer counts as an expense of A. The same 50 is a receipt of B, whose
    // balance below goes from 300 to 350.
    EXPECT_EQ(md->DepensesAnterieures(QStringLiteral("A"), QDate(2025, 3, 1)), 50.0);
    EXPECT_EQ(solde("B", 300, QDate(2025, 3, 1)), 350.0);
    EXPECT_EQ(mouvements("A", QDate(2025, 3, 1), QDate(2025, 3, 31)), QStringList{QStringLiteral("R 75.25 Recette 2")});
    // One day later the receipt of 1 March has become earlier: 1150 + 75.25 = 1225.25. These
    // amounts are exact in binary, so comparing doubles for equality holds.
    EXPECT_EQ(solde("A", 1000, QDate(2025, 3, 2)), 1225.25);
}

TEST_F(Treso, TheMovementsListReceiptsExpensesAndTransfersOfTheAccountInOrder)
{
    recette(1, QStringLiteral("A"), QDate(2025, 1, 20), 100);
    depense(1, QStringLiteral("A"), QDate(2025, 1, 5), 30);
    // B is the source and A the destination, so A sees this one as a receipt, "R 40", and the next
    // one, the other way round, as an expense, "A 15".
    virement(1, QStringLiteral("B"), QStringLiteral("A"), QDate(2025, 1, 10), 40);
    // Dated on the last day of the period, which is included.
    virement(2, QStringLiteral("A"), QStringLiteral("B"), QDate(2025, 1, 31), 15);
    // Must not appear: it belongs to B. The expense below is of A but falls one day after the end
    // of the period.
    recette(2, QStringLiteral("B"), QDate(2025, 1, 12), 999);
    depense(2, QStringLiteral("A"), QDate(2025, 2, 1), 1);
    // Of one day, by their numbers, whatever order they were written in.
    recette(4, QStringLiteral("A"), QDate(2025, 1, 25), 7);
    recette(3, QStringLiteral("A"), QDate(2025, 1, 25), 6);
    // By date: the 5th, 10th, 20th, 25th twice and 31st. On the 25th number 3 precedes number 4
    // although it was inserted after it.
    EXPECT_EQ(mouvements("A", QDate(2025, 1, 1), QDate(2025, 1, 31)),
        (QStringList{QStringLiteral("A 30 Dépense 1"), QStringLiteral("R 40 Virement 1"), QStringLiteral("R 100 Recette 1"),
            QStringLiteral("R 6 Recette 3"), QStringLiteral("R 7 Recette 4"), QStringLiteral("A 15 Virement 2")}));
}

TEST_F(Treso, AClosingBalanceIsTheNextPeriodsOpeningOne)
{
    recette(1, QStringLiteral("A"), QDate(2025, 1, 10), 200);
    // Left out of both sides: lost or miscellaneous receipts, an untyped one, credit-note refunds.
    recette(2, QStringLiteral("A"), QDate(2025, 1, 11), 70, QStringLiteral("PERTE"));
    recette(3, QStringLiteral("A"), QDate(2025, 1, 12), 80, QStringLiteral("GAINSDIV"));
    recette(4, QStringLiteral("A"), QDate(2025, 1, 13), 90, QVariant());
    depense(1, QStringLiteral("A"), QDate(2025, 1, 14), 25.5);
    // A null here does not leave an expense out, unlike the receipt just above: the 12 is
    // subtracted in the expected total.
    depense(2, QStringLiteral("A"), QDate(2025, 1, 15), 12, QVariant());
    depense(3, QStringLiteral("A"), QDate(2025, 1, 16), 60, QStringLiteral("AV0001"));
    // On the last day of January, so it is a movement of that month and already part of the
    // balance opening on 1 February.
    virement(1, QStringLiteral("A"), QStringLiteral("B"), QDate(2025, 1, 31), 50);
    const double janvier = cloture("A", 1000, QDate(2025, 1, 1), QDate(2025, 1, 31));
    // Comes to 1112.5. The 70, 80, 90 and 60 are absent from it.
    EXPECT_EQ(janvier, 1000 + 200 - 25.5 - 12 - 50);
    EXPECT_EQ(solde("A", 1000, QDate(2025, 2, 1)), janvier);
    // The receiving side of the transfer: 300 + 50 = 350 both ways.
    EXPECT_EQ(cloture("B", 300, QDate(2025, 1, 1), QDate(2025, 1, 31)), solde("B", 300, QDate(2025, 2, 1)));
}

// Unlike the balances, the chart query keeps the "PERTE" receipt and the "AV0001" expense; the
// transfer stays out of it.
TEST_F(Treso, TheChartReadsEveryReceiptAndExpenseOfAllAccounts)
{
    recette(1, QStringLiteral("A"), QDate(2025, 2, 3), 10, QStringLiteral("PERTE"));
    recette(2, QStringLiteral("B"), QDate(2025, 1, 3), 20);
    depense(1, QStringLiteral("B"), QDate(2025, 1, 2), 5, QStringLiteral("AV0001"));
    virement(1, QStringLiteral("A"), QStringLiteral("B"), QDate(2025, 1, 4), 50);
    TSQuery& graphe = md->QrRecDepGraph;
    // Both bounds must be set before Open, which runs the query with them.
    graphe.ParamByName(QStringLiteral("DATEDEB")).SetValue(QDate(2025, 1, 1));
    graphe.ParamByName(QStringLiteral("DATEFIN")).SetValue(QDate(2025, 12, 31));
    graphe.Open();
    QStringList lignes;
    for (graphe.First(); !graphe.Eof(); graphe.Next())
        lignes << graphe.FieldByName(QStringLiteral("RBA_NOM")).AsString() + graphe.FieldByName(QStringLiteral("CONSTANT")).AsString();
    // Account name, then letter, in date order: the expense of B on 2 January, its receipt on the
    // 3rd, the receipt of A on 3 February. A transfer would have added a line for 4 January.
    EXPECT_EQ(lignes, (QStringList{QStringLiteral("BA"), QStringLiteral("BR"), QStringLiteral("AR")}));
}

TEST_F(Treso, TheReportLinesShowTheirAmountsTheFrenchWay)
{
    // The dataset gets its structure here and its one row by hand, so the display formats are
    // tested without running a report.
    md->CdsTreso.CreateDataSet();
    md->CdsTreso.Append();
    md->CdsTreso.FieldByName(QStringLiteral("RECETTE")).SetAsFloat(1234.5);
    // A plain zero is shown as an empty text, so the column of the other direction stays blank on
    // a line.
    md->CdsTreso.FieldByName(QStringLiteral("DEPENSE")).SetAsFloat(0);
    // Not zero, but zero once rounded to two decimals: it must show as "0,00", without a minus
    // sign and without being blanked.
    md->CdsTreso.FieldByName(QStringLiteral("SOLDE")).SetAsFloat(-0.001);
    md->CdsTreso.FieldByName(QStringLiteral("RC_DATE")).SetValue(QDate(2025, 3, 1));
    md->CdsTreso.Post();
    EXPECT_EQ(md->CdsTreso.FieldByName(QStringLiteral("RECETTE")).DisplayText(), QStringLiteral("1 234,50"));
    EXPECT_EQ(md->CdsTreso.FieldByName(QStringLiteral("DEPENSE")).DisplayText(), QString());
    EXPECT_EQ(md->CdsTreso.FieldByName(QStringLiteral("SOLDE")).DisplayText(), QStringLiteral("0,00"));
    EXPECT_EQ(md->CdsTreso.FieldByName(QStringLiteral("RC_DATE")).DisplayText(), QStringLiteral("01/03/2025"));
}
