// The payment data module on the real engine: its loading, the spreading of a received amount,
// and the save with its refusals, its one transaction, the bank fee and the posting.
#include "PaiementFixture.h"

#include "Globales.h"
#include "OutilsFactures.h"

#include <functional>

namespace {

using factures::Champ;

// The tests read the payment from two sides: ligne gives what the module holds in CdsRecette
// before a save, recette gives what the save stored in the RECETTE table. A test that compares the
// two needs the save in between.
struct EnregistrementPaiement : PaiementFixture {
    // The line's field, found by its slot INDEX.
    QVariant ligne(TMdNewEncaiss& md, int Index, const char* Champ)
    {
        // Locate moves the current record of CdsRecette, and the field is then read from that
        // record. A slot that is not found is reported as a failure, but the read still goes on
        // from wherever the cursor stands.
        EXPECT_TRUE(md.CdsRecette.Locate(QStringLiteral("INDEX"), Index));
        // The function is named with its namespace because the parameter Champ hides it here.
        return factures::Champ(md.CdsRecette, Champ).Value();
    }
    // Changes the payment date in the header record, as the date field of the window would. It has
    // to come before Enregistrer, which takes the accounting year from that date.
    void dater(TMdNewEncaiss& md, const QDate& Date)
    {
        md.CdsEntete.Edit();
        Champ(md.CdsEntete, "RC_DATE").SetAsDateTime(Date.startOfDay());
        md.CdsEntete.Post();
    }
    // Colonnes is pasted into the SELECT as it is, so it can be a whole expression joining several
    // columns into one text to compare. The document number is bound as a parameter. The callers
    // ask for documents that have a single receipt line.
    QString recette(const QString& Num, const char* Colonnes)
    {
        return valeur(QStringLiteral("SELECT %1 FROM RECETTE WHERE DF_NUM = :N").arg(QLatin1String(Colonnes)), {{QStringLiteral("N"), Num}})
            .toString();
    }
};

TEST_F(EnregistrementPaiement, LoadsTheInvoiceWithWhatRemainsToPayAndWarnsOfAnUnpaidDeposit)
{
    // 1200 invoiced and 200 already received leave 1000: the line keeps the full amount in
    // MNT_OPE, while the balance and the proposed payment are both 1000. Amounts are compared as
    // whole cents, so 1000 reads 100000.
    facture(S("FA1"), 1200);
    dejaRegle(S("FA1"), 200, 33.33);
    auto md = ouvrir(S("FA"), S("FA1"));
    EXPECT_EQ(cents(ligne(*md, 1, "MNT_OPE")), 120000);
    EXPECT_EQ(cents(ligne(*md, 1, "SOLDE_OPE")), 100000);
    EXPECT_EQ(cents(ligne(*md, 1, "PAI_OPE")), 100000);
    EXPECT_EQ(ligne(*md, 1, "SEL_OPE").toString(), S("T"));
    EXPECT_EQ(md->TexteMontantRecu(), S("1000,00"));
    EXPECT_FALSE(md->AcompteEnCours());

    // The deposit is added after the first opening, so the module is opened again to load it. The
    // line then comes unticked.
    acompte(S("AC1"), S("FA1"), 300);
    md = ouvrir(S("FA"), S("FA1"));
    EXPECT_TRUE(md->AcompteEnCours());
    EXPECT_EQ(ligne(*md, 1, "SEL_OPE").toString(), S("F"));
    // Ticking the line by hand is let through; it is the save that refuses because of the deposit.
    md->CocherOperation(1, true);
    EXPECT_FALSE(md->Enregistrer());
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{S("Une facture d'acompte existe pour cette facture, vous devez la marquer comme \"Payé\" ou l'annuler avant de réaliser "
                      "l'encaissement de cette facture")});
    // The one row is the earlier settlement of 200, so the refused save added nothing.
    EXPECT_EQ(compte(S("RECETTE WHERE DF_NUM = 'FA1'")), 1);
}

