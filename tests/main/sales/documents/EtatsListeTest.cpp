// The state changes the documents list makes on its current document: a quote or order accepted,
// refused or invoiced, an invoice credited or cancelled, a document deleted, duplicated or
// renumbered, each with the questions the user answers and what the database keeps.
#include "SaisieFixture.h"

#include "FAjoutModFactures_Light.h"
#include "Globales.h"
#include "RafraichissementPrincipal.h"
#include "ScriptedMessages.h"
#include "UClassesParam.h"

#include <QPushButton>

namespace {

using Kind = ScriptedMessages::Kind;

// Base of all the tests here. A test writes its documents straight into the tables, puts the list
// on one of them, queues the answers and dates, runs one action of the list, then reads the
// messages and the tables back. The queueing has to come first, because the action opens its
// questions and dialogs itself and does not return before they are answered.
struct EtatsListe : Saisie {
    void SetUp() override
    {
        Saisie::SetUp();
        // A fatal assertion in the base SetUp only leaves that function. Without this check the
        // SQL below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        prefixes();
        // The numbers expected below, such as AV-2026-00001 and AA-2026-00001, come from these
        // patterns, AAAA giving way to the year. An UPDATE changes only rows that exist, hence its
        // place after prefixes().
        sql(QStringLiteral("UPDATE PREFIXE SET PREF_FACT_AV = 'AV-AAAA-', PREF_FACT_AA = 'AA-AAAA-'"));
        client(QStringLiteral("CL00001"), QStringLiteral("Alpha"));
        ParamGeneraux->SetOpeConfSupp(false);
        // A question without a queued answer gets no, so a confirmation the test did not foresee
        // stops the action instead of letting it through. The tests that delete without queueing a
        // yes depend on the setting above as well.
        messages.setDefaultQuestion(false);
    }

    // Colonne goes into the SELECT as it is, so a caller may pass an expression such as a CAST or
    // two columns joined by ||. The filter needs the type as well as the number, since a quote and
    // an order may share a number.
    QString colonne(const QString& Num, const QString& Type, const char* Colonne)
    {
        return valeur(QStringLiteral("SELECT %1 FROM FACTDEV WHERE DF_NUM = :N AND DF_TYPE = :T").arg(QString::fromLatin1(Colonne)),
            {{QStringLiteral("N"), Num}, {QStringLiteral("T"), Type}})
            .toString();
    }
    // Meant for COUNT(*), which yields a row even when nothing matches. Text that is no number
    // would come out as 0 through toInt.
    int nombre(const QString& Select, const ParametresSql& Parametres = {}) { return valeur(Select, Parametres).toInt(); }
    // The documents of a kind by number.
    QStringList documents(const char* Type)
    {
        // The order is fixed so that the result can be compared with a literal list.
        return lignes(
            QStringLiteral("SELECT DF_NUM FROM FACTDEV WHERE DF_TYPE = :T ORDER BY DF_NUM"), {{QStringLiteral("T"), QString::fromLatin1(Type)}});
    }
    // The list of that kind on the row of that number.
    void sur(const QString& Type, const QString& Num)
    {
        // The three steps depend on each other: the list must be open before a row can be located,
        // and the buttons are worked out again for the row reached. Tests that click a button rely
        // on that last step, because click() on a disabled Qt button does nothing.
        ouvrir(Type);
        // A failed assertion leaves this helper but not the test that called it: the test is
        // marked failed and goes on with the list on another row.
        ASSERT_TRUE(liste->Module->TblFactures.Locate(QStringLiteral("DF_NUM"), Num));
        liste->MajBoutons();
    }
    // Writes a document of two lines, 1 x 100 and 2 x 25, so 150 before tax with both fees at
    // zero. Valide and Reglee take "T" or "F": "F", "F" is a draft, "T", "F" a validated invoice
    // still unpaid, "T", "T" a paid invoice or an accepted quote.
    void etat(const QString& Num, const QString& Type, const char* Valide, const char* Reglee, const ParametresSql& Autres = {})
    {
        ParametresSql entete = {{QStringLiteral("DF_VALIDE"), QString::fromLatin1(Valide)},
            {QStringLiteral("DF_REGLEE"), QString::fromLatin1(Reglee)}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Alpha")}};
        // Applied after the defaults, so that a caller can add a column, such as DF_DATE_REGLEE,
        // or replace one.
        remplacer(entete, Autres);
        document(
            Num, Type, {{1, 100, 100}, {2, 25, 25}}, entete, {{QStringLiteral("DF_FRAIS_PORT"), 0.0}, {QStringLiteral("DF_FRAIS_DOSSIER"), 0.0}});
    }
    // Writes a deposit of 50 attached to the document numbered Facture. The whole amount is
    // outside VAT, which is why the total, the net and the non-taxable part are all 50 and the tax
    // is 0. It starts unvalidated, unpaid, not cancelled and not posted.
    void acompte(const char* Num, const char* Facture, const ParametresSql& Autres = {})
    {
        ParametresSql colonnes = {{QStringLiteral("DF_NUM"), QString::fromLatin1(Num)}, {QStringLiteral("ID_EXERCICE"), 1},
            {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_DATE_ACT"), Jour}, {QStringLiteral("DF_MONTANT"), 50.0},
            {QStringLiteral("DF_MONTANT_HT"), 50.0}, {QStringLiteral("DF_MONTANT_NON_SOUMIS_TVA"), 50.0},
            {QStringLiteral("DF_MONTANT_SOUMIS_TVA"), 0.0}, {QStringLiteral("DF_MONTANT_TVA"), 0.0},
            {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("00")}, {QStringLiteral("TYPE_ART"), QStringLiteral("Services")},
            {QStringLiteral("DF_VALIDE"), QStringLiteral("F")}, {QStringLiteral("DF_REGLEE"), QStringLiteral("F")},
            {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")},
            {QStringLiteral("DF_FACT_ASS"), QString::fromLatin1(Facture)}};
        // The caller's values come last and win over the defaults: DF_REGLEE given as "T" turns
        // this into a paid deposit.
        remplacer(colonnes, Autres);
        inserer(QStringLiteral("FACTACT"), colonnes);
    }
    // Records a receipt of 150 for an invoice, the sum of the two lines etat() writes. ID and
    // ORDER_ID are fixed at 1, so it is meant to be called once in a test.
    void recette(const QString& Num)
    {
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1}, {QStringLiteral("DF_NUM"), Num},
                {QStringLiteral("TYPE_DF"), QStringLiteral("FA")}, {QStringLiteral("RC_DATE"), Jour}, {QStringLiteral("RC_MONTANT"), 150.0}});
    }
    // The accounting lines of a document with debit and credit exchanged, and its VAT bases negative.
    QStringList inverse(const QString& Num)
    {
        QStringList resultat;
        for (const QString& l : parCompte(Num)) {
            // Each line reads account, debit, credit, VAT base, parted by single spaces, with "-"
            // for no base. An account with debit 0, credit 100 and base 100 becomes debit 100,
            // credit 0 and base -100, while a "-" stays as it is. The bases passed in are expected
            // to be positive, since the sign is simply put in front.
            const QStringList c = l.split(QLatin1Char(' '));
            resultat << QStringList{c[0], c[2], c[1], c[3] == QLatin1String("-") ? c[3] : QLatin1Char('-') + c[3]}.join(QLatin1Char(' '));
        }
        return resultat;
    }
    // Plans the cancelling of the next dialog. Call it before the action that opens the dialog.
    static void annuler()
    {
        OnNextModal([](QWidget* w) { ClickButton(w, QStringLiteral("BtnAnnuler")); });
    }
};

TEST_F(EtatsListe, AQuoteIsAcceptedOnTheDayGivenAndOnlyOnce)
{
    etat(QStringLiteral("DV-1"), QStringLiteral("DV"), "F", "F");
    sur(QStringLiteral("DV"), QStringLiteral("DV-1"));
    EXPECT_TRUE(liste->BtnConfirmer->isEnabled());
    // Two days after Jour, which is 10 March 2026, so the stored date can only have come from the
    // dialog.
    const QDate acceptation(2026, 3, 12);
    dateValidation(acceptation);
    liste->Accepter();

    // No answer was queued, so this question got the default no. The quote is accepted all the
    // same, and no invoice is made.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Voulez-vous transformer votre devis en facture ?")});
    const QString quand = QStringLiteral("2026-03-12");
    // Acceptance sets both flags and writes the chosen day in both date columns. The inner CAST
    // drops the time of day, the outer one fixes the text form.
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_VALIDE, DF_REGLEE, DF_ANNULEE, CAST(CAST(DF_DATE_VALID AS DATE) AS VARCHAR(10)), "
                                    "CAST(CAST(DF_DATE_REGLEE AS DATE) AS VARCHAR(10)) FROM FACTDEV WHERE DF_NUM = 'DV-1'")),
        QStringList{QStringLiteral("T T F ") + quand + QLatin1Char(' ') + quand});
    EXPECT_TRUE(documents("FA").isEmpty());
    // The test does not call MajBoutons() here: the list has to update its buttons itself after
    // the change.
    EXPECT_FALSE(liste->BtnConfirmer->isEnabled());

    // Accepted already: no date is asked and nothing changes.
    messages.clear();
    // Called directly because the button is now disabled and a click would not get this far. This
    // exercises the check inside Accepter() itself.
    liste->Accepter();
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(colonne(QStringLiteral("DV-1"), QStringLiteral("DV"), "CAST(DF_DATE_REGLEE AS DATE)"), quand);
}

