/*
 * Runs the customer history over a chosen period and checks what it shows against documents,
 * receipts and deposits written straight to the database. Most tests follow one path: insert the
 * data, run calculer on a period, then read the dashboard figures, the rows of CdsFactClient and
 * the balance in solde. calculer returns false when the period holds nothing, so its result is
 * asserted before figures are read. Figures are compared as the text displayed, with a dash for
 * nothing, and amounts in whole cents so that floating-point noise cannot fail a test. One test
 * calls the dashboard procedure directly, to run it without a customer.
 */
#include "HistoriqueFixture.h"

#include "DeclarationModule.h"
#include "OutilsDonnees.h"

using donnees::Champ;
using Kind = ScriptedMessages::Kind;

namespace {

// Start of a period meant to hold the whole history: the dates written by the tests below begin in
// December 2023, well after it.
const QDate DebutTout(2009, 1, 1);

// The rows of CdsFactClient: kind, number, reference, amount excluding VAT in cents.
QStringList documentsListes(TClientDataSet& Documents)
{
    // An empty dataset gives an empty list, so comparing with a one-element QStringList checks the
    // number of rows as well as their content.
    QStringList lignes;
    // The loop leaves the dataset past its last row: a caller that reads fields afterwards has to
    // move the cursor first, with First() or Locate(). The amount is rounded, not truncated, since
    // a float times 100 can fall just under the whole number; 1000.00 is listed as 100000.
    for (Documents.First(); !Documents.Eof(); Documents.Next())
        lignes << QStringLiteral("%1 %2 %3 %4")
                      .arg(Champ(Documents, "TYPE_DF").AsString(), Champ(Documents, "DF_NUM").AsString(), Champ(Documents, "DF_REFERENCE").AsString())
                      .arg(std::llround(Champ(Documents, "DF_MONTANT").AsFloat() * 100));
    return lignes;
}

} // namespace

