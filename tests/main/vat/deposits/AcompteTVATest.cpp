// The VAT deposits of the simplified regime: their numbers, the boxes expected from the previous
// year's CA12 return, the rules of the boxes, and the save and the declaration of a deposit.
#include "AcompteTVAFixture.h"
#include "OutilsDonnees.h"

using donnees::S;

namespace {

using AcompteTVA = AcompteTVAFixture;

// The highest stored number counts, not the number of rows nor the last one inserted: after 9 then
// 4 the next is 10. Asking again without saving gives 11, so a number is used up as soon as it is
// handed out.
TEST_F(AcompteTVA, ADepositNumberFollowsTheStoredDepositsAndIsNeverGivenTwice)
{
    EXPECT_EQ(acpt->IdAcompteTVA(), 1);
    // Deposits brought by a database of a previous edition, numbered without the sequence.
    for (int id : {9, 4})
        inserer(QStringLiteral("DECLA_TVA_ACOMPTE"), {{QStringLiteral("ID"), id}, {QStringLiteral("ETAT"), QStringLiteral("En cours")}});
    EXPECT_EQ(acpt->IdAcompteTVA(), 10);
    EXPECT_EQ(acpt->IdAcompteTVA(), 11); // the notice numbered 10 is not saved yet
}

TEST_F(AcompteTVA, TheExpectedBoxesComeFromTheLastYearsReturnAndTheSavedDepositOwesBox03)
{
    struct Cas {
        int Mois;
        bool Retour;
        double Case57, Case52;
        double Case01, Case02, Case03;
        const char* Credit;
    };
    for (const Cas& cas : {Cas{7, true, 10001, 300, 5501, 300, 5201, "F"}, Cas{12, true, 1001, 300, 400, 0, 400, "F"},
             Cas{12, true, 1001.25, 0, 401, 0, 401, "F"}, Cas{7, true, -50, 0, 0, 0, 0, "T"}, Cas{7, false, 0, 0, 0, 0, 0, "T"}}) {
        SCOPED_TRACE(cas.Mois);
        SCOPED_TRACE(cas.Case57);
        sql(QStringLiteral("DELETE FROM DECLARATION_TVA_CA12"));
        sql(QStringLiteral("DELETE FROM DECLARATION_TVA_CA12_A"));
        // stocke reads without a condition on the deposit, so the table must hold a single row in
        // each round.
        sql(QStringLiteral("DELETE FROM DECLA_TVA_ACOMPTE"));
        if (cas.Retour)
            ca12(2024, cas.Case57, cas.Case52);
        nouveau(cas.Mois);
        EXPECT_DOUBLE_EQ(box("CASE_01"), cas.Case01);
        EXPECT_DOUBLE_EQ(box("CASE_02"), cas.Case02);
        EXPECT_DOUBLE_EQ(box("CASE_03"), cas.Case03);
        EXPECT_EQ(acpt->TblDeclaAcompte.FieldByName(QStringLiteral("CASE_04")).AsString(), QStringLiteral("F"));
        acpt->TblListeDeclaTVA.FieldByName(QStringLiteral("DATE_DECLARATION")).SetAsDateTime(QDate(2025, cas.Mois, 10).startOfDay());
        // The boxes are posted before the list row, and the stored amounts are read only once both
        // are posted.
        acpt->TblDeclaAcompte.Post();
        acpt->TblListeDeclaTVA.Post();
        EXPECT_DOUBLE_EQ(stocke("MONTANT_DU").toDouble(), cas.Case03 > 0 ? cas.Case03 : 0);
        EXPECT_DOUBLE_EQ(stocke("SOLDE").toDouble(), cas.Case03 > 0 ? cas.Case03 : 0);
        EXPECT_EQ(stocke("CREDIT").toString(), QString::fromLatin1(cas.Credit));
        EXPECT_EQ(stocke("MOIS_ANNEE").toString(), cas.Mois == 7 ? QStringLiteral("07/2025") : QStringLiteral("12/2025"));
        // The period ends with the month before the deposit: 30 June for July, 30 November for
        // December.
        EXPECT_EQ(stocke("DATE_FIN_CALC").toDate(), cas.Mois == 7 ? QDate(2025, 6, 30) : QDate(2025, 11, 30));
        // The boxes are stored in a table of their own, under the number of the deposit.
        EXPECT_DOUBLE_EQ(
            valeur(QStringLiteral("SELECT CASE_03 FROM DECLARATION_TVA_CA12_A WHERE ID = :I"), {{QStringLiteral("I"), stocke("ID")}}).toDouble(),
            cas.Case03);
    }
}

// A refused value leaves its box at 0 with one message, while an accepted one leaves no message at
// all. The refund in box 08 has two bounds: 760 is refused and 761 taken, and 2001 is refused
// because the credit is only 2000.
TEST_F(AcompteTVA, TheBoxesRefuseWhatTheNoticeForbids)
{
    struct Cas {
        TRemplissage Saisie;
        const char* Message;
        const char* Case;
        double Valeur;
    };
    // The computed boxes are checked too. Box 03 is box 01 less box 02 and may go below zero, 500
    // - 700 = -200. Box 07 is box 06 less box 05, 3000 - 1000 = 2000. The order of the boxes
    // matters for box 08, whose upper bound needs 05 and 06 typed first.
    const Cas cas[] = {
        {{{"CASE_01", -1}}, "Le montant de la CASE 01 ne peut être inférieur à 0", "CASE_01", 0},
        {{{"CASE_02", -5}}, "Le montant de la CASE 02 ne peut être inférieur à 0", "CASE_02", 0},
        {{{"CASE_05", -1}}, "Le montant de la CASE 05 ne peut être inférieur à 0", "CASE_05", 0},
        {{{"CASE_06", -1}}, "Le montant de la CASE 06 ne peut être inférieur à 0", "CASE_06", 0},
        {{{"CASE_01", 500}, {"CASE_02", 700}}, nullptr, "CASE_03", -200},
        {{{"CASE_05", 1000}, {"CASE_06", 3000}}, nullptr, "CASE_07", 2000},
        {{{"CASE_05", 1000}, {"CASE_06", 3000}, {"CASE_08", 760}}, "Le montant du remboursement qui est sollicité doit être supérieur à 760 €uros",
            "CASE_08", 0},
        {{{"CASE_05", 1000}, {"CASE_06", 3000}, {"CASE_08", 761}}, nullptr, "CASE_08", 761},
        {{{"CASE_05", 1000}, {"CASE_06", 3000}, {"CASE_08", 2001}},
            "Le montant du remboursement qui est sollicité ne peut être supérieur au montant du crédit de TVA", "CASE_08", 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Case);
        SCOPED_TRACE(c.Valeur);
        nouveau(7);
        // A null Message stands for an accepted entry, hence the empty list.
        EXPECT_EQ(saisir(c.Saisie), c.Message ? QStringList{S(c.Message)} : QStringList());
        EXPECT_DOUBLE_EQ(box(c.Case), c.Valeur);
        // Both rows are given up, so that the next case begins a new deposit rather than going on
        // with this one.
        acpt->TblDeclaAcompte.Cancel();
        acpt->TblListeDeclaTVA.Cancel();
    }
}

TEST_F(AcompteTVA, TickingOrUntickingBox04ZeroesTheExpectedDeposit)
{
    nouveau(7);
    saisir({{"CASE_01", 900}, {"CASE_02", 100}});
    for (const char* coche : {"T", "F"}) {
        // Typed again in each round, because the change of box 04 in the round before has emptied
        // them. Without it the second round would compare zeros that were already there.
        saisir({{"CASE_01", 900}, {"CASE_02", 100}});
        acpt->TblDeclaAcompte.FieldByName(QStringLiteral("CASE_04")).SetAsString(QString::fromLatin1(coche));
        EXPECT_DOUBLE_EQ(box("CASE_01"), 0) << coche;
        EXPECT_DOUBLE_EQ(box("CASE_02"), 0) << coche;
        EXPECT_DOUBLE_EQ(box("CASE_03"), 0) << coche;
    }
}

TEST_F(AcompteTVA, ANoticeAskingBothAPaymentAndACreditOrNoDateIsNotSaved)
{
    nouveau(7);
    // Box 01 gives 900 to pay in box 03 while boxes 05 and 06 give a credit of 2000 in box 07, and
    // a notice cannot carry both.
    saisir({{"CASE_01", 900}, {"CASE_05", 1000}, {"CASE_06", 3000}});
    EXPECT_THROW(acpt->TblDeclaAcompte.Post(), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{S("Les case 03 & 07 ne peuvent être renseignées dans la même déclaration, veuillez vérifier votre saisie")});
    // With box 01 at 0 nothing is left to pay, so the boxes can be posted and the missing date
    // becomes the only obstacle.
    saisir({{"CASE_01", 0}});
    acpt->TblDeclaAcompte.Post();
    EXPECT_THROW(acpt->TblListeDeclaTVA.Post(), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::Erreur).last(), S("La saisie de la date de déclaration est obligatoire"));
    // The boxes were posted without error, yet nothing is in either table: a deposit refused for
    // its date leaves no boxes behind.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLARATION_TVA_CA12_A")).toInt(), 0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_ACOMPTE")).toInt(), 0);
}

