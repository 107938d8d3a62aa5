// The totals of the expense book against the rows it lists, over periods and filters, and as rows
// are written, moved to another year or type, or deleted: whatever the totals statement reads,
// they are the sums of what the book shows.
#include "AchatsFixture.h"

#include "ChoixEntite.h"
#include "Exercices.h"

#include <cmath>

namespace {

// Fills the book with a small set of expenses and one refund, written straight to the tables, then
// has verifier load it through md and compare three sets of sums: the totals md gives, those of
// the rows it lists, and the figures worked out by hand. One test varies the period and the
// filters over unchanged rows. The other keeps the filters and changes the rows step by step,
// reloading after each write.
struct TotauxAchats : AchatsFixture {
    struct Sommes {
        double ttc, ht, tva;
    };
    // Sums of doubles can differ in their last digits, so amounts are compared as whole cents:
    // 159.9999999 and 160 both give 16000.
    static qint64 centimes(double Montant) { return std::llround(Montant * 100); }

    void SetUp() override
    {
        // The base comes first, since the rows below go into the database it prepares. Year 1,
        // 2025, is not created here and must come from it; year 9 is created nowhere, which makes
        // it the unknown one.
        AchatsFixture::SetUp();
        exercice(2, 2026);
        exercice(3, 2024);
        for (const auto& [code, nom] : {std::pair{"F1", "ETS DUPONT"}, {"F2", "Martin"}})
            inserer(QStringLiteral("FOURNISSEUR"),
                {{QStringLiteral("FOU_CODE"), QString::fromLatin1(code)}, {QStringLiteral("FOU_RAISOC"), QString::fromLatin1(nom)}});
        inserer(QStringLiteral("CLIENT"),
            {{QStringLiteral("CLI_CODE"), QStringLiteral("C1")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Client Dupont")}});
        // Listed and summed.
        achat(1, 1, QDateTime(QDate(2025, 3, 12), QTime(9, 0)), "FOURN", "F1", Societe, 120, 100, 20);
        // Paid at 18:30 on the last day of the year: a period whose end stopped at midnight would
        // miss it.
        achat(2, 1, QDateTime(QDate(2025, 12, 31), QTime(18, 30)), "FOURN", "F2", Atelier, 60, 50, 10);
        // A disbursement, counted only when the last filter is false.
        achat(3, 1, QDateTime(QDate(2025, 6, 1), QTime(9, 0)), "DEBOURS", "F1", Societe, 36, 30, 6);
        // No supplier and no amounts excluding VAT or of VAT: the row must still be listed and add
        // its 10 to the sum paid, and nothing to the two others.
        achat(4, 1, QDateTime(QDate(2025, 5, 5), QTime(9, 0)), "FOURN", nullptr, Societe, 10, QVariant(), QVariant());
        achat(5, 2, QDateTime(QDate(2026, 1, 15), QTime(9, 0)), "FOURN", "F2", Societe, 240, 200, 40);
        achat(6, 3, QDateTime(QDate(2024, 12, 31), QTime(9, 0)), "FOURN", "F1", Societe, 12, 10, 2);
        // Neither listed nor summed: a type or a year unknown, a refund of a credit note.
        achat(7, 1, QDateTime(QDate(2025, 7, 1), QTime(9, 0)), "INCONNU", "F1", Societe, 1000, 1000, 0);
        // The amounts 1000, 2000 and 4000 give a different sum in each combination, so a wrong
        // total tells which of the three rows slipped in.
        achat(8, 9, QDateTime(QDate(2025, 8, 1), QTime(9, 0)), "FOURN", "F1", Societe, 2000, 2000, 0);
        achat(9, 1, QDateTime(QDate(2025, 9, 1), QTime(9, 0)), "AVOIR", "F1", Societe, 4000, 4000, 0);
        // A supplier's refund recorded as a receipt of the expense type lowers the amount paid.
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("TYPE_DF"), QStringLiteral("SA")}, {QStringLiteral("RC_MONTANT"), 30.0}, {QStringLiteral("RC_MONTANT_HT"), 25.0},
                {QStringLiteral("RC_MONTANT_TVA"), 5.0}, {QStringLiteral("RC_DATE"), QDate(2025, 4, 1).startOfDay()},
                {QStringLiteral("RC_TYP_REC"), QStringLiteral("FOURN")}, {QStringLiteral("RC_CLI_CODE"), QStringLiteral("C1")},
                {QStringLiteral("RC_REF"), QStringLiteral("RETOUR")}, {QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")},
                {QStringLiteral("ENTITE_RAISOC"), Societe}});
    }

    const QString Societe = QStringLiteral("Ma Société");
    // The apostrophe is useful: filtering on this entity also checks that a quote in the value
    // does not break the statement.
    const QString Atelier = QStringLiteral("L'Atelier");

    // A null Fournisseur is stored as NULL, and Ht and Tva are variants so that they can be NULL
    // too. One date serves as both payment and operation date.
    void achat(int Id, int Exercice, const QDateTime& Date, const char* Type, const char* Fournisseur, const QString& Entite, double Ttc,
        const QVariant& Ht, const QVariant& Tva)
    {
        inserer(QStringLiteral("ACHAT"),
            {{QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("AC_DATE"), Date}, {QStringLiteral("AC_DATE_OPE"), Date}, {QStringLiteral("AC_TYPE_DEP"), QString::fromLatin1(Type)},
                {QStringLiteral("AC_REF"), QStringLiteral("REF-%1").arg(Id)}, {QStringLiteral("AC_NATURE"), QStringLiteral("Papier")},
                {QStringLiteral("AC_FOU_CODE"), Fournisseur ? QVariant(QString::fromLatin1(Fournisseur)) : QVariant()},
                {QStringLiteral("AC_MONTANT"), Ttc}, {QStringLiteral("AC_MONTANT_HT"), Ht}, {QStringLiteral("AC_MONTANT_TVA"), Tva},
                {QStringLiteral("AC_PAIEMENT"), QStringLiteral("CHQ")}, {QStringLiteral("RBA_NOM"), QStringLiteral("BANQUE")},
                {QStringLiteral("AC_POINTE"), QStringLiteral("F")}, {QStringLiteral("ENTITE_RAISOC"), Entite}});
    }

    // The book loaded with the filters: its totals (no opening amounts here) must be the sums of
    // its rows, and the figures expected.
    void verifier(const TFiltresLivre& Filtres, const Sommes& Attendu)
    {
        md->ChargerAchats(Filtres);
        Sommes lignes{0, 0, 0};
        // A NULL amount counts as zero here, as it must in the totals: expense 4 adds 10 to ttc
        // only.
        for (md->TblAchat.First(); !md->TblAchat.Eof(); md->TblAchat.Next()) {
            lignes.ttc += entete("AC_MONTANT").AsFloat();
            lignes.ht += entete("AC_MONTANT_HT").AsFloat();
            lignes.tva += entete("AC_MONTANT_TVA").AsFloat();
        }
        // Opening amounts would be in the totals but in no row, so the comparisons below would
        // mean nothing; hence a fatal check.
        ASSERT_FALSE(md->Totaux.AvecInit);
        EXPECT_EQ(centimes(md->Totaux.TTC), centimes(lignes.ttc));
        EXPECT_EQ(centimes(md->Totaux.HT), centimes(lignes.ht));
        EXPECT_EQ(centimes(md->Totaux.TVA), centimes(lignes.tva));
        // Comparing with the rows is not enough: a row missing from both the list and the totals
        // would go unnoticed. The expected figures catch it.
        EXPECT_EQ(centimes(md->Totaux.TTC), centimes(Attendu.ttc));
        EXPECT_EQ(centimes(md->Totaux.HT), centimes(Attendu.ht));
        EXPECT_EQ(centimes(md->Totaux.TVA), centimes(Attendu.tva));
    }
    // The whole of 2025, all entities, no name, disbursements left out.
    static TFiltresLivre annee() { return {QDate(2025, 1, 1), QDate(2025, 12, 31), ToutesEntites, QString(), true}; }
};

TEST_F(TotauxAchats, TheTotalsAreTheSumsOfTheListedRowsForEveryPeriodAndFilter)
{
    // The refund lowers only the first figure: excluding VAT the year is 100 + 50 = 150, and its
    // VAT 20 + 10 = 30. Disbursements add 36, 30 and 6. The name "dup" finds ETS DUPONT and Client
    // Dupont whatever the case, so 120 - 30 = 90. The two-year period takes 60 from 31 December
    // and 240 from January.
    const struct {
        const char* cas;
        TFiltresLivre filtres;
        Sommes attendu;
    } cas[] = {
        // 120 + 60 + 10 paid, less the refund of 30; the disbursement left out.
        {"l'année", annee(), {160, 150, 30}},
        {"avec les débours", {QDate(2025, 1, 1), QDate(2025, 12, 31), ToutesEntites, QString(), false}, {196, 180, 36}},
        {"une entité", {QDate(2025, 1, 1), QDate(2025, 12, 31), QStringLiteral("L'Atelier"), QString(), true}, {60, 50, 10}},
        // The supplier's name and the refunding customer's name alike.
        {"un nom", {QDate(2025, 1, 1), QDate(2025, 12, 31), ToutesEntites, QStringLiteral("dup"), true}, {90, 100, 20}},
        {"un nom sans ligne", {QDate(2025, 1, 1), QDate(2025, 12, 31), ToutesEntites, QStringLiteral("zorglub"), true}, {0, 0, 0}},
        // Over two fiscal years: the last day to its evening, and the next year's row.
        {"deux exercices", {QDate(2025, 12, 31), QDate(2026, 1, 31), ToutesEntites, QString(), true}, {300, 250, 50}},
        {"l'exercice précédent", {QDate(2024, 12, 1), QDate(2024, 12, 31), ToutesEntites, QString(), true}, {12, 10, 2}},
    };
    for (const auto& c : cas) {
        // Names the case in any failure. A fatal check inside verifier leaves only verifier, so
        // the remaining cases still run.
        SCOPED_TRACE(c.cas);
        verifier(c.filtres, c.attendu);
    }
}

TEST_F(TotauxAchats, TheTotalsFollowEachWriteMoveAndDeletionOfARow)
{
    // The steps build on each other, so their order matters. From 160, the new expense gives 208,
    // its change to 72 gives 232, and moving expense 1 away takes off 120, leaving 112. Losing
    // expense 20 to year 9 leaves 40, and expense 4 turned into a disbursement 30. Expense 7
    // enters with 1000 and goes again. Without the refund, only the 60 of expense 2 remains.
    const struct {
        const char* cas;
        const char* ecriture;
        Sommes attendu;
    } etapes[] = {
        {"une nouvelle dépense",
            "INSERT INTO ACHAT (ID_EXERCICE, ID, ORDER_ID, AC_DATE, AC_TYPE_DEP, AC_REF, AC_MONTANT, AC_MONTANT_HT, AC_MONTANT_TVA, "
            "ENTITE_RAISOC) VALUES (1, 20, 1, '2025-10-10', 'FOURN', 'NOUVELLE', 48, 40, 8, 'Ma Société')",
            {208, 190, 38}},
        {"un montant modifié", "UPDATE ACHAT SET AC_MONTANT = 72, AC_MONTANT_HT = 60, AC_MONTANT_TVA = 12 WHERE ID = 20", {232, 210, 42}},
        {"vers l'exercice suivant", "UPDATE ACHAT SET ID_EXERCICE = 2, AC_DATE = '2026-03-12' WHERE ID = 1", {112, 110, 22}},
        {"vers un exercice inconnu", "UPDATE ACHAT SET ID_EXERCICE = 9 WHERE ID = 20", {40, 50, 10}},
        {"vers les débours", "UPDATE ACHAT SET AC_TYPE_DEP = 'DEBOURS' WHERE ID = 4", {30, 50, 10}},
        {"vers un type connu", "UPDATE ACHAT SET AC_TYPE_DEP = 'FOURN' WHERE ID = 7", {1030, 1050, 10}},
        {"une dépense supprimée", "DELETE FROM ACHAT WHERE ID = 7", {30, 50, 10}},
        {"le remboursement supprimé", "DELETE FROM RECETTE", {60, 50, 10}},
    };
    for (const auto& e : etapes) {
        SCOPED_TRACE(e.cas);
        // Written by plain SQL, outside md, so the totals can only be right if they are read again
        // from the tables. The text is decoded as UTF-8 because of the accents in the entity name.
        // ID alone picks the row, since no two expenses here share one, even across years.
        sql(QString::fromUtf8(e.ecriture));
        verifier(annee(), e.attendu);
    }
}

} // namespace