TEST_F(Historique, TheWholeHistoryShowsEachStateOfTheCustomersDocuments)
{
    documentsAcme();
    ASSERT_TRUE(calculer(DebutTout, Jour));
    struct Cas {
        const char* Champ;
        const char* Texte;
    };
    // The invoiced total leaves out the paid invoice and subtracts the credit note: 1000 + 500 +
    // 300 + 200 - 50 = 1950 before VAT, 2340 with VAT at 20%, for 5 documents. The paid invoice
    // has its own total of 1000 for 1 document. A dash is expected where nothing is counted.
    const Cas cas[] = {{"DEVIS", "1"}, {"MNT_DEVIS", "1 000,00"}, {"MNT_DEVIS_TVA", "200,00"}, {"MNT_DEVIS_TTC", "1 200,00"}, {"BDC", "1"},
        {"MNT_BDC", "500,00"}, {"FACT_BROU", "1"}, {"MNT_FACT_BROU", "300,00"}, {"FACT_VAL", "1"}, {"MNT_FACT_VAL", "200,00"},
        {"MNT_FACT_VAL_TVA", "40,00"}, {"MNT_FACT_VAL_TTC", "240,00"}, {"FACT_REGLEE", "1"}, {"MNT_FACT_REGLEE", "1 000,00"},
        {"MNT_FACT_REGLEE_TTC", "1 200,00"}, {"NB_AVOIR_NRBT", "1"}, {"MNT_AVOIR_NRBT", "- 50,00"}, {"MNT_AVOIR_NRBT_TVA", "- 10,00"},
        {"MNT_AVOIR_NRBT_TTC", "- 60,00"}, {"NB_AVOIR_RBT", "-"}, {"MNT_GAINS", "-"}, {"ACPT_PP", "-"},
        // Quote, order, draft, unpaid invoice and pending credit note.
        {"MNT_NBR_FACT", "5"}, {"MNT_TOT_FACT", "1 950,00"}, {"MNT_TOT_FACT_TTC", "2 340,00"}, {"MNT_NBR_FACT_R", "1"},
        {"MNT_TOT_FACT_R", "1 000,00"}, {"MNT_TOT_SERV", "1 950,00"}, {"MNT_TOT_BIENS", "-"}};
    for (const Cas& c : cas)
        EXPECT_EQ(figure(c.Champ).trimmed(), QString::fromUtf8(c.Texte)) << c.Champ;
    // The balance is negative when the customer owes money: the unpaid invoice of 240.00 less the
    // pending credit note of 60.00, both with VAT, gives -180.00.
    EXPECT_EQ(cents(solde), -18000);

    // Each figure against its own sum over the rows.
    const std::pair<const char*, QString> sommes[] = {{"MNT_DEVIS", QStringLiteral("F.DF_TYPE = 'DV'")},
        {"MNT_BDC", QStringLiteral("F.DF_TYPE = 'BC'")}, {"MNT_FACT_BROU", QStringLiteral("F.DF_TYPE = 'FA' AND F.DF_VALIDE = 'F'")},
        {"MNT_FACT_VAL", QStringLiteral("F.DF_TYPE = 'FA' AND F.DF_VALIDE = 'T' AND F.DF_REGLEE = 'F'")},
        {"MNT_FACT_REGLEE", QStringLiteral("F.DF_TYPE = 'FA' AND F.DF_REGLEE = 'T'")}};
    // The conditions do not overlap: a draft, an unpaid validated invoice and a paid one each fall
    // under a single invoice figure.
    for (const auto& [champ, condition] : sommes)
        EXPECT_EQ(cents(Champ(clients->CdsTablBord, champ).AsFloat()), somme(condition)) << champ;
    // A credit note is stored with a positive amount, as its row in the list below shows (5000),
    // while the dashboard counts it as negative; hence the change of sign.
    EXPECT_EQ(cents(Champ(clients->CdsTablBord, "MNT_AVOIR_NRBT").AsFloat()), -somme(QStringLiteral("F.DF_TYPE = 'AV'")));

    // Every document is listed, in date order.
    EXPECT_EQ(documentsListes(clients->CdsFactClient),
        (QStringList{QStringLiteral("Rarod DV-2024-00001 Objet DV-2024-00001 100000"),
            QStringLiteral("Bon de commande BC-2024-00001 Objet BC-2024-00001 50000"),
            QStringLiteral("Facture FA-2024-00011 Objet FA-2024-00011 30000"), QStringLiteral("Facture FA-2024-00012 Objet FA-2024-00012 20000"),
            QStringLiteral("Facture FA-2024-00013 Objet FA-2024-00013 100000"), QStringLiteral("Avoir AV-2024-00001 Objet AV-2024-00001 5000")}));
}

TEST_F(Historique, TheUnpaidInvoicesOnlyKeepTheUnpaidInvoiceAndTheBalance)
{
    documentsAcme();
    // The third argument restricts the history to unpaid invoices.
    ASSERT_TRUE(calculer(DebutTout, Jour, true));
    EXPECT_EQ(documentsListes(clients->CdsFactClient), QStringList{QStringLiteral("Facture FA-2024-00012 Objet FA-2024-00012 20000")});
    // The states left out show a dash. The credit note is not among them, because the balance
    // checked below still needs it.
    for (const char* champ : {"DEVIS", "MNT_DEVIS", "BDC", "MNT_BDC", "FACT_BROU", "MNT_FACT_BROU", "FACT_REGLEE", "MNT_FACT_REGLEE"})
        EXPECT_EQ(figure(champ).trimmed(), QStringLiteral("-")) << champ;
    EXPECT_EQ(figure("MNT_FACT_VAL_TTC").trimmed(), QStringLiteral("240,00"));
    EXPECT_EQ(figure("MNT_AVOIR_NRBT_TTC").trimmed(), QStringLiteral("- 60,00"));
    // Left empty rather than 0.
    EXPECT_TRUE(Champ(clients->CdsTablBord, "MNT_FACT_REGLEE_TTC").IsNull());
    // Same balance as without the restriction: -240.00 + 60.00.
    EXPECT_EQ(cents(solde), -18000);
}