TEST_F(EtatsListe, RefusingAnAcceptedQuoteCutsItsLinksOnConfirmationAndKeepsItsInvoices)
{
    etat(QStringLiteral("DV-1"), QStringLiteral("DV"), "T", "T", {{QStringLiteral("DF_DATE_REGLEE"), Jour}});
    for (const char* f : {"FA-1", "FA-2"}) {
        etat(QString::fromLatin1(f), QStringLiteral("FA"), "F", "F");
        // The link's ID is the digit at the end of the number, f[3]: "FA-1" gives 1 and "FA-2"
        // gives 2. This works for one-digit numbers in this form.
        inserer(QStringLiteral("LIEN_DEV_FACT"),
            {{QStringLiteral("ID"), f[3] - '0'}, {QStringLiteral("NUM_DEVIS"), QStringLiteral("DV-1")},
                {QStringLiteral("NUM_FACT"), QString::fromLatin1(f)}});
    }
    sur(QStringLiteral("DV"), QStringLiteral("DV-1"));
    EXPECT_TRUE(liste->BtnRefus->isEnabled());

    // "Non" to the links' question: nothing changes.
    messages.answer(true);
    // Answers are used in the order they were queued: yes to the refusal, then no to cutting the
    // links. The second no must also undo the first yes, so the quote is not left cancelled with
    // its links in place.
    messages.answer(false);
    liste->Refuser();
    EXPECT_EQ(colonne(QStringLiteral("DV-1"), QStringLiteral("DV"), "DF_ANNULEE"), QStringLiteral("F"));
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIEN_DEV_FACT")), 2);

    // Forgets the questions of the first attempt, so that the count of two below concerns the
    // second one alone.
    messages.clear();
    messages.answer(true);
    messages.answer(true);
    liste->Refuser();
    const auto questions = messages.callsOf(Kind::InfoAsk);
    // Fatal on purpose, since the two indexed reads below would run past the end of a shorter
    // list.
    ASSERT_EQ(questions.size(), 2u);
    // Only the first two texts of the question are compared. The date shown is the DF_DATE_REGLEE
    // given to the quote above.
    EXPECT_EQ(questions[0].texts.mid(0, 2),
        (QStringList{QStringLiteral("Attention, ce devis a été accepté le 10/03/2026"), QStringLiteral("Confirmez-vous le refus ?")}));
    EXPECT_TRUE(questions[1].texts[0].startsWith(QStringLiteral("Une ou plusieurs factures sont rattachées à ce devis")));
    // The refusal takes back the acceptance as well: both flags return to F and the date is
    // emptied, which shows as "-".
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_VALIDE, DF_REGLEE, DF_ANNULEE, DF_DATE_REGLEE FROM FACTDEV WHERE DF_NUM = 'DV-1'")),
        QStringList{QStringLiteral("F F T -")});
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIEN_DEV_FACT")), 0);
    EXPECT_EQ(documents("FA"), (QStringList{QStringLiteral("FA-1"), QStringLiteral("FA-2")}));
}