TEST_F(EnregistrementPaiement, SpreadsTheReceivedAmountAndRefusesWhatTheLinesDoNotAdd)
{
    for (const char* n : {"FA1", "FA2", "FA3"})
        facture(S(n), 100);
    auto md = ouvrir(S("FA"), S("FA1"));
    md->CocherOperation(2, true);
    md->CocherOperation(3, true);
    EXPECT_EQ(md->TexteMontantRecu(), S("300,00"));
    EXPECT_TRUE(md->RepartirMontantRecu(S("150")));
    EXPECT_EQ(cents(ligne(*md, 1, "PAI_OPE")), 10000);
    EXPECT_EQ(cents(ligne(*md, 2, "PAI_OPE")), 5000);
    EXPECT_EQ(cents(ligne(*md, 3, "PAI_OPE")), 10000);
    EXPECT_FALSE(md->Enregistrer());
    const QString ecart = S("Le montant reçu saisi ne correspond pas à la somme du montants des opérations, veuillez vérifier votre saisie");
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{ecart});

    messages.clear();
    md->CocherOperation(3, false);
    md->CocherOperation(2, true);
    EXPECT_FALSE(md->RepartirMontantRecu(S("250")));
    EXPECT_EQ(cents(ligne(*md, 1, "PAI_OPE")), 10000);
    EXPECT_EQ(cents(ligne(*md, 2, "PAI_OPE")), 10000);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{S("Le montant reçu est supérieur au montant à répartir sur les factures sélectionnées, veuillez vérifier votre saisie")});

    messages.clear();
    EXPECT_TRUE(md->RepartirMontantRecu(S("199,99")));
    md->CocherOperation(2, true);
    EXPECT_FALSE(md->RepartirMontantRecu(S("200.01")));
    messages.clear();
    // A single line has its own ceiling, its balance: 100,01 on an invoice of 100 is refused while
    // typing, before any save.
    EXPECT_FALSE(md->ControlerPaiementLigne(1, S("100,01")));
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{S("Le montant réglé sur la facture est supérieur au montant du solde de la facture, veuillez vérifier votre saisie")});
    EXPECT_EQ(compte(S("RECETTE")), 0);
}

TEST_F(EnregistrementPaiement, RefusesAReceivedAmountOffByOneCent)
{
    facture(S("FA1"), 120);
    auto md = ouvrir(S("FA"), S("FA1"));
    ASSERT_TRUE(md->RepartirMontantRecu(S("119,99")));
    // The line's payment put back to the whole balance while the received amount stays as typed.
    md->CdsRecette.Locate(QStringLiteral("INDEX"), 1);
    // Writing the field directly bypasses the module's own methods, which would bring the received
    // amount along. The lines now add up to 120,00 against 119,99 received, and that single cent
    // is enough for a refusal.
    md->CdsRecette.Edit();
    Champ(md->CdsRecette, "PAI_OPE").SetAsFloat(120);
    md->CdsRecette.Post();
    EXPECT_FALSE(md->Enregistrer());
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{S("Le montant reçu saisi ne correspond pas à la somme du montants des opérations, veuillez vérifier votre saisie")});
    EXPECT_EQ(compte(S("RECETTE")), 0);
}

