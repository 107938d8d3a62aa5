// A customer payment over several documents on the real engine: the decision by amount and
// documents ticked, what each save writes in its one transaction, the gap it records and the
// refusals that write nothing.
#include "FNewRgltClient.h"
#include "DeclarationModule.h"
#include "FControleRecette.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "ReglementsFixture.h"

#include <QPushButton>

using donnees::S;

namespace {

using donnees::Champ;

// Tests create their documents, call choisir() to load them, then regler() to tick, enter the
// amount and save. The window works on the module md by reference, so it is made after it and
// destroyed before it.
struct ReglementClient : ReglementsFixture {
    void SetUp() override
    {
        ReglementsFixture::SetUp();
        md = std::make_unique<TMdRgltClients>();
    }
    // The entry window of the kind with the customer chosen.
    void choisir(bool FacturesAvoirs = true)
    {
        // The window is kept while the kind stays the same, and the customer is just loaded again.
        // For another kind the old window is destroyed first, so that two of them never work on md
        // at once.
        if (!ecran || md->FacturesAvoirs() != FacturesAvoirs) {
            ecran.reset();
            ecran = std::make_unique<TFrmNewRgltClient>(*md, FacturesAvoirs);
        }
        ecran->InitReglement(Client, S("Durand SARL"));
    }
    void TearDown() override
    {
        // The window refers to md, so it goes before the base fixture is taken down.
        ecran.reset();
        ReglementsFixture::TearDown();
    }
    // The ticked documents, the amount, then "Valider règlement".
    void regler(const QStringList& Documents, double Montant)
    {
        for (const QString& d : Documents)
            cocher(d);
        montant(Montant);
        // A window opened by the save runs inside this click. Its step must be registered with
        // OnNextModal, or its answer queued in messages, before regler() is called.
        ecran->BtnEnregistrer->click();
    }
    // Table and Colonnes go into the query as they are, so Colonnes may be an expression such as
    // "DF_REGLEE || RECETTE_ID". A NULL in such a chain makes the whole result empty.
    QString colonnes(const QString& Table, const char* Colonnes, const QString& Num)
    {
        return valeur(QStringLiteral("SELECT %1 FROM %2 WHERE DF_NUM = :N").arg(QLatin1String(Colonnes), Table), {{S("N"), Num}}).toString();
    }
    // "kind gap kept" of the receipt.
    QString ecart(int Id)
    {
        // The inner join needs both the gap row and the kept row. A receipt that was not saved
        // gives an empty text, which the tests compare with "".
        return valeur(S("SELECT E.TYPE_ECART || ' ' || CAST(E.MONTANT_ECART AS NUMERIC(9, 2)) || ' ' || CAST(A.RESTE_A_IMPUTER AS NUMERIC(9, 2)) "
                        "FROM REC_ECART E JOIN REC_A_IMPUTER A ON A.ID_EXERCICE = E.ID_EXERCICE AND A.ID = E.ID WHERE E.ID = :ID"),
            {{S("ID"), Id}})
            .toString();
    }
    // "total VAT HT" of the receipt line of the document, in cents.
    QString ligne(const QString& Num)
    {
        // Whole cents keep the comparison free of decimals and rounding: 60.00 with 10.00 of VAT
        // reads "6000 1000 5000". A credit note has all three amounts negative.
        return valeur(S("SELECT CAST(RC_MONTANT * 100 AS INTEGER) || ' ' || CAST(RC_MONTANT_TVA * 100 AS INTEGER) || ' ' || "
                        "CAST(RC_MONTANT_HT * 100 AS INTEGER) FROM RECETTE WHERE DF_NUM = :N"),
            {{S("N"), Num}})
            .toString();
    }
    // Adds up the rows of the four tables that a payment inserts into, so one comparison with 0
    // shows that none of them was touched. The state of the documents themselves is checked apart.
    int receptions() { return compte(S("RECETTE")) + compte(S("LIEN_FACT_RECETTE")) + compte(S("REC_ECART")) + compte(S("REC_A_IMPUTER")); }