TEST_F(Historique, AnInvoicePaidInThePeriodIsListedAndCountedEvenDatedBefore)
{
    // Dated 20 December 2023 and paid on 5 January 2024, so the invoice date and the payment date
    // fall in different years.
    piece(QStringLiteral("FA-2023-00090"), QStringLiteral("FA"), QDate(2023, 12, 20), 1, 400,
        {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_REGLEE"), QStringLiteral("T")},
            {QStringLiteral("DF_DATE_REGLEE"), QDateTime(QDate(2024, 1, 5), QTime())}});
    // Only the payment date is inside this period; a selection on DF_DATE alone would miss the
    // invoice.
    ASSERT_TRUE(calculer(QDate(2024, 1, 1), QDate(2024, 12, 31)));
    EXPECT_EQ(documentsListes(clients->CdsFactClient), QStringList{QStringLiteral("Facture FA-2023-00090 Objet FA-2023-00090 40000")});
    EXPECT_EQ(figure("FACT_REGLEE").trimmed(), QStringLiteral("1"));
    EXPECT_EQ(figure("MNT_FACT_REGLEE").trimmed(), QStringLiteral("400,00"));
    // The period before it neither lists nor counts it.
    ASSERT_TRUE(calculer(QDate(2023, 1, 1), QDate(2023, 12, 31)));
    EXPECT_EQ(figure("FACT_REGLEE").trimmed(), QStringLiteral("-"));
}

TEST_F(Historique, APeriodWithNothingSaysSoAndFindsNothing)
{
    documentsAcme();
    // The customer does have documents, but none in 2025: the result depends on the period and not
    // on the customer being empty.
    EXPECT_FALSE(calculer(QDate(2025, 1, 1), QDate(2025, 12, 31)));
    // textsOf gives the texts recorded for that kind, so a message shown twice would fail here
    // too.
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Aucun historique pour ce client")});
    // The list must be emptied as well, or the rows of an earlier period could stay on screen
    // beside the message.
    EXPECT_TRUE(clients->CdsFactClient.IsEmpty());
}

TEST_F(Historique, ACustomerWithOnlyADepositHasOneDepositRowNamingItsInvoice)
{
    // In this table DF_MONTANT holds the amount with VAT, 120 = 100 + 20, whereas the invoices of
    // FACTDEV hold the amount before VAT there. The invoice named in DF_FACT_ASS is not created by
    // this test: its number only has to reach the reference text.
    inserer(QStringLiteral("FACTACT"),
        {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("DF_NUM"), QStringLiteral("AC-2024-00001")}, {QStringLiteral("CLI_CODE"), Acme},
            {QStringLiteral("DF_MONTANT"), 120.0}, {QStringLiteral("DF_MONTANT_HT"), 100.0}, {QStringLiteral("DF_MONTANT_TVA"), 20.0},
            {QStringLiteral("DF_DATE_ACT"), QDate(2024, 4, 2)}, {QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA-2023-00777")},
            {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_REGLEE"), QStringLiteral("T")},
            {QStringLiteral("DF_DATE_REGLEE"), QDate(2024, 4, 3)}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}});
    recette(1, QStringLiteral("AC-2024-00001"), QStringLiteral("AC"), QDate(2024, 4, 3), 120, 20);
    ASSERT_TRUE(calculer(QDate(2024, 1, 1), QDate(2024, 12, 31)));
    TClientDataSet& d = clients->CdsFactClient;
    // The row lists 100.00, the amount before VAT, so that deposits and invoices can be read in
    // the same column.
    EXPECT_EQ(documentsListes(d), QStringList{QString::fromUtf8("Acompte AC-2024-00001 Acompte facture N°FA-2023-00777 10000")});
    // documentsListes left the cursor at the end; the fields below need the row again.
    d.First();
    EXPECT_EQ(Champ(d, "DF_TYPE").AsString(), QStringLiteral("AC"));
    // Its own fiscal year, whatever the documents read before.
    EXPECT_EQ(Champ(d, "ID_EXERCICE").AsInteger(), 2);
    // The receipt of 120 counts without its VAT of 20: 100.00 received.
    EXPECT_EQ(cents(Champ(d, "DF_MONTANT_REGLE").AsFloat()), 10000);
    EXPECT_EQ(Champ(d, "DF_DATE_REGLEE").AsDateTime().date(), QDate(2024, 4, 3));
}