TEST_F(EnregistrementPaiement, FullPaymentSettlesTheInvoiceAddsTheFeeAndPostsTheReceipt)
{
    facture(S("FA1"), 120);
    auto md = ouvrir(S("FA"), S("FA1"));
    // The checks below all start from the stored receipt, so the test stops here if the save
    // fails.
    ASSERT_TRUE(md->Enregistrer());
    const int id = recette(S("FA1"), "ID").toInt();
    // A full payment marks the invoice settled and stores the receipt's ID in it, the same ID that
    // the link row and the allocation record carry.
    EXPECT_EQ(valeur(S("SELECT DF_REGLEE || ' ' || RECETTE_ID FROM FACTDEV WHERE DF_NUM = 'FA1'")).toString(), S("T %1").arg(id));
    EXPECT_EQ(valeur(S("SELECT CAST(DF_DATE_REGLEE AS DATE) FROM FACTDEV WHERE DF_NUM = 'FA1'")).toDate(), Jour);
    EXPECT_EQ(compte(S("LIEN_FACT_RECETTE WHERE DF_NUM = 'FA1' AND ID = :I"), {{S("I"), id}}), 1);
    // The 120 received splits into 100 before tax and 20 of VAT, read back in cents as 12000,
    // 10000 and 2000.
    EXPECT_EQ(recette(S("FA1"),
                  "CAST(RC_MONTANT * 100 AS INTEGER) || ' ' || CAST(RC_MONTANT_HT * 100 AS INTEGER) || ' ' || "
                  "CAST(RC_MONTANT_TVA * 100 AS INTEGER) || ' ' || RC_REF || ' ' || RC_TYP_REC || ' ' || RC_PAIEMENT || ' ' || RBA_NOM"),
        S("12000 10000 2000 Facture N°FA1 RECETTE CHQ BQ1"));
    EXPECT_EQ(recette(S("FA1"), "RC_NATURE"), S("Règlement N°%1 - Client : CL00001 Facture N° FA1").arg(id));
    // The balance is paid in full, 120 - 120, so nothing is left to allocate, but the record is
    // still written.
    EXPECT_EQ(cents(valeur(S("SELECT RESTE_A_IMPUTER FROM REC_A_IMPUTER WHERE ID = :I"), {{S("I"), id}})), 0);
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList{S("Une commission bancaire de 1,50 € a été ajouté dans le livre des dépenses pour la  facture N° FA1")});
    EXPECT_EQ(compte(S("ACHAT WHERE DF_NUM = 'FA1'")), 1);
    EXPECT_EQ(recette(S("FA1"), "TRANSFERT_COMPTA"), S("T"));
    // A posting can be made of several rows; counting distinct IDs checks that those of this
    // receipt line belong to one and the same entry.
    EXPECT_EQ(valeur(S("SELECT COUNT(DISTINCT ID) FROM TRANSFERT_COMPTA WHERE RECETTE_ID = :I AND RECETTE_ORDER_ID = 1"), {{S("I"), id}}).toInt(), 1);
    EXPECT_TRUE(RecetteEnregistree);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(EnregistrementPaiement, AFailingPostingLeavesTheSavedReceiptUnposted)
{
    facture(S("FA1"), 120);
    // Without an accounting code on the bank the posting cannot be done, while the receipt itself
    // does not depend on it. That is why the save still returns true, the invoice is settled, and
    // only TRANSFERT_COMPTA stays at F.
    sql(S("UPDATE BANQUE SET CODE_COMPTA = NULL"));
    auto md = ouvrir(S("FA"), S("FA1"));
    EXPECT_TRUE(md->Enregistrer());
    EXPECT_EQ(compte(S("RECETTE")), 1);
    EXPECT_EQ(recette(S("FA1"), "TRANSFERT_COMPTA"), S("F"));
    EXPECT_EQ(valeur(S("SELECT DF_REGLEE FROM FACTDEV WHERE DF_NUM = 'FA1'")).toString(), S("T"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 2); // the fee and the posting, each with its reason
    // The fee's expense was written with the receipt; only its posting waits for a later run.
    EXPECT_EQ(compte(S("ACHAT WHERE DF_NUM = 'FA1' AND BASCULE_COMPTA = 'F'")), 1);
}

TEST_F(EnregistrementPaiement, AFeeThatCannotBeWrittenIsToldAndTheReceiptStaysWhole)
{
    facture(S("FA1"), 120);
    sql(S("CREATE EXCEPTION E_TEST_ACHAT 'Dépense refusée'"));
    // The trigger refuses every insert into ACHAT, so the fee fails while the receipt, its link
    // and its allocation record can still be written. The failure must not undo them, nor stop the
    // posting of the receipt.
    sql(S("CREATE TRIGGER TEST_ACHAT FOR ACHAT BEFORE INSERT AS BEGIN EXCEPTION E_TEST_ACHAT; END"));
    auto md = ouvrir(S("FA"), S("FA1"));
    ASSERT_TRUE(md->Enregistrer());
    EXPECT_EQ(compte(S("RECETTE WHERE DF_NUM = 'FA1' AND TRANSFERT_COMPTA = 'T'")), 1);
    EXPECT_EQ(compte(S("LIEN_FACT_RECETTE WHERE DF_NUM = 'FA1'")), 1);
    EXPECT_EQ(compte(S("REC_A_IMPUTER")), 1);
    EXPECT_EQ(valeur(S("SELECT DF_REGLEE FROM FACTDEV WHERE DF_NUM = 'FA1'")).toString(), S("T"));
    EXPECT_EQ(compte(S("ACHAT")), 0);
    const QStringList erreurs = messages.textsOf(Kind::Erreur);
    ASSERT_EQ(erreurs.size(), 1);
    // Only the start of the message and the text of the exception are compared, since what the
    // engine adds around them is not fixed by the program.
    EXPECT_TRUE(erreurs[0].startsWith(S("Une erreur s'est produite lors du calcul de la commission : "))) << erreurs[0].toStdString();
    EXPECT_TRUE(erreurs[0].contains(S("Dépense refusée"))) << erreurs[0].toStdString();
    // The message announcing an added fee must not appear when the fee was not written.
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
}

TEST_F(EnregistrementPaiement, ADocumentSettledOrCancelledSinceTheWindowOpenedIsRefusedAndNothingIsWritten)
{
    for (const char* n : {"FA1", "FA2", "FA4", "FA5"})
        facture(S(n), 120);
    facture(S("FA3"), 90);
    acompte(S("AC1"), S("FA3"), 30);
    credit(S("AV1"), 48);
    // Each case opens its window, then the document changes elsewhere before the save.
    struct Cas {
        const char* nom;
        // Returns the module opened before the change, so it still holds the old state of the
        // document. The caller owns it and does the save that must be refused.
        std::function<std::unique_ptr<TMdNewEncaiss>()> ouvrirPuisChanger;
        const char* refus;
    };
    // Pays the document through a second module on the same database, which stands for another
    // window. The lambda returns nothing because ASSERT_TRUE can only be used in a void function.
    const auto payeAilleurs = [this](const QString& Genre, const QString& Num, const QString& Type) {
        auto autre = ouvrir(Genre, Num, Type);
        ASSERT_TRUE(autre->Enregistrer());
    };
    // The cases run in this order on one database and what each leaves stays for the next, so each
    // works on a document of its own.
    const Cas cas[] = {
        {"invoice paid in another window",
            [&] {
                auto md = ouvrir(S("FA"), S("FA1"));
                payeAilleurs(S("FA"), S("FA1"), S("FA"));
                return md;
            },
            "La facture N°FA1 a déjà été réglée, <B>encaissement impossible</B>"},
        {"second ticked invoice paid in another window",
            [&] {
                auto md = ouvrir(S("FA"), S("FA4"));
                // The slot of FA2 is looked up rather than assumed. Locate leaves the cursor on
                // its line, from which the next statement reads the INDEX to tick.
                EXPECT_TRUE(md->CdsRecette.Locate(S("DF_NUM"), S("FA2")));
                md->CocherOperation(Champ(md->CdsRecette, "INDEX").AsInteger(), true);
                payeAilleurs(S("FA"), S("FA2"), S("FA"));
                return md;
            },
            "La facture N°FA2 a déjà été réglée, <B>encaissement impossible</B>"},
        {"invoice cancelled by a credit note",
            [&] {
                auto md = ouvrir(S("FA"), S("FA5"));
                sql(S("UPDATE FACTDEV SET DF_ANNULEE = 'T' WHERE DF_NUM = 'FA5'"));
                return md;
            },
            "La facture N°FA5 a été annulée, <B>encaissement impossible</B>"},
        {"deposit invoice paid in another window",
            [&] {
                // A deposit is opened by the number of its invoice, FA3, yet the refusal names the
                // deposit invoice AC1.
                auto md = ouvrir(S("AC"), S("FA3"));
                payeAilleurs(S("AC"), S("FA3"), S("FA"));
                return md;
            },
            "La facture d'acompte N°AC1 a déjà été réglée, <B>encaissement impossible</B>"},
        {"credit note refunded in another window",
            [&] {
                auto md = ouvrir(S("AV"), S("AV1"), S("AV"));
                payeAilleurs(S("AV"), S("AV1"), S("AV"));
                return md;
            },
            "L'avoir N°AV1 a déjà été remboursé, <B>remboursement impossible</B>"},
    };
    // Each entry is what follows FROM in a count: a table name, with a condition where the rows
    // exist beforehand and only their state changes.
    const QStringList tables{S("RECETTE"), S("LIEN_FACT_RECETTE"), S("REC_A_IMPUTER"), S("ACHAT"), S("FACTDEV WHERE DF_REGLEE = 'T'"),
        S("FACTACT WHERE DF_REGLEE = 'T'"), S("CLI_AVOIR WHERE DF_RBT = 'T'")};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The other window's payment writes rows of its own, so the counts are taken after this
        // call. Otherwise they would differ even when the refused save wrote nothing.
        auto md = c.ouvrirPuisChanger();
        QList<int> avant;
        for (const QString& t : tables)
            avant << compte(t);
        // Drops the messages of the other window's save, such as its fee notice, so that only
        // those of the refused save are compared.
        messages.clear();
        EXPECT_FALSE(md->Enregistrer());
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{S(c.refus)});
        EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
        QList<int> apres;
        for (const QString& t : tables)
            apres << compte(t);
        EXPECT_EQ(apres, avant);
        // A refused save must also leave the current accounting year as it was.
        EXPECT_EQ(IdExerciceCourant, 1);
    }
}