    std::unique_ptr<TFrmNewRgltClient> ecran;
};

TEST_F(ReglementClient, LoadsTheOpenDocumentsWithTheHeaderDefaultsAndSpreadsWhatIsTicked)
{
    facture(S("FA1"), 100);
    facture(S("FA2"), 50);
    facture(S("AV1"), 30, S("AV"));
    choisir();
    EXPECT_EQ(Champ(md->CdsFactures, "DF_TYPE_PAIEMENT").AsString(), S("VIR"));
    EXPECT_EQ(Champ(md->CdsFactures, "RBA_NOM").AsString(), S("BQ1"));
    EXPECT_EQ(Champ(md->CdsFactures, "RC_DATE").AsDateTime().date(), Jour);
    ASSERT_EQ(md->CdsRecette.RecordCount(), 3);
    ASSERT_TRUE(md->CdsRecette.Locate(S("DF_NUM"), S("AV1")));
    // A credit note is loaded with a negative amount, so it lowers the total when ticked.
    EXPECT_EQ(cents(Champ(md->CdsRecette, "DF_RESTE").Value()), -3000);
    cocher(S("FA1"));
    cocher(S("AV1"));
    EXPECT_EQ(cents(Champ(md->CdsFactures, "MNT_FACT_SEL").Value()), 10000);
    EXPECT_EQ(cents(Champ(md->CdsFactures, "MNT_AVOIRS_SEL").Value()), -3000);
    // 100 of invoices less 30 of credit note leaves 70 to pay. Once 100 is entered the same field
    // shows 30, the distance between the amount and the ticked total, without a sign.
    EXPECT_EQ(cents(Champ(md->CdsFactures, "MNT_RESTE").Value()), 7000);
    montant(100);
    EXPECT_EQ(cents(Champ(md->CdsFactures, "MNT_RESTE").Value()), 3000);
    // Sets the amount to the ticked total, 70, in place of the 100 entered. FA2 is not ticked yet,
    // so not everything is selected until SelectionnerTous.
    md->Affecter();
    EXPECT_EQ(cents(Champ(md->CdsFactures, "RC_MONTANT").Value()), 7000);
    EXPECT_FALSE(md->ToutCoche());
    md->SelectionnerTous(true);
    EXPECT_TRUE(md->ToutCoche());
    EXPECT_EQ(cents(Champ(md->CdsFactures, "MNT_FACT_SEL").Value()), 15000);
}

TEST_F(ReglementClient, AnAmountEqualToTheTickedTotalSettlesEveryDocumentInOneReceipt)
{
    facture(S("FA1"), 100);
    facture(S("FA2"), 50);
    facture(S("FA3"), 80);
    facture(S("AV1"), 30, S("AV"));
    // FA2 is validated beforehand on another day. The save must leave that date alone, while FA1,
    // not validated yet, takes the day of the payment.
    sql(S("UPDATE FACTDEV SET DF_VALIDE = 'T', DF_DATE_VALID = '2026-02-01 08:00:00' WHERE DF_NUM = 'FA2'"));
    choisir();
    // 100 + 50 - 30 = 120, exactly the ticked total, so no question is asked about a difference.
    regler({S("FA1"), S("FA2"), S("AV1")}, 120);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(S("\n")).toStdString();
    const int id = md->Numero();
    ASSERT_GT(id, 0);
    // The credit note gets the first line of the receipt and the invoices follow, whatever the
    // order of ticking.
    EXPECT_EQ(valeur(S("SELECT LIST(DF_NUM || ':' || ORDER_ID, ',') FROM (SELECT DF_NUM, ORDER_ID FROM RECETTE WHERE ID = :ID ORDER BY ORDER_ID)"),
                  {{S("ID"), id}})
                  .toString(),
        S("AV1:1,FA1:2,FA2:3"));
    EXPECT_EQ(cents(valeur(S("SELECT SUM(RC_MONTANT) FROM RECETTE WHERE ID = :ID"), {{S("ID"), id}})), 12000);
    EXPECT_EQ(ligne(S("AV1")), S("-3000 -500 -2500"));
    EXPECT_EQ(compte(S("LIEN_FACT_RECETTE WHERE ID = :ID"), {{S("ID"), id}}), 3);
    for (const char* d : {"FA1", "FA2", "AV1"})
        EXPECT_EQ(colonnes(S("FACTDEV"), "DF_REGLEE || DF_VALIDE || RECETTE_ID || DF_TYPE_PAIEMENT", S(d)), S("TT%1VIR").arg(id)) << d;
    EXPECT_EQ(valeur(S("SELECT DF_DATE_VALID FROM FACTDEV WHERE DF_NUM = 'FA1'")).toDateTime(), QDateTime(Jour, QTime(9, 30)));
    EXPECT_EQ(valeur(S("SELECT DF_DATE_VALID FROM FACTDEV WHERE DF_NUM = 'FA2'")).toDateTime(), QDateTime(QDate(2026, 2, 1), QTime(8, 0)));
    EXPECT_EQ(colonnes(S("FACTDEV"), "DF_REGLEE", S("FA3")), S("F"));
    EXPECT_EQ(colonnes(S("RECETTE"), "ENTITE_RAISOC || DF_DEBOURS || RC_PAIEMENT || RBA_NOM", S("FA1")), S("Atelier NordFVIRBQ1"));
    EXPECT_EQ(colonnes(S("RECETTE"), "RC_NATURE", S("AV1")), S("Règlement N°%1 - Client : CL00001 Avoir N° AV1").arg(id));
    // The refunded amount is the one without VAT: 30 less 5 of VAT at 20 % gives 25.
    EXPECT_EQ(valeur(S("SELECT DF_RBT || CAST(MNT_REMBOURSE AS NUMERIC(9, 2)) FROM CLI_AVOIR WHERE DF_AVOIR = 'AV1'")).toString(), S("T25.00"));
    // An exact payment still records a gap row and a kept row, both at zero.
    EXPECT_EQ(ecart(id), S("A 0.00 0.00"));
    EXPECT_TRUE(RecetteEnregistree);
    // Each line posted after the commit.
    EXPECT_EQ(compte(S("RECETTE WHERE ID = :ID AND TRANSFERT_COMPTA = 'T'"), {{S("ID"), id}}), 3);
}

TEST_F(ReglementClient, AnAmountAboveTheDocumentsAsksWhatTheExcessBecomes)
{
    struct Cas {
        const char* Bouton;
        const char* Attendu;
    };
    // The documents come to 120 and 130 is paid, so 10 is in excess. It is either kept for the
    // customer or recorded as a profit. Correcting the entry, or closing the window without a
    // choice (the null button), saves nothing.
    for (const Cas& c : {Cas{"BtnConserver", "A 0.00 10.00"}, Cas{"BtnProfit", "P 10.00 0.00"}, Cas{"BtnCorriger", ""}, Cas{nullptr, ""}}) {
        // All cases share one database, so each starts by emptying it, document lines before
        // documents. A receipt number left over from the case before then finds no row either.
        sql(S("DELETE FROM RECETTE"));
        sql(S("DELETE FROM LIEN_FACT_RECETTE"));
        sql(S("DELETE FROM REC_ECART"));
        sql(S("DELETE FROM REC_A_IMPUTER"));
        sql(S("DELETE FROM CLI_AVOIR"));
        sql(S("DELETE FROM LIGNE_DF"));
        sql(S("DELETE FROM FACTDEV"));
        facture(S("FA1"), 100);
        facture(S("FA2"), 50);
        facture(S("AV1"), 30, S("AV"));
        choisir();
        const char* bouton = c.Bouton;
        OnNextModal(S("FrmSelRgltProfit"), [bouton](QWidget* boite) {
            if (bouton)
                ClickButton(boite, S(bouton));
            else
                boite->close();
        });
        regler({S("FA1"), S("FA2"), S("AV1")}, 130);
        ExpectModalStepsDone();
        EXPECT_EQ(ecart(md->Numero()), S(c.Attendu)) << (bouton ? bouton : "close");
        if (*c.Attendu == '\0')
            EXPECT_EQ(receptions(), 0) << (bouton ? bouton : "close");
        else
            EXPECT_EQ(colonnes(S("FACTDEV"), "DF_REGLEE", S("FA2")), S("T"));
    }
}

TEST_F(ReglementClient, APartPaymentSpreadsOverTheInvoicesInOrderAndKeepsTheRest)
{
    // 60 + 70 = 130 is due and 100 is paid. FA1 takes its 60, FA2 gets the 40 that remain, and 30
    // is still owed.
    facture(S("FA1"), 60);
    facture(S("FA2"), 70);
    choisir();
    OnNextModal(S("FrmSelRgltImutation"), [](QWidget* boite) { ClickButton(boite, S("BtnPaiementPartiel")); });
    regler({S("FA1"), S("FA2")}, 100);
    ExpectModalStepsDone();
    const int id = md->Numero();
    EXPECT_EQ(colonnes(S("FACTDEV"), "DF_REGLEE || RECETTE_ID", S("FA1")), S("T%1").arg(id));
    // A part payment validates the invoice but does not settle it, and its receipt number stays at
    // 0.
    EXPECT_EQ(colonnes(S("FACTDEV"), "DF_REGLEE || DF_VALIDE || RECETTE_ID", S("FA2")), S("FT0"));
    EXPECT_EQ(ligne(S("FA1")), S("6000 1000 5000"));
    // 40 of an invoice of 70 at 20 %: 6.67 of VAT.
    EXPECT_EQ(ligne(S("FA2")), S("4000 667 3333"));
    // The kept amount is 30 here because the invoices are short by that much. After an overpayment
    // the same column holds the excess instead.
    EXPECT_EQ(ecart(id), S("A 0.00 30.00"));
}

TEST_F(ReglementClient, SettlingTheInvoicesWritesTheShortfallOff)
{
    facture(S("FA1"), 60);
    facture(S("FA2"), 70);
    choisir();
    OnNextModal(S("FrmSelRgltImutation"), [](QWidget* boite) { ClickButton(boite, S("BtnSolder")); });
    regler({S("FA1"), S("FA2")}, 100);
    ExpectModalStepsDone();
    // The missing 30 goes to the gap and nothing is kept. FA2 is therefore written at its full 70,
    // with 11.67 of VAT, although 100 was received for 130 of documents.
    EXPECT_EQ(ecart(md->Numero()), S("N 30.00 0.00"));
    EXPECT_EQ(colonnes(S("FACTDEV"), "DF_REGLEE", S("FA2")), S("T"));
    EXPECT_EQ(ligne(S("FA2")), S("7000 1167 5833"));
    // The user chose to settle them: the consistency check finds nothing to report.
    messages.clear();
    ControlerCoherenceRecettes();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{S("Aucune incohérence détectée")});
}

