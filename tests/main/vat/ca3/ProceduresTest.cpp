// The procedures of the VAT returns on the embedded engine: the periods, the posting of a return
// on the lines its boxes count, its payment or refund, a refund request, and the adjustment mark.

#include "DeclaTVAFixture.h"
#include "OutilsDonnees.h"
#include "DeclarationModule.h"
#include "StoredProc.h"

#include <QSet>

#include <cmath>

using donnees::S;

namespace {

// Runs the VAT procedures on a real database and checks what they leave in its tables, above all
// the ledger TRANSFERT_COMPTA. The helpers write sales and purchases, launch a procedure and read
// the results back as sets of line keys or as account balances. Two marks tie the checks together:
// PER_DECLA_TVA holds the return a line belongs to, and DF_NUM 'TVA-CA3' sets the entries of the
// procedures apart from the business lines. The box queries must be read before a return is
// posted, because posting takes the lines it stamps out of later queries.
struct ProceduresTest : DeclaTVAFixture {
    void SetUp() override
    {
        // The base fixture comes first, since the statements below need its database.
        DeclaTVAFixture::SetUp();
        // The UPDATE in parametres has no WHERE clause and would silently change nothing on an
        // empty table, so one row must exist.
        if (valeur(QStringLiteral("SELECT COUNT(*) FROM PARAM_GENE_APPLI")).toInt() == 0)
            sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID) VALUES (1)"));
        // Needed for the same reason: the period tests set DATE_ASSUJETTI_TVA by a plain UPDATE of
        // this table.
        if (valeur(QStringLiteral("SELECT COUNT(*) FROM ENTREPRISE")).toInt() == 0)
            sql(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC) VALUES ('Société')"));
        // Quarterly periods are the starting point; a test that needs another regime or rhythm
        // calls parametres again before its first period.
        parametres(QStringLiteral("D"), QStringLiteral("F"), QStringLiteral("Trimestrielle"));
    }
    void parametres(const QString& Gestion, const QString& Regime, const QString& Periode)
    {
        sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET GESTION_TVA = :G, REGIME_TVA = :R, PERIODE_TVA = :P"),
            {{QStringLiteral("G"), Gestion}, {QStringLiteral("R"), Regime}, {QStringLiteral("P"), Periode}});
    }
    // The period the procedure gives, and whether it opened it.
    std::tuple<QDate, QDate, QString> periode()
    {
        // The call is not a mere read: when no return is in progress it adds a DECLA_TVA row, so
        // two calls in a row can answer differently. The two states passed are those of a finished
        // return, after which the next period may open.
        TStoredProc& sp = ExecuterProcedure(md->SpDatePeriodeTVA, {{"NATURE", S("Déclarée")}, {"NATURE_2", S("Déclarée et payée")}});
        return {sp.ParamByName(QStringLiteral("DATE_DEB")).AsDateTime().date(), sp.ParamByName(QStringLiteral("DATE_FIN")).AsDateTime().date(),
            sp.ParamByName(QStringLiteral("NEW_PERIODE")).AsString()};
    }

    // The lines of the return's box queries in both slices of the debits basis.
    QSet<QString> lignesDesCases(const QDate& Debut, const QDate& Fin)
    {
        // Keys have the form year/line/account. As a set, it keeps a line once even if several box
        // queries return it.
        QSet<QString> lignes;
        for (const TFiltreCase& filtre : FiltresCases())
            for (TTranche tranche : {TTranche::Periode, TTranche::Anterieur}) {
                // The query is looked up by name, made of a fixed prefix, the filter's own part
                // and the suffix of the slice.
                TSQuery& requete = md->QrCase(QStringLiteral("QrCase") + filtre.Requete + SuffixeTranche(tranche));
                // These queries belong to the shared data module, so one may still be open with
                // other dates; closing it makes Open run with the new ones.
                requete.Close();
                requete.ParamByName(QStringLiteral("DATE_DEBUT")).SetValue(Debut);
                // The earlier slice is bounded by the start date alone, so DATE_FIN is set just
                // for the slice of the period.
                if (tranche == TTranche::Periode)
                    requete.ParamByName(QStringLiteral("DATE_FIN")).SetValue(Fin);
                requete.Open();
                for (requete.First(); !requete.Eof(); requete.Next())
                    lignes.insert(requete.FieldByName(QStringLiteral("ID_EXERCICE")).AsString() + QLatin1Char('/')
                        + requete.FieldByName(QStringLiteral("ID")).AsString() + QLatin1Char('/')
                        + requete.FieldByName(QStringLiteral("CODE_COMPTE")).AsString());
                requete.Close();
            }
        return lignes;
    }
    // Builds its keys exactly as lignesDesCases does, so that the two sets can be compared. The
    // entry written by the posting carries the same return number and is left out by its DF_NUM,
    // otherwise the sets would differ.
    QSet<QString> lignesMarquees(int Id)
    {
        QSet<QString> lignes;
        TSQuery q;
        q.SetDatabase(&base());
        q.SetSQL(QStringLiteral("SELECT ID_EXERCICE, ID, CODE_COMPTE FROM TRANSFERT_COMPTA WHERE PER_DECLA_TVA = :ID AND DF_NUM <> 'TVA-CA3'"));
        q.ParamByName(QStringLiteral("ID")).SetValue(Id);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            lignes.insert(q.FieldByName(QStringLiteral("ID_EXERCICE")).AsString() + QLatin1Char('/') + q.FieldByName(QStringLiteral("ID")).AsString()
                + QLatin1Char('/') + q.FieldByName(QStringLiteral("CODE_COMPTE")).AsString());
        return lignes;
    }
    // Debit less credit, so a debit balance is positive and a credit one negative. Only lines of
    // the given piece count, which by default isolates the entry of the procedures from the sales
    // and purchases; with no line at all the result is 0.
    double solde(const char* Compte, const char* Piece = "TVA-CA3")
    {
        return valeur(
            QStringLiteral("SELECT COALESCE(SUM(MONTANT_DEBIT - MONTANT_CREDIT), 0) FROM TRANSFERT_COMPTA WHERE CODE_COMPTE = :C AND DF_NUM = :P"),
            {{QStringLiteral("C"), QString::fromLatin1(Compte)}, {QStringLiteral("P"), QString::fromLatin1(Piece)}})
            .toDouble();
    }
    // Return 1 of the first quarter computed on the debits basis and posted as its generation does.
    void declarer(const QDate& Declaration)
    {
        // The number 1 is the one passed as ID_TVA below and looked for afterwards in
        // PER_DECLA_TVA.
        inserer(QStringLiteral("DECLA_TVA"),
            {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_DEBUT"), DebutT1.startOfDay()}, {QStringLiteral("DATE_FIN"), FinT1.startOfDay()},
                {QStringLiteral("ETAT"), QStringLiteral("En cours")}});
        calculerDebit(1, DebutT1, FinT1);
        const auto c = [this](const char* Nom) { return champ(Nom); };
        // Adds the amount of the period to that of the earlier lines, held in the column ending in
        // J, because the procedure takes one total for both slices.
        const auto deux = [&c](const char* Periode, const char* Anterieur) { return c(Periode) + c(Anterieur); };
        // The amount of CASE_26A travels inside WMNT_CASE_27A, hence the zero given to
        // WMNT_CASE_26A: filling both would pass it twice.
        ExecuterProcedure(md->SpTransfertComptaTVA,
            {{"EXERCICE", 1}, {"DATE_DEBUT", DebutT1.startOfDay()}, {"DATE_FIN", FinT1.startOfDay()}, {"DATE_DECLARATION", Declaration.startOfDay()},
                {"NATURE", S("TVA déclarée")}, {"WMNT_CASE_32", deux("CASE_32", "CASE_32J")}, {"WMNT_CASE_32A", c("CASE_32A")},
                {"WMNT_CASE_25", c("CASE_25")}, {"WMNT_CASE_25A", c("CASE_25A")}, {"WMNT_CASE_26A", 0.0},
                {"WMNT_CASE_27A", c("CASE_27A") + c("CASE_26A")}, {"ID_TVA", 1.0}, {"WCASE08", deux("CASE_08", "CASE_08J")},
                {"WCASE08T", deux("CASE_08T", "CASE_08TJ")}, {"WCASE20", deux("CASE_20", "CASE_20J")}});
        // With cached updates the order counts: Post puts the record in the cache, ApplyUpdates
        // writes it to the database and CommitUpdates then empties the cache.
        md->TblDeclaTVA.Post();
        md->TblDeclaTVA.ApplyUpdates();
        md->TblDeclaTVA.CommitUpdates();
    }
    // Writes two lines of the same piece and day, the sale and its VAT at 20 %, so each sale adds
    // two keys to the sets compared by the tests.
    void ecritureVente(const char* Piece, const QDate& Jour, double Ht)
    {
        LigneTVA vente;
        vente.Compte = QStringLiteral("7010300000");
        vente.Code = QStringLiteral("03");
        vente.Credit = Ht;
        vente.Date = Jour;
        vente.Piece = QString::fromLatin1(Piece);
        ligneTVA(vente);
        // Copied from the sale so that VAT code, date and piece stay the same on both lines.
        LigneTVA tva = vente;
        tva.Compte = QStringLiteral("4457110000");
        // VAT at 20 % rounded to the cent: for 100,05 the product is 2001, which gives 20,01.
        tva.Credit = std::round(Ht * 20) / 100;
        tva.Base = Ht;
        ligneTVA(tva);
    }
    // Writes the VAT line alone, without the expense itself, so a purchase adds a single key where
    // a sale adds two.
    void ecritureAchat(const QDate& Jour, double Tva)
    {
        LigneTVA achat;
        achat.Compte = QStringLiteral("4456610000");
        achat.Code = QStringLiteral("03");
        achat.Debit = Tva;
        // Five times the VAT is the base at 20 %: 50,25 of VAT stands for 251,25.
        achat.Base = Tva * 5;
        achat.Date = Jour;
        achat.Achat = 1;
        achat.Journal = QStringLiteral("60");
        ligneTVA(achat);
    }
};

