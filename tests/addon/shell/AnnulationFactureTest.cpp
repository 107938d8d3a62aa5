// The cancellation of an invoice whose payment request the service cancelled: its credit note and
// its deposits' credit notes, numbered and posted in one transaction once every question is
// answered.

#include "AnnulationFacture.h"
#include "ComplementFixture.h"
#include "DbError.h"
#include "EcrituresControle.h"
#include "Horloge.h"
#include "ModalDriver.h"
#include "SelectRows.h"
#include "VenteComptabilisable.h"

namespace {

using Kind = ScriptedMessages::Kind;

// These three tie the seeded rows, the helpers and the expected texts together; the number also
// appears written out in the expected messages and credit notes, so it cannot be changed here
// alone.
const QString ClientAnnule = QStringLiteral("C0001");
const QString FactureAnnulee = QStringLiteral("FA-2024-00001");
const QDate JourFactureAnnulee(2024, 3, 15);

// Seeds one validated, unpaid invoice of 120 € with its payment request D-1, in a quarter already
// declared for VAT. A test then adds deposits, posts the books, scripts the answers and dialogs in
// the order they will come, and only then calls Maj_Facture_Annulation, which blocks on each of
// them.
struct AnnulationFactureTest : ComplementFixture {
    void SetUp() override
    {
        ComplementFixture::SetUp();
        if (HasFatalFailure())
            return;
        exercice(1, 2024, ParDefaut);
        sql(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC, ASSUJETTI_TVA, DATE_ASSUJETTI_TVA) VALUES ('Ménage Plus', 'T', '2020-01-01')"));
        // The AAAA of a pattern gives way to the year and a counter follows, so the first credit
        // note of 2024 is AV-2024-00001 and the first for a deposit AA-2024-00001.
        sql(QStringLiteral("INSERT INTO PREFIXE (ID, PREF_FACT, PREF_FACT_AV, PREF_FACT_AA) VALUES (1, 'FA-AAAA-', 'AV-AAAA-', 'AA-AAAA-')"));
        inserer(QStringLiteral("CLIENT"),
            {{QStringLiteral("CLI_CODE"), ClientAnnule}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand")}, {QStringLiteral("CIVILITE"), 0},
                {QStringLiteral("CLI_ADR_FACT"), 0}});
        const QDateTime date(JourFactureAnnulee, QTime());
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), FactureAnnulee}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("ID_EXERCICE"), 1},
                {QStringLiteral("DF_DATE"), date}, {QStringLiteral("DF_DATE_ECHEANCE"), date}, {QStringLiteral("CLI_CODE"), ClientAnnule},
                {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand")}, {QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("A")},
                {QStringLiteral("DF_REMISE"), 0.0}, {QStringLiteral("MNT_REMISE"), 0.0}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
                {QStringLiteral("DF_DATE_VALID"), date}, {QStringLiteral("DF_REGLEE"), QStringLiteral("F")},
                {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("FACTURER_TTC"), QStringLiteral("F")},
                {QStringLiteral("DF_DEBOURS"), QStringLiteral("F")}, {QStringLiteral("NUM_ADHERENT"), 0},
                {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
        // The single line must agree with the amounts posted below: 100 before tax and 20 of VAT
        // make 120.
        inserer(QStringLiteral("LIGNE_DF"),
            {{QStringLiteral("DF_NUM"), FactureAnnulee}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("DF_LIG"), 1},
                {QStringLiteral("DF_NB_LIG"), 1}, {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ART_DESIGNATION"), QStringLiteral("Ménage")},
                {QStringLiteral("TYPE_ART"), QStringLiteral("Services")}, {QStringLiteral("ART_QTE"), 1.0}, {QStringLiteral("ART_PU_HT"), 100.0},
                {QStringLiteral("ART_PU"), 120.0}, {QStringLiteral("DF_MNT_LIG_HT"), 100.0}, {QStringLiteral("DF_MNT_LIG"), 120.0},
                {QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("A")}, {QStringLiteral("DF_REMISE"), 0.0},
                {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("MNT_EP"), 0.0},
                {QStringLiteral("MNT_A_ZERO"), QStringLiteral("F")}, {QStringLiteral("SERV_PERS"), QStringLiteral("T")}});
        VenteComptabilisable(*this, FactureAnnulee, QStringLiteral("FA"), 100.0, 20.0);
        // The tests pass only D-1; this row is what leads from the request to the invoice.
        inserer(QStringLiteral("SAP_DDE_PAIEMENT"),
            {{QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1}, {QStringLiteral("CLI_CODE"), ClientAnnule},
                {QStringLiteral("NUMFACTURECLIENT"), FactureAnnulee}, {QStringLiteral("IDDEMANDEPAIEMENT"), QStringLiteral("D-1")}});
        // The invoice's quarter has its VAT return filed: changing it is asked first.
        inserer(QStringLiteral("DECLA_TVA"),
            {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_DEBUT"), QDate(2024, 1, 1).startOfDay()},
                {QStringLiteral("DATE_FIN"), QDate(2024, 3, 31).startOfDay()}, {QStringLiteral("ETAT"), QStringLiteral("Déclarée")}});
        // Fixes the present at 28 March 2024, the date a credit note takes when the user leaves
        // the date dialog.
        HorlogeProgramme = [] { return QDateTime(QDate(2024, 3, 28), QTime(10, 30)); };
        // Created here and not as a plain member because it needs the complement object, which
        // exists only once the base SetUp has run.
        annulation = std::make_unique<TAnnulationFacture>(*complement);
    }
    void TearDown() override
    {
        // The programmed clock is global: left in place it would go on giving 28 March to the
        // tests that follow.
        HorlogeProgramme = nullptr;
        ComplementFixture::TearDown();
    }

    // The credit note's date chosen in its dialog, or the dialog left.
    static void dateAvoir(const QDate& Jour)
    {
        // The day is captured by value because the script runs later, when the dialog opens, after
        // this function has returned.
        OnNextModal(QStringLiteral("FrmSelectionDateFact"), [Jour](QWidget* w) {
            TypeText(w, QStringLiteral("EdDate"), Jour.toString(QStringLiteral("dd/MM/yyyy")));
            ClickMenuItem(w, QStringLiteral("VALIDER"));
        });
    }
    static void sansDate()
    {
        // Leaving this dialog does not stop the cancellation; the credit note is simply dated by
        // the clock.
        OnNextModal(QStringLiteral("FrmSelectionDateFact"), [](QWidget* w) { ClickMenuItem(w, QStringLiteral("ANNULER")); });
    }
    // A number typed in the number dialog, or the dialog left when it is empty.
    static void numero(const QString& Numero)
    {
        // Unlike the date, a number left out stops everything. An empty Numero therefore scripts
        // the refusal, and is captured by value for the same reason as the day above.
        OnNextModal(QStringLiteral("FrmNumFact"), [Numero](QWidget* w) {
            if (Numero.isEmpty()) {
                ClickMenuItem(w, QStringLiteral("ANNULER"));
                return;
            }
            TypeText(w, QStringLiteral("EdNumero"), Numero);
            ClickMenuItem(w, QStringLiteral("SAUVEGARDER"));
        });
    }

    // A validated deposit of 24 € (20 € and its VAT) on the invoice, posted; credited already
    // when Avoir is given.
    void acompte(const QString& Num, const QString& Avoir = QString())
    {
        // The deposit is dated five days before the invoice, 10 March 2024. DF_AC_AV_ASS stays
        // NULL unless Avoir is given; that link marks a deposit as already credited.
        inserer(QStringLiteral("FACTACT"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("CLI_CODE"), ClientAnnule}, {QStringLiteral("ID_EXERCICE"), 1},
                {QStringLiteral("DF_FACT_ASS"), FactureAnnulee}, {QStringLiteral("DF_DATE_ACT"), JourFactureAnnulee.addDays(-5)},
                {QStringLiteral("DF_MONTANT"), 24.0}, {QStringLiteral("DF_MONTANT_HT"), 20.0}, {QStringLiteral("DF_MONTANT_TVA"), 4.0},
                {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("TYPE_ART"), QStringLiteral("Services")},
                {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_REGLEE"), QStringLiteral("F")},
                {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("CREATION"), QStringLiteral("M")},
                {QStringLiteral("DF_AC_AV_ASS"), Avoir.isEmpty() ? QVariant() : QVariant(Avoir)},
                {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
        // Posted at once, so that its later credit note has entries to offset.
        complement->Transfert_Compta_Validation_AC(ClientAnnule, QStringLiteral("AC"), Num, 0, 0, false, QStringLiteral("T"), QStringLiteral("F"));
    }
    void poster()
    {
        // Kept out of SetUp so that a test can add its deposits before the invoice is posted.
        complement->Transfert_Compta_Validation(
            ClientAnnule, QStringLiteral("FA"), FactureAnnulee, 0, 0, false, QStringLiteral("T"), QStringLiteral("F"));
    }

    // The credit notes written: number, kind, date, credit of.
    QStringList avoirs()
    {
        QStringList lignes;
        // The date is cast to drop its time, and sorting by number puts the AA notes before the AV
        // one. The last field is the posted flag: a NULL there leaves the line ending in a space.
        for (const QVariantList& l : selectRows(base().Attachment(),
                 QStringLiteral("SELECT DF_NUM, DF_TYPE, CAST(DF_DATE AS DATE), DF_FA_AV_ASS, TRANSFERT_COMPTA FROM FACTDEV "
                                "WHERE DF_TYPE IN ('AV', 'AA') ORDER BY DF_NUM")))
            lignes << QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(l[0].toString(), l[1].toString(), l[2].toDate().toString(Qt::ISODate), l[3].toString(), l[4].toString());
        return lignes;
    }
    // The sales of the invoice's line left in the books.
    double ventes()
    {
        // Credits less debits: the invoice adds 100 and its credit note takes 100 away. The inner
        // COALESCE covers entries that fill one side only, the outer one a sum over no rows.
        // Nothing posted also gives 0, so this check means something only after poster().
        return valeur(QStringLiteral("SELECT COALESCE(SUM(COALESCE(MONTANT_CREDIT, 0) - COALESCE(MONTANT_DEBIT, 0)), 0) FROM TRANSFERT_COMPTA "
                                     "WHERE CODE_COMPTE = '7060300000'"))
            .toDouble();
    }
    QString annulee()
    {
        return valeur(QStringLiteral("SELECT DF_ANNULEE FROM FACTDEV WHERE DF_NUM = :N"), {{QStringLiteral("N"), FactureAnnulee}}).toString();
    }

    // The question on the filed period, then the confirmation of the credit note.
    void confirmer()
    {
        // Answers are used in the order given, so the first goes to the VAT period and the second
        // to the credit note. Swapping the questions in the code would swap their answers.
        messages.answer(true);
        messages.answer(true);
    }
    size_t questionsPeriode() { return messages.callsOf(Kind::ConfValidationTVA).size(); }

    std::unique_ptr<TAnnulationFacture> annulation;
};

TEST_F(AnnulationFactureTest, AnUnpaidInvoiceAndItsDepositNotCreditedYetGetTheirCreditNotesPostedAndBalanced)
{
    // Of the two deposits only the second still needs a credit note; the first names
    // AA-2024-00001, written by hand below.
    acompte(QStringLiteral("AC-2024-00001"), QStringLiteral("AA-2024-00001"));
    acompte(QStringLiteral("AC-2024-00002"));
    poster();
    // This earlier note has no posted flag and occupies number 00001, so the new one must be
    // AA-2024-00002 and this row must come out unchanged.
    sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, DF_DATE, CLI_CODE, DF_FA_AV_ASS) VALUES ('AA-2024-00001', 'AA', 1, "
                       "'2024-03-12', 'C0001', 'AC-2024-00001')"));
    confirmer();
    dateAvoir(QDate(2024, 3, 25));

    annulation->Maj_Facture_Annulation(QStringLiteral("D-1"));

    EXPECT_EQ(questionsPeriode(), 1U);
    ASSERT_EQ(messages.callsOf(Kind::InfoAsk).size(), 1U);
    // Only the first two texts of the question are compared; whatever else the call recorded is
    // left out.
    EXPECT_EQ(messages.callsOf(Kind::InfoAsk)[0].texts.mid(0, 2),
        (QStringList{QStringLiteral("La Facture N°FA-2024-00001 n'a pas été réglé"),
            QStringLiteral("Confirmez-vous la création d'un avoir pour annuler cette facture ?")}));
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList{QStringLiteral("Un acompte (N° AC-2024-00002) est associé à la facture, un avoir d'acompte va être créé")});
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    // The first line ends in a space because the older note was never posted; the two new ones
    // share the chosen date, 25 March, and end in T.
    EXPECT_EQ(avoirs(),
        (QStringList{QStringLiteral("AA-2024-00001 AA 2024-03-12 AC-2024-00001 "), QStringLiteral("AA-2024-00002 AA 2024-03-25 AC-2024-00002 T"),
            QStringLiteral("AV-2024-00001 AV 2024-03-25 FA-2024-00001 T")}));
    EXPECT_EQ(annulee(), QStringLiteral("T"));
    // The sales cancel out, and the entries as a whole must also pass the consistency check, which
    // would catch a note posted on one side only.
    EXPECT_NEAR(ventes(), 0, 0.001);
    EXPECT_EQ(defautsEcritures(base().Attachment()), QStringList());

    // Cancelled already: nothing more is asked.
    messages.clear();
    // No answer or dialog is scripted for this second call: it has to stop on the cancelled flag
    // before asking anything.
    annulation->Maj_Facture_Annulation(QStringLiteral("D-1"));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(AnnulationFactureTest, ATypedCreditNoteNumberAndADrawnNumberForEachDeposit)
{
    // Only the invoice's credit notes become manual. The pattern for deposits keeps its counter,
    // so the number dialog opens once and both deposits draw 00001 and 00002.
    sql(QStringLiteral("UPDATE PREFIXE SET PREF_FACT_AV = 'Manuelle'"));
    acompte(QStringLiteral("AC-2024-00001"));
    acompte(QStringLiteral("AC-2024-00002"));
    poster();
    confirmer();
    sansDate(); // the credit notes are dated now, and numbered for that day
    // The number is asked after the date, so its dialog is scripted second.
    numero(QStringLiteral("AV-MAIN-1"));

    annulation->Maj_Facture_Annulation(QStringLiteral("D-1"));

    // One notice for each deposit that gets a credit note.
    EXPECT_EQ(messages.textsOf(Kind::Info).size(), 2);
    EXPECT_EQ(avoirs(),
        (QStringList{QStringLiteral("AA-2024-00001 AA 2024-03-28 AC-2024-00001 T"), QStringLiteral("AA-2024-00002 AA 2024-03-28 AC-2024-00002 T"),
            QStringLiteral("AV-MAIN-1 AV 2024-03-28 FA-2024-00001 T")}));
    EXPECT_NEAR(ventes(), 0, 0.001);
    EXPECT_EQ(defautsEcritures(base().Attachment()), QStringList());
}

TEST_F(AnnulationFactureTest, APaidInvoiceGetsATotalCreditNoteOnAnyDayAndItsDepositsStay)
{
    acompte(QStringLiteral("AC-2024-00001"));
    poster();
    // Marked as paid after posting, which leaves its entries as they were and changes only the
    // path the cancellation takes.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_REGLEE = 'T' WHERE DF_NUM = :N"), {{QStringLiteral("N"), FactureAnnulee}});
    confirmer();
    dateAvoir(JourFactureAnnulee.addDays(-3)); // before the invoice: a paid one is not compared

    annulation->Maj_Facture_Annulation(QStringLiteral("D-1"));

    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("La Facture N°FA-2024-00001 a été réglée en totalité")});
    // No notice means that the deposit got no credit note; the single AV line below confirms it.
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    EXPECT_EQ(avoirs(), QStringList{QStringLiteral("AV-2024-00001 AV 2024-03-12 FA-2024-00001 T")});
    // As the customer has already paid, the whole amount becomes a credit in his favour: 100 and
    // 20 of VAT, 120.
    EXPECT_EQ(valeur(QStringLiteral("SELECT MNT_AVOIR + MNT_AVOIR_TVA FROM CLI_AVOIR WHERE DF_AVOIR = 'AV-2024-00001'")).toDouble(), 120.0);
    EXPECT_EQ(defautsEcritures(base().Attachment()), QStringList());
}