TEST_F(ReglementClient, APartPaymentOfOneInvoiceTakesItsShareOfVat)
{
    facture(S("FA1"), 100);
    // FA2 is not ticked and must not count: what remains is 100 - 40 = 60, not 360.
    facture(S("FA2"), 300);
    choisir();
    OnNextModal(S("FrmSelRgltImutation"), [](QWidget* boite) { ClickButton(boite, S("BtnPaiementPartiel")); });
    regler({S("FA1")}, 40);
    ExpectModalStepsDone();
    EXPECT_EQ(ligne(S("FA1")), S("4000 667 3333"));
    // COALESCE gives the missing date a text, as a NULL would otherwise empty the whole chain and
    // hide the other two values.
    EXPECT_EQ(colonnes(S("FACTDEV"), "DF_REGLEE || RECETTE_ID || COALESCE(DF_DATE_REGLEE, 'none')", S("FA1")), S("F0none"));
    EXPECT_EQ(colonnes(S("RECETTE"), "RC_NATURE", S("FA1")), S("Règlement partiel N°%1 - Client : CL00001 Facture N° FA1").arg(md->Numero()));
    EXPECT_EQ(ecart(md->Numero()), S("A 0.00 60.00"));
}

TEST_F(ReglementClient, TheVatOfAnAmountPaidIsSplitOverTheVatCodesOfTheDocument)
{
    // 120 at 20 % (VAT 20) and 105.50 at 5.5 % (VAT 5.50) on one invoice of 225.50.
    document(S("FA9"), {{120, S("03")}, {105.5, S("01")}});
    struct Cas {
        double Paye;
        long long Tva;
    };
    // Calls the stored procedure directly and returns the VAT and the amount without VAT, in
    // cents.
    const auto tva = [](const char* Num, double Paye) {
        TStoredProc& sp = ExecuterProcedure(MdBaseFactDev->SpCalculMntTVAApplic, {{"DF_NUM", S(Num)}, {"DF_TYPE", S("FA")}, {"DF_MONTANT", Paye}});
        return std::pair{cents(sp.ParamByName(S("WMNT_TVA")).Value()), cents(sp.ParamByName(S("WMNT_HT")).Value())};
    };
    // For 100 paid out of 225.50, the 20 % part gives 20 x 100 / 225.50 = 8.87 and the 5.5 % part
    // 5.50 x 100 / 225.50 = 2.44, so 11.31 of VAT. The amount without VAT is what is left, so that
    // the two add up to the payment.
    for (const Cas& c : {Cas{225.5, 2550}, Cas{100, 887 + 244}, Cas{0, 0}})
        EXPECT_EQ(tva("FA9", c.Paye), std::pair(c.Tva, std::llround(c.Paye * 100) - c.Tva)) << c.Paye;
    facture(S("FA8"), 120);
    EXPECT_EQ(tva("FA8", 48), std::pair(800LL, 4000LL));
    // An unknown document is no error for the procedure: it gives no VAT and the whole amount as
    // net.
    EXPECT_EQ(tva("NONE", 48), std::pair(0LL, 4800LL));
}

