// The totals of the receipts book against the rows it lists or prints, over periods and filters,
// and as rows are written, moved to another year or type, or deleted: whatever the totals
// statement reads, they are the sums of what the book shows.
#include "RecettesFixture.h"

#include "ChoixEntite.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "MRecette.h"

#include <cmath>

namespace {

struct TotauxRecettes : RecettesFixture {
    // Brace values go in this order: including VAT, excluding VAT, VAT. {160, 125, 25} reads as
    // 160 made of 125 and 25.
    struct Sommes {
        double ttc, ht, tva;
    };
    // Amounts are compared as whole cents because sums of doubles drift: 0.1 + 0.2 is not exactly
    // 0.3, yet both round to 30 cents.
    static qint64 centimes(double Montant) { return std::llround(Montant * 100); }

    const QString Societe = QStringLiteral("Ma Société");
    const QString Atelier = QStringLiteral("L'Atelier");

    void SetUp() override
    {
        RecettesFixture::SetUp();
        // With year 1 for 2025 from the base fixture, years 1 to 3 exist. Year 9 is not created,
        // which is what makes receipt 8 an orphan.
        exercice(2, 2026);
        exercice(3, 2024);
        inserer(QStringLiteral("TYPE_RECETTE"),
            {{QStringLiteral("CODE_TYP_REC"), QStringLiteral("LOC")}, {QStringLiteral("LIB_TYP_REC"), QStringLiteral("Location")},
                {QStringLiteral("SUPP_POSS"), QStringLiteral("T")}});
        for (const auto& [code, nom] : {std::pair{"CL1", "Dupont SA"}, {"CL2", "Martin"}})
            inserer(QStringLiteral("CLIENT"),
                {{QStringLiteral("CLI_CODE"), QString::fromLatin1(code)}, {QStringLiteral("CLI_RAISOC"), QString::fromLatin1(nom)}});
        // Listed and summed.
        recette(1, 1, QDateTime(QDate(2025, 3, 10), QTime(9, 0)), "RECETTE", "CL1", Societe, "F", 120, 100, 20);
        // Dated in the evening of the last day: a period ending on 31/12/2025 must reach past
        // midnight of that date to count its 60.
        recette(2, 1, QDateTime(QDate(2025, 12, 31), QTime(18, 30)), "LOC", "CL2", Atelier, "F", 60, 50, 10);
        // The only disbursement. Its 36 (30 + 6) is the whole gap between the 160 of the year and
        // the 196 of the same year with disbursements.
        recette(3, 1, QDateTime(QDate(2025, 6, 1), QTime(9, 0)), "RECETTE", "CL1", Societe, "T", 36, 30, 6);
        // No customer and no VAT split: the row adds 10 to the total including VAT and nothing to
        // the two others, which is why 125 + 25 falls 10 short of 160 + 30 - 30. A filter on the
        // customer's name drops it.
        recette(4, 1, QDateTime(QDate(2025, 5, 5), QTime(9, 0)), "LOC", nullptr, Societe, "F", 10, QVariant(), QVariant());
        recette(5, 2, QDateTime(QDate(2026, 1, 15), QTime(9, 0)), "RECETTE", "CL2", Societe, "F", 240, 200, 40);
        recette(6, 3, QDateTime(QDate(2024, 12, 31), QTime(9, 0)), "RECETTE", "CL1", Societe, "F", 12, 10, 2);
        // Neither listed nor summed: a type or a year unknown, a gain.
        recette(7, 1, QDateTime(QDate(2025, 7, 1), QTime(9, 0)), "INCONNU", "CL1", Societe, "F", 1000, 1000, 0);
        // The three excluded rows carry 1000, 2000 and 4000, so a total that wrongly takes one
        // shows which: 2160 instead of 160 would mean this one.
        recette(8, 9, QDateTime(QDate(2025, 8, 1), QTime(9, 0)), "RECETTE", "CL1", Societe, "F", 2000, 2000, 0);
        recette(9, 1, QDateTime(QDate(2025, 9, 1), QTime(9, 0)), "GAINSDIV", "CL1", Societe, "F", 4000, 4000, 0);
        // A credit note of Dupont refunded by an expense of 30 (25 excluding VAT).
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), QStringLiteral("AV-1")}, {QStringLiteral("DF_TYPE"), QStringLiteral("AV")},
                {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL1")},
                {QStringLiteral("CLI_RAISOC"), QStringLiteral("Dupont SA")}, {QStringLiteral("DF_DEBOURS"), QStringLiteral("F")}});
        // The refund reaches its customer through DF_NUM, the credit note AV-1 of CL1, so a filter
        // on "dup" gives 120 - 30 = 90. It belongs to Societe, so the filter on L'Atelier keeps
        // its 60 whole.
        inserer(QStringLiteral("ACHAT"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 7}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("AC_DATE"), QDate(2025, 4, 2).startOfDay()}, {QStringLiteral("AC_TYPE_DEP"), QStringLiteral("AVOIR")},
                {QStringLiteral("AC_REF"), QStringLiteral("RBT")}, {QStringLiteral("DF_NUM"), QStringLiteral("AV-1")},
                {QStringLiteral("AC_MONTANT"), 30.0}, {QStringLiteral("AC_MONTANT_HT"), 25.0}, {QStringLiteral("AC_MONTANT_TVA"), 5.0},
                {QStringLiteral("ENTITE_RAISOC"), Societe}});
    }

    // Inserts the row directly, without the application's entry code, so a test can store a type
    // or a year that does not exist. A null Client is stored as NULL, and invalid QVariants for Ht
    // and Tva leave those amounts NULL. Ids must stay distinct across years, since the later
    // updates find a row by ID alone.
    void recette(int Id, int Exercice, const QDateTime& Date, const char* Type, const char* Client, const QString& Entite, const char* Debours,
        double Ttc, const QVariant& Ht, const QVariant& Tva)
    {
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("TYPE_DF"), QStringLiteral("FA")},
                {QStringLiteral("RC_CLI_CODE"), Client ? QVariant(QString::fromLatin1(Client)) : QVariant()}, {QStringLiteral("RC_MONTANT"), Ttc},
                {QStringLiteral("RC_MONTANT_HT"), Ht}, {QStringLiteral("RC_MONTANT_TVA"), Tva}, {QStringLiteral("RC_DATE"), Date},
                {QStringLiteral("RC_TYP_REC"), QString::fromLatin1(Type)}, {QStringLiteral("RC_REF"), QStringLiteral("REF-%1").arg(Id)},
                {QStringLiteral("RC_POINTE"), QStringLiteral("F")}, {QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")},
                {QStringLiteral("ENTITE_RAISOC"), Entite}, {QStringLiteral("DF_DEBOURS"), QString::fromLatin1(Debours)}});
    }

    // The sums of a selection's rows.
    static Sommes sommes(TQuery& Lignes)
    {
        // Walks the whole selection from its first row, wherever the cursor stood, and leaves it
        // at the end. An empty selection gives zeros.
        Sommes s{0, 0, 0};
        for (Lignes.First(); !Lignes.Eof(); Lignes.Next()) {
            s.ttc += Lignes.FieldByName(QStringLiteral("SUM")).AsFloat();
            s.ht += Lignes.FieldByName(QStringLiteral("HT")).AsFloat();
            s.tva += Lignes.FieldByName(QStringLiteral("TVA")).AsFloat();
        }
        return s;
    }
    static void comparer(const TTotauxLivre& Totaux, const Sommes& Lignes, const Sommes& Attendu)
    {
        // Opening amounts would be part of the totals but of no listed row, so the comparison only
        // holds without them. The assertion leaves this function alone; the caller goes on.
        ASSERT_FALSE(Totaux.AvecInit);
        for (const auto& [total, ligne, attendu] :
            {std::tuple{Totaux.TTC, Lignes.ttc, Attendu.ttc}, {Totaux.HT, Lignes.ht, Attendu.ht}, {Totaux.TVA, Lignes.tva, Attendu.tva}}) {
            // Two checks per amount: the first ties the total to the rows shown, the second to the
            // figure worked out by hand. Without the second, a row missing from both the list and
            // the total would go unnoticed.
            EXPECT_EQ(centimes(total), centimes(ligne));
            EXPECT_EQ(centimes(total), centimes(attendu));
        }
    }
    // The book loaded, then printed, with the filters: the totals of each are the sums of its rows
    // (no opening amounts here) and the figures expected; the print takes the names starting with
    // the text.
    void verifier(const TFiltresLivre& Filtres, const Sommes& Livre, const Sommes& Impression)
    {
        // A new module for each call, so no total or filter is carried over from the previous
        // case.
        TMdRecette module;
        module.ChargerRecettes(Filtres);
        comparer(module.Totaux, sommes(module.TblRecette), Livre);
        TTotauxLivre imprime;
        // A false return means there is nothing to print. The totals are then not read, and the
        // case must have expected 0, as for "pont", where no name starts with the text.
        if (module.PreparerImpression(Filtres, imprime))
            comparer(imprime, sommes(MdBaseFactDev->QrERecette), Impression);
        else
            EXPECT_EQ(centimes(Impression.ttc), 0);
        // The print query belongs to the shared MdBaseFactDev and not to the local module, so it
        // is closed here before the next case prepares it again.
        MdBaseFactDev->QrERecette.Close();
    }
    // The last value, true, leaves the disbursements out.
    static TFiltresLivre annee() { return {QDate(2025, 1, 1), QDate(2025, 12, 31), ToutesEntites, QString(), true}; }
};