TEST_F(EtatsListe, AnAcceptedOrderBecomesAnInvoiceEachTimeItIsInvoiced)
{
    etat(QStringLiteral("BC-1"), QStringLiteral("BC"), "F", "F", {{QStringLiteral("DF_ACOMPTE"), 30.0}, {QStringLiteral("DF_MONTANT"), 125.0}});
    sur(QStringLiteral("BC"), QStringLiteral("BC-1"));
    // Accepting an order and invoicing it at once takes two dates with a yes between them: the day
    // of acceptance, the yes to the invoice, then the day of the invoice.
    dateValidation(Jour);
    messages.answer(true);
    dateValidation(Jour);
    liste->Accepter();

    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("La facture FA-2026-00001 a été créée")});
    // The invoice made on acceptance is a draft with a deposit of 0, although the order carries
    // 30. The invoicing further down brings the 30 over, so the two paths are checked apart.
    EXPECT_EQ(lignes(QStringLiteral(
                  "SELECT DF_NUM, CAST(DF_ACOMPTE AS INTEGER), CLI_CODE, DF_VALIDE, CAST(CAST(DF_DATE AS DATE) AS VARCHAR(10)) FROM FACTDEV "
                  "WHERE DF_TYPE = 'FA'")),
        QStringList{QStringLiteral("FA-2026-00001 0 CL00001 F 2026-03-10")});
    // The order's lines are copied with their amounts: 1 x 100 gives 100 and 2 x 25 gives 50.
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_LIG, CAST(DF_MNT_LIG_HT AS INTEGER) FROM LIGNE_DF WHERE DF_NUM = 'FA-2026-00001' ORDER BY DF_LIG")),
        (QStringList{QStringLiteral("1 100"), QStringLiteral("2 50")}));
    // Marks the order as invoiced. The mark does not prevent a further invoice, as the next step
    // shows.
    EXPECT_EQ(colonne(QStringLiteral("BC-1"), QStringLiteral("BC"), "DF_DEV_FACT"), QStringLiteral("T"));

    // Invoiced again from the list: a second invoice with the order's deposit, and its own link.
    messages.clear();
    messages.answer(true);
    dateValidation(Jour);
    liste->Facturer(false);
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("La facture FA-2026-00002 a été créée")});
    EXPECT_EQ(colonne(QStringLiteral("FA-2026-00002"), QStringLiteral("FA"), "CAST(DF_ACOMPTE AS INTEGER)"), QStringLiteral("30"));
    // One link for each invoice, both naming the same order.
    EXPECT_EQ(lignes(QStringLiteral("SELECT NUM_DEVIS, NUM_FACT FROM LIEN_DEV_FACT ORDER BY NUM_FACT")),
        (QStringList{QStringLiteral("BC-1 FA-2026-00001"), QStringLiteral("BC-1 FA-2026-00002")}));

    // No date: nothing is made.
    messages.clear();
    messages.answer(true);
    // The yes accepts the invoicing, then the date dialog is cancelled. That must stop the
    // creation with an explanation and leave the two earlier invoices as the only ones.
    annuler();
    liste->Facturer(false);
    EXPECT_EQ(
        messages.textsOf(Kind::Info), QStringList{QStringLiteral("La facture n'a pas été créé, vous n'avez pas sélectionné de date de facture")});
    EXPECT_EQ(documents("FA").size(), 2);
}

