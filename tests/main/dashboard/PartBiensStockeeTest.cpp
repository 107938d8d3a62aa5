// The goods share kept with a document's stored totals: the contributions' daily rows and the
// dashboard's record are the same from the stored shares as from the documents' lines, on a
// year with every kind of document, and a share follows every change of its document. The kept
// sums of the counted receipts give what their rows give after every kind of write, folded or
// not, and with two workstations writing and folding at once.
#include "TableauBordFixture.h"

#include "AutrePoste.h"

#include "Globales.h"
#include "MBaseFactDev.h"
#include "MontantsCotisations.h"
#include "TableauBord.h"

#include <functional>
#include <tuple>

namespace {

// Builds a small year of documents and reads each result two ways: from the sums or shares the
// database keeps, and from the rows they summarise. The tests change data between the two
// readings, so a kept value that failed to follow a write shows up as a difference.
struct PartBiensStockee : TableauBordFixture {
    void SetUp() override
    {
        // A fold on a row held by another workstation is refused once the wait is over: a short one.
        home.reglerAttenteVerrou(1);
        TableauBordFixture::SetUp();
    }
    // A document of that day with its lines (kind, value before VAT, discount percent).
    struct TLigne {
        const char* Type;
        double Ht;
        // Zero means no discount, and the line is then written without a discount type.
        double RemisePourcent = 0;
    };
    // Writes the document first and its lines after it, in fiscal year 1 whatever the date,
    // validated and not a disbursement. Reglee and Ttc only set the matching flags: no receipt is
    // created here, the caller books it with recette.
    void document(
        const QString& Numero, const QString& Type, const QDate& Jour, std::initializer_list<TLigne> Lignes, bool Reglee = true, bool Ttc = false)
    {
        // The stored total is net of the discounts. For FA2 below: 400 less 10% + 250 + 90 less
        // 50% = 360 + 250 + 45 = 655.
        double total = 0;
        for (const TLigne& l : Lignes)
            total += l.Ht * (1 - l.RemisePourcent / 100);
        // DF_DATE_REGLEE is filled even when the document is not settled, so only DF_REGLEE tells
        // the two states apart; a case that later sets it to 'T' needs no date.
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), Numero}, {QStringLiteral("DF_TYPE"), Type}, {QStringLiteral("DF_DATE"), Jour.startOfDay()},
                {QStringLiteral("DF_REGLEE"), QLatin1String(Reglee ? "T" : "F")}, {QStringLiteral("DF_DATE_REGLEE"), Jour.startOfDay()},
                {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_DEBOURS"), QStringLiteral("F")},
                {QStringLiteral("FACTURER_TTC"), QLatin1String(Ttc ? "T" : "F")}, {QStringLiteral("DF_MONTANT"), total},
                {QStringLiteral("ID_EXERCICE"), 1}});
        // Lines are numbered from 1 in the order given. The updates that aim at DF_LIG = 2 rely on
        // this order.
        int rang = 0;
        for (const TLigne& l : Lignes)
            inserer(QStringLiteral("LIGNE_DF"),
                {{QStringLiteral("DF_NUM"), Numero}, {QStringLiteral("DF_TYPE"), Type}, {QStringLiteral("ID_EXERCICE"), 1},
                    {QStringLiteral("DF_LIG"), ++rang}, {QStringLiteral("TYPE_ART"), QString::fromLatin1(l.Type)},
                    {QStringLiteral("ART_PU_HT"), l.Ht}, {QStringLiteral("ART_PU"), l.Ht * 1.2}, {QStringLiteral("ART_QTE"), 1},
                    {QStringLiteral("DF_TYPE_REMISE"), l.RemisePourcent != 0 ? QVariant(QStringLiteral("P")) : QVariant()},
                    {QStringLiteral("DF_REMISE"), l.RemisePourcent}, {QStringLiteral("DF_MNT_LIG_HT"), l.Ht * (1 - l.RemisePourcent / 100)},
                    {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("00")}});
    }

    // Every kind the contributions count: settled and part-paid invoices of goods, services or
    // both, one billed with VAT and discounts, a deposit on its invoice, a refunded credit note on
    // an invoice and one on a deposit, a credit note refunded by an expense, a receipt without
    // document and an invoice without lines.
    void annee()
    {
        // A goods share of 300 / 1000 = 0.3, which the expected amounts of the last test are based
        // on.
        document(QStringLiteral("FA1"), QStringLiteral("FA"), QDate(2024, 1, 10), {{"Biens", 300}, {"Services", 700}});
        recette(QDate(2024, 1, 10), 1000, QStringLiteral("RECETTE"), QStringLiteral("FA"), QStringLiteral("FA1"));
        // Not settled: it receives 200 and then 150 of its 655, on two different days. Goods make
        // 360 + 45 = 405 of the total.
        document(
            QStringLiteral("FA2"), QStringLiteral("FA"), QDate(2024, 2, 3), {{"Biens", 400, 10}, {"Services", 250}, {"Biens", 90, 50}}, false, true);
        recette(QDate(2024, 2, 3), 200, QStringLiteral("RECETTE"), QStringLiteral("FA"), QStringLiteral("FA2"));
        recette(QDate(2024, 3, 12), 150, QStringLiteral("RECETTE"), QStringLiteral("FA"), QStringLiteral("FA2"));
        document(QStringLiteral("FA3"), QStringLiteral("FA"), QDate(2024, 4, 1), {{"Services", 800}});
        // The deposit has no lines of its own; it is tied to FA3 through DF_FACT_ASS. Its 300
        // comes in before the invoice is dated, and the 500 received later completes the 800.
        inserer(
            QStringLiteral("FACTACT"), {{QStringLiteral("DF_NUM"), QStringLiteral("AC1")}, {QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA3")}});
        recette(QDate(2024, 3, 20), 300, QStringLiteral("RECETTE"), QStringLiteral("AC"), QStringLiteral("AC1"));
        recette(QDate(2024, 4, 1), 500, QStringLiteral("RECETTE"), QStringLiteral("FA"), QStringLiteral("FA3"));
        document(QStringLiteral("AV1"), QStringLiteral("AV"), QDate(2024, 5, 5), {{"Biens", 120}, {"Services", 30}});
        // A refund is a receipt with a negative amount, here the whole 120 + 30 of the credit
        // note.
        recette(QDate(2024, 5, 6), -150, QStringLiteral("RECETTE"), QStringLiteral("AV"), QStringLiteral("AV1"));
        // No lines, hence no stored share: a refund on this document has to be counted without
        // one.
        document(QStringLiteral("AA1"), QStringLiteral("AA"), QDate(2024, 5, 7), {});
        recette(QDate(2024, 5, 8), -60, QStringLiteral("RECETTE"), QStringLiteral("AA"), QStringLiteral("AA1"));
        // This one is refunded by the expense below, not by a receipt: DF_NUM_AV ties the two.
        document(QStringLiteral("AV2"), QStringLiteral("AV"), QDate(2024, 6, 2), {{"Biens", 80}});
        // The next free number in the table, 1 when it is empty.
        const int id = valeur(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM ACHAT")).toInt();
        inserer(QStringLiteral("ACHAT"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("AC_DATE"), QDate(2024, 6, 3).startOfDay()}, {QStringLiteral("AC_MONTANT"), 80},
                {QStringLiteral("AC_MONTANT_HT"), 80}, {QStringLiteral("AC_MONTANT_TVA"), 0},
                {QStringLiteral("AC_TYPE_DEP"), QStringLiteral("AVOIR")}, {QStringLiteral("DF_NUM_AV"), QStringLiteral("AV2")}});
        // No document number: a receipt that stands alone.
        recette(QDate(2024, 7, 14), 90);
        // An invoice without lines has no total value to divide by, so it gets no share; a later
        // case adds a line to it.
        document(QStringLiteral("FA4"), QStringLiteral("FA"), QDate(2024, 8, 1), {});
        recette(QDate(2024, 8, 1), 75, QStringLiteral("RECETTE"), QStringLiteral("FA"), QStringLiteral("FA4"));
        // An ordinary expense tied to no document. It must not appear among the counted receipts.
        depense(QDate(2024, 3, 8), 1500);
    }

    // The counted receipts of [Du, Au] by kind and day, to the cent, as a procedure gives them;
    // days that come to nothing are left out.
    QString jours(const char* Procedure, const QString& Entite = QStringLiteral("TOUTES"), const QDate& Du = QDate(2023, 1, 1),
        const QDate& Au = QDate(2024, 12, 31))
    {
        // Each entry reads kind/day/goods/amount. Sums are cast to cents because kept and freshly
        // added floats can differ in their last digits. HAVING drops the days at zero, as
        // differences that cancel out could leave such a day on one side only. The procedure name
        // is put into the text, since a name cannot be a bound parameter. Without any day the
        // result is an empty string.
        return valeur(QStringLiteral("SELECT LIST(L, ' ') FROM (SELECT SORTE || '/' || JOUR || '/' || CAST(SUM(BIENS) AS NUMERIC(18, 2)) || '/' "
                                     "|| CAST(SUM(MONTANT) AS NUMERIC(18, 2)) AS L FROM %1(:DU, :AU, :ENTITE) GROUP BY SORTE, JOUR "
                                     "HAVING CAST(SUM(BIENS) AS NUMERIC(18, 2)) <> 0 OR CAST(SUM(MONTANT) AS NUMERIC(18, 2)) <> 0 "
                                     "ORDER BY SORTE, JOUR)")
                          .arg(QLatin1String(Procedure)),
            {{QStringLiteral("DU"), Du}, {QStringLiteral("AU"), Au}, {QStringLiteral("ENTITE"), Entite}})
            .toString();
    }
    // Pending billing, settled invoices, gains, losses and other receipts of [Du, Au] to the cent,
    // from TABLEAU_BORD_SOMMES or from the documents' and receipts' rows.
    QString documents(bool Gardees, const QString& Entite, const QDate& Du, const QDate& Au)
    {
        // The rows are filtered up to the start of the next day, excluded, so a document with a
        // time during the last day still counts. The procedure takes the last day itself.
        const QString du = Du.toString(Qt::ISODate), lendemain = Au.addDays(1).toString(Qt::ISODate), au = Au.toString(Qt::ISODate);
        const QString filtre = Entite == QLatin1String("TOUTES") ? QString() : QStringLiteral(" AND ENTITE_RAISOC = '%1'").arg(Entite);
        // The same expression serves both readings: DV, BC and the others are variables in the
        // block below and column names in the query after it. The two texts can then be compared
        // as they are.
        const QString colonnes = QStringLiteral("CAST(DV AS NUMERIC(18, 2)) || ' ' || CAST(BC AS NUMERIC(18, 2)) || ' ' || CAST(BR AS NUMERIC(18, 2)) "
                                                "|| ' ' || CAST(VA AS NUMERIC(18, 2)) || ' ' || CAST(AV AS NUMERIC(18, 2)) || ' ' || NB || ' ' "
                                                "|| CAST(G AS NUMERIC(18, 2)) || ' ' || CAST(P AS NUMERIC(18, 2)) || ' ' || CAST(AU AS NUMERIC(18, 2))");
        // A block is used to pick the wanted outputs of the procedure by position; X receives
        // those that are not compared, so the order of the list after RETURNING_VALUES matters.
        if (Gardees)
            return valeur(QStringLiteral("EXECUTE BLOCK RETURNS (L VARCHAR(400)) AS DECLARE DV DOUBLE PRECISION; DECLARE BC DOUBLE PRECISION; "
                                         "DECLARE BR DOUBLE PRECISION; DECLARE VA DOUBLE PRECISION; DECLARE AV DOUBLE PRECISION; DECLARE NB INTEGER; "
                                         "DECLARE G DOUBLE PRECISION; DECLARE P DOUBLE PRECISION; DECLARE AU DOUBLE PRECISION; DECLARE X DOUBLE PRECISION; "
                                         "BEGIN EXECUTE PROCEDURE TABLEAU_BORD_SOMMES('%1', '%2', '%3', 0, 0, 0, 0, 0, 0, 0) RETURNING_VALUES DV, BC, BR, VA, NB, "
                                         "X, X, X, X, X, X, X, X, X, X, X, AV, X, X, X, X, AU, X, G, P; L = %4; SUSPEND; END")
                              .arg(du, au, Entite, colonnes))
                .toString();
        // Pending documents are taken by their own date, settled invoices by their payment date,
        // receipts by theirs. Credit notes count as negative, gains and losses by their size: a
        // loss booked at -7.25 gives 7.25. Each subquery is an aggregate and gives exactly one row
        // even with no data, so joining the three without a condition also gives one row.
        return valeur(QStringLiteral("SELECT %4 FROM (SELECT "
                                     "COALESCE(SUM(IIF(DF_TYPE = 'DV' AND COALESCE(DF_DEV_FACT, 'F') <> 'T', COALESCE(DF_MONTANT, 0), 0)), 0) AS DV, "
                                     "COALESCE(SUM(IIF(DF_TYPE = 'BC' AND COALESCE(DF_DEV_FACT, 'F') <> 'T', COALESCE(DF_MONTANT, 0), 0)), 0) AS BC, "
                                     "COALESCE(SUM(IIF(DF_TYPE = 'FA' AND COALESCE(DF_VALIDE, 'F') <> 'T', COALESCE(DF_MONTANT, 0), 0)), 0) AS BR, "
                                     "COALESCE(SUM(IIF(DF_TYPE = 'FA' AND DF_VALIDE = 'T' AND COALESCE(DF_REGLEE, 'F') <> 'T', COALESCE(DF_MONTANT, 0), 0)), 0) AS VA, "
                                     "COALESCE(SUM(IIF(DF_TYPE = 'AV' AND DF_VALIDE = 'T' AND COALESCE(DF_REGLEE, 'F') <> 'T', -COALESCE(DF_MONTANT, 0), 0)), 0) AS AV "
                                     "FROM FACTDEV WHERE DF_DATE >= '%1' AND DF_DATE < '%2' AND COALESCE(DF_ANNULEE, 'F') <> 'T'%3) D, "
                                     "(SELECT COUNT(*) AS NB FROM FACTDEV WHERE DF_TYPE = 'FA' AND DF_REGLEE = 'T' AND DF_DATE_REGLEE >= '%1' "
                                     "AND DF_DATE_REGLEE < '%2' AND COALESCE(DF_ANNULEE, 'F') <> 'T' AND COALESCE(DF_DEBOURS, 'F') <> 'T'%3) N, "
                                     "(SELECT COALESCE(SUM(IIF(RC_TYP_REC = 'GAINSDIV', ABS(COALESCE(RC_MONTANT, 0)), 0)), 0) AS G, "
                                     "COALESCE(SUM(IIF(RC_TYP_REC = 'PERTE', ABS(COALESCE(RC_MONTANT, 0)), 0)), 0) AS P, "
                                     "COALESCE(SUM(IIF(COALESCE(DF_NUM, '') = '' AND COALESCE(DF_DEBOURS, 'F') <> 'T' "
                                     "AND COALESCE(RC_TYP_REC, 'RECETTE') NOT IN ('RECETTE', 'GAINSDIV', 'PERTE', 'DEBOURS', 'TVA'), "
                                     "COALESCE(RC_MONTANT_HT, COALESCE(RC_MONTANT, 0) - COALESCE(RC_MONTANT_TVA, 0)), 0)), 0) AS AU "
                                     "FROM RECETTE WHERE RC_DATE >= '%1' AND RC_DATE < '%2'%3) R")
                          .arg(du, lendemain, filtre, colonnes))
            .toString();
    }
    // The turnover received over [Du, Au] in cents, kept or as the receipts book reads it.
    qint64 recu(bool Garde, const QDate& Du, const QDate& Au)
    {
        // Both readings end in whole cents, so the comparison is exact.
        if (Garde)
            return qRound64(TMdTdbFact::Somme(tdb->QrCARecu, QStringLiteral("MONTANT"), Du, Au) * 100);
        const QString periode = QStringLiteral("R.RC_DATE >= '%1' AND R.RC_DATE < '%2' AND R.TYPE_DF <> 'SA'")
                                    .arg(Du.toString(Qt::ISODate), Au.addDays(1).toString(Qt::ISODate));
        // Two parts: receipts on documents that are not disbursements, then receipts on deposits
        // unless the invoice of the deposit is a disbursement. The joins leave out a receipt
        // without document. RDB$DATABASE only serves to return a single row.
        return qRound64(valeur(QStringLiteral("SELECT COALESCE((SELECT SUM(R.RC_MONTANT_HT) FROM RECETTE R JOIN FACTDEV F ON F.DF_NUM = R.DF_NUM "
                                              "AND F.DF_TYPE = R.TYPE_DF WHERE %1 AND F.DF_DEBOURS = 'F'), 0) + COALESCE((SELECT SUM(R.RC_MONTANT_HT) "
                                              "FROM RECETTE R JOIN FACTACT A ON A.DF_NUM = R.DF_NUM WHERE %1 AND NOT EXISTS (SELECT 1 FROM FACTDEV F "
                                              "WHERE F.DF_NUM = A.DF_FACT_ASS AND F.DF_TYPE = 'FA' AND F.DF_DEBOURS = 'T')), 0) FROM RDB$DATABASE")
                                   .arg(periode))
                            .toDouble()
            * 100);
    }
    // The kept sums give what the rows give, over both years, a part of one and for one entity.
    void memesJours(const char* Cas)
    {
        // The second period starts and ends on days that have receipts in the year built above, 3
        // February and 8 May, so a bound wrongly left out would show. The entity "Boutique" gets
        // its documents and receipts from cases that come later.
        for (const auto& [entite, du, au] : {std::tuple{QStringLiteral("TOUTES"), QDate(2023, 1, 1), QDate(2024, 12, 31)},
                 std::tuple{QStringLiteral("TOUTES"), QDate(2024, 2, 3), QDate(2024, 5, 8)},
                 std::tuple{QStringLiteral("Boutique"), QDate(2023, 1, 1), QDate(2024, 12, 31)}}) {
            // Case, entity and first day, to tell which of the three periods failed.
            const std::string ou = std::string(Cas) + " " + entite.toStdString() + " " + du.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(jours("RECETTES_COTISATIONS", entite, du, au), jours("RECETTES_COTISATIONS_LUES", entite, du, au)) << ou;
            EXPECT_EQ(documents(true, entite, du, au), documents(false, entite, du, au)) << ou;
            // recu takes no entity, so it can only be compared over all of them.
            if (entite == QLatin1String("TOUTES")) {
                EXPECT_EQ(recu(true, du, au), recu(false, du, au)) << ou;
            }
        }
    }
    // Number of differences written since the last fold and not yet merged into the daily sums.
    int ecartsGardes() { return valeur(QStringLiteral("SELECT COUNT(*) FROM SOMMES_RECETTES_ECARTS")).toInt(); }

    // Number of documents noted as changed and waiting for MajMontant.
    int notes() { return valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV_A_CALCULER")).toInt(); }

    // The documents whose stored share differs from the one their lines give.
    QString ecarts()
    {
        // The share is the goods part weighted by line value. NULLIF gives NULL instead of a
        // division by zero for a document without value. IS DISTINCT FROM treats two NULLs as
        // equal, so a document with neither lines nor stored share agrees, while a share missing
        // on one side is reported; a plain <> would let that pass.
        return valeur(QStringLiteral("SELECT LIST(F.DF_TYPE || F.DF_NUM, ' ') FROM FACTDEV F "
                                     "LEFT JOIN PARTS_BIENS_DOCUMENTS S ON S.DF_NUM = F.DF_NUM AND S.DF_TYPE = F.DF_TYPE "
                                     "WHERE S.PART_BIENS IS DISTINCT FROM (SELECT SUM(P.BIENS * P.VALEUR) / NULLIF(SUM(P.VALEUR), 0) "
                                     "FROM PARTS_LIGNES P WHERE P.DF_NUM = F.DF_NUM AND P.DF_TYPE = F.DF_TYPE)"))
            .toString();
    }

    // The record of the fiscal year with its contributions, every field.
    std::vector<double> enregistrement()
    {
        // The year's figures are computed first, then the contributions with the same dates; the
        // fields are read only after both calls.
        CalculerTableauBord(DebutExerciceCourant, FinExerciceCourant);
        CalculChargesSociales(QStringLiteral("E"), DebutExerciceCourant, FinExerciceCourant);
        std::vector<double> champs;
        // All fields are taken in their order, so a field added to the dataset is compared without
        // changing this test.
        for (int k = 0; k < module->CdsTablBord.FieldCount(); ++k)
            champs.push_back(module->CdsTablBord.Fields(k).AsFloat());
        return champs;
    }
};

// The daily rows as numbers, kind and day first.
std::vector<std::vector<double>> chiffres(const std::vector<TJourCotisations>& Jours)
{
    std::vector<std::vector<double>> lignes;
    // The order of the values matters: position 2 is the goods and position 3 the services, which
    // the first test reads directly. The day is turned into its day number, which a double holds
    // exactly.
    for (const TJourCotisations& j : Jours)
        lignes.push_back({double(j.Sorte), double(j.Jour.toJulianDay()), j.Biens, j.Services, j.ChargesBiens, j.ChargesServices, j.ImpotBiens,
            j.ImpotServices, j.FraisChambreBiens, j.FraisChambreServices, j.Formation});
    return lignes;
}

TEST_F(PartBiensStockee, TheStoredSharesGiveTheFiguresTheLinesGive)
{
    annee();
    // Refreshes the totals and stores the shares of the documents noted while the year was
    // written.
    module->MajMontant();
    // With a note left, a share would be read from its lines and the test would compare the lines
    // with themselves.
    ASSERT_EQ(notes(), 0);
    // FA4 and AA1 are missing because they have no lines: no share is stored for them, not even
    // zero.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(DF_NUM, ' ') FROM (SELECT * FROM PARTS_BIENS_DOCUMENTS ORDER BY DF_NUM)")).toString(),
        QStringLiteral("AV1 AV2 FA1 FA2 FA3"));
    EXPECT_EQ(ecarts(), QString());
    // First reading, from the stored shares; it is the reference for the two that follow.
    const auto record = enregistrement();
    // Every document noted again, as after a save: the shares come from the lines.
    sql(QStringLiteral("INSERT INTO FACTDEV_A_CALCULER (ID, DF_NUM, DF_TYPE, ID_TRANSACTION) "
                       "SELECT NEXT VALUE FOR GEN_FACTDEV_A_CALCULER, DF_NUM, DF_TYPE, 0 FROM FACTDEV"));
    // With every document noted, these rows are computed from the lines.
    const auto joursLignes = chiffres(LireJoursCotisations(*module, DebutExerciceCourant, FinExerciceCourant, QStringLiteral("TOUTES")));
    EXPECT_EQ(enregistrement(), record);
    // Clears the notes, so that the next reading goes back to the stored shares.
    module->MajMontant();
    ASSERT_EQ(notes(), 0);
    const auto joursStockes = chiffres(LireJoursCotisations(*module, DebutExerciceCourant, FinExerciceCourant, QStringLiteral("TOUTES")));
    // Ten days: two receipts for FA2, one each for FA1, FA3, its deposit, AV1, AA1, the receipt
    // without document and FA4, and the expense that refunds AV2. The expense of 1500 is not among
    // them.
    EXPECT_EQ(joursStockes.size(), 10u);
    // Compared without tolerance: a stored share has to give the very same doubles as the lines
    // do.
    EXPECT_EQ(joursStockes, joursLignes);
    EXPECT_EQ(enregistrement(), record);
    // The mixed invoice counts its goods part at the goods rate.
    EXPECT_DOUBLE_EQ(joursStockes.front()[2], 300);
    // The first row is 10 January: the 1000 received on FA1 splits into 300 and 700.
    EXPECT_DOUBLE_EQ(joursStockes.front()[3], 700);
}

TEST_F(PartBiensStockee, AShareFollowsEveryChangeOfItsDocument)
{
    annee();
    module->MajMontant();
    // The cases run in turn on the same data, each on the state left by the previous ones; moving
    // one can change what the next works on.
    const struct {
        const char* cas;
        std::function<void()> changer;
    } cas[] = {
        {"a line's kind", [this] { sql(QStringLiteral("UPDATE LIGNE_DF SET TYPE_ART = 'Biens' WHERE DF_NUM = 'FA1' AND DF_LIG = 2")); }},
        {"a line's quantity", [this] { sql(QStringLiteral("UPDATE LIGNE_DF SET ART_QTE = 3 WHERE DF_NUM = 'FA2' AND DF_LIG = 2")); }},
        {"billing with VAT", [this] { sql(QStringLiteral("UPDATE FACTDEV SET FACTURER_TTC = 'F' WHERE DF_NUM = 'FA2'")); }},
        {"a line deleted", [this] { sql(QStringLiteral("DELETE FROM LIGNE_DF WHERE DF_NUM = 'AV2'")); }},
        {"a line added",
            [this] {
                // FA4 had no lines, so this case creates a share where none was stored.
                inserer(QStringLiteral("LIGNE_DF"),
                    {{QStringLiteral("DF_NUM"), QStringLiteral("FA4")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")},
                        {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("DF_LIG"), 1}, {QStringLiteral("TYPE_ART"), QStringLiteral("Biens")},
                        {QStringLiteral("ART_PU_HT"), 75}, {QStringLiteral("ART_PU"), 75}, {QStringLiteral("ART_QTE"), 1},
                        {QStringLiteral("DF_MNT_LIG_HT"), 75}, {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("00")}});
            }},
        {"a document renumbered",
            [this] {
                // The number changes in two statements, first the document and then its lines; the
                // share must follow to the new number once both are done.
                sql(QStringLiteral("UPDATE FACTDEV SET DF_NUM = 'FA9' WHERE DF_NUM = 'FA3'"));
                sql(QStringLiteral("UPDATE LIGNE_DF SET DF_NUM = 'FA9' WHERE DF_NUM = 'FA3'"));
            }},
    };
    for (const auto& c : cas) {
        c.changer();
        // Until the totals are refreshed, the share of a noted document comes from its lines.
        EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(F.DF_TYPE || F.DF_NUM, ' ') FROM FACTDEV F WHERE PART_BIENS_DOCUMENT(F.DF_NUM, F.DF_TYPE) "
                                        "IS DISTINCT FROM (SELECT SUM(P.BIENS * P.VALEUR) / NULLIF(SUM(P.VALEUR), 0) FROM PARTS_LIGNES P "
                                        "WHERE P.DF_NUM = F.DF_NUM AND P.DF_TYPE = F.DF_TYPE)"))
                      .toString(),
            QString())
            << c.cas;
        // After the refresh the stored shares themselves must agree with the lines, no longer only
        // the value given by PART_BIENS_DOCUMENT.
        module->MajMontant();
        EXPECT_EQ(ecarts(), QString()) << c.cas;
    }
    // FA3 became FA9 and AV2 lost its only line: the old rows must be gone. The comparison by
    // document would not see the row left under FA3, since it starts from the documents that
    // exist.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM PARTS_BIENS_DOCUMENTS WHERE DF_NUM IN ('FA3', 'AV2')")).toInt(), 0);
}