TEST_F(Historique, ReceiptsOnUnpaidInvoicesGainsAndLossesCountInTheirPeriod)
{
    documentsAcme();
    // A part payment of the unpaid invoice, a gain and a loss in March, a part payment in June.
    recette(1, QStringLiteral("FA-2024-00012"), QStringLiteral("FA"), QDate(2024, 3, 4), 60, 10);
    // The gain and the loss are booked on the paid invoice, and only their receipt kind sets them
    // apart from a payment.
    recette(2, QStringLiteral("FA-2024-00013"), QStringLiteral("FA"), QDate(2024, 3, 5), 3, 0, QStringLiteral("GAINSDIV"));
    // A loss is entered as a negative amount but shown as 2,00.
    recette(3, QStringLiteral("FA-2024-00013"), QStringLiteral("FA"), QDate(2024, 3, 6), -2, 0, QStringLiteral("PERTE"));
    // Outside the period computed below: if it were counted, the part payments would be 2 receipts
    // and 72,00 with VAT.
    recette(4, QStringLiteral("FA-2024-00012"), QStringLiteral("FA"), QDate(2024, 6, 1), 12, 2);
    ASSERT_TRUE(calculer(QDate(2024, 3, 1), QDate(2024, 3, 31)));
    // GAINS_PERTES adds the two sizes, 3 + 2 = 5, and not the net of 1. The settled total adds the
    // part payment before VAT to the paid invoice, 1000 + 50 = 1050, which makes 2 items.
    const std::pair<const char*, const char*> cas[]
        = {{"ACPT_PP", "1"}, {"ACPT_PP_MNT", "50,00"}, {"ACPT_PP_MNT_TVA", "10,00"}, {"ACPT_PP_MNT_TTC", "60,00"}, {"MNT_GAINS", "3,00"},
            {"MNT_PERTE", "2,00"}, {"GAINS_PERTES", "5,00"}, {"FACT_REGLEE", "1"}, {"MNT_TOT_FACT_R", "1 050,00"}, {"MNT_NBR_FACT_R", "2"}};
    for (const auto& [champ, texte] : cas)
        EXPECT_EQ(figure(champ).trimmed(), QString::fromUtf8(texte)) << champ;
    // The unpaid invoice is listed by its receipt of the period with what it received.
    TClientDataSet& d = clients->CdsFactClient;
    // Locate also puts the cursor on the row, which the next line reads; without the assertion a
    // missing invoice would be checked on some other row.
    ASSERT_TRUE(d.Locate(QStringLiteral("DF_NUM"), QStringLiteral("FA-2024-00012")));
    EXPECT_EQ(cents(Champ(d, "DF_MONTANT_REGLE").AsFloat()), 6000);
}

TEST_F(Historique, TheGoodsAndServicesAreSplitByTheDocumentsLines)
{
    // One quote with lines of both kinds, 300 of goods and 100 of services before VAT: the split
    // has to come from the lines, as the document has a single total of 400.
    facture(QStringLiteral("DV-2024-00002"), QStringLiteral("DV"), {{1, 300, 360, "03", "A", 0, "Biens"}, {1, 100, 120, "03", "A", 0, "Services"}},
        {{QStringLiteral("CLI_CODE"), Acme}, {QStringLiteral("DF_DATE"), QDateTime(QDate(2024, 5, 1), QTime())}});
    ASSERT_TRUE(calculer(QDate(2024, 1, 1), QDate(2024, 12, 31)));
    EXPECT_EQ(figure("MNT_BIENS_DEVIS").trimmed(), QStringLiteral("300,00"));
    EXPECT_EQ(figure("MNT_SERV_DEVIS").trimmed(), QStringLiteral("100,00"));
    // The overall goods figure takes the goods lines alone, not the 400 of the quote.
    EXPECT_EQ(figure("MNT_TOT_BIENS").trimmed(), QStringLiteral("300,00"));
}