TEST_F(TotauxRecettes, TheTotalsAreTheSumsOfTheListedRowsForEveryPeriodAndFilter)
{
    const struct {
        const char* cas;
        TFiltresLivre filtres;
        // The book finds the text anywhere in the name and the print only at its start, so the two
        // figures differ for "pont": 90 in the book, 0 in print.
        Sommes livre;
        Sommes impression;
    } cas[] = {
        // 120 + 60 + 10 received, less the refund of 30; the disbursement left out.
        {"l'année", annee(), {160, 125, 25}, {160, 125, 25}},
        {"avec les débours", {QDate(2025, 1, 1), QDate(2025, 12, 31), ToutesEntites, QString(), false}, {196, 155, 31}, {196, 155, 31}},
        {"une entité", {QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("L'Atelier"), QString(), true}, {60, 50, 10}, {60, 50, 10}},
        // The customer of the receipts and of the refunded credit note alike.
        {"un début de nom", {QDate(2025, 1, 1), QDate(2025, 12, 31), ToutesEntites, QStringLiteral("dup"), true}, {90, 75, 15}, {90, 75, 15}},
        {"un milieu de nom", {QDate(2025, 1, 1), QDate(2025, 12, 31), ToutesEntites, QStringLiteral("pont"), true}, {90, 75, 15}, {0, 0, 0}},
        // Over two fiscal years: the last day to its evening, and the next year's row.
        {"deux exercices", {QDate(2025, 12, 31), QDate(2026, 1, 31), ToutesEntites, QString(), true}, {300, 250, 50}, {300, 250, 50}},
        {"l'exercice précédent", {QDate(2024, 12, 1), QDate(2024, 12, 31), ToutesEntites, QString(), true}, {12, 10, 2}, {12, 10, 2}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        verifier(c.filtres, c.livre, c.impression);
    }
}

TEST_F(TotauxRecettes, TheTotalsFollowEachWriteMoveAndDeletionOfARow)
{
    // The steps add up: each starts from the rows left by the one before, so their order cannot
    // change without new figures. From 160, the new receipt gives 208, its rise from 48 to 72
    // gives 232, and moving receipt 1 (120) to 2026 gives 112.
    const struct {
        const char* cas;
        const char* ecriture;
        Sommes attendu;
    } etapes[] = {
        {"une nouvelle recette",
            "INSERT INTO RECETTE (ID_EXERCICE, ID, ORDER_ID, TYPE_DF, RC_MONTANT, RC_MONTANT_HT, RC_MONTANT_TVA, RC_DATE, RC_TYP_REC, "
            "ENTITE_RAISOC, DF_DEBOURS) VALUES (1, 20, 1, 'SA', 48, 40, 8, '2025-10-10', 'LOC', 'Ma Société', 'F')",
            {208, 165, 33}},
        {"un montant modifié", "UPDATE RECETTE SET RC_MONTANT = 72, RC_MONTANT_HT = 60, RC_MONTANT_TVA = 12 WHERE ID = 20", {232, 185, 37}},
        {"vers l'exercice suivant", "UPDATE RECETTE SET ID_EXERCICE = 2, RC_DATE = '2026-03-10' WHERE ID = 1", {112, 85, 17}},
        {"vers un exercice inconnu", "UPDATE RECETTE SET ID_EXERCICE = 9 WHERE ID = 20", {40, 25, 5}},
        {"vers les gains divers", "UPDATE RECETTE SET RC_TYP_REC = 'GAINSDIV' WHERE ID = 4", {30, 25, 5}},
        {"vers un type connu", "UPDATE RECETTE SET RC_TYP_REC = 'LOC' WHERE ID = 7", {1030, 1025, 5}},
        {"une recette supprimée", "DELETE FROM RECETTE WHERE ID = 7", {30, 25, 5}},
        {"le remboursement supprimé", "DELETE FROM ACHAT", {60, 50, 10}},
    };
    for (const auto& e : etapes) {
        SCOPED_TRACE(e.cas);
        // The statement goes straight to the database, past the receipts module, so the totals
        // have to be right whoever wrote the row.
        sql(QString::fromUtf8(e.ecriture));
        // No name filter is set, so the book and the print must give the same figures. At the last
        // step only receipt 2 is left: 30 + 30 = 60 once the refund is gone.
        verifier(annee(), e.attendu, e.attendu);
    }
}

} // namespace
