// What the service's validation and transfer of a payment request do to its invoices: validated
// and posted as a sale, then paid by a receipt on the add-on's bank account and posted, on a
// company's database as the main program left it.

#include "BaseFixture.h"
#include "EcrituresControle.h"
#include "EtatsDemandesPaiement.h"
#include "Horloge.h"
#include "OperationsTVA.h"
#include "SelectRows.h"

namespace {

using Kind = ScriptedMessages::Kind;

// Runs validation and payment of a request's invoices through TEtatsDemandesPaiement and reads the
// outcome back with SQL. The facture helper writes a draft and its SAP_DDE_PAIEMENT row, the link
// by which a request identifier leads to its invoices. MAJ_Facture_Validation or MAJ_Facture_Payee
// then runs, and etat, recettes and entrees show the invoice flags, the receipts and the number of
// accounting entries. The invoice, update and transfer days all differ, so an expected date tells
// which of them was used. Scripted messages catch what the user would be told.
const QDate JourFacture(2024, 3, 5);
const QDate JourMiseAJour(2024, 3, 20);
const QDate JourVirement(2024, 3, 25);

struct FacturesDemandesPaiementTest : BaseFixture {
    void SetUp() override
    {
        BaseFixture::SetUp();
        exercice(1, 2024);
        // Being liable to VAT is the default for these tests; the one about a company that is not
        // liable turns this flag to 'F' before it validates.
        inserer(QStringLiteral("ENTREPRISE"),
            {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Aide à domicile")}, {QStringLiteral("ASSUJETTI_TVA"), QStringLiteral("T")}});
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('URSSAF', '5121000000', 'BQ')"));
        // This parameter names the bank account that receives the service's transfers. Receipts
        // are expected to carry this name, and a payment is refused when it is null.
        sql(QStringLiteral("UPDATE SAP_PARAM SET RBA_NOM = 'URSSAF'"));
        // Built last, once the base fixture has been set up and the company, bank and parameter
        // rows are in place.
        etats = std::make_unique<TEtatsDemandesPaiement>(base());
    }

    void TearDown() override
    {
        // The clock is a global, and a test may set it to a lambda that captures one of its locals
        // by reference. It has to be reset here, or a later test would call it after that local is
        // gone.
        HorlogeProgramme = nullptr;
        BaseFixture::TearDown();
    }

    // A draft invoice of 100 € at 20 % on services, and its row in request IdDP.
    void facture(const QString& Num, const QString& IdDP, int Ordre, const char* Compte = "7060300000")
    {
        // 100 before VAT at a rate of 0.2 makes 120 to pay, the figure the payment tests rely on.
        operations.Document(Num, "FA", JourFacture, "03", Compte, 0.2, 100);
        // Puts the three columns back to an unvalidated, unpaid invoice settled by transfer,
        // whatever the helper above stored in them.
        sql(QStringLiteral("UPDATE FACTDEV SET DF_VALIDE = 'F', DF_REGLEE = 'F', DF_TYPE_PAIEMENT = 'VIR' WHERE DF_NUM = :N"),
            {{QStringLiteral("N"), Num}});
        // The rows share ID 1 and differ by ORDER_ID, so each invoice of a test needs its own
        // Ordre. DATEMISEAJOUR is the day a validation is expected to put on the invoice.
        inserer(QStringLiteral("SAP_DDE_PAIEMENT"),
            {{QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), Ordre}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")},
                {QStringLiteral("NUMFACTURECLIENT"), Num}, {QStringLiteral("IDDEMANDEPAIEMENT"), IdDP},
                {QStringLiteral("DATEMISEAJOUR"), JourMiseAJour}});
    }

    // DF_VALIDE, DF_DATE_VALID, TRANSFERT_COMPTA, DF_REGLEE, DF_DATE_REGLEE of an invoice.
    QVariantList etat(const QString& Num)
    {
        // For an unknown number, value(0) gives an empty list instead of failing, and the
        // comparisons made by the callers then fail cleanly.
        const QVariantList ligne = selectRows(base().Attachment(),
            QStringLiteral("SELECT DF_VALIDE, CAST(DF_DATE_VALID AS DATE), TRANSFERT_COMPTA, DF_REGLEE, CAST(DF_DATE_REGLEE AS DATE) "
                           "FROM FACTDEV WHERE DF_NUM = :N"),
            {{QStringLiteral("N"),
                Num}}).value(0);
        return ligne;
    }

    // The receipt lines of an invoice: amount, without VAT, VAT, bank, day, posted.
    QStringList recettes(const QString& Num)
    {
        QStringList lignes;
        // Sorted by ID then ORDER_ID, so a caller can take index 0 as the first receipt and index
        // 1 as the next. Amounts are fixed to two decimals to make the text comparison exact.
        for (const QVariantList& l : selectRows(base().Attachment(),
                 QStringLiteral("SELECT RC_MONTANT, RC_MONTANT_HT, RC_MONTANT_TVA, RBA_NOM, CAST(RC_DATE AS DATE), TRANSFERT_COMPTA, RC_NATURE "
                                "FROM RECETTE WHERE DF_NUM = :N ORDER BY ID, ORDER_ID"),
                 {{QStringLiteral("N"), Num}}))
            lignes << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                          .arg(QString::number(l[0].toDouble(), 'f', 2), QString::number(l[1].toDouble(), 'f', 2),
                              QString::number(l[2].toDouble(), 'f', 2), l[3].toString(), l[4].toDate().toString(Qt::ISODate), l[5].toString(),
                              l[6].toString());
        return lignes;
    }

    // An entry is identified by year and ID together and has several lines, so both are folded
    // into one number before counting: year 1, entry 3 gives 100003. This stays unambiguous while
    // IDs are below 100000.
    int entrees() { return valeur(QStringLiteral("SELECT COUNT(DISTINCT ID_EXERCICE * 100000 + ID) FROM TRANSFERT_COMPTA")).toInt(); }

    TOperationsTVA operations{*this};
    // A pointer, because the object can only be created in SetUp, after the database it works on
    // is ready.
    std::unique_ptr<TEtatsDemandesPaiement> etats;
};

TEST_F(FacturesDemandesPaiementTest, TheRequestsDraftInvoicesAreValidatedOnTheServicesDayAndPosted)
{
    facture(QStringLiteral("FA-2024-00001"), QStringLiteral("D-1"), 1);
    facture(QStringLiteral("FA-2024-00002"), QStringLiteral("D-1"), 2);
    facture(QStringLiteral("FA-2024-00003"), QStringLiteral("D-2"), 3);
    // Validated straight in the table, without any posting, so this invoice adds nothing to the
    // entries counted below.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_VALIDE = 'T', DF_DATE_VALID = '2024-03-06' WHERE DF_NUM = 'FA-2024-00002'"));

    etats->MAJ_Facture_Validation(QStringLiteral("D-1"));

    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(etat(QStringLiteral("FA-2024-00001")).mid(0, 3), (QVariantList{QStringLiteral("T"), JourMiseAJour, QStringLiteral("T")}));
    // Validated already: it keeps its day; another request's draft stays one.
    EXPECT_EQ(etat(QStringLiteral("FA-2024-00002")).value(1).toDate(), QDate(2024, 3, 6));
    EXPECT_EQ(etat(QStringLiteral("FA-2024-00003")).value(0).toString(), QStringLiteral("F"));
    // Of three invoices only the first was posted: the second was already validated and the third
    // belongs to D-2.
    EXPECT_EQ(entrees(), 1);
    EXPECT_EQ(defautsEcritures(base().Attachment()), QStringList());

    // Told again, the service changes nothing more.
    etats->MAJ_Facture_Validation(QStringLiteral("D-1"));
    EXPECT_TRUE(messages.calls().empty());
    // A second run finds no draft left in the request, so a repeated answer from the service must
    // not post the sale twice.
    EXPECT_EQ(entrees(), 1);
}

TEST_F(FacturesDemandesPaiementTest, ACompanyNotLiableToVatValidatesWithoutPosting)
{
    sql(QStringLiteral("UPDATE ENTREPRISE SET ASSUJETTI_TVA = 'F'"));
    facture(QStringLiteral("FA-2024-00001"), QStringLiteral("D-1"), 1);
    etats->MAJ_Facture_Validation(QStringLiteral("D-1"));
    // The invoice is validated on the same day as for a liable company; only the third value,
    // TRANSFERT_COMPTA, stays 'F'.
    EXPECT_EQ(etat(QStringLiteral("FA-2024-00001")).mid(0, 3), (QVariantList{QStringLiteral("T"), JourMiseAJour, QStringLiteral("F")}));
    EXPECT_EQ(entrees(), 0);
}

TEST_F(FacturesDemandesPaiementTest, AnInvoiceThatCannotBePostedStaysADraftAndTheFailureIsTold)
{
    facture(QStringLiteral("FA-2024-00001"), QStringLiteral("D-1"), 1, "");
    etats->MAJ_Facture_Validation(QStringLiteral("D-1"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{
            QStringLiteral("Une erreur s'est produite lors de la mise à jour de la facture associée à la demande de paiement (identifiant : D-1)")});
    // Validation and posting succeed or fail together: after a failed posting the invoice is still
    // a draft and no entry remains.
    EXPECT_EQ(etat(QStringLiteral("FA-2024-00001")).value(0).toString(), QStringLiteral("F"));
    EXPECT_EQ(entrees(), 0);
}

TEST_F(FacturesDemandesPaiementTest, TheTransferPaysTheInvoicesInTurnOnTheAddOnsBankAndIsPosted)
{
    facture(QStringLiteral("FA-2024-00001"), QStringLiteral("D-1"), 1);
    facture(QStringLiteral("FA-2024-00002"), QStringLiteral("D-1"), 2);

    // 120 € settle the first invoice, the 60 € left pay half of the second.
    etats->MAJ_Facture_Payee(QStringLiteral("D-1"), QDateTime(JourVirement, QTime(14, 0)), 180);

    EXPECT_TRUE(messages.calls().empty());
    // Paying a draft also validates and posts it. The validation day is then the transfer's, 25
    // March, and not the 20 March of DATEMISEAJOUR.
    EXPECT_EQ(etat(QStringLiteral("FA-2024-00001")),
        (QVariantList{QStringLiteral("T"), JourVirement, QStringLiteral("T"), QStringLiteral("T"), JourVirement}));
    EXPECT_EQ(recettes(QStringLiteral("FA-2024-00001")),
        QStringList{QStringLiteral("120.00 100.00 20.00 URSSAF 2024-03-25 T Règlement N°1 - Client : CL00001 Facture N° FA-2024-00001")});
    // Half paid, the second invoice is posted as a sale but is not marked as paid, and its payment
    // day stays null.
    EXPECT_EQ(etat(QStringLiteral("FA-2024-00002")).mid(2), (QVariantList{QStringLiteral("T"), QStringLiteral("F"), QVariant()}));
    // VAT is split in proportion to what is received: 60 at 20 % is 50 plus 10. The label says
    // "partiel" because 60 of the 120 are still due.
    EXPECT_EQ(recettes(QStringLiteral("FA-2024-00002")),
        QStringList{QStringLiteral("60.00 50.00 10.00 URSSAF 2024-03-25 T Règlement partiel N°1 - Client : CL00001 Facture N° FA-2024-00002")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT RESTE_A_IMPUTER FROM REC_A_IMPUTER WHERE ID_EXERCICE = 1 AND ID = 1")).toDouble(), 60.0);
    EXPECT_EQ(entrees(), 4); // two sales, two receipts
    EXPECT_EQ(defautsEcritures(base().Attachment()), QStringList());

    // The next transfer pays the rest; a paid invoice takes nothing more.
    etats->MAJ_Facture_Payee(QStringLiteral("D-1"), QDateTime(JourVirement.addDays(5), QTime()), 60);
    // 60 from the first transfer and 60 from this one make the 120 due, so the invoice becomes
    // paid.
    EXPECT_EQ(etat(QStringLiteral("FA-2024-00002")).value(3).toString(), QStringLiteral("T"));
    EXPECT_EQ(recettes(QStringLiteral("FA-2024-00001")).size(), 1);
    // Twenty characters cover the three amounts and the start of the bank name, which leaves the
    // day and the label out of the comparison.
    EXPECT_EQ(recettes(QStringLiteral("FA-2024-00002")).value(1).left(20), QStringLiteral("60.00 50.00 10.00 UR"));
    EXPECT_EQ(defautsEcritures(base().Attachment()), QStringList());
}

// The service gave no day of its own: the program's day, never the engine's.
TEST_F(FacturesDemandesPaiementTest, WithoutTheServicesDayTheInvoicesTakeTheProgramsDay)
{
    const QDate jourProgramme(2024, 4, 2);
    // Fixes the program's clock on a day that differs from the other three, so finding it in a row
    // proves where the date came from.
    HorlogeProgramme = [&] { return QDateTime(jourProgramme, QTime(9, 30)); };
    facture(QStringLiteral("FA-2024-00001"), QStringLiteral("D-1"), 1);
    sql(QStringLiteral("UPDATE SAP_DDE_PAIEMENT SET DATEMISEAJOUR = NULL"));

    etats->MAJ_Facture_Validation(QStringLiteral("D-1"));
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(etat(QStringLiteral("FA-2024-00001")).mid(0, 2), (QVariantList{QStringLiteral("T"), jourProgramme}));

    // A null QDateTime stands for a transfer without a day.
    etats->MAJ_Facture_Payee(QStringLiteral("D-1"), QDateTime(), 120);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(etat(QStringLiteral("FA-2024-00001")).mid(3), (QVariantList{QStringLiteral("T"), jourProgramme}));
    // Field 4, counted from 0, is the day in the text built by recettes; this holds because the
    // bank name contains no space.
    EXPECT_EQ(recettes(QStringLiteral("FA-2024-00001")).value(0).section(QLatin1Char(' '), 4, 4), QStringLiteral("2024-04-02"));
}

TEST_F(FacturesDemandesPaiementTest, ATransferThatCannotBeRecordedIsToldAndWritesNothing)
{
    struct Cas {
        const char* nom;
        const char* preparation;
        QDate jour;
        const char* texte;
    };
    // The cases run in this order on the same invoice. The second restores the bank account
    // removed by the first, and fails because 2 January 2025 is outside the 2024 year opened in
    // SetUp. The third closes that year while the transfer day lies inside it.
    const Cas cas[] = {
        {"no bank account", "UPDATE SAP_PARAM SET RBA_NOM = NULL", JourVirement,
            "Le compte bancaire des virements de l'Urssaf n'est pas renseigné dans les paramètres, règlement impossible"},
        {"no fiscal year", "UPDATE SAP_PARAM SET RBA_NOM = 'URSSAF'", QDate(2025, 1, 2),
            "Il n'existe pas d'exercice ouvert à la date de règlement saisie, règlement impossible"},
        {"closed year", "UPDATE EXERCICES SET EX_CLOTURE = 'T'", JourVirement, "Opération interdite sur un exercice clôturé"},
    };
    facture(QStringLiteral("FA-2024-00001"), QStringLiteral("D-1"), 1);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        messages.clear();
        sql(QString::fromUtf8(c.preparation));
        etats->MAJ_Facture_Payee(QStringLiteral("D-1"), QDateTime(c.jour, QTime()), 120);
        const QStringList erreurs = messages.textsOf(Kind::Erreur);
        // Stops the test here, since the next checks index both messages.
        ASSERT_EQ(erreurs.size(), 2);
        EXPECT_EQ(erreurs[0],
            QStringLiteral("Une erreur s'est produite lors de la mise à jour de la facture associée à la demande de paiement (identifiant : D-1)"));
        // The procedure's own words, without the engine's framing lines.
        EXPECT_EQ(erreurs[1], QString::fromUtf8(c.texte));
        // Neither a receipt nor a paid flag may survive a refusal, which also leaves the invoice
        // fit for the next case.
        EXPECT_EQ(recettes(QStringLiteral("FA-2024-00001")), QStringList());
        EXPECT_EQ(etat(QStringLiteral("FA-2024-00001")).value(3).toString(), QStringLiteral("F"));
    }
}

} // namespace