TEST_F(AcompteTVA, ADeclaredDepositOwesItsAmountOrIsPaidWithAZeroPaymentRowTheListDoesNotShow)
{
    struct Cas {
        double Case01;
        const char* Etat;
        int Reglements;
    };
    // 1200 stays owed and has no payment row. 0 has nothing to settle, so the declaration itself
    // marks it as paid and writes one payment row of 0.
    for (const Cas& cas : {Cas{1200, "Déclarée", 0}, Cas{0, "Déclarée et payée", 1}}) {
        SCOPED_TRACE(cas.Case01);
        sql(QStringLiteral("DELETE FROM DECLA_TVA_ACOMPTE"));
        nouveau(7);
        saisir({{"CASE_01", cas.Case01}});
        acpt->TblListeDeclaTVA.FieldByName(QStringLiteral("DATE_DECLARATION")).SetAsDateTime(QDate(2025, 7, 10).startOfDay());
        int confirmations = 0;
        // Counts the calls and agrees each time, so that the test can tell that the question is
        // put exactly once.
        acpt->Declarer([&confirmations] { return ++confirmations > 0; });
        EXPECT_EQ(confirmations, 1);
        EXPECT_EQ(stocke("ETAT").toString(), S(cas.Etat));
        EXPECT_DOUBLE_EQ(stocke("SOLDE").toDouble(), cas.Case01);
        EXPECT_DOUBLE_EQ(stocke("PAIEMENT").toDouble(), 0);
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_RGLT_ACOMPTE WHERE MONTANT_REGLE = 0 AND EXERCICE_FISCAL = "
                                        "'01/01/2025 au 31/12/2025'"))
                      .toInt(),
            cas.Reglements);
        // The row of 0 is in the table but the payment list must not show it, so the list is empty
        // in both rounds.
        donnees::Rouvrir(acpt->TblListeDeclaTVARglt);
        EXPECT_TRUE(acpt->TblListeDeclaTVARglt.IsEmpty());
        // Cleared so that the row count of the next round starts from nothing, the deposit itself
        // being deleted at the top of the loop.
        sql(QStringLiteral("DELETE FROM DECLA_TVA_RGLT_ACOMPTE"));
        sql(QStringLiteral("DELETE FROM DECLARATION_TVA_CA12_A"));
    }
}