TEST_F(ProceduresTest, ThePeriodsFollowOneAnotherAndNeverTwoAreInProgress)
{
    parametres(QStringLiteral("D"), QStringLiteral("F"), QStringLiteral("Mensuelle"));
    sql(QStringLiteral("UPDATE ENTREPRISE SET DATE_ASSUJETTI_TVA = '2025-01-01'"));
    EXPECT_EQ(periode(), std::make_tuple(QDate(2025, 1, 1), QDate(2025, 1, 31), QStringLiteral("T")));
    // Return 1 is still in progress, so the same dates come back and no row is added.
    EXPECT_EQ(periode(), std::make_tuple(QDate(2025, 1, 1), QDate(2025, 1, 31), QStringLiteral("F")));
    // Once the first return is in a finished state, the next call opens the month that starts the
    // day after 31 January.
    sql(QStringLiteral("UPDATE DECLA_TVA SET ETAT = :E WHERE ID = 1"), {{QStringLiteral("E"), S("Déclarée")}});
    EXPECT_EQ(periode(), std::make_tuple(QDate(2025, 2, 1), QDate(2025, 2, 28), QStringLiteral("T")));
    EXPECT_EQ(periode(), std::make_tuple(QDate(2025, 2, 1), QDate(2025, 2, 28), QStringLiteral("F")));
    // Four calls leave two rows, one for each answer "T".
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA")).toInt(), 2);
    EXPECT_EQ(valeur(QStringLiteral("SELECT ETAT FROM DECLA_TVA WHERE ID = 2")).toString(), QStringLiteral("En cours"));
}

