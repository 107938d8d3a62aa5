// The add-on posts the invoices it validates or cancels through the database's posting
// procedures, in the fiscal year of each document.

#include "ComplementFixture.h"
#include "EcrituresControle.h"
#include "VenteComptabilisable.h"

namespace {

// The inserted rows and the calls share these two values, so the posting finds the documents
// prepared below.
const QString Client = QStringLiteral("C0001");
const QString Numero = QStringLiteral("FA-2024-00001");

// Prepares what a posting needs: fiscal years, a company liable to VAT, a client, and one invoice
// with its line. Each test then calls the transfer and looks at the tables it fills.
struct TransfertComptaComplement : ComplementFixture {
    void SetUp() override
    {
        ComplementFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function. Without this check
        // the inserts would run on a database that was not opened.
        if (HasFatalFailure())
            return;
        // Two years, so that a posting in the wrong one can be seen: the invoice of March 2024
        // belongs to year 2, and year 1 is closed.
        exercice(1, 2023, Clos);
        exercice(2, 2024, ParDefaut);
        sql(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC, ASSUJETTI_TVA, DATE_ASSUJETTI_TVA) VALUES ('Ménage Plus', 'T', '2020-01-01')"));
        inserer(QStringLiteral("CLIENT"),
            {{QStringLiteral("CLI_CODE"), Client}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand SARL")}, {QStringLiteral("CIVILITE"), 0},
                {QStringLiteral("CLI_ADR_FACT"), 0}});
        // With a null time the value is midnight of that day. The due date, 30 days later, is 14
        // April 2024.
        const QDateTime date(QDate(2024, 3, 15), QTime());
        // The invoice starts validated, not cancelled and not yet transferred. The state that
        // counts in a test is also passed to the call, through transferer().
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), Numero}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("ID_EXERCICE"), 2},
                {QStringLiteral("DF_DATE"), date}, {QStringLiteral("DF_DATE_ECHEANCE"), date.addDays(30)}, {QStringLiteral("CLI_CODE"), Client},
                {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand SARL")}, {QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("A")},
                {QStringLiteral("DF_REMISE"), 0.0}, {QStringLiteral("MNT_REMISE"), 0.0}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
                {QStringLiteral("DF_REGLEE"), QStringLiteral("F")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")},
                {QStringLiteral("FACTURER_TTC"), QStringLiteral("F")}, {QStringLiteral("DF_DEBOURS"), QStringLiteral("F")},
                {QStringLiteral("NUM_ADHERENT"), 0}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
        // One unit at 100 before tax and 120 with tax. It agrees with the 100 and 20 given to
        // VenteComptabilisable below; change these amounts together.
        inserer(QStringLiteral("LIGNE_DF"),
            {{QStringLiteral("DF_NUM"), Numero}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_LIG"), 1},
                {QStringLiteral("DF_NB_LIG"), 1}, {QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("ART_DESIGNATION"), QStringLiteral("Ménage")},
                {QStringLiteral("TYPE_ART"), QStringLiteral("Services")}, {QStringLiteral("ART_QTE"), 1.0}, {QStringLiteral("ART_PU_HT"), 100.0},
                {QStringLiteral("ART_PU"), 120.0}, {QStringLiteral("DF_MNT_LIG_HT"), 100.0}, {QStringLiteral("DF_MNT_LIG"), 120.0},
                {QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("A")}, {QStringLiteral("DF_REMISE"), 0.0},
                {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("MNT_EP"), 0.0},
                {QStringLiteral("MNT_A_ZERO"), QStringLiteral("F")}, {QStringLiteral("SERV_PERS"), QStringLiteral("T")}});
        VenteComptabilisable(*this, Numero, QStringLiteral("FA"), 100.0, 20.0);
        // An error left by an earlier posting, which the purge clears.
        inserer(QStringLiteral("TRANSFERT_VENTES_ERREUR"),
            {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-2024-00099")},
                {QStringLiteral("MESSAGE_ERREUR"), QStringLiteral("Compte absent")}});
    }
    // Fixes what the tests do not vary and leaves the two flags, "T" or "F": whether the invoice
    // is validated and whether it is cancelled. The date passed, 2 April 2024, differs from the
    // invoice's own.
    void transferer(const char* Valide, const char* Annulee)
    {
        complement->Transfert_Compta_Validation(
            Client, QStringLiteral("FA"), Numero, 0, 0, false, QString::fromLatin1(Valide), QString::fromLatin1(Annulee), QDate(2024, 4, 2));
    }
    qlonglong compte(const QString& select) { return valeur(select).toLongLong(); }
};