TEST_F(AcompteTVA, ADeclarationDateOutsideEveryFiscalYearStopsBeforeTheConfirmation)
{
    nouveau(12);
    // The fixture has the years 2024 and 2025 only, so 5 January 2026 falls in none of them.
    acpt->TblListeDeclaTVA.FieldByName(QStringLiteral("DATE_DECLARATION")).SetAsDateTime(QDate(2026, 1, 5).startOfDay());
    bool demande = false;
    // The callback would agree if it were called, so it is the date alone that stops the
    // declaration, and demande tells whether the question was reached.
    EXPECT_THROW(acpt->Declarer([&demande] { return demande = true; }), EAbort);
    EXPECT_FALSE(demande);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{S("Il n'existe pas d'exercice fiscal pour la date de déclaration, vous devez créer votre exercice avant de générer votre "
                      "déclaration")});
    // The deposit is in the table all the same, still in course and not declared.
    EXPECT_EQ(stocke("ETAT").toString(), QStringLiteral("En cours"));
}

} // namespace

namespace {

// Adds the bank that the payments name. Its RBA_NOM must be the code regler writes, and its
// account is the one the entries are posted on.
struct ReglementAcompte : AcompteTVAFixture {
    void SetUp() override
    {
        AcompteTVAFixture::SetUp();
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('BANQUE', '5121000000', 'BQ')"));
    }
    // The debit less the credit of the deposit payments' entries on that account.
    double solde(const char* Compte)
    {
        // A positive result is a debit balance. COALESCE turns the sum of no row, which is null,
        // into 0.
        return valeur(QStringLiteral("SELECT COALESCE(SUM(MONTANT_DEBIT - MONTANT_CREDIT), 0) FROM TRANSFERT_COMPTA WHERE DF_NUM = 'ACPT-TVA' "
                                     "AND JOURNAL = 'OD' AND CODE_COMPTE = :C"),
            {{QStringLiteral("C"), QString::fromLatin1(Compte)}})
            .toDouble();
    }
    // An entry has several rows under one ID, hence the DISTINCT.
    int ecritures() { return valeur(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM TRANSFERT_COMPTA WHERE DF_NUM = 'ACPT-TVA'")).toInt(); }
    // Reads without a condition, so it suits tests where a single payment row exists.
    double regle() { return valeur(QStringLiteral("SELECT MONTANT_REGLE FROM DECLA_TVA_RGLT_ACOMPTE")).toDouble(); }
};

TEST_F(ReglementAcompte, TwoPaymentsSettleTheDepositEachWithItsOwnEntry)
{
    declarer(7, 2025, 1000);
    EXPECT_EQ(regler(400, QDate(2025, 7, 15)), QStringList());
    EXPECT_DOUBLE_EQ(stocke("SOLDE").toDouble(), 600);
    EXPECT_DOUBLE_EQ(stocke("PAIEMENT").toDouble(), 400);
    EXPECT_DOUBLE_EQ(regle(), 400);
    EXPECT_EQ(stocke("ETAT").toString(), S("Déclarée"));
    EXPECT_EQ(regler(600, QDate(2025, 7, 20)), QStringList());
    EXPECT_DOUBLE_EQ(stocke("SOLDE").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stocke("PAIEMENT").toDouble(), 1000);
    // The second payment adds to the same payment row, 400 + 600, whereas the entries stay
    // separate.
    EXPECT_DOUBLE_EQ(regle(), 1000);
    EXPECT_EQ(stocke("ETAT").toString(), S("Déclarée et payée"));
    EXPECT_EQ(ecritures(), 2);
    // The two entries together debit the VAT account by 1000 and credit the bank by as much.
    EXPECT_DOUBLE_EQ(solde("4458100000"), 1000);
    EXPECT_DOUBLE_EQ(solde("5121000000"), -1000);
    // The keys of the last payment's expense row, for the recomputation.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ACHAT A JOIN DECLA_TVA_RGLT_ACOMPTE R ON A.ID_EXERCICE = R.ID_EX_RECETTE AND A.ID = "
                                    "R.ORDER_ID_ACHAT WHERE A.AC_MONTANT = 600 AND A.AC_NUM_PIECE = 'ACPT-TVA'"))
                  .toInt(),
        1);
}