TEST_F(Historique, AnotherCustomersDocumentsNeverCount)
{
    documentsAcme();
    // The layouts' own invoice of CL00001 is in the same year.
    ASSERT_TRUE(calculer(DebutTout, Jour));
    EXPECT_FALSE(clients->CdsFactClient.Locate(QStringLiteral("DF_NUM"), QStringLiteral("FA-2024-00001")));
}

TEST_F(Historique, WithoutACustomerTheDashboardReadsEveryCustomer)
{
    documentsAcme();
    // The layouts' draft invoice of CL00001, 120.00, beside ACME's draft of 300.00.
    ExecuterProcedure(histo->SpMajMontant, {});
    // CLI_CODE is left out here, which means all customers: drafts of 120 + 300 = 420.00.
    ExecuterProcedure(histo->SpTableauBordClient, {{"DATE_DEB", QDate(2024, 1, 1)}, {"DATE_FIN", QDate(2024, 12, 31)}});
    EXPECT_EQ(histo->SpTableauBordClient.ParamByName(QStringLiteral("FACT_BROU")).AsInteger(), 2);
    EXPECT_EQ(cents(histo->SpTableauBordClient.ParamByName(QStringLiteral("MNT_FACT_BROU")).AsFloat()), 42000);
    // The same dates with a customer: only the draft of ACME remains, so the parameter does
    // restrict the reading.
    ExecuterProcedure(histo->SpTableauBordClient, {{"DATE_DEB", QDate(2024, 1, 1)}, {"DATE_FIN", QDate(2024, 12, 31)}, {"CLI_CODE", Acme}});
    EXPECT_EQ(histo->SpTableauBordClient.ParamByName(QStringLiteral("FACT_BROU")).AsInteger(), 1);
}

TEST_F(Historique, ADocumentChangedSinceItsStoredTotalsIsReadFromItsLinesAndTheOpeningWritesNothing)
{
    documentsAcme();
    // The totals stored by a save, then a line of the unpaid invoice changed by another workstation
    // whose refresh has not run yet: the invoice is noted, its stored total still 200.00.
    ExecuterProcedure(histo->SpMajMontant, {});
    // The line goes from 200 to 250 before VAT, and to 300 with VAT, while the invoice's own
    // DF_MONTANT is not touched by this statement.
    sql(QStringLiteral("UPDATE LIGNE_DF SET ART_PU_HT = 250, ART_PU = 300, DF_MNT_LIG_HT = 250, DF_MNT_LIG = 300 "
                       "WHERE DF_NUM = 'FA-2024-00012' AND DF_TYPE = 'FA'"));
    // Number of notes and stored total in one text, so a single comparison covers both. COALESCE
    // is needed because joining a NULL total would make the whole text NULL, and two NULLs would
    // compare as equal.
    const QString etat = QStringLiteral("SELECT (SELECT COUNT(*) FROM FACTDEV_A_CALCULER) || ' ' || COALESCE(DF_MONTANT, -1) FROM FACTDEV "
                                        "WHERE DF_NUM = 'FA-2024-00012' AND DF_TYPE = 'FA'");
    const QString avant = valeur(etat).toString();
    // Precondition of the test: if the stored total had already moved to 250, the figures below
    // would not prove that they come from the lines.
    ASSERT_EQ(cents(valeur(QStringLiteral("SELECT DF_MONTANT FROM FACTDEV WHERE DF_NUM = 'FA-2024-00012' AND DF_TYPE = 'FA'")).toDouble()), 20000);

    ASSERT_TRUE(calculer(DebutTout, Jour));
    EXPECT_EQ(figure("MNT_FACT_VAL").trimmed(), QStringLiteral("250,00"));
    EXPECT_EQ(figure("MNT_FACT_VAL_TTC").trimmed(), QStringLiteral("300,00"));
    // The balance follows the changed line too: -(300.00 - 60.00).
    EXPECT_EQ(cents(solde), -24000);
    TClientDataSet& d = clients->CdsFactClient;
    ASSERT_TRUE(d.Locate(QStringLiteral("DF_NUM"), QStringLiteral("FA-2024-00012")));
    EXPECT_EQ(cents(Champ(d, "DF_MONTANT").AsFloat()), 25000);
    // VAT taken from the line as well: 300 - 250 = 50.00.
    EXPECT_EQ(cents(Champ(d, "DF_MONTANT_TVA").AsFloat()), 5000);
    // Neither the note nor the stored total moved.
    EXPECT_EQ(valeur(etat).toString(), avant);
}