TEST_F(ReglementClient, AnAmountOfNothingSettlesTheInvoicesAfterTwoQuestions)
{
    facture(S("FA1"), 60);
    facture(S("FA2"), 70);
    choisir();
    // The answers are used in order: yes to saving, no to settling the invoices for nothing. The
    // second no is enough for nothing to be written.
    messages.answer(true);
    messages.answer(false);
    regler({S("FA1"), S("FA2")}, 0);
    EXPECT_EQ(receptions(), 0);
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        (QStringList{S("Confirmez-vous l'enregistrement du règlement saisi ?"),
            S("Le montant du règlement saisi est égal à 0, souhaitez-vous solder les factures sélectionnées ?")}));
    messages.answer(true);
    messages.answer(true);
    // The save given up left the ticks and the amount in place, so the button alone starts it
    // again. With two yeses the whole 60 + 70 becomes the gap.
    ecran->BtnEnregistrer->click();
    EXPECT_EQ(ecart(md->Numero()), S("N 130.00 0.00"));
    EXPECT_EQ(colonnes(S("FACTDEV"), "DF_REGLEE", S("FA1")), S("T"));
}

TEST_F(ReglementClient, RefusalsOfTheDecisionTableWriteNothing)
{
    facture(S("FA1"), 60);
    facture(S("AV1"), 30, S("AV"));
    facture(S("AV2"), 20, S("AV"));
    acompte(S("AC1"), S("FA1"), 24);
    struct Cas {
        QStringList Coches;
        double Montant;
        Kind Genre;
        const char* Message;
    };
    // The cases go from nothing ticked to combinations that have no meaning, such as -20 for a
    // credit note of 30, or 0 for an invoice and a credit note together. The last one is accepted
    // as a part payment and refused afterwards, because a deposit of 24 cannot be paid in part.
    const std::vector<Cas> cas = {
        {{}, 0, Kind::Erreur, "Aucune sélection n'a été effectuée, veuillez vérifier votre saisie"},
        {{}, 50, Kind::Erreur, "Aucune sélection effectuée, veuillez vérifier votre saisie"},
        {{S("AV1"), S("AV2")}, 0, Kind::Erreur,
            "Vous ne pouvez pas sélectionner plusieurs avoirs sans sélectionner au moins une facture ou un acompte (la somme des montants de "
            "factures et/ou d'acomptes doit être supérieur au montant des avoirs)"},
        {{S("AV1")}, -20, Kind::Erreur, "Le montant saisi ne correspond pas au montant de l'avoir pointé"},
        {{S("FA1"), S("AV1")}, 0, Kind::Erreur,
            "Cette combinaison de montant et de documents n'est pas prise en charge, veuillez vérifier votre saisie"},
        {{S("FA1"), S("AV1")}, -5, Kind::Erreur,
            "Cette combinaison de montant et de documents n'est pas prise en charge, veuillez vérifier votre saisie"},
        {{S("AC1")}, 10, Kind::Info,
            "Vous ne pouvez pas faire de règlement partiel pour un acompte, décochez la ligne sélectionnée et validez le règlement pour créer une "
            "facture d'acompte spécifique"},
    };
    for (const Cas& c : cas) {
        // Loads the documents again, so that the ticks of the case before do not count in this
        // one.
        choisir();
        messages.clear();
        // The deposit case is the one that gets as far as the question on part payments. A step
        // registered for the others would stay unused and fail ExpectModalStepsDone.
        if (c.Genre == Kind::Info)
            OnNextModal(S("FrmSelRgltImutation"), [](QWidget* boite) { ClickButton(boite, S("BtnPaiementPartiel")); });
        regler(c.Coches, c.Montant);
        ExpectModalStepsDone();
        EXPECT_EQ(messages.textsOf(c.Genre), QStringList{S(c.Message)}) << c.Message;
        EXPECT_EQ(receptions(), 0) << c.Message;
    }
    choisir();
    messages.clear();
    // The mode has to be cleared after choisir(), which fills in the default of the customer.
    md->CdsFactures.Edit();
    Champ(md->CdsFactures, "DF_TYPE_PAIEMENT").Clear();
    md->CdsFactures.Post();
    regler({S("FA1")}, 60);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{S("Le champ \"<B>Mode de Paiement</B>\" est obligatoire")});
}