TEST_F(EtatsListe, ADraftValidatedFromTheListTakesItsStockOutAndMayThenBeCredited)
{
    // An article whose stock is followed. Without ART_GESTION_STOCK at T the line attached to it
    // below would be no test of the stock movement.
    article(QStringLiteral("VIS"), QStringLiteral("Biens"), {{10, 12}}, {{QStringLiteral("ART_GESTION_STOCK"), QStringLiteral("T")}});
    inserer(QStringLiteral("STOCK"),
        {{QStringLiteral("ART_CODE"), QStringLiteral("VIS")}, {QStringLiteral("TYPE_STOCK"), QStringLiteral("Entree")},
            {QStringLiteral("STOCK_QTE"), 10.0}, {QStringLiteral("SUIVI_STOCK"), 10.0}});
    etat(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"), "F", "F");
    // Ties the second line, of quantity 2, to the article; the first line stays without one. The
    // filter is on the line number alone, which is enough because the table holds a single
    // document here.
    sql(QStringLiteral("UPDATE LIGNE_DF SET ART_CODE = 'VIS', TYPE_ART = 'Biens' WHERE DF_LIG = 2"));
    sur(QStringLiteral("FA"), QStringLiteral("FA-2026-00001"));
    EXPECT_EQ(liste->BtnConfirmer->text(), QStringLiteral("Valider"));
    messages.answer(true);
    messages.answer(true);
    dateValidation(QDate(2026, 3, 12));
    liste->BtnConfirmer->click();

    // Checked before the state of the invoice, so that a refused validation shows its message in
    // the test output first.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList());
    EXPECT_EQ(colonne(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"), "DF_VALIDE"), QStringLiteral("T"));
    // The movement carries the quantity of the article's line, 2, and the number of the invoice,
    // by which a later credit note can be matched with it.
    EXPECT_EQ(lignes(QStringLiteral("SELECT TYPE_STOCK, CAST(STOCK_QTE AS INTEGER) FROM STOCK WHERE DF_NUM = 'FA-2026-00001'")),
        QStringList{QStringLiteral("Sortie 2")});
    // Validation swaps the two buttons: a validated invoice can no longer be validated, but it can
    // be credited.
    EXPECT_FALSE(liste->BtnConfirmer->isEnabled());
    EXPECT_TRUE(liste->BtnAvoir->isEnabled());
}

TEST_F(EtatsListe, ACreditNoteCancelsAnUnpaidInvoiceAndItsOpenDepositsAndPostsTheSalesReverse)
{
    assujetti(QDate(2020, 1, 1));
    const QString facture = QStringLiteral("FA-2026-00001");
    venteMixte(facture);
    // Posts the sale in the books, since venteMixte() writes the invoice without posting it.
    // Otherwise there would be no entries to reverse, and the comparison at the end would hold
    // between two empty lists.
    ExecuterProcedure(md->Comptabilisation.SpMntTransfert,
        {{"EXERCICE", IdExerciceCourant}, {"CLIENT", QStringLiteral("CL00001")}, {"DF_NUM", facture}, {"TYPE_DF", QStringLiteral("FA")},
            {"RECETTE_ID", 0}, {"RECETTE_ORDER_ID", 0}, {"REGLEMENT", QStringLiteral("F")}});
    // This deposit already names a credit note, AC-2 does not. Both hang on the same invoice, so
    // the test can tell whether each deposit is looked at on its own.
    acompte("AC-1", "FA-2026-00001", {{QStringLiteral("DF_AC_AV_ASS"), QStringLiteral("AA-2025-00009")}});
    acompte("AC-2", "FA-2026-00001");
    // Taken before the credit note, to prove later that the original entries have not been
    // touched.
    const QStringList vente = parCompte(facture);
    sur(QStringLiteral("FA"), facture);
    EXPECT_TRUE(liste->BtnAvoir->isEnabled());

    // Dated before the invoice: refused, nothing written.
    messages.answer(true);
    // One day before the invoice. The yes is given first, so the refusal comes from the date and
    // not from the user.
    dateValidation(Jour.addDays(-1));
    EXPECT_FALSE(liste->CreerAvoir());
    EXPECT_EQ(messages.callsOf(Kind::InfoAsk).at(0).texts.mid(0, 2),
        (QStringList{QStringLiteral("La Facture N°FA-2026-00001 n'a pas été réglé"),
            QStringLiteral("Confirmez-vous la création d'un avoir pour annuler cette facture ?")}));
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La date de l'avoir ne peut être antérieure à la date de la facture, création de l'avoir impossible")});
    EXPECT_TRUE(documents("AV").isEmpty());

    messages.clear();
    messages.answer(true);
    dateValidation(Jour.addDays(2));
    EXPECT_TRUE(liste->CreerAvoir());
    // The deposit credited already is left alone.
    EXPECT_EQ(
        messages.textsOf(Kind::Info), QStringList{QStringLiteral("Un acompte (N° AC-2) est associé à la facture, un avoir d'acompte va être créé")});
    EXPECT_EQ(documents("AV"), QStringList{QStringLiteral("AV-2026-00001")});
    // An unpaid invoice is cancelled outright and names its credit note. The credit note names the
    // invoice in the same column, as the next check shows.
    EXPECT_EQ(
        lignes(QStringLiteral("SELECT DF_ANNULEE, DF_FA_AV_ASS FROM FACTDEV WHERE DF_NUM = :N AND DF_TYPE = 'FA'"), {{QStringLiteral("N"), facture}}),
        QStringList{QStringLiteral("T AV-2026-00001")});
    // The amount is compared in whole cents, 18475 for 184.75, so that the number of decimals in
    // the column does not matter.
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_ANNULEE, DF_VALIDE, DF_FA_AV_ASS, DF_REF, CAST(ROUND(DF_MONTANT_TTC * 100) AS BIGINT) FROM FACTDEV "
                                    "WHERE DF_TYPE = 'AV'")),
        QStringList{QStringLiteral("T T FA-2026-00001 Avoir sur la facture N° FA-2026-00001 18475")});
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_NUM, DF_AC_AV_ASS FROM FACTACT ORDER BY DF_NUM")),
        (QStringList{QStringLiteral("AC-1 AA-2025-00009"), QStringLiteral("AC-2 AA-2026-00001")}));
    EXPECT_EQ(documents("AA"), QStringList{QStringLiteral("AA-2026-00001")});
    // The sale was posted at its validation; the credit note is posted once, its exact reverse.
    EXPECT_EQ(parCompte(QStringLiteral("AV-2026-00001")), inverse(facture));
    EXPECT_EQ(parCompte(facture), vente);
    // Nothing was paid, so the customer is owed nothing and no row is written here. The paid
    // invoice in the next test does get one.
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM CLI_AVOIR")), 0);
    // A cancelled invoice cannot be credited a second time.
    EXPECT_FALSE(liste->BtnAvoir->isEnabled());
}

