/*
 * Builds the company, the VAT return and the data modules that the CA12 window and print tests
 * start from, then takes them down again. SetUp runs in a fixed order: clock, base fixture, the
 * two rows of return 1, then the modules that read them. TearDown releases the modules before the
 * base fixture goes. The tests add accounting entries with ligneCA12 and read stored boxes with
 * enregistre, which queries the table and so sees saved values, not pending edits.
 */
#include "FenetresCA12Fixture.h"

#include "Horloge.h"
#include "UClassesParam.h"

void FenetresCA12Fixture::lignesDeDepart()
{
    inserer(QStringLiteral("ENTREPRISE"),
        {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Essai")}, {QStringLiteral("ACTIVITE"), 1}, {QStringLiteral("ENT_MGR"), QStringLiteral("F")},
            {QStringLiteral("TVA_DEFAULT"), QStringLiteral("03")}, {QStringLiteral("DT_DEBUT_ACT"), QDate(2020, 6, 1)},
            {QStringLiteral("ASSUJETTI_TVA"), QStringLiteral("T")}});
    sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, GESTION_TVA, REGIME_TVA, PERIODE_TVA) VALUES (1, 'D', 'R', 'Annuelle')"));
    // The first argument is the ID_EXERCICE under which entries are filed: ligneCA12 writes its
    // 2025 lines in year 1.
    exercice(1, 2025);
    exercice(2, 2026);
}

void FenetresCA12Fixture::SetUp()
{
    // Set before the base setup, so that code reading the program clock there already sees the
    // fixed date.
    HorlogeProgramme = [] { return QDateTime(QDate(2026, 1, 20), QTime(10, 0)); };
    OpenedCompanyFixture::SetUp();
    // A fatal failure in the base SetUp only leaves that function. Without this test the inserts
    // below would run on a company that may not be open.
    if (HasFatalFailure())
        return;
    // Drops what the base setup may have recorded, since the tests count messages exactly.
    messages.clear();
    inserer(QStringLiteral("DECLA_TVA"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_DEBUT"), QDate(2025, 1, 1).startOfDay()},
            {QStringLiteral("DATE_FIN"), QDate(2025, 12, 31).startOfDay()}, {QStringLiteral("MONTANT_DU"), 0.0}, {QStringLiteral("SOLDE"), 0.0},
            {QStringLiteral("PAIEMENT"), 0.0}, {QStringLiteral("ETAT"), QStringLiteral("En cours")}});
    // Same ID and same dates as the list row above: the shared ID 1 is what ties the record to it.
    inserer(QStringLiteral("DECLARATION_TVA_CA12"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_DEBUT"), QDate(2025, 1, 1).startOfDay()},
            {QStringLiteral("DATE_FIN"), QDate(2025, 12, 31).startOfDay()}});
    md = std::make_unique<TMdDeclaTVA>();
    md12 = std::make_unique<TMdDeclaTVACA12>();
    // Opened after the inserts, so the list already contains return 1.
    md->TblListeDeclaTVA.Open();
}

void FenetresCA12Fixture::TearDown()
{
    // Released in the reverse order of creation. The clock is a global, so it is also put back for
    // the tests that follow.
    md12.reset();
    md.reset();
    HorlogeProgramme = nullptr;
    OpenedCompanyFixture::TearDown();
}

void FenetresCA12Fixture::ligneCA12(const char* Compte, const char* Code, double Debit, double Credit, double Base)
{
    // Both rows of an entry share this id and differ by ORDER_ID; the next call gets a new one.
    const int id = prochaineLigne++;
    // Row 1 carries the account, the VAT code and the base; row 2 swaps the amounts on 4110000000.
    // A credit of 20 on row 1 becomes a debit of 20 on row 2, so the entry balances.
    for (int ordre : {1, 2})
        inserer(QStringLiteral("TRANSFERT_COMPTA"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), ordre},
                {QStringLiteral("JOURNAL"), QStringLiteral("70")}, {QStringLiteral("DATE_PIECE"), QDate(2025, 5, 10).startOfDay()},
                {QStringLiteral("DATE_ECHEANCE"), QDate(2025, 5, 10).startOfDay()},
                {QStringLiteral("CODE_COMPTE"), ordre == 1 ? QString::fromLatin1(Compte) : QStringLiteral("4110000000")},
                {QStringLiteral("DF_NUM"), QStringLiteral("FA%1").arg(id)}, {QStringLiteral("NATURE"), QStringLiteral("Ligne")},
                {QStringLiteral("MONTANT_DEBIT"), ordre == 1 ? Debit : Credit}, {QStringLiteral("MONTANT_CREDIT"), ordre == 1 ? Credit : Debit},
                {QStringLiteral("BASE_HT"), ordre == 1 ? Base : 0.0},
                {QStringLiteral("DF_TYPE_TVA"), ordre == 1 ? QString::fromLatin1(Code) : QString()}, {QStringLiteral("ACHAT_ID"), 0},
                {QStringLiteral("PROVENANCE"), QStringLiteral("A")}, {QStringLiteral("PER_DECLA_TVA"), 0}});
}

double FenetresCA12Fixture::enregistre(const char* Colonne)
{
    // COALESCE makes a box never filled read as 0, like a box holding zero. The column name is
    // placed in the SQL text because a column cannot be a bound parameter.
    return valeur(QStringLiteral("SELECT COALESCE(%1, 0) FROM DECLARATION_TVA_CA12 WHERE ID = 1").arg(QString::fromLatin1(Colonne))).toDouble();
}