// The first two counts go together: there are lines in year 2 and none in another year.
TEST_F(TransfertComptaComplement, AValidatedInvoiceIsPostedInItsOwnFiscalYear)
{
    transferer("T", "F");
    EXPECT_GT(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE DF_NUM = 'FA-2024-00001' AND ID_EXERCICE = 2")), 0);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE <> 2")), 0);
    // The error planted in SetUp concerns another invoice, so an empty table shows that the purge
    // is not limited to the invoice being posted, and also that this posting left no error of its
    // own.
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_VENTES_ERREUR")), 0);
    EXPECT_EQ(defautsEcritures(base().Attachment()), QStringList());
}

// Cancelling adds lines to the first entry and does not delete it.
TEST_F(TransfertComptaComplement, ACancelledInvoiceHasItsEntryReversedInItsYear)
{
    transferer("T", "F");
    // Counted between the two calls: the second must leave more lines than the first did, still in
    // year 2.
    const qlonglong lignes = compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA"));
    transferer("T", "T");
    EXPECT_GT(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 2")), lignes);
    EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE <> 2")), 0);
    EXPECT_EQ(defautsEcritures(base().Attachment()), QStringList());
}

TEST_F(TransfertComptaComplement, WhatRunsBesidesAValidation)
{
    // erreursRestantes tells whether the purge ran: 1 when the planted row is still there, 0 when
    // it was cleared.
    struct Cas {
        const char* assujetti;
        const char* valide;
        const char* annulee;
        qlonglong erreursRestantes;
    };
    // Not liable to VAT: not even the purge runs. An invoice not validated: the purge only.
    const Cas cas[] = {{"F", "T", "F", 1}, {"T", "F", "F", 0}, {"T", "F", "T", 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.assujetti) + c.valide + c.annulee);
        // Puts the table back to exactly one row, since an earlier case may or may not have purged
        // it.
        sql(QStringLiteral("DELETE FROM TRANSFERT_VENTES_ERREUR"));
        inserer(QStringLiteral("TRANSFERT_VENTES_ERREUR"),
            {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-2024-00099")}});
        // No WHERE clause is needed: SetUp inserted the only company of this database.
        sql(QStringLiteral("UPDATE ENTREPRISE SET ASSUJETTI_TVA = :A"), {{QStringLiteral("A"), QString::fromLatin1(c.assujetti)}});
        transferer(c.valide, c.annulee);
        // The variant for the other document type is held to the same rules, so the counts below
        // are taken after both calls. Its document is not in the tables, and neither flag
        // combination posts anything for it.
        complement->Transfert_Compta_Validation_AC(Client, QStringLiteral("AC"), QStringLiteral("AC-2024-00001"), 0, 0, false,
            QString::fromLatin1(c.valide), QString::fromLatin1(c.annulee));
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_VENTES_ERREUR")), c.erreursRestantes);
        // Even the last case, cancelled but not validated, posts nothing: there is no entry to
        // reverse.
        EXPECT_EQ(compte(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")), 0);
    }
}

TEST_F(TransfertComptaComplement, TheRateOfAVatCode)
{
    EXPECT_EQ(
        complement->RechTauxTVA(QStringLiteral("03")), valeur(QStringLiteral("SELECT DF_TVA_POURC FROM TVA WHERE DF_TYPE_TVA = '03'")).toDouble());
    // Without this, a code missing from the table could pass the comparison above as 0 on both
    // sides.
    EXPECT_GT(complement->RechTauxTVA(QStringLiteral("03")), 0.0);
}

} // namespace