TEST_F(EtatsListe, APaidInvoiceGetsATotalCreditNoteWithItsStockBackAndAFailureLeavesTheStockAsItWas)
{
    const QString facture = QStringLiteral("FA-2026-00001");
    etat(facture, QStringLiteral("FA"), "T", "T", {{QStringLiteral("DF_MONTANT"), 150.0}, {QStringLiteral("DF_MONTANT_TTC"), 150.0}});
    article(QStringLiteral("VIS"), QStringLiteral("Biens"), {{1, 1}}, {{QStringLiteral("ART_GESTION_STOCK"), QStringLiteral("T")}});
    sql(QStringLiteral("UPDATE LIGNE_DF SET ART_CODE = 'VIS', TYPE_ART = 'Biens' WHERE DF_LIG = 2"));
    inserer(QStringLiteral("STOCK"),
        {{QStringLiteral("ART_CODE"), QStringLiteral("VIS")}, {QStringLiteral("TYPE_STOCK"), QStringLiteral("Entree")},
            {QStringLiteral("STOCK_QTE"), 10.0}, {QStringLiteral("SUIVI_STOCK"), 10.0}});
    // The delivery of the invoice: 2 out of the 10 received, which brings the running level in
    // SUIVI_STOCK down to 8.
    inserer(QStringLiteral("STOCK"),
        {{QStringLiteral("ART_CODE"), QStringLiteral("VIS")}, {QStringLiteral("TYPE_STOCK"), QStringLiteral("Sortie")},
            {QStringLiteral("STOCK_QTE"), 2.0}, {QStringLiteral("DF_NUM"), facture}, {QStringLiteral("SUIVI_STOCK"), 8.0}});
    recette(facture);
    // Reads the whole table in ID order, so that a movement left behind, removed or changed shows
    // up when compared with the earlier copy.
    const auto stock = [this] {
        return lignes(QStringLiteral("SELECT TYPE_STOCK, CAST(STOCK_QTE AS INTEGER), DF_NUM, CAST(SUIVI_STOCK AS INTEGER) FROM STOCK ORDER BY ID"));
    };
    const QStringList avant = stock();
    sur(QStringLiteral("FA"), facture);

    // The credit note cannot be written: its stock movement goes with it.
    sql(QStringLiteral("CREATE EXCEPTION REFUS_AVOIR 'refus'"));
    // The refusal is limited to credit notes and strikes when their header is inserted. A stock
    // movement written in the same operation must then be rolled back.
    sql(QStringLiteral(
        "CREATE TRIGGER FACTDEV_REFUS_AVOIR FOR FACTDEV BEFORE INSERT AS BEGIN IF (NEW.DF_TYPE = 'AV') THEN EXCEPTION REFUS_AVOIR; END"));
    // Queues two full rounds at once: yes to the credit note, its date, yes to restocking. The
    // attempt that fails uses the first round and the one after it the second.
    for (int i = 0; i < 2; ++i) {
        messages.answer(true);
        dateValidation(Jour);
        messages.answer(true);
    }
    // The database error is not swallowed: CreerAvoir() lets it reach its caller.
    EXPECT_ANY_THROW(liste->CreerAvoir());
    EXPECT_EQ(stock(), avant);
    EXPECT_TRUE(documents("AV").isEmpty());
    // Has to go before the second attempt, which would otherwise fail in the same way.
    sql(QStringLiteral("DROP TRIGGER FACTDEV_REFUS_AVOIR"));

    // Drops the recorded messages but keeps the answers still queued, on which the second attempt
    // depends.
    messages.clear();
    EXPECT_TRUE(liste->CreerAvoir());
    const auto questions = messages.callsOf(Kind::InfoAsk);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].texts.mid(0, 2),
        (QStringList{QStringLiteral("La Facture N°FA-2026-00001 a été réglée en totalité"),
            QStringLiteral("Confirmez-vous la création d'un avoir total pour cette facture ?")}));
    EXPECT_EQ(questions[1].texts.mid(0, 2),
        (QStringList{QStringLiteral("Il existe dans la facture des articles avec gestion de stock"),
            QStringLiteral("Voulez-vous re-stocker ces articles ?")}));
    // The earlier movements stay, and one entry of 2 is added, bringing the level from 8 back to
    // 10. The credit note is numbered 00001, so the failed attempt used up no number.
    EXPECT_EQ(stock(), avant + QStringList{QStringLiteral("Entree 2 AV-2026-00001 10")});
    EXPECT_EQ(lignes(QStringLiteral("SELECT TYPE_MAJ FROM STOCK WHERE DF_NUM = 'AV-2026-00001'")), QStringList{QStringLiteral("Annulation facture")});
    // The customer is credited with the full 150, or 15000 cents, and DF_RBT is at F.
    EXPECT_EQ(lignes(QStringLiteral("SELECT CLI_CODE, DF_NUM, DF_AVOIR, CAST(ROUND(MNT_AVOIR * 100) AS BIGINT), DF_RBT FROM CLI_AVOIR")),
        QStringList{QStringLiteral("CL00001 FA-2026-00001 AV-2026-00001 15000 F")});
    // Unlike an unpaid invoice, a paid one is not marked as cancelled. It only names its credit
    // note.
    EXPECT_EQ(
        lignes(QStringLiteral("SELECT DF_ANNULEE, DF_FA_AV_ASS FROM FACTDEV WHERE DF_TYPE = 'FA'")), QStringList{QStringLiteral("F AV-2026-00001")});
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_NUM = 'AV-2026-00001' AND DF_TYPE = 'AV'")), 2);
}

TEST_F(EtatsListe, DeletionRefusesPaidDocumentsAndCancelsADraftInvoiceByItsCreditNote)
{
    // One invoice for each case: a draft, a paid one, and one validated but unpaid whose deposits
    // decide the outcome.
    etat(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"), "F", "F");
    etat(QStringLiteral("FA-2026-00002"), QStringLiteral("FA"), "T", "T");
    etat(QStringLiteral("FA-2026-00003"), QStringLiteral("FA"), "T", "F");
    acompte("AC-1", "FA-2026-00003");
    acompte("AC-2", "FA-2026-00003", {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}});
    ouvrir(QStringLiteral("FA"));
    // Clears the messages before each deletion, so each check sees those of one document. Answers
    // queued before the call survive the clearing, which the last case needs.
    const auto supprimer = [this](const char* Num) {
        messages.clear();
        ASSERT_TRUE(liste->Module->TblFactures.Locate(QStringLiteral("DF_NUM"), QString::fromLatin1(Num)));
        liste->Supprimer();
    };

    supprimer("FA-2026-00002");
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Vous ne pouvez pas supprimer une facture, un avoir ou un contrat dont le réglement a été effectué")});
    // The paid deposit is the second one.
    supprimer("FA-2026-00003");
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Vous ne pouvez pas supprimer une facture ou un contrat pour lequel un acompte a été versé")});
    EXPECT_TRUE(documents("AV").isEmpty());

    // A draft keeps its number: the series has no hole, and its credit note cancels it.
    messages.answer(true);
    // Deleting the draft goes through a credit note, so it needs a yes and a date like any other.
    dateValidation(Jour);
    supprimer("FA-2026-00001");
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("La facture a été annulée")});
    EXPECT_EQ(documents("FA"), (QStringList{QStringLiteral("FA-2026-00001"), QStringLiteral("FA-2026-00002"), QStringLiteral("FA-2026-00003")}));
    EXPECT_EQ(colonne(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"), "DF_ANNULEE"), QStringLiteral("T"));
    EXPECT_EQ(documents("AV"), QStringList{QStringLiteral("AV-2026-00001")});
    // A draft was never posted: neither is its cancellation.
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")), 0);
}

TEST_F(EtatsListe, ACreditNoteIsDeletedOnlyAsADraftAtTheEndOfItsSeries)
{
    etat(QStringLiteral("AV-2026-00001"), QStringLiteral("AV"), "T", "F");
    etat(QStringLiteral("AV-2026-00002"), QStringLiteral("AV"), "F", "F");
    etat(QStringLiteral("AV-2026-00003"), QStringLiteral("AV"), "F", "F");
    ouvrir(QStringLiteral("AV"));
    struct Cas {
        const char* numero;
        const char* erreur;
        const char* info;
    };
    // The order matters: 00002 is refused because 00003 still follows it, and 00003 goes last,
    // once that refusal has been seen. A null text means that no message of that kind may appear.
    const Cas cas[] = {
        {"AV-2026-00001", "Vous ne pouvez pas supprimer un avoir validé", nullptr},
        {"AV-2026-00002", "Seul le dernier document d'une série peut être supprimé, annulez celui-ci par un avoir", nullptr},
        {"AV-2026-00003", nullptr, "L'avoir a été supprimé"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.numero);
        messages.clear();
        ASSERT_TRUE(liste->Module->TblFactures.Locate(QStringLiteral("DF_NUM"), QString::fromLatin1(c.numero)));
        liste->Supprimer();
        // These texts hold accented letters and are read as UTF-8, while the document numbers are
        // plain ASCII and pass through fromLatin1.
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.erreur ? QStringList{QString::fromUtf8(c.erreur)} : QStringList());
        EXPECT_EQ(messages.textsOf(Kind::Info), c.info ? QStringList{QString::fromUtf8(c.info)} : QStringList());
    }
    EXPECT_EQ(documents("AV"), (QStringList{QStringLiteral("AV-2026-00001"), QStringLiteral("AV-2026-00002")}));
    // The lines go with their header, so none is left for a later document that takes the same
    // number.
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIGNE_DF WHERE DF_NUM = 'AV-2026-00003'")), 0);
}