TEST_F(ReglementClient, ADayOutsideTheCurrentYearIsRefusedAndWritesNothing)
{
    facture(S("FA1"), 60);
    // The last day before the current year and the first day after it, so both limits are tried as
    // closely as possible.
    for (const QDate& jour : {QDate(2025, 12, 31), QDate(2027, 1, 1)}) {
        SCOPED_TRACE(jour.toString(Qt::ISODate).toStdString());
        choisir();
        messages.clear();
        // choisir() puts the default date back, so the day is set after it and before the save.
        md->CdsFactures.Edit();
        Champ(md->CdsFactures, "RC_DATE").SetAsDateTime(jour.startOfDay());
        md->CdsFactures.Post();
        regler({S("FA1")}, 60);
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{S("La date de règlement doit être comprise dans la période de l'exercice comptable")});
        EXPECT_EQ(receptions(), 0);
        EXPECT_EQ(colonnes(S("FACTDEV"), "DF_REGLEE", S("FA1")), S("F"));
    }
}

TEST_F(ReglementClient, ANegativeAmountRefundsTheOneCreditNoteTicked)
{
    facture(S("AV1"), 30, S("AV"));
    choisir();
    // The amount is exactly that of the credit note with its sign, so the refund is saved without
    // a dialog. The case of -20 in the refusals shows what any other amount gives.
    regler({S("AV1")}, -30);
    EXPECT_EQ(ligne(S("AV1")), S("-3000 -500 -2500"));
    EXPECT_EQ(ecart(md->Numero()), S("A 0.00 0.00"));
    EXPECT_EQ(valeur(S("SELECT DF_RBT FROM CLI_AVOIR WHERE DF_AVOIR = 'AV1'")).toString(), S("T"));
}