TEST_F(ProceduresTest, TheFirstPeriodEndsWithItsMonthQuarterOrYear)
{
    struct Cas {
        const char* Regime;
        const char* Periode;
        const char* Assujetti;
        QDate Debut, Fin;
    };
    // The start is the liability date itself, even in mid-month, and only the end is aligned.
    // Under regime R the period runs to 31 December although the rhythm is monthly. Without a
    // liability date the first period expected starts on 1 January 2024.
    for (const Cas& cas : {Cas{"F", "Mensuelle", "2025-02-15", QDate(2025, 2, 15), QDate(2025, 2, 28)},
             Cas{"F", "Trimestrielle", "2025-02-15", QDate(2025, 2, 15), QDate(2025, 3, 31)},
             Cas{"R", "Mensuelle", "2025-02-15", QDate(2025, 2, 15), QDate(2025, 12, 31)},
             Cas{"F", "Trimestrielle", nullptr, QDate(2024, 1, 1), QDate(2024, 3, 31)}}) {
        SCOPED_TRACE(cas.Periode);
        // The return opened by the previous case would still be in progress and its period would
        // come back with "F".
        sql(QStringLiteral("DELETE FROM DECLA_TVA"));
        parametres(QStringLiteral("D"), QString::fromLatin1(cas.Regime), QString::fromLatin1(cas.Periode));
        // A null pointer in the table becomes an empty variant, stored as NULL: the company then
        // has no liability date.
        sql(QStringLiteral("UPDATE ENTREPRISE SET DATE_ASSUJETTI_TVA = :D"),
            {{QStringLiteral("D"),
                cas.Assujetti ? QVariant(QDate::fromString(QString::fromLatin1(cas.Assujetti), Qt::ISODate).startOfDay()) : QVariant()}});
        EXPECT_EQ(periode(), std::make_tuple(cas.Debut, cas.Fin, QStringLiteral("T")));
    }
}