TEST_F(EnregistrementPaiement, ALineThatPaysNothingIsRefused)
{
    facture(S("FA1"), 120);
    // This settlement is written straight to RECETTE, which is why the loop below expects one
    // receipt row and not zero.
    dejaRegle(S("FA1"), 120, 20);
    facture(S("FA2"), 120);
    credit(S("AV1"), 60);
    struct Cas {
        const char* nom;
        const char* genre;
        const char* num;
        const char* type;
        int index; // the line typed, 0 for none
        // The text as typed in the payment field; it is not read when index is 0.
        const char* saisie;
        const char* refus;
    };
    const Cas cas[] = {
        // A list that still offers an invoice settled in full: its balance is nothing.
        {"invoice already settled", "FA", "FA1", "FA", 0, "",
            "Le montant réglé sur la facture N°FA1 doit être supérieur à zéro, veuillez vérifier votre saisie"},
        {"invoice paid 0", "FA", "FA2", "FA", 1, "0",
            "Le montant réglé sur la facture N°FA2 doit être supérieur à zéro, veuillez vérifier votre saisie"},
        {"invoice paid less than nothing", "FA", "FA2", "FA", 1, "-10",
            "Le montant réglé sur la facture N°FA2 doit être supérieur à zéro, veuillez vérifier votre saisie"},
        {"credit note refunded 0", "AV", "AV1", "AV", 21, "0,00",
            "Le montant réglé sur l'avoir N°AV1 doit être supérieur à zéro, veuillez vérifier votre saisie"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto md = ouvrir(S(c.genre), S(c.num), S(c.type));
        if (c.index > 0) {
            // Typing zero or a negative amount is accepted here, as the check on a line only
            // refuses what exceeds its balance. It is the save that refuses a line paying nothing.
            // Credit notes have their lines from INDEX 21, hence the 21 of the last case.
            ASSERT_TRUE(md->ControlerPaiementLigne(c.index, S(c.saisie)));
        }
        messages.clear();
        EXPECT_FALSE(md->Enregistrer());
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{S(c.refus)});
        EXPECT_EQ(compte(S("RECETTE")), 1); // the settlement of FA1 written before
        EXPECT_EQ(compte(S("ACHAT")), 0);
        EXPECT_EQ(compte(S("REC_A_IMPUTER")), 0);
    }
}