TEST_F(ReglementAcompte, APaymentIsCheckedBeforeAnythingIsWritten)
{
    struct Cas {
        double Montant;
        QDate Jour;
        const char* Mode;
        const char* Message;
    };
    const char* const superieur = "Le montant saisi ne peut-être supérieur au solde, veuillez vérifier votre saisie ou forcer les données de la "
                                  "déclaration";
    const char* const periode = "Vous ne pouvez pas positionner une date de paiement pour une période pendant laquelle des déclarations de TVA "
                                "ont déjà été soumises, veuillez vérifier votre saisie";
    declarer(7, 2025, 600);
    // Each case breaks one rule. 30 June is the last day of the period this July deposit covers,
    // so a payment cannot bear that date, while 1 July is accepted further down. 600.50 against a
    // balance of 600 is too much.
    for (const Cas& cas : {Cas{-5, QDate(2025, 7, 15), "CHQ", "Vous ne pouvez pas saisir de montant négatif pour le montant réglé"},
             Cas{100, QDate(), "CHQ", "La date de paiement de la TVA est obligatoire, veuillez vérifier votre saisie"},
             Cas{100, QDate(2025, 6, 30), "CHQ", periode},
             Cas{100, QDate(2025, 7, 15), "", "Le mode de règlement est obligatoire, veuillez vérifier votre saisie"},
             Cas{600.50, QDate(2025, 7, 1), "CHQ", superieur}}) {
        SCOPED_TRACE(cas.Montant);
        EXPECT_EQ(regler(cas.Montant, cas.Jour, false, cas.Mode), QStringList{S(cas.Message)});
    }
    // None of the five refusals may leave an entry or touch the balance.
    EXPECT_EQ(ecritures(), 0);
    EXPECT_DOUBLE_EQ(stocke("SOLDE").toDouble(), 600);
    // 40 cents above the balance pass where 50 did not. The balance becomes -0.40, and as it is
    // not zero the deposit stays declared.
    EXPECT_EQ(regler(600.40, QDate(2025, 7, 1)), QStringList());
    EXPECT_EQ(stocke("ETAT").toString(), S("Déclarée"));
    // 600 - 600.40 has no exact binary value, hence the tolerance.
    EXPECT_NEAR(stocke("SOLDE").toDouble(), -0.40, 1e-9);
}