TEST_F(ProceduresTest, APostedReturnStampsExactlyTheLinesItsBoxesCountAndBalancesThem)
{
    // Three dates around the quarter: FA1 and the purchase fall inside it, FA0 before it and FA2
    // after it. The first three are expected in the return, FA0 through the earlier slice.
    ecritureVente("FA1", QDate(2025, 2, 10), 1000);
    ecritureVente("FA0", QDate(2024, 12, 10), 100.05);
    ecritureAchat(QDate(2025, 3, 1), 50.25);
    ecritureVente("FA2", QDate(2025, 4, 10), 300);
    // Read before posting, as the stamped lines no longer come out of these queries afterwards.
    const QSet<QString> comptees = lignesDesCases(DebutT1, FinT1);
    declarer(QDate(2025, 4, 20));

    EXPECT_EQ(lignesMarquees(1), comptees);
    // Two empty sets would also be equal, so the comparison above proves something only if lines
    // were counted.
    EXPECT_FALSE(comptees.isEmpty());
    // The earlier slice of the second quarter reaches back over the first, so a line left
    // unstamped would show up again here. Only the two lines of FA2 remain.
    const QSet<QString> suivantes = lignesDesCases(QDate(2025, 4, 1), QDate(2025, 6, 30));
    EXPECT_TRUE((suivantes & comptees).isEmpty());
    EXPECT_EQ(suivantes.size(), 2);
    // The collected VAT of 220,01, the deductible of 50,25, 170 to pay: 0,24 more than owed.
    EXPECT_NEAR(solde("4457110000"), 220.01, 1e-6);
    // Deductible VAT was debited by the purchase, so the entry credits it, at its exact amount and
    // not at the rounded one of the box.
    EXPECT_NEAR(solde("4456610000"), -50.25, 1e-6);
    EXPECT_NEAR(solde("4455100000"), -170, 1e-6);
    // The boxes are in whole euros, 220 less 50, while the ledger owes 220,01 - 50,25 = 169,76.
    // The difference of 0,24 goes to this account and brings the entry to zero: 220,01 - 50,25 -
    // 170 + 0,24.
    EXPECT_NEAR(solde("6580000000"), 0.24, 1e-6);
    // The entry's own lines must bear no VAT code and must belong to return 1.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE DF_NUM = 'TVA-CA3' AND (DF_TYPE_TVA IS NOT NULL OR PER_DECLA_TVA <> 1)"))
            .toInt(),
        0);
}

TEST_F(ProceduresTest, AReturnWithNothingDueWritesAnEntryOnlyForABalanceLeft)
{
    // With no line in the ledger there is nothing to clear, so no entry is expected.
    ExecuterProcedure(md->SpTransfertComptaTVA0, {{"DATE_DEBUT", DebutT1.startOfDay()}, {"DATE_FIN", FinT1.startOfDay()}, {"ID_TVA", 1.0}});
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE DF_NUM = 'TVA-CA3'")).toInt(), 0);
    // The sale collects 20 of VAT and the purchase deducts 20, so the balance is exactly zero.
    ecritureVente("FA1", QDate(2025, 2, 10), 100);
    ecritureAchat(QDate(2025, 3, 1), 20);
    ExecuterProcedure(md->SpTransfertComptaTVA0, {{"DATE_DEBUT", DebutT1.startOfDay()}, {"DATE_FIN", FinT1.startOfDay()}, {"ID_TVA", 1.0}});
    // The lines are stamped even though no entry is written: two for the sale and one for the
    // purchase.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE PER_DECLA_TVA = 1 AND DF_NUM <> 'TVA-CA3'")).toInt(), 3);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE DF_NUM = 'TVA-CA3'")).toInt(), 0);
}