TEST_F(ReglementClient, TheRefundDialogRefundsTheCreditNoteOrTellsItWasNot)
{
    facture(S("AV1"), 30, S("AV"));
    choisir();
    // A single credit note with an amount of 0 opens the refund dialog. Cancelling it must give
    // the error and write nothing.
    OnNextModal(S("FrmRgltAvoir"), [](QWidget* boite) {
        EXPECT_EQ(Control<QLabel>(boite, S("LblNumero"))->text(), S("AV1"));
        EXPECT_EQ(Control<QLabel>(boite, S("LblMontantTTC"))->text(), S("- 30,00"));
        ClickButton(boite, S("BtnAnnuler"));
    });
    regler({S("AV1")}, 0);
    ExpectModalStepsDone();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{S("Le remboursement de l'avoir n'a pas été effectué")});
    EXPECT_EQ(receptions(), 0);

    OnNextModal(S("FrmRgltAvoir"), [](QWidget* boite) { ClickButton(boite, S("BtnValider")); });
    // The credit note is still ticked after the cancel, so a second click opens the dialog again,
    // this time to be confirmed.
    ecran->BtnEnregistrer->click();
    ExpectModalStepsDone();
    EXPECT_EQ(ligne(S("AV1")), S("-3000 -500 -2500"));
    EXPECT_EQ(colonnes(S("FACTDEV"), "DF_REGLEE", S("AV1")), S("T"));
    EXPECT_EQ(valeur(S("SELECT DF_RBT || CAST(MNT_REMBOURSE_TVA AS NUMERIC(9, 2)) FROM CLI_AVOIR WHERE DF_AVOIR = 'AV1'")).toString(), S("T5.00"));
}