TEST_F(EnregistrementPaiement, PartPaymentTakesItsShareOfVatAndLeavesTheRestToAllocate)
{
    facture(S("FA1"), 120);
    auto md = ouvrir(S("FA"), S("FA1"));
    ASSERT_TRUE(md->ControlerPaiementLigne(1, S("50")));
    EXPECT_EQ(md->TexteMontantRecu(), S("50,00"));
    ASSERT_TRUE(md->Enregistrer());
    // The VAT follows the share paid: 20 * 50 / 120 gives 8,33 and leaves 41,67 before tax,
    // together the 50 received. The share does not fall on a whole cent, so both are rounded
    // before they are compared.
    EXPECT_EQ(recette(S("FA1"), "CAST(ROUND(RC_MONTANT_TVA * 100) AS INTEGER) || ' ' || CAST(ROUND(RC_MONTANT_HT * 100) AS INTEGER)"), S("833 4167"));
    EXPECT_EQ(recette(S("FA1"), "RC_NATURE"), S("Règlement partiel N°%1 - Client : CL00001 Facture N° FA1").arg(recette(S("FA1"), "ID")));
    // A part payment leaves the invoice unsettled with 0 as its receipt, not NULL, which would
    // make the whole joined text NULL.
    EXPECT_EQ(valeur(S("SELECT DF_REGLEE || ' ' || RECETTE_ID FROM FACTDEV WHERE DF_NUM = 'FA1'")).toString(), S("F 0"));
    // What is left to allocate is the rest of the balance: 120 - 50 = 70.
    EXPECT_EQ(cents(valeur(S("SELECT RESTE_A_IMPUTER FROM REC_A_IMPUTER"))), 7000);
}