TEST_F(EtatsListe, ADuplicateGoesToTheOpenFiscalYearOfItsDate)
{
    etat(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"), "T", "F");
    // A second fiscal year, open but not the default one. The duplicate must find it by its date
    // and not fall back on the current year.
    inserer(QStringLiteral("EXERCICES"),
        {{QStringLiteral("ID"), 2}, {QStringLiteral("DT_DEB_EX"), QDate(2025, 1, 1)}, {QStringLiteral("DT_FIN_EX"), QDate(2025, 12, 31)},
            {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")}, {QStringLiteral("EX_DEFAULT"), QStringLiteral("F")}});
    sur(QStringLiteral("FA"), QStringLiteral("FA-2026-00001"));

    messages.answer(true);
    // In neither fiscal year: the yes is accepted, then the date stops the duplication before
    // anything is written.
    dateValidation(QDate(2027, 2, 1));
    liste->Dupliquer();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Etes vous certain de vouloir dupliquer la facture N° FA-2026-00001 ?")});
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Il n'existe pas d'exercice ouvert à la date de facture sélectionnée, abondon de la duplication")});
    EXPECT_EQ(documents("FA").size(), 1);

    messages.clear();
    messages.answer(true);
    dateValidation(QDate(2025, 6, 2));
    liste->Dupliquer();
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList{QStringLiteral("Votre facture a été dupliquée, vous pouvez la visualiser dans l'exercice N°2 du 01/01/2025 au 31/12/2025")});
    // The copy takes its number from the series of its own year, 2025, starting at 00001, and
    // belongs to fiscal year 2. It is a draft although its source was validated.
    EXPECT_EQ(lignes(QStringLiteral(
                  "SELECT DF_NUM, ID_EXERCICE, DF_VALIDE, CAST(CAST(DF_DATE AS DATE) AS VARCHAR(10)) FROM FACTDEV WHERE DF_NUM <> 'FA-2026-00001'")),
        QStringList{QStringLiteral("FA-2025-00001 2 F 2025-06-02")});
}

TEST_F(EtatsListe, ANumberChangesOnlyOnADraftWithoutPaymentRequest)
{
    etat(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"), "T", "F");
    etat(QStringLiteral("FA-2026-00002"), QStringLiteral("FA"), "F", "F");
    etat(QStringLiteral("DV-1"), QStringLiteral("DV"), "T", "T");
    // The payment request is put on the draft, so that its refusal can come from the request alone
    // and not from a validation.
    inserer(QStringLiteral("SAP_DDE_PAIEMENT"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")},
            {QStringLiteral("NUMFACTURECLIENT"), QStringLiteral("FA-2026-00002")}, {QStringLiteral("IDDEMANDEPAIEMENT"), QStringLiteral("DP-77")}});
    struct Cas {
        const char* type;
        const char* numero;
        const char* erreur;
    };
    const Cas cas[] = {
        {"FA", "FA-2026-00001", "Vous ne pouvez pas modifier le numéro d'une facture validée"},
        {"FA", "FA-2026-00002", "Vous ne pouvez pas modifier le numéro d'une facture ayant fait l'objet d'une demande de paiement"},
        {"DV", "DV-1", "Vous ne pouvez pas modifier le numéro d'un devis accepté par un client"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.numero);
        messages.clear();
        // Reopens the list for each case, because the cases are of different kinds and a list
        // shows one kind.
        sur(QString::fromLatin1(c.type), QString::fromLatin1(c.numero));
        // No answer and no new number are planned: the refusal has to come before anything is
        // asked.
        liste->Renumeroter();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.erreur)});
        EXPECT_EQ(documents(c.type).contains(QString::fromLatin1(c.numero)), true);
    }
}

TEST_F(EtatsListe, TheEntryScreenCreditsAPaidInvoiceAndClosesAndShowsTheCustomersCreditNotes)
{
    etat(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"), "T", "T");
    recette(QStringLiteral("FA-2026-00001"));
    sur(QStringLiteral("FA"), QStringLiteral("FA-2026-00001"));
    // Queued before the window opens, because the question comes up while ouvrirDocument() is
    // still running.
    messages.answer(true);
    ouvrirDocument(QStringLiteral("FA-2026-00001"), [](QWidget* f) {
        EXPECT_TRUE(Control<QPushButton>(f, QStringLiteral("BtnAvoir"))->isEnabled());
        // The customer's credit notes: none yet.
        OnNextModal([](QWidget* avoirs) { avoirs->close(); });
        // The step that closes the credit notes' window is planned just before this click, which
        // does not return while that window is open. The date step comes after it for the same
        // reason: the planned steps serve the windows in the order they open.
        ClickButton(f, QStringLiteral("BtnVisuAvoirs"));
        dateValidation(Jour);
        ClickButton(f, QStringLiteral("BtnAvoir"));
    });
    // Also fails when one of the planned windows did not open, which the checks on the tables
    // would not reveal.
    ExpectModalStepsDone();
    // One question and no more: no line of this invoice is tied to a stocked article, so
    // restocking is not offered. textsOf() gives the first text of each question, here without the
    // request for confirmation.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("La Facture N°FA-2026-00001 a été réglée en totalité")});
    EXPECT_EQ(documents("AV"), QStringList{QStringLiteral("AV-2026-00001")});
    EXPECT_EQ(colonne(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"), "DF_FA_AV_ASS"), QStringLiteral("AV-2026-00001"));
    // The global pointer is null again once the entry screen has closed itself after the credit
    // note.
    EXPECT_EQ(FrmAjoutModFactures_Light, nullptr);
}

TEST_F(EtatsListe, TheCustomersCreditNotesNeedACustomer)
{
    ouvrir(QStringLiteral("FA"));
    // A new document starts with no customer, so the click on the credit notes must end in an
    // error. Cancelling then closes the screen, without which trigger() below would not return.
    OnNextModal(QStringLiteral("FrmAjoutModFactures_Light"), [](QWidget* f) {
        ClickButton(f, QStringLiteral("BtnVisuAvoirs"));
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
    liste->ActCreer->trigger();
    ExpectModalStepsDone();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Vous devez sélectionner un client afin de pouvoir visualiser les avoirs de ce dernier.")});
}

} // namespace

TEST_F(EtatsListe, AnOrderSharingItsNumberWithAQuoteIsInvoicedWithItsOwnLinesAndAloneMarked)
{
    // The two documents share a number but not their lines: 1 x 100 on the quote, 3 x 7 on the
    // order. The invoice line of 3 for 21 therefore shows that the order's lines were taken, and
    // no others.
    document(QStringLiteral("X-1"), QStringLiteral("DV"), {{1, 100, 100}}, {{QStringLiteral("CLI_RAISOC"), QStringLiteral("Alpha")}});
    document(QStringLiteral("X-1"), QStringLiteral("BC"), {{3, 7, 7}}, {{QStringLiteral("CLI_RAISOC"), QStringLiteral("Alpha")}});
    sur(QStringLiteral("BC"), QStringLiteral("X-1"));
    messages.answer(true);
    dateValidation(Jour);
    liste->BtnFacturer->click();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("La facture FA-2026-00001 a été créée")});
    EXPECT_EQ(lignes(QStringLiteral("SELECT CAST(ART_QTE AS INTEGER), CAST(DF_MNT_LIG_HT AS INTEGER) FROM LIGNE_DF WHERE DF_TYPE = 'FA'")),
        QStringList{QStringLiteral("3 21")});
    // The flag may be null on a document that was not invoiced, so COALESCE turns it into F for
    // the comparison.
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_TYPE, COALESCE(DF_DEV_FACT, 'F') FROM FACTDEV WHERE DF_NUM = 'X-1' ORDER BY DF_TYPE")),
        (QStringList{QStringLiteral("BC T"), QStringLiteral("DV F")}));
}

// Each one invoiced from the list keeps its own link; refusing or deleting the quote leaves the
// order of its number, its lines and its link as they were.
TEST_F(EtatsListe, AQuoteRefusedAndDeletedLeavesTheOrderOfItsNumberAlone)
{
    document(QStringLiteral("X-1"), QStringLiteral("DV"), {{1, 100, 100}}, {{QStringLiteral("CLI_RAISOC"), QStringLiteral("Alpha")}});
    document(QStringLiteral("X-1"), QStringLiteral("BC"), {{3, 7, 7}}, {{QStringLiteral("CLI_RAISOC"), QStringLiteral("Alpha")}});
    // The order is invoiced first and gets FA-2026-00001, the quote FA-2026-00002. The links
    // checked below depend on this order.
    for (const char* type : {"BC", "DV"}) {
        sur(QString::fromLatin1(type), QStringLiteral("X-1"));
        messages.answer(true);
        dateValidation(Jour);
        liste->BtnFacturer->click();
    }
    // TYPE_DEVIS is what tells the two links apart, since both hold the number X-1.
    const QString liens = QStringLiteral("SELECT NUM_DEVIS || ' ' || TYPE_DEVIS || ' ' || NUM_FACT FROM LIEN_DEV_FACT ORDER BY ID");
    EXPECT_EQ(lignes(liens), (QStringList{QStringLiteral("X-1 BC FA-2026-00001"), QStringLiteral("X-1 DV FA-2026-00002")}));

    sur(QStringLiteral("DV"), QStringLiteral("X-1"));
    messages.clear();
    // A single yes is enough here, where the accepted quote in the earlier test needed two.
    messages.answer(true);
    liste->BtnRefus->click();
    EXPECT_EQ(colonne(QStringLiteral("X-1"), QStringLiteral("DV"), "DF_ANNULEE"), QStringLiteral("T"));
    EXPECT_EQ(lignes(liens), QStringList{QStringLiteral("X-1 BC FA-2026-00001")});

    // A deposit names its document by number alone: it stays with the order left.
    acompte("AC-1", "X-1");
    sur(QStringLiteral("DV"), QStringLiteral("X-1"));
    // No answer is queued, so the deletion must go through without asking for a yes, as the
    // fixture's settings intend.
    liste->BtnSupprimer->click();
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_FACT_ASS FROM FACTACT WHERE DF_NUM = 'AC-1'")).toString(), QStringLiteral("X-1"));
    // The quote's header and lines are gone and the order's remain, so the deletion filtered on
    // the type as well as the number.
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_TYPE FROM FACTDEV WHERE DF_NUM = 'X-1'")), QStringList{QStringLiteral("BC")});
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_TYPE || ' ' || CAST(ART_QTE AS INTEGER) FROM LIGNE_DF WHERE DF_NUM = 'X-1'")),
        QStringList{QStringLiteral("BC 3")});
    EXPECT_EQ(lignes(liens), QStringList{QStringLiteral("X-1 BC FA-2026-00001")});
}

TEST_F(EtatsListe, ARefusalWhoseLinksCannotBeCutLeavesTheQuoteAsItWas)
{
    etat(QStringLiteral("DV-1"), QStringLiteral("DV"), "T", "T", {{QStringLiteral("DF_DATE_REGLEE"), Jour}});
    etat(QStringLiteral("FA-1"), QStringLiteral("FA"), "F", "F");
    inserer(QStringLiteral("LIEN_DEV_FACT"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("NUM_DEVIS"), QStringLiteral("DV-1")}, {QStringLiteral("NUM_FACT"), QStringLiteral("FA-1")}});
    // Makes each deletion of a link fail, using an exception the database already has. The refusal
    // then breaks halfway, after the user has said yes to both questions.
    sql(QStringLiteral("CREATE TRIGGER LIEN_BLOQUE FOR LIEN_DEV_FACT BEFORE DELETE AS BEGIN EXCEPTION E_DOCUMENT_INTROUVABLE 'lien'; END"));
    sur(QStringLiteral("DV"), QStringLiteral("DV-1"));
    messages.answer(true);
    messages.answer(true);
    liste->BtnRefus->click();
    EXPECT_FALSE(messages.textsOf(Kind::Erreur).isEmpty());
    // The flags are as they were before the click: marking the quote and cutting its links succeed
    // or fail together.
    EXPECT_EQ(
        lignes(QStringLiteral("SELECT DF_VALIDE, DF_REGLEE, DF_ANNULEE FROM FACTDEV WHERE DF_NUM = 'DV-1'")), QStringList{QStringLiteral("T T F")});
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIEN_DEV_FACT")), 1);
}