TEST_F(PartBiensStockee, TheKeptSumsOfTheReceiptsGiveWhatTheirRowsGiveAfterEveryWrite)
{
    annee();
    // Writing the year leaves differences to fold, so the first comparison below covers sums that
    // are not merged yet.
    EXPECT_GT(ecartsGardes(), 0);
    const QString debut = jours("RECETTES_COTISATIONS_LUES");
    // Two empty texts would also be equal: this makes sure there is something to compare.
    ASSERT_FALSE(debut.isEmpty());
    memesJours("documents noted, not refreshed");
    // The order matters: the cases build on one another. DV1 has to be created before it is
    // invoiced and then moved to another entity, and the folds are placed so that writes are
    // compared both before and after them. Some updates find their row by its amount, such as the
    // receipt of 200 on FA2.
    const struct {
        const char* cas;
        std::function<void()> ecrire;
    } cas[] = {
        {"the totals refreshed", [this] { module->MajMontant(); }},
        {"a receipt added", [this] { recette(QDate(2024, 9, 1), 120, QStringLiteral("RECETTE"), QStringLiteral("FA"), QStringLiteral("FA1")); }},
        {"a receipt's amount",
            [this] { sql(QStringLiteral("UPDATE RECETTE SET RC_MONTANT = 250, RC_MONTANT_HT = 250 WHERE DF_NUM = 'FA2' AND RC_MONTANT = 200")); }},
        {"a receipt moved to the year before",
            [this] { sql(QStringLiteral("UPDATE RECETTE SET ID_EXERCICE = 2, RC_DATE = '2023-12-30' WHERE DF_NUM = 'FA2' AND RC_MONTANT = 150")); }},
        {"the part-paid invoice paid", [this] { sql(QStringLiteral("UPDATE FACTDEV SET DF_REGLEE = 'T' WHERE DF_NUM = 'FA2'")); }},
        {"a payment taken back", [this] { sql(QStringLiteral("UPDATE FACTDEV SET DF_REGLEE = 'F' WHERE DF_NUM = 'FA1'")); }},
        {"a document back to draft and validated",
            [this] {
                // Leaves the validated state and comes back: the two changes must cancel out in
                // the kept sums.
                sql(QStringLiteral("UPDATE FACTDEV SET DF_VALIDE = 'F' WHERE DF_NUM = 'FA4'"));
                sql(QStringLiteral("UPDATE FACTDEV SET DF_VALIDE = 'T' WHERE DF_NUM = 'FA4'"));
            }},
        {"a quote and an order",
            [this] {
                document(QStringLiteral("DV1"), QStringLiteral("DV"), QDate(2024, 4, 2), {{"Services", 640}}, false);
                // Dated 2023, so this order only counts in the periods that reach back to that
                // year.
                document(QStringLiteral("BC1"), QStringLiteral("BC"), QDate(2023, 11, 20), {{"Biens", 310}}, false);
            }},
        {"the quote invoiced", [this] { sql(QStringLiteral("UPDATE FACTDEV SET DF_DEV_FACT = 'T' WHERE DF_NUM = 'DV1'")); }},
        {"a gain, a loss and another receipt",
            [this] {
                // One receipt for each of the three last columns of documents: a gain, a loss
                // entered as negative, and a kind that is neither, without document, which falls
                // under the other receipts.
                recette(QDate(2024, 4, 3), 12.5, QStringLiteral("GAINSDIV"));
                recette(QDate(2024, 4, 4), -7.25, QStringLiteral("PERTE"));
                recette(QDate(2024, 4, 5), 60, QStringLiteral("APPORT"));
            }},
        {"a document of another entity", [this] { sql(QStringLiteral("UPDATE FACTDEV SET ENTITE_RAISOC = 'Boutique' WHERE DF_NUM = 'DV1'")); }},
        {"the sums folded", [this] { TasserSommesRecettes(); }},
        {"a line's kind, not refreshed",
            [this] { sql(QStringLiteral("UPDATE LIGNE_DF SET TYPE_ART = 'Biens' WHERE DF_NUM = 'FA3' AND DF_LIG = 1")); }},
        {"its totals refreshed", [this] { module->MajMontant(); }},
        {"an invoice with a deposit made a disbursement", [this] { sql(QStringLiteral("UPDATE FACTDEV SET DF_DEBOURS = 'T' WHERE DF_NUM = 'FA3'")); }},
        {"a deposit tied to another invoice", [this] { sql(QStringLiteral("UPDATE FACTACT SET DF_FACT_ASS = 'FA1' WHERE DF_NUM = 'AC1'")); }},
        {"an invoice renumbered",
            [this] {
                // Same renumbering as in the shares test, followed at once by a refresh so that
                // the stored share exists under the new number.
                sql(QStringLiteral("UPDATE FACTDEV SET DF_NUM = 'FA9' WHERE DF_NUM = 'FA2'"));
                sql(QStringLiteral("UPDATE LIGNE_DF SET DF_NUM = 'FA9' WHERE DF_NUM = 'FA2'"));
                module->MajMontant();
            }},
        {"a receipt booked as a gain", [this] { sql(QStringLiteral("UPDATE RECETTE SET RC_TYP_REC = 'GAINSDIV' WHERE DF_NUM = 'FA4'")); }},
        {"a receipt of another entity", [this] { sql(QStringLiteral("UPDATE RECETTE SET ENTITE_RAISOC = 'Boutique' WHERE DF_NUM = 'FA1'")); }},
        {"an invoice cancelled by a refunded credit note",
            [this] {
                // The total of 1000 equals that of FA1, but the goods part is 200 against 300: the
                // amounts cancel while the goods do not, so a share taken from the wrong document
                // would show.
                document(QStringLiteral("AV3"), QStringLiteral("AV"), QDate(2024, 9, 2), {{"Biens", 200}, {"Services", 800}});
                recette(QDate(2024, 9, 3), -1000, QStringLiteral("RECETTE"), QStringLiteral("AV"), QStringLiteral("AV3"));
                sql(QStringLiteral("UPDATE FACTDEV SET DF_ANNULEE = 'T' WHERE DF_NUM = 'FA1'"));
                module->MajMontant();
            }},
        {"a refund of the credit note on a deposit",
            [this] { recette(QDate(2024, 9, 4), -20, QStringLiteral("RECETTE"), QStringLiteral("AA"), QStringLiteral("AA1")); }},
        {"a receipt deleted", [this] { sql(QStringLiteral("DELETE FROM RECETTE WHERE DF_NUM = 'AV1'")); }},
        {"an invoice deleted with its lines",
            [this] {
                // The lines go first, then the invoice they belong to.
                sql(QStringLiteral("DELETE FROM LIGNE_DF WHERE DF_NUM = 'FA3'"));
                sql(QStringLiteral("DELETE FROM FACTDEV WHERE DF_NUM = 'FA3'"));
            }},
        {"a goods-only activity", [this] { sql(QStringLiteral("UPDATE ENTREPRISE SET ACTIVITE = 0")); }},
        {"the sums folded again", [this] { TasserSommesRecettes(); }},
    };
    // The comparison follows each write at once, and the case name goes into the failure message.
    // As the data is cumulative, the first failing case is the one to look at: later ones may only
    // inherit its difference.
    for (const auto& c : cas) {
        c.ecrire();
        memesJours(c.cas);
    }
    // The last case is a fold, and nothing was written after it.
    EXPECT_EQ(ecartsGardes(), 0);
    // The kept sums did move along the way; agreement between two readings that never changed
    // would prove little.
    EXPECT_NE(jours("RECETTES_COTISATIONS"), debut);
    // The purge takes every receipt: nothing is left to count.
    sql(QStringLiteral("EXECUTE PROCEDURE PURGE_DATA"));
    // Emptied receipts must leave the kept sums at nothing, not at their last values.
    EXPECT_EQ(jours("RECETTES_COTISATIONS"), QString());
    memesJours("the purge");
}

