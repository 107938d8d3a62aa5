// The recomputation's posting of one sales document by the states of its event list, on a real
// database. The bookkeeping's sales posting is replaced in the test database by a procedure that
// records what it receives.
#include "ComptabilisationVente.h"
#include "ParametersFixture.h"
#include "UClassesParam.h"

namespace {

// Each test reads its outcome from the database: it calls ventes, then counts rows or lists what
// the recording procedure stored.
class ComptabilisationExercice : public ParametersFixture {
protected:
    int Nombre(const QString& Table) { return valeur(QStringLiteral("SELECT COUNT(*) FROM ") + Table).toInt(); }
    void Assujetti(bool Oui) { Entreprise->SetAssujettiTVA(Oui); }
    // A sale an earlier posting could not post, which the purge forgets, and an accounting line,
    // which it keeps.
    void VenteEnErreur()
    {
        sql(QStringLiteral("INSERT INTO TRANSFERT_VENTES_ERREUR (ID_EXERCICE, DF_NUM, MESSAGE_ERREUR) VALUES (1, 'FA-0', 'compte absent')"));
        sql(QStringLiteral("INSERT INTO TRANSFERT_COMPTA (ID_EXERCICE, ID, ORDER_ID) VALUES (1, 1, 1)"));
        home.allowFaultyEntries(QStringLiteral("a bare accounting line, which only has to stay"));
    }
    // Call it once per test and before the posting, with the exact name of the procedure the
    // posting will call. The table comes first because the procedure's body is compiled against
    // it. Nom fills both %1 marks, so the procedure also writes its own name into PROC.
    void ProcedureDeVente(const char* Nom)
    {
        base().Attachment().executeDdl(QStringLiteral("CREATE TABLE VENTES_POSTEES (PROC VARCHAR(40), DF_NUM VARCHAR(15), REGLEMENT CHAR(1))"));
        base().Attachment().executeDdl(
            QStringLiteral("CREATE OR ALTER PROCEDURE %1 (EXERCICE INTEGER, CLIENT VARCHAR(7), DF_NUM VARCHAR(15), TYPE_DF VARCHAR(2), "
                           "RECETTE_ID INTEGER, RECETTE_ORDER_ID INTEGER, REGLEMENT CHAR(1)) AS BEGIN "
                           "INSERT INTO VENTES_POSTEES VALUES ('%1', :DF_NUM, :REGLEMENT); END")
                .arg(QLatin1String(Nom)));
    }
    // Joins number and settlement flag, so FA-1 received with T reads "FA-1T". The expected
    // strings rely on the rows being read in insertion order.
    QString Postees() { return valeur(QStringLiteral("SELECT LIST(DF_NUM || REGLEMENT, ',') FROM VENTES_POSTEES")).toString(); }

    TComptabilisationVente ventes;
};

} // namespace

TEST_F(ComptabilisationExercice, ACompanyNotLiableToVATPostsNothing)
{
    VenteEnErreur();
    Assujetti(false);
    // The last member of the braces says whether the document is settled; the two strings after
    // them are its validated and cancelled states.
    ventes.ComptabiliserExercice(
        1, {QStringLiteral("C1"), QStringLiteral("FA"), QStringLiteral("FA-1"), 0, 0, true}, QStringLiteral("T"), QStringLiteral("F"));
    ventes.ComptabiliserAcompteExercice(
        1, {QStringLiteral("C1"), QStringLiteral("AC"), QStringLiteral("AC-1"), 0, 0, true}, QStringLiteral("T"), QStringLiteral("F"));
    EXPECT_EQ(Nombre(QStringLiteral("TRANSFERT_VENTES_ERREUR")), 1); // not even the purge
}

TEST_F(ComptabilisationExercice, APostingFirstForgetsTheSalesLeftUnpostedAndKeepsTheAccountingLines)
{
    ProcedureDeVente("TRANSFERT_COMPTA_VENTE_VAL");
    VenteEnErreur();
    Assujetti(true);
    ventes.ComptabiliserExercice(
        1, {QStringLiteral("C1"), QStringLiteral("FA"), QStringLiteral("FA-1"), 0, 0, true}, QStringLiteral("T"), QStringLiteral("F"));
    EXPECT_EQ(Nombre(QStringLiteral("TRANSFERT_VENTES_ERREUR")), 0);
    EXPECT_EQ(Nombre(QStringLiteral("TRANSFERT_COMPTA")), 1);
    EXPECT_EQ(Postees(), QStringLiteral("FA-1T"));
}

TEST_F(ComptabilisationExercice, InvoicesArePostedByTheirState)
{
    ProcedureDeVente("TRANSFERT_COMPTA_VENTE_VAL");
    Assujetti(true);
    // Columns are number, settled, validated, cancelled. FA-2 is cancelled and unsettled yet still
    // posted, while FA-3 and FA-4 are left out: here validation decides, not cancellation.
    const std::tuple<const char*, bool, const char*, const char*> cas[] = {
        {"FA-1", true, "T", "F"},
        {"FA-2", false, "T", "T"},
        {"FA-3", true, "F", "F"},
        {"FA-4", true, "F", "T"},
    };
    for (const auto& [numero, regle, valide, annulee] : cas)
        ventes.ComptabiliserExercice(
            1, {QStringLiteral("C1"), QStringLiteral("FA"), QLatin1String(numero), 0, 0, regle}, QLatin1String(valide), QLatin1String(annulee));
    // The settled flag reaches the procedure as a letter: true gives the T of FA-1, false the F of
    // FA-2.
    EXPECT_EQ(Postees(), QStringLiteral("FA-1T,FA-2F"));
}

TEST_F(ComptabilisationExercice, ADepositCreditNoteWhoseDepositIsUnpaidIsNotPosted)
{
    ProcedureDeVente("TRANSFERT_COMPTA_VENTE_VAL_ACPT");
    Assujetti(true);
    sql(QStringLiteral("INSERT INTO FACTACT (DF_NUM, DF_REGLEE) VALUES ('AC-1', 'F')"));
    sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, DF_FA_AV_ASS) VALUES ('AA-1', 'AA', 'AC-1')"));
    // AC-2 has no row in FACTACT, unlike AC-1, which is there and unpaid. AA-2 is posted all the
    // same, so a deposit that cannot be found does not block its credit note.
    sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, DF_FA_AV_ASS) VALUES ('AA-2', 'AA', 'AC-2')"));
    for (const char* numero : {"AA-1", "AA-2"})
        ventes.ComptabiliserAcompteExercice(
            1, {QStringLiteral("C1"), QStringLiteral("AA"), QLatin1String(numero), 0, 0, false}, QStringLiteral("T"), QStringLiteral("F"));
    // A deposit that is settled and validated but cancelled must not reach the procedure, whereas
    // the cancelled invoice FA-2 of the previous test did.
    ventes.ComptabiliserAcompteExercice(
        1, {QStringLiteral("C1"), QStringLiteral("AC"), QStringLiteral("AC-3"), 0, 0, true}, QStringLiteral("T"), QStringLiteral("T"));
    EXPECT_EQ(Postees(), QStringLiteral("AA-2F"));
}