TEST_F(Historique, ADepositCountsWhileItsInvoiceIsUnpaidAndItIsNotCancelled)
{
    documentsAcme();
    // Deposits received in March: on the unpaid invoice (goods), on the paid one, cancelled, and
    // of no invoice yet (services).
    struct Acompte {
        const char* Num;
        // Empty for a deposit not yet tied to an invoice.
        const char* Facture;
        const char* Annulee;
        const char* Nature;
        // Amount with VAT; the insertion below derives the rest at 20%, so 60 gives 50 before VAT
        // and 10 of VAT.
        double Ttc;
    };
    // Only the first and the last must count: 50 + 30 = 80 before VAT, 10 + 6 = 16 of VAT. The
    // second belongs to a paid invoice, already counted in full, and the third is cancelled.
    const Acompte acomptes[] = {{"AC-2024-00001", "FA-2024-00012", "F", "Biens", 60}, {"AC-2024-00002", "FA-2024-00013", "F", "Biens", 120},
        {"AC-2024-00003", "FA-2024-00012", "T", "Biens", 240}, {"AC-2024-00004", "", "F", "Services", 36}};
    int id = 1;
    for (const Acompte& a : acomptes) {
        inserer(QStringLiteral("FACTACT"),
            {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("DF_NUM"), QString::fromLatin1(a.Num)}, {QStringLiteral("CLI_CODE"), Acme},
                {QStringLiteral("DF_MONTANT"), a.Ttc}, {QStringLiteral("DF_MONTANT_HT"), a.Ttc / 1.2},
                {QStringLiteral("DF_MONTANT_TVA"), a.Ttc - a.Ttc / 1.2}, {QStringLiteral("DF_DATE_ACT"), QDate(2024, 3, 2)},
                {QStringLiteral("DF_FACT_ASS"), QString::fromLatin1(a.Facture)}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
                {QStringLiteral("DF_REGLEE"), QStringLiteral("T")}, {QStringLiteral("DF_DATE_REGLEE"), QDate(2024, 3, 3)},
                {QStringLiteral("DF_ANNULEE"), QString::fromLatin1(a.Annulee)}, {QStringLiteral("TYPE_ART"), QString::fromLatin1(a.Nature)}});
        // Each deposit gets its receipt, the cancelled one included, so an exclusion can only come
        // from the state of the deposit or of its invoice.
        recette(id++, QString::fromLatin1(a.Num), QStringLiteral("AC"), QDate(2024, 3, 3), a.Ttc, a.Ttc - a.Ttc / 1.2);
    }
    ASSERT_TRUE(calculer(QDate(2024, 3, 1), QDate(2024, 3, 31)));
    const std::pair<const char*, const char*> cas[]
        = {{"ACPT_PP", "2"}, {"ACPT_PP_MNT", "80,00"}, {"ACPT_PP_MNT_TVA", "16,00"}, {"ACPT_PP_BIENS", "50,00"}, {"ACPT_PP_SERV", "30,00"}};
    for (const auto& [champ, texte] : cas)
        EXPECT_EQ(figure(champ).trimmed(), QString::fromUtf8(texte)) << champ;
    // The unpaid invoice received its deposit that is not cancelled.
    TClientDataSet& d = clients->CdsFactClient;
    ASSERT_TRUE(d.Locate(QStringLiteral("DF_NUM"), QStringLiteral("FA-2024-00012")));
    // 60 / 1.2 = 50.00. The cancelled deposit names the same invoice and would have added 200.00.
    EXPECT_EQ(cents(Champ(d, "DF_MONTANT_REGLE").AsFloat()), 5000);
}