TEST_F(EnregistrementPaiement, TwoTickedInvoicesAreTwoLinesOfOneReceipt)
{
    facture(S("FA1"), 120);
    facture(S("FA2"), 60);
    auto md = ouvrir(S("FA"), S("FA1"));
    md->CocherOperation(2, true);
    ASSERT_TRUE(md->Enregistrer());
    const QString id = recette(S("FA1"), "ID");
    // Both lines share the receipt's ID and are told apart by ORDER_ID, numbered from 1 in slot
    // order; the links carry the same numbers.
    EXPECT_EQ(recette(S("FA1"), "ID || '-' || ORDER_ID"), id + S("-1"));
    EXPECT_EQ(recette(S("FA2"), "ID || '-' || ORDER_ID"), id + S("-2"));
    EXPECT_EQ(valeur(S("SELECT LIST(ID_ORDER, ',') FROM (SELECT ID_ORDER FROM LIEN_FACT_RECETTE ORDER BY ID_ORDER)")).toString(), S("1,2"));
    // The fee is counted per invoice, so two invoices give two notices.
    EXPECT_EQ(messages.textsOf(Kind::Info).size(), 2);
    EXPECT_EQ(compte(S("RECETTE WHERE TRANSFERT_COMPTA = 'T'")), 2);
}

TEST_F(EnregistrementPaiement, DateOutsideTheYearTakesTheYearOfTheDateAndGivesTheCurrentOneBack)
{
    facture(S("FA1"), 120);
    exercice(2, 2027);
    exercice(3, 2028, true);
    struct Cas {
        QDate Date;
        const char* Erreur; // null: saved in that year
        int Exercice;
    };
    // The current year is 2026. No year covers 2030, the one of 2028 is closed, and 2027 is open.
    // The case that saves comes last because it settles FA1, which the refused cases need unpaid.
    const Cas cas[] = {
        {QDate(2030, 2, 1), "Il n'existe pas d'exercice ouvert à la date de règlement saisie, règlement impossible", 0},
        {QDate(2028, 2, 1), "Opération interdite sur un exercice clôturé", 0},
        {QDate(2027, 2, 1), nullptr, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Date.toString().toStdString());
        messages.clear();
        // Both questions are answered yes, so the save goes on to the check of the year itself; a
        // no would stop it earlier.
        messages.setDefaultQuestion(true);
        auto md = ouvrir(S("FA"), S("FA1"));
        dater(*md, c.Date);
        EXPECT_EQ(md->Enregistrer(), c.Erreur == nullptr);
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
            (QStringList{S("ATTENTION, la date d'encaissement est postérieure à la date du jour"),
                S("La date de paiement de la facture n'est pas comprise dans la période de l'exercice")}));
        if (c.Erreur)
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{S(c.Erreur)});
        else
            EXPECT_EQ(recette(S("FA1"), "ID_EXERCICE || '-' || ID"), S("2-1"));
        // The save may switch to the year of the payment date, but the current one must be back
        // afterwards, whether it succeeded or was refused.
        EXPECT_EQ(IdExerciceCourant, 1);
        EXPECT_EQ(FinExerciceCourant, QDate(2026, 12, 31));
    }
}