TEST_F(ProceduresTest, APaymentIsOneExpenseRowAndARefundOneReceiptsRowPostedAgainInPlace)
{
    // The name is what the payment passes as RBA_CODE; the account is where the bank side of the
    // entry is checked.
    inserer(QStringLiteral("BANQUE"),
        {{QStringLiteral("RBA_NOM"), QStringLiteral("BQ1")}, {QStringLiteral("CODE_COMPTA"), QStringLiteral("5121000000")}});
    declaration(1, DebutT1, FinT1);
    // Makes a payment with "T" or a refund with "F", then stores the keys the procedure returns,
    // so that the next call for return 1 has the rows already written on record.
    const auto payer = [this](const char* Paiement, double Montant) {
        TStoredProc& sp = ExecuterProcedure(md->SpEnregPaiementTVA,
            {{"EXERCICE", 1}, {"MONTANT", Montant}, {"DATE_RGLT", QDate(2025, 4, 25).startOfDay()}, {"PAIEMENT", QString::fromLatin1(Paiement)},
                {"RBA_CODE", QStringLiteral("BQ1")}, {"MOD_PAIEMENT", QStringLiteral("VIR")}, {"ID", 1}});
        // MATCHING (ID) keeps a single settlement row for the return: the first call inserts it
        // and the following ones update it.
        sql(QStringLiteral(
                "UPDATE OR INSERT INTO DECLA_TVA_RGLT (ID, ID_EX_RECETTE, ORDER_ID_REC, ORDER_ID_ACHAT) VALUES (1, :E, :R, :A) MATCHING (ID)"),
            {{QStringLiteral("E"), sp.ParamByName(QStringLiteral("ID_EX_RECETTE")).AsInteger()},
                {QStringLiteral("R"), sp.ParamByName(QStringLiteral("ORDER_ID_RECETTE")).AsInteger()},
                {QStringLiteral("A"), sp.ParamByName(QStringLiteral("ORDER_ID_ACHAT")).AsInteger()}});
    };
    payer("T", 150);
    // A correction of the first payment, not a second one: the balances below must be 170 and not
    // 320.
    payer("T", 170);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ACHAT WHERE AC_TYPE_DEP = 'TVA'")).toInt(), 1);
    EXPECT_EQ(valeur(QStringLiteral("SELECT AC_MONTANT FROM ACHAT WHERE AC_TYPE_DEP = 'TVA'")).toDouble(), 170);
    EXPECT_EQ(valeur(QStringLiteral("SELECT BASCULE_COMPTA FROM ACHAT WHERE AC_TYPE_DEP = 'TVA'")).toString(), QStringLiteral("T"));
    EXPECT_NEAR(solde("4455100000"), 170, 1e-6);
    EXPECT_NEAR(solde("5121000000"), -170, 1e-6);

    // The refund is added beside the payment, which stays: the bank goes from -170 to -170 + 80 =
    // -90.
    payer("F", 80);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM RECETTE WHERE DF_NUM = 'TVA-CA3'")).toInt(), 1);
    EXPECT_NEAR(solde("4458300000"), -80, 1e-6);
    EXPECT_NEAR(solde("5121000000"), -90, 1e-6);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE DF_NUM = 'TVA-CA3' AND PER_DECLA_TVA <> 1")).toInt(), 0);
}

TEST_F(ProceduresTest, ANewRefundRequestReplacesTheEarlierOne)
{
    // Two requests for the same return; if the first one stayed, the balances would be 420 instead
    // of 120.
    for (double montant : {300.0, 120.0})
        ExecuterProcedure(md->SpDdeRbtTVA,
            {{"EXERCICE", 1}, {"DATE_DECLARATION", QDate(2025, 4, 20).startOfDay()}, {"DATE_ECHEANCE", FinT1.startOfDay()}, {"WMNT_DDE_RBT", montant},
                {"ID_TVA", 1}, {"DATE_DDE_RBT", QDate(2025, 4, 22).startOfDay()}});
    // The request debits the account that a received refund credits in the test above.
    EXPECT_NEAR(solde("4458300000"), 120, 1e-6);
    EXPECT_NEAR(solde("4456700000"), -120, 1e-6);
}

TEST_F(ProceduresTest, TheAdjustmentMarksUndeclaredBoxLinesOfADeclaredPeriod)
{
    // Only the first quarter has a return, so the lines of February fall in a declared period and
    // those of May do not.
    declaration(1, DebutT1, FinT1);
    ecritureVente("FA1", QDate(2025, 2, 10), 100);
    ecritureVente("FA2", QDate(2025, 5, 10), 100);
    sql(QStringLiteral("EXECUTE PROCEDURE AJUSTEMENT_TVA_CA3"));
    // The inner query sorts the lines so that the joined text comes in a predictable order, the
    // VAT account before the sales account.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(DF_NUM || ':' || CODE_COMPTE, ' ') FROM (SELECT DF_NUM, CODE_COMPTE FROM TRANSFERT_COMPTA "
                                    "WHERE AJUSTEMENT_TVA = 'T' ORDER BY DF_NUM, CODE_COMPTE)"))
                  .toString(),
        QStringLiteral("FA1:4457110000 FA1:7010300000"));
    // IS DISTINCT FROM also compares NULL, so a line left without a mark would be counted; each
    // line must hold either 'T' or 'F'.
    EXPECT_EQ(valeur(QStringLiteral(
                         "SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE AJUSTEMENT_TVA IS DISTINCT FROM 'T' AND AJUSTEMENT_TVA IS DISTINCT FROM 'F'"))
                  .toInt(),
        0);
}

} // namespace