TEST_F(EtatsListe, AQuoteThatCannotBeMarkedInvoicedSaysSoAndMakesNoInvoice)
{
    etat(QStringLiteral("DV-1"), QStringLiteral("DV"), "F", "F");
    // Strikes only when an update sets the invoiced mark. Writing the invoice itself is not
    // blocked, so its absence at the end shows that it was rolled back.
    sql(QStringLiteral("CREATE TRIGGER DEVIS_BLOQUE FOR FACTDEV BEFORE UPDATE AS BEGIN IF (NEW.DF_DEV_FACT = 'T') THEN "
                       "EXCEPTION E_DOCUMENT_INTROUVABLE 'devis'; END"));
    sur(QStringLiteral("DV"), QStringLiteral("DV-1"));
    messages.answer(true);
    dateValidation(Jour);
    liste->BtnFacturer->click();
    const QStringList erreurs = messages.textsOf(Kind::Erreur);
    // Fatal, because first() below must not be called on an empty list.
    ASSERT_FALSE(erreurs.isEmpty());
    EXPECT_EQ(erreurs.first(),
        QStringLiteral("Une erreur s'est produite lors de la création de la facture, veuillez fermer la fenêtre et relancer l'opération"));
    EXPECT_TRUE(documents("FA").isEmpty());
}