TEST_F(EnregistrementPaiement, AFailureOnTheThirdLineWritesNothingAndASecondSaveWritesEachLineOnce)
{
    for (const char* n : {"FA1", "FA2", "FA3"})
        facture(S(n), 100);
    auto md = ouvrir(S("FA"), S("FA1"));
    md->CocherOperation(2, true);
    md->CocherOperation(3, true);
    const int troisieme = 3;
    sql(S("CREATE EXCEPTION E_TEST_RECETTE 'Ligne refusée'"));
    sql(S("CREATE TRIGGER TEST_RECETTE FOR RECETTE BEFORE INSERT AS BEGIN IF (NEW.ORDER_ID = %1) THEN EXCEPTION E_TEST_RECETTE; END").arg(troisieme));
    // An engine error leaves Enregistrer as an exception, unlike a refusal, which returns false
    // with a message.
    EXPECT_ANY_THROW(md->Enregistrer());
    EXPECT_EQ(compte(S("RECETTE")), 0);
    EXPECT_EQ(compte(S("LIEN_FACT_RECETTE")), 0);
    EXPECT_EQ(compte(S("REC_A_IMPUTER")), 0);
    EXPECT_EQ(compte(S("FACTDEV WHERE DF_REGLEE = 'T' OR RECETTE_ID IS NOT NULL")), 0);
    EXPECT_EQ(IdExerciceCourant, 1);

    sql(S("DROP TRIGGER TEST_RECETTE"));
    // The same module is saved again without being reopened: its lines must still be ticked, and
    // nothing of the failed try may be counted twice, so three rows are expected and not five.
    ASSERT_TRUE(md->Enregistrer());
    EXPECT_EQ(compte(S("RECETTE")), 3);
    EXPECT_EQ(compte(S("LIEN_FACT_RECETTE")), 3);
    EXPECT_EQ(compte(S("FACTDEV WHERE DF_REGLEE = 'T'")), 3);
}

TEST_F(EnregistrementPaiement, FullRefundOfACreditNoteIsANegativeLineAndMarksTheCreditRefunded)
{
    credit(S("AV1"), 120);
    auto md = ouvrir(S("AV"), S("AV1"), S("AV"));
    // Opened for a credit note, the window has that note already ticked in slot 21, and its amount
    // counts as negative in the received amount.
    EXPECT_EQ(ligne(*md, 21, "SEL_OPE").toString(), S("T"));
    EXPECT_EQ(md->TexteMontantRecu(), S("-120,00"));
    ASSERT_TRUE(md->Enregistrer());
    EXPECT_EQ(recette(S("AV1"),
                  "CAST(ROUND(RC_MONTANT * 100) AS INTEGER) || ' ' || CAST(ROUND(RC_MONTANT_HT * 100) AS INTEGER) || ' ' || "
                  "CAST(ROUND(RC_MONTANT_TVA * 100) AS INTEGER) || ' ' || TYPE_DF || ' ' || RC_REF || ' ' || TRANSFERT_COMPTA"),
        S("-12000 -10000 -2000 AV Avoir N°AV1 T"));
    EXPECT_EQ(valeur(S("SELECT DF_RBT FROM CLI_AVOIR WHERE DF_AVOIR = 'AV1'")).toString(), S("T"));
    // A refund gives no bank fee notice.
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
}