TEST_F(AnnulationFactureTest, NothingIsWrittenWhenTheUserStopsOrADateComesBeforeTheInvoice)
{
    struct Cas {
        const char* nom;
        bool periode, confirmation;
        QDate date;
        const char* manuelle; // the credit notes' pattern
        int numeros; // numbers the user types before leaving the entry
        QStringList erreurs;
    };
    // The cases stop the cancellation one step later each time: at the period, the confirmation,
    // the date, the credit note's number, then the deposit's. Only the date brings an error
    // message; in the others the user's own refusal is enough.
    const Cas cas[] = {
        {"filed VAT period kept", false, true, JourFactureAnnulee, "AV-AAAA-", 0, {}},
        {"confirmation declined", true, false, JourFactureAnnulee, "AV-AAAA-", 0, {}},
        {"date before the invoice", true, true, JourFactureAnnulee.addDays(-1), "AV-AAAA-", 0,
            {QStringLiteral("La date de l'avoir ne peut être antérieure à la date de la facture, création de l'avoir impossible")}},
        {"number entry left", true, true, JourFactureAnnulee, "Manuelle", 0, {}},
        {"deposit's number entry left", true, true, JourFactureAnnulee, "Manuelle", 1, {}},
    };
    // One invoice and one deposit serve all the cases. This works because no case may write
    // anything; a case that did would also disturb those after it.
    acompte(QStringLiteral("AC-2024-00001"));
    poster();
    const QStringList avant = avoirs();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        messages.clear();
        // Both patterns change together, so under "Manuelle" the invoice's note and the deposit's
        // each ask for a number.
        sql(QStringLiteral("UPDATE PREFIXE SET PREF_FACT_AV = :M, PREF_FACT_AA = :M"), {{QStringLiteral("M"), QString::fromLatin1(c.manuelle)}});
        // Only the period's answer is queued; the confirmation falls to the default. In the first
        // case that default is yes, so it is the refused period alone that must stop the
        // cancellation.
        messages.answer(c.periode);
        messages.setDefaultQuestion(c.confirmation);
        // Dialogs are scripted only when the case gets as far as opening them, so that none is
        // left over for the next case.
        if (c.periode && c.confirmation) {
            dateAvoir(c.date);
            if (c.erreurs.isEmpty()) {
                // With numeros at 1 the first dialog is filled and the second left, which is the
                // deposit's; at 0 the first one is left.
                if (c.numeros > 0)
                    numero(QStringLiteral("AV-MAIN-1"));
                numero(QString());
            }
        }
        try {
            annulation->Maj_Facture_Annulation(QStringLiteral("D-1"));
            // The two checks work as a pair: a case with an expected error must end in EAbort, and
            // the others must return normally.
            EXPECT_TRUE(c.erreurs.isEmpty());
        } catch (const EAbort&) {
            EXPECT_FALSE(c.erreurs.isEmpty());
        }
        EXPECT_EQ(questionsPeriode(), 1U);
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.erreurs);
        // This matters most in the last case, where AV-MAIN-1 has already been accepted when the
        // deposit's number is refused: the invoice's note must not be written without the
        // deposit's.
        EXPECT_EQ(avoirs(), avant);
        EXPECT_EQ(annulee(), QStringLiteral("F"));
    }
}

TEST_F(AnnulationFactureTest, ACreditNoteThatCannotBePostedIsNotWritten)
{
    // The invoice is posted while its line still has its sales account, so the failure can come
    // only from the credit note.
    poster();
    // The sales account of the line is gone: the credit note, copied from it, cannot be posted.
    sql(QStringLiteral("UPDATE LIGNE_DF SET CODE_COMPTA = NULL WHERE DF_NUM = :N"), {{QStringLiteral("N"), FactureAnnulee}});
    confirmer();
    dateAvoir(JourFactureAnnulee);
    // The database error reaches the caller instead of becoming a message. By then the credit note
    // was under way, so the two checks below show that its row and the cancelled flag were undone
    // together.
    EXPECT_THROW(annulation->Maj_Facture_Annulation(QStringLiteral("D-1")), EDatabaseError);
    EXPECT_EQ(avoirs(), QStringList());
    EXPECT_EQ(annulee(), QStringLiteral("F"));
}

} // namespace