TEST_F(PartBiensStockee, TwoWorkstationsWritingAndFoldingAtOnceLoseNoReceipt)
{
    annee();
    module->MajMontant();
    // Starts from merged sums, so the differences found later come only from the receipts of this
    // test.
    TasserSommesRecettes();
    ASSERT_EQ(ecartsGardes(), 0);
    // The other workstation's receipt waits in its transaction while this one writes and folds.
    TDatabase autre;
    // The insertion stays uncommitted on the second connection. Its number, 900, is far above
    // those of the few receipts written here, so the two workstations do not collide on the key.
    VerrouillerAutrePoste(autre, base().Location,
        QStringLiteral("INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, RC_DATE, RC_MONTANT, RC_MONTANT_HT, RC_MONTANT_TVA, RC_TYP_REC, TYPE_DF, "
                       "DF_NUM, DF_DEBOURS) VALUES (1, 900, 1, '2024-10-10', 500, 500, 0, 'RECETTE', 'FA', 'FA1', 'F')"));
    recette(QDate(2024, 10, 11), 300, QStringLiteral("RECETTE"), QStringLiteral("FA"), QStringLiteral("FA1"));
    // This fold cannot see the other workstation's receipt, which is not committed. It must merge
    // its own differences without losing those still to come.
    TasserSommesRecettes();
    // From here the receipt of 500 becomes visible, with its differences not folded.
    autre.Commit();
    memesJours("both receipts written");
    // FA1 has a goods share of 0.3: 500 gives 150.00 of goods. The text is kind/day/goods/amount.
    EXPECT_TRUE(jours("RECETTES_COTISATIONS").contains(QStringLiteral("1/2024-10-10/150.00/500.00"))) << jours("RECETTES_COTISATIONS").toStdString();
    // 300 x 0.3 = 90.00, for the receipt that has already been folded.
    EXPECT_TRUE(jours("RECETTES_COTISATIONS").contains(QStringLiteral("1/2024-10-11/90.00/300.00")));
    // Only the other workstation's differences wait, for the next fold.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(DISTINCT JOUR) FROM SOMMES_RECETTES_ECARTS")).toString(), QStringLiteral("2024-10-10"));
    // Folding on both at once: the second finds the first one at work and leaves the rows to it,
    // those the first took as well as one written since on the same day.
    recette(QDate(2024, 10, 12), 40, QStringLiteral("RECETTE"), QStringLiteral("FA"), QStringLiteral("FA1"));
    // The Commit above ended the first transaction; the fold of the next line needs a new one that
    // stays open.
    autre.StartTransaction();
    // Folded but not committed: this connection still sees the differences as waiting.
    autre.ExecSQL(QStringLiteral("EXECUTE PROCEDURE TASSER_SOMMES_RECETTES"));
    // Written after the other fold has started, so that fold does not include it. It must be
    // neither lost nor counted twice.
    recette(QDate(2024, 10, 12), 25, QStringLiteral("RECETTE"), QStringLiteral("FA"), QStringLiteral("FA1"));
    // Cleared first, so that the check after the fold tells about that fold alone.
    DonneesModifiees = false;
    // Finds the other workstation at work and leaves without folding, and so without marking the
    // data as changed.
    TasserSommesRecettes();
    EXPECT_FALSE(DonneesModifiees);
    // The readings agree while the other fold is pending: its merged row and its removed
    // differences appear together at its commit, not one before the other.
    memesJours("folded by the other workstation, not committed");
    autre.Commit();
    memesJours("folded by the other workstation");
    // Takes what the other fold left, the receipt of 25, now that nobody holds the rows.
    TasserSommesRecettes();
    // A third receipt on a day already folded: the next fold has to add to that day's sum.
    recette(QDate(2024, 10, 12), 10, QStringLiteral("RECETTE"), QStringLiteral("FA"), QStringLiteral("FA1"));
    TasserSommesRecettes();
    memesJours("folded again");
    // 40 + 25 + 10 = 75, of which 0.3 is 22.50 of goods: the three receipts of the day each
    // counted once, whichever workstation folded them.
    EXPECT_TRUE(jours("RECETTES_COTISATIONS").contains(QStringLiteral("1/2024-10-12/22.50/75.00")));
    // One kept row per day, kind and entity: two folds that each inserted their own row for the
    // same day would leave a group of two here.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM (SELECT JOUR FROM SOMMES_RECETTES_JOURS GROUP BY JOUR, SORTE, ENTITE_RAISOC "
                                    "HAVING COUNT(*) > 1)"))
                  .toInt(),
        0);
    // All the differences are merged, including those of 10 October left waiting by the first
    // fold.
    EXPECT_EQ(ecartsGardes(), 0);
}

} // namespace