TEST_F(EnregistrementPaiement, TwoPartRefundsLeaveTheRestOfTheCreditAtTheNextOpening)
{
    credit(S("AV1"), 100);
    for (const char* part : {"30", "20"}) {
        SCOPED_TRACE(part);
        // The window is opened anew for each part so that the balance is loaded with the earlier
        // refund deducted.
        auto md = ouvrir(S("AV"), S("AV1"), S("AV"));
        // The part is typed as a positive amount, though the receipt line is stored negative. With
        // 20 % VAT included, 30 holds 5,00 of tax and 20 holds 3,33, and 100 - 30 - 20 leaves the
        // 50 checked at the end.
        ASSERT_TRUE(md->ControlerPaiementLigne(21, S(part)));
        ASSERT_TRUE(md->Enregistrer());
    }
    EXPECT_EQ(
        valeur(S("SELECT LIST(ROUND(RC_MONTANT_TVA, 2), ' ') FROM (SELECT RC_MONTANT_TVA FROM RECETTE ORDER BY ID)")).toString(), S("-5.00 -3.33"));
    auto md = ouvrir(S("AV"), S("AV1"), S("AV"));
    EXPECT_EQ(cents(ligne(*md, 21, "SOLDE_OPE")), 5000);
    EXPECT_EQ(valeur(S("SELECT DF_RBT FROM CLI_AVOIR WHERE DF_AVOIR = 'AV1'")).toString(), S("F"));
}

// The credit note the window is opened for is always in a slot, wherever the customer's list
// holds it: the received amount shown and the one the save checks are the same sum.
TEST_F(EnregistrementPaiement, ACreditNotePastTheNinthCreditIsRefundedFromTheFirstSlot)
{
    for (int n = 1; n <= 12; ++n)
        credit(S("AV%1").arg(n, 2, 10, QLatin1Char('0')), 12);
    // The notes picked are the ends of the list and the two around the ninth place. Each is
    // refunded before the next opening, so the list gets shorter as the loop goes on.
    for (const char* avoir : {"AV12", "AV10", "AV09", "AV01"}) {
        SCOPED_TRACE(avoir);
        auto md = ouvrir(S("AV"), S(avoir), S("AV"));
        EXPECT_EQ(ligne(*md, 21, "DF_NUM").toString(), S(avoir));
        EXPECT_EQ(ligne(*md, 21, "SEL_OPE").toString(), S("T"));
        EXPECT_EQ(md->TexteMontantRecu(), S("-12,00"));
        // Counts the ticked lines over all slots: a second one would add its amount to the sum
        // without being asked for.
        int coches = 0;
        for (md->CdsRecette.First(); !md->CdsRecette.Eof(); md->CdsRecette.Next())
            coches += Champ(md->CdsRecette, "SEL_OPE").AsString() == S("T");
        EXPECT_EQ(coches, 1);
        messages.clear();
        ASSERT_TRUE(md->Enregistrer()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(valeur(S("SELECT DF_RBT FROM CLI_AVOIR WHERE DF_AVOIR = :A"), {{S("A"), S(avoir)}}).toString(), S("T"));
    }
    EXPECT_EQ(compte(S("CLI_AVOIR WHERE DF_RBT = 'T'")), 4);
    EXPECT_EQ(compte(S("RECETTE")), 4);
}

TEST_F(EnregistrementPaiement, TickingACreditNoteOnADepositRaisesTheLineOfItsInvoice)
{
    facture(S("FA1"), 600);
    acompte(S("AC1"), S("FA1"), 120);
    // The deposit is marked paid, as an unpaid one would leave the invoice's line unticked and
    // block its payment.
    sql(S("UPDATE FACTACT SET DF_REGLEE = 'T'"));
    credit(S("AA1"), 120);
    // Turns the plain credit note into one on the deposit AC1, and AC1 is what ties it to FA1.
    sql(S("UPDATE FACTDEV SET DF_TYPE = 'AA', DF_FA_AV_ASS = 'AC1' WHERE DF_NUM = 'AA1'"));
    auto md = ouvrir(S("FA"), S("FA1"));
    const long long avant = cents(ligne(*md, 1, "SOLDE_OPE"));
    // The credit cancels a deposit of 120 that had been deducted from the invoice, so the line
    // owes 120 more, and unticking takes the same amount off again. CocherCredit counts credits
    // from 1, whereas their lines start at INDEX 21.
    md->CocherCredit(1, true);
    EXPECT_EQ(cents(ligne(*md, 1, "SOLDE_OPE")), avant + 12000);
    EXPECT_EQ(cents(ligne(*md, 1, "PAI_OPE")), avant + 12000);
    md->CocherCredit(1, false);
    EXPECT_EQ(cents(ligne(*md, 1, "SOLDE_OPE")), avant);
}

} // namespace