TEST_F(ReglementClient, ADepositPaidValidatesItsInvoiceWithoutSettlingIt)
{
    facture(S("FA1"), 120);
    acompte(S("AC1"), S("FA1"), 24);
    choisir(false);
    // FA1 is open too, but the window for deposits lists the deposit alone.
    ASSERT_EQ(md->CdsRecette.RecordCount(), 1);
    regler({S("AC1")}, 24);
    // The text after << is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(messages.calls().empty()) << messages.calls().front().texts.join(S("|")).toStdString();
    EXPECT_EQ(colonnes(S("FACTACT"), "DF_REGLEE || DF_VALIDE || RECETTE_ID", S("AC1")), S("TT%1").arg(md->Numero()));
    // 24 of 120 has been paid through the deposit, so the invoice becomes valid but remains to be
    // settled.
    EXPECT_EQ(colonnes(S("FACTDEV"), "DF_REGLEE || DF_VALIDE", S("FA1")), S("FT"));
    EXPECT_EQ(ligne(S("AC1")), S("2400 400 2000"));
    EXPECT_EQ(colonnes(S("RECETTE"), "RC_REF || ENTITE_RAISOC", S("AC1")), S("Acompte N°AC1Atelier Nord"));
}

TEST_F(ReglementClient, ADocumentOfAnEarlierYearIsSettledAndOneGoneRefusesTheSave)
{
    // The document belongs to the year before, while the receipt is written in the current one.
    // The save has to find the document by its own year.
    document(S("FA0"), {{100, S("03")}}, S("FA"), Precedent);
    facture(S("FA1"), 50);
    choisir();
    regler({S("FA0")}, 100);
    EXPECT_EQ(colonnes(S("FACTDEV"), "DF_REGLEE || RECETTE_ID", S("FA0")), S("T%1").arg(md->Numero()));

    choisir();
    // The document is deleted once the window has loaded it, so it can still be ticked there. The
    // save has to notice by itself that the row is gone.
    sql(S("DELETE FROM LIGNE_DF WHERE DF_NUM = 'FA1'"));
    sql(S("DELETE FROM FACTDEV WHERE DF_NUM = 'FA1'"));
    // Not 0 here, since the payment of FA0 has left its rows. The refusal must leave the count as
    // it was.
    const int avant = receptions();
    messages.clear();
    regler({S("FA1")}, 50);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{S("Le document N° FA1 est introuvable, le règlement n'a pas été enregistré")});
    EXPECT_EQ(receptions(), avant);
}

TEST_F(ReglementClient, AFailingWriteLeavesNothingOfThePayment)
{
    facture(S("FA1"), 100);
    facture(S("FA2"), 50);
    sql(S("CREATE EXCEPTION E_TEST_REFUS 'refus du test'"));
    // The trigger refuses the second line of the receipt, so the first has already been inserted
    // when the error comes. Finding no row at all then proves that the whole transaction was
    // rolled back. The exception is created first because the trigger names it.
    sql(S("CREATE TRIGGER TEST_REFUS FOR RECETTE BEFORE INSERT AS BEGIN IF (NEW.ORDER_ID = 2) THEN EXCEPTION E_TEST_REFUS; END"));
    choisir();
    regler({S("FA1"), S("FA2")}, 150);
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    EXPECT_EQ(receptions(), 0);
    EXPECT_EQ(compte(S("FACTDEV WHERE DF_REGLEE = 'T' OR DF_VALIDE = 'T'")), 0);
    EXPECT_EQ(compte(S("CLI_AVOIR WHERE DF_RBT = 'T'")), 0);
    // The flag that a successful save sets must stay false, since the receipt was not kept.
    EXPECT_FALSE(RecetteEnregistree);
}

} // namespace