TEST_F(ReglementAcompte, APaymentIsPostedOnTheYearOfItsDateAndARefundCreditsTheRefundAccount)
{
    declarer(7, 2024, 800);
    // A refund closes the deposit whatever its amount: 300 against 800 owed still brings the
    // balance to 0. The signs are those of a payment reversed, the bank being debited and the
    // refund account credited.
    EXPECT_EQ(regler(300, QDate(2024, 8, 1), true), QStringList());
    EXPECT_DOUBLE_EQ(stocke("SOLDE").toDouble(), 0);
    EXPECT_EQ(stocke("ETAT").toString(), S("Déclarée et payée"));
    EXPECT_DOUBLE_EQ(solde("5121000000"), 300);
    EXPECT_DOUBLE_EQ(solde("4458300000"), -300);
    EXPECT_EQ(valeur(QStringLiteral("SELECT DISTINCT ID_EXERCICE FROM TRANSFERT_COMPTA WHERE DF_NUM = 'ACPT-TVA'")).toInt(), 2);
    // The payment row carries the same fiscal year number as its entries.
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID_EX_RECETTE FROM DECLA_TVA_RGLT_ACOMPTE")).toInt(), 2);
}

TEST_F(ReglementAcompte, AFailedPostingWritesNothingAndLeavesTheDepositAsItWas)
{
    declarer(12, 2025, 500);
    // Without an account on the bank the entry cannot be posted, which makes the save fail after
    // the checks on the payment have passed.
    sql(QStringLiteral("UPDATE BANQUE SET CODE_COMPTA = NULL"));
    EXPECT_EQ(
        regler(500, QDate(2025, 12, 5)), QStringList{S("Une erreur s'est produite lors de l'enregistrement du règlement de la TVA - ERREUR 0002 ")});
    EXPECT_EQ(ecritures(), 0);
    EXPECT_DOUBLE_EQ(stocke("SOLDE").toDouble(), 500);
    EXPECT_EQ(stocke("ETAT").toString(), S("Déclarée"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_RGLT_ACOMPTE")).toInt(), 0);
    sql(QStringLiteral("UPDATE BANQUE SET CODE_COMPTA = '5121000000'"));
    // The same payment goes through once the account is back, so the failure left nothing that
    // blocks a second try. 5 December comes before the declaration date of the 10th, and is
    // accepted because the period ended on 30 November.
    EXPECT_EQ(regler(500, QDate(2025, 12, 5)), QStringList());
    EXPECT_EQ(stocke("ETAT").toString(), S("Déclarée et payée"));
    EXPECT_DOUBLE_EQ(regle(), 500);
}

} // namespace