TEST_F(EtatsListe, AManualDepositTheBooksRefuseKeepsItsInvoiceADraft)
{
    assujetti(QDate(2020, 1, 1));
    venteMixte(QStringLiteral("FA-2026-00001"));
    // The invoice has to start as a draft for the button to validate it. The UPDATE has no filter,
    // which is enough with a single document in the table.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_VALIDE = 'F'"));
    // Dated where no fiscal year is: the books cannot take it.
    acompte("AC-1", "FA-2026-00001",
        {{QStringLiteral("CREATION"), QStringLiteral("M")}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
            {QStringLiteral("DF_DATE_ACT"), QDate(2019, 1, 1)}});
    sur(QStringLiteral("FA"), QStringLiteral("FA-2026-00001"));
    messages.answer(true);
    dateValidation(Jour);
    liste->BtnConfirmer->click();
    const QStringList erreurs = messages.textsOf(Kind::Erreur);
    ASSERT_EQ(erreurs.size(), 1);
    // The message must name the deposit at fault, so that the user knows which one to correct. The
    // text is printed if the check fails.
    EXPECT_TRUE(erreurs.first().contains(QStringLiteral("AC-1"))) << erreurs.first().toStdString();
    // Two flags read as one text: "FF" means neither validated nor posted.
    EXPECT_EQ(colonne(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"), "DF_VALIDE || TRANSFERT_COMPTA"), QStringLiteral("FF"));
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")), 0);
}

TEST_F(EtatsListe, PayingADraftOfAFiledVatPeriodValidatesItOnlyOnTheUsersYes)
{
    // The period covers the whole of March 2026 and is marked as filed, which is what calls for
    // the extra confirmation.
    inserer(QStringLiteral("DECLA_TVA"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_DEBUT"), QDate(2026, 3, 1)}, {QStringLiteral("DATE_FIN"), QDate(2026, 3, 31)},
            {QStringLiteral("ETAT"), QStringLiteral("Déclarée")}});
    etat(QStringLiteral("FA-1"), QStringLiteral("FA"), "F", "F");
    sur(QStringLiteral("FA"), QStringLiteral("FA-1"));
    messages.answer(true); // validate before the payment
    messages.answer(false); // the filed period
    liste->BtnEncaisser->click();
    // This confirmation has a kind of its own and is asked once. The no it receives leaves the
    // invoice a draft, even though the first question was answered yes.
    EXPECT_EQ(messages.callsOf(Kind::ConfValidationTVA).size(), 1u);
    EXPECT_EQ(colonne(QStringLiteral("FA-1"), QStringLiteral("FA"), "DF_VALIDE"), QStringLiteral("F"));
}

TEST_F(EtatsListe, ClosingTheListAfterAChangeChecksTheDocumentsAndRefreshesTheMainWindowWhenTheSettingSays)
{
    int rafraichissements = 0;
    // The callback is global and holds a reference to a local counter, so it must be taken away
    // before the test ends, as the last line does.
    OuvertureExercicePrincipale = [&] { ++rafraichissements; };
    for (const bool calcul : {true, false}) {
        SCOPED_TRACE(calcul);
        ParamGeneraux->SetCalculAuto(calcul);
        rafraichissements = 0;
        // Empties the tables so that the second pass can write DV-1 again, the lines and options
        // before the header they belong to.
        for (const char* table : {"LIGNE_DF", "FACTOPT", "FACTDEV"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        etat(QStringLiteral("DV-1"), QStringLiteral("DV"), "F", "F");
        sur(QStringLiteral("DV"), QStringLiteral("DV-1"));
        dateValidation(Jour);
        // The question about an invoice gets the default no. The acceptance is there to give the
        // list a change to act on when it closes.
        liste->Accepter();
        // A state the check puts right.
        sql(QStringLiteral("UPDATE FACTDEV SET DF_REGLEE = 'X'"));
        liste->reject();
        // The setting decides only the refresh of the main window: one call with it, none without.
        EXPECT_EQ(rafraichissements, calcul ? 1 : 0);
        // Expected with either setting: the unknown state X becomes F and the date of acceptance
        // is emptied. COALESCE is needed because joining a null with || would make the whole text
        // null.
        EXPECT_EQ(colonne(QStringLiteral("DV-1"), QStringLiteral("DV"), "DF_REGLEE || COALESCE(CAST(DF_DATE_REGLEE AS VARCHAR(30)), '-')"),
            QStringLiteral("F-"));
    }
    OuvertureExercicePrincipale = nullptr;
}
