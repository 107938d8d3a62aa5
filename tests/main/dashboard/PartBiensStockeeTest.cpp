// The goods share kept with a document's stored totals: the contributions' daily rows and the
// dashboard's record are the same from the stored shares as from the documents' lines, on a
// year with every kind of document, and a share follows every change of its document.
#include "TableauBordFixture.h"

#include "Globales.h"
#include "MBaseFactDev.h"
#include "MontantsCotisations.h"
#include "TableauBord.h"

#include <functional>

namespace {

struct PartBiensStockee : TableauBordFixture {
    // A document of that day with its lines (kind, value before VAT, discount percent).
    struct TLigne {
        const char* Type;
        double Ht;
        double RemisePourcent = 0;
    };
    void document(
        const QString& Numero, const QString& Type, const QDate& Jour, std::initializer_list<TLigne> Lignes, bool Reglee = true, bool Ttc = false)
    {
        double total = 0;
        for (const TLigne& l : Lignes)
            total += l.Ht * (1 - l.RemisePourcent / 100);
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), Numero}, {QStringLiteral("DF_TYPE"), Type}, {QStringLiteral("DF_DATE"), Jour.startOfDay()},
                {QStringLiteral("DF_REGLEE"), QLatin1String(Reglee ? "T" : "F")}, {QStringLiteral("DF_DATE_REGLEE"), Jour.startOfDay()},
                {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_DEBOURS"), QStringLiteral("F")},
                {QStringLiteral("FACTURER_TTC"), QLatin1String(Ttc ? "T" : "F")}, {QStringLiteral("DF_MONTANT"), total},
                {QStringLiteral("ID_EXERCICE"), 1}});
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
        document(QStringLiteral("FA1"), QStringLiteral("FA"), QDate(2024, 1, 10), {{"Biens", 300}, {"Services", 700}});
        recette(QDate(2024, 1, 10), 1000, QStringLiteral("RECETTE"), QStringLiteral("FA"), QStringLiteral("FA1"));
        document(
            QStringLiteral("FA2"), QStringLiteral("FA"), QDate(2024, 2, 3), {{"Biens", 400, 10}, {"Services", 250}, {"Biens", 90, 50}}, false, true);
        recette(QDate(2024, 2, 3), 200, QStringLiteral("RECETTE"), QStringLiteral("FA"), QStringLiteral("FA2"));
        recette(QDate(2024, 3, 12), 150, QStringLiteral("RECETTE"), QStringLiteral("FA"), QStringLiteral("FA2"));
        document(QStringLiteral("FA3"), QStringLiteral("FA"), QDate(2024, 4, 1), {{"Services", 800}});
        inserer(
            QStringLiteral("FACTACT"), {{QStringLiteral("DF_NUM"), QStringLiteral("AC1")}, {QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA3")}});
        recette(QDate(2024, 3, 20), 300, QStringLiteral("RECETTE"), QStringLiteral("AC"), QStringLiteral("AC1"));
        recette(QDate(2024, 4, 1), 500, QStringLiteral("RECETTE"), QStringLiteral("FA"), QStringLiteral("FA3"));
        document(QStringLiteral("AV1"), QStringLiteral("AV"), QDate(2024, 5, 5), {{"Biens", 120}, {"Services", 30}});
        recette(QDate(2024, 5, 6), -150, QStringLiteral("RECETTE"), QStringLiteral("AV"), QStringLiteral("AV1"));
        document(QStringLiteral("AA1"), QStringLiteral("AA"), QDate(2024, 5, 7), {});
        recette(QDate(2024, 5, 8), -60, QStringLiteral("RECETTE"), QStringLiteral("AA"), QStringLiteral("AA1"));
        document(QStringLiteral("AV2"), QStringLiteral("AV"), QDate(2024, 6, 2), {{"Biens", 80}});
        const int id = valeur(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM ACHAT")).toInt();
        inserer(QStringLiteral("ACHAT"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("AC_DATE"), QDate(2024, 6, 3).startOfDay()}, {QStringLiteral("AC_MONTANT"), 80},
                {QStringLiteral("AC_MONTANT_HT"), 80}, {QStringLiteral("AC_MONTANT_TVA"), 0},
                {QStringLiteral("AC_TYPE_DEP"), QStringLiteral("AVOIR")}, {QStringLiteral("DF_NUM_AV"), QStringLiteral("AV2")}});
        recette(QDate(2024, 7, 14), 90);
        document(QStringLiteral("FA4"), QStringLiteral("FA"), QDate(2024, 8, 1), {});
        recette(QDate(2024, 8, 1), 75, QStringLiteral("RECETTE"), QStringLiteral("FA"), QStringLiteral("FA4"));
        depense(QDate(2024, 3, 8), 1500);
    }

    int notes() { return valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV_A_CALCULER")).toInt(); }

    // The documents whose stored share differs from the one their lines give.
    QString ecarts()
    {
        return valeur(QStringLiteral("SELECT LIST(F.DF_TYPE || F.DF_NUM, ' ') FROM FACTDEV F "
                                     "LEFT JOIN PARTS_BIENS_DOCUMENTS S ON S.DF_NUM = F.DF_NUM AND S.DF_TYPE = F.DF_TYPE "
                                     "WHERE S.PART_BIENS IS DISTINCT FROM (SELECT SUM(P.BIENS * P.VALEUR) / NULLIF(SUM(P.VALEUR), 0) "
                                     "FROM PARTS_LIGNES P WHERE P.DF_NUM = F.DF_NUM AND P.DF_TYPE = F.DF_TYPE)"))
            .toString();
    }

    // The record of the fiscal year with its contributions, every field.
    std::vector<double> enregistrement()
    {
        CalculerTableauBord(DebutExerciceCourant, FinExerciceCourant);
        CalculChargesSociales(QStringLiteral("E"), DebutExerciceCourant, FinExerciceCourant);
        std::vector<double> champs;
        for (int k = 0; k < module->CdsTablBord.FieldCount(); ++k)
            champs.push_back(module->CdsTablBord.Fields(k).AsFloat());
        return champs;
    }
};

// The daily rows as numbers, kind and day first.
std::vector<std::vector<double>> chiffres(const std::vector<TJourCotisations>& Jours)
{
    std::vector<std::vector<double>> lignes;
    for (const TJourCotisations& j : Jours)
        lignes.push_back({double(j.Sorte), double(j.Jour.toJulianDay()), j.Biens, j.Services, j.ChargesBiens, j.ChargesServices, j.ImpotBiens,
            j.ImpotServices, j.FraisChambreBiens, j.FraisChambreServices, j.Formation});
    return lignes;
}

TEST_F(PartBiensStockee, TheStoredSharesGiveTheFiguresTheLinesGive)
{
    annee();
    module->MajMontant();
    ASSERT_EQ(notes(), 0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(DF_NUM, ' ') FROM (SELECT * FROM PARTS_BIENS_DOCUMENTS ORDER BY DF_NUM)")).toString(),
        QStringLiteral("AV1 AV2 FA1 FA2 FA3"));
    EXPECT_EQ(ecarts(), QString());
    const auto record = enregistrement();
    // Every document noted again, as after a save: the shares come from the lines.
    sql(QStringLiteral("INSERT INTO FACTDEV_A_CALCULER (ID, DF_NUM, DF_TYPE, ID_TRANSACTION) "
                       "SELECT NEXT VALUE FOR GEN_FACTDEV_A_CALCULER, DF_NUM, DF_TYPE, 0 FROM FACTDEV"));
    const auto joursLignes = chiffres(LireJoursCotisations(*module, DebutExerciceCourant, FinExerciceCourant, QStringLiteral("TOUTES")));
    EXPECT_EQ(enregistrement(), record);
    module->MajMontant();
    ASSERT_EQ(notes(), 0);
    const auto joursStockes = chiffres(LireJoursCotisations(*module, DebutExerciceCourant, FinExerciceCourant, QStringLiteral("TOUTES")));
    EXPECT_EQ(joursStockes.size(), 10u);
    EXPECT_EQ(joursStockes, joursLignes);
    EXPECT_EQ(enregistrement(), record);
    // The mixed invoice counts its goods part at the goods rate.
    EXPECT_DOUBLE_EQ(joursStockes.front()[2], 300);
    EXPECT_DOUBLE_EQ(joursStockes.front()[3], 700);
}

TEST_F(PartBiensStockee, AShareFollowsEveryChangeOfItsDocument)
{
    annee();
    module->MajMontant();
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
                inserer(QStringLiteral("LIGNE_DF"),
                    {{QStringLiteral("DF_NUM"), QStringLiteral("FA4")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")},
                        {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("DF_LIG"), 1}, {QStringLiteral("TYPE_ART"), QStringLiteral("Biens")},
                        {QStringLiteral("ART_PU_HT"), 75}, {QStringLiteral("ART_PU"), 75}, {QStringLiteral("ART_QTE"), 1},
                        {QStringLiteral("DF_MNT_LIG_HT"), 75}, {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("00")}});
            }},
        {"a document renumbered",
            [this] {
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
        module->MajMontant();
        EXPECT_EQ(ecarts(), QString()) << c.cas;
    }
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM PARTS_BIENS_DOCUMENTS WHERE DF_NUM IN ('FA3', 'AV2')")).toInt(), 0);
}

} // namespace
