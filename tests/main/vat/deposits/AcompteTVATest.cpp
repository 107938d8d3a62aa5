// The VAT deposits of the simplified regime: their numbers, the boxes expected from the previous
// year's CA12 return, the rules of the boxes, and the save and the declaration of a deposit.
#include "AcompteTVAFixture.h"
#include "OutilsDonnees.h"

using donnees::S;

namespace {

using AcompteTVA = AcompteTVAFixture;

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
        sql(QStringLiteral("DELETE FROM DECLA_TVA_ACOMPTE"));
        if (cas.Retour)
            ca12(2024, cas.Case57, cas.Case52);
        nouveau(cas.Mois);
        EXPECT_DOUBLE_EQ(box("CASE_01"), cas.Case01);
        EXPECT_DOUBLE_EQ(box("CASE_02"), cas.Case02);
        EXPECT_DOUBLE_EQ(box("CASE_03"), cas.Case03);
        EXPECT_EQ(acpt->TblDeclaAcompte.FieldByName(QStringLiteral("CASE_04")).AsString(), QStringLiteral("F"));
        acpt->TblListeDeclaTVA.FieldByName(QStringLiteral("DATE_DECLARATION")).SetAsDateTime(QDate(2025, cas.Mois, 10).startOfDay());
        acpt->TblDeclaAcompte.Post();
        acpt->TblListeDeclaTVA.Post();
        EXPECT_DOUBLE_EQ(stocke("MONTANT_DU").toDouble(), cas.Case03 > 0 ? cas.Case03 : 0);
        EXPECT_DOUBLE_EQ(stocke("SOLDE").toDouble(), cas.Case03 > 0 ? cas.Case03 : 0);
        EXPECT_EQ(stocke("CREDIT").toString(), QString::fromLatin1(cas.Credit));
        EXPECT_EQ(stocke("MOIS_ANNEE").toString(), cas.Mois == 7 ? QStringLiteral("07/2025") : QStringLiteral("12/2025"));
        EXPECT_EQ(stocke("DATE_FIN_CALC").toDate(), cas.Mois == 7 ? QDate(2025, 6, 30) : QDate(2025, 11, 30));
        EXPECT_DOUBLE_EQ(
            valeur(QStringLiteral("SELECT CASE_03 FROM DECLARATION_TVA_CA12_A WHERE ID = :I"), {{QStringLiteral("I"), stocke("ID")}}).toDouble(),
            cas.Case03);
    }
}

TEST_F(AcompteTVA, TheBoxesRefuseWhatTheNoticeForbids)
{
    struct Cas {
        TRemplissage Saisie;
        const char* Message;
        const char* Case;
        double Valeur;
    };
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
        EXPECT_EQ(saisir(c.Saisie), c.Message ? QStringList{S(c.Message)} : QStringList());
        EXPECT_DOUBLE_EQ(box(c.Case), c.Valeur);
        acpt->TblDeclaAcompte.Cancel();
        acpt->TblListeDeclaTVA.Cancel();
    }
}

TEST_F(AcompteTVA, TickingOrUntickingBox04ZeroesTheExpectedDeposit)
{
    nouveau(7);
    saisir({{"CASE_01", 900}, {"CASE_02", 100}});
    for (const char* coche : {"T", "F"}) {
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
    saisir({{"CASE_01", 900}, {"CASE_05", 1000}, {"CASE_06", 3000}});
    EXPECT_THROW(acpt->TblDeclaAcompte.Post(), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{S("Les case 03 & 07 ne peuvent être renseignées dans la même déclaration, veuillez vérifier votre saisie")});
    saisir({{"CASE_01", 0}});
    acpt->TblDeclaAcompte.Post();
    EXPECT_THROW(acpt->TblListeDeclaTVA.Post(), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::Erreur).last(), S("La saisie de la date de déclaration est obligatoire"));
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
    for (const Cas& cas : {Cas{1200, "Déclarée", 0}, Cas{0, "Déclarée et payée", 1}}) {
        SCOPED_TRACE(cas.Case01);
        sql(QStringLiteral("DELETE FROM DECLA_TVA_ACOMPTE"));
        nouveau(7);
        saisir({{"CASE_01", cas.Case01}});
        acpt->TblListeDeclaTVA.FieldByName(QStringLiteral("DATE_DECLARATION")).SetAsDateTime(QDate(2025, 7, 10).startOfDay());
        int confirmations = 0;
        acpt->Declarer([&confirmations] { return ++confirmations > 0; });
        EXPECT_EQ(confirmations, 1);
        EXPECT_EQ(stocke("ETAT").toString(), S(cas.Etat));
        EXPECT_DOUBLE_EQ(stocke("SOLDE").toDouble(), cas.Case01);
        EXPECT_DOUBLE_EQ(stocke("PAIEMENT").toDouble(), 0);
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_RGLT_ACOMPTE WHERE MONTANT_REGLE = 0 AND EXERCICE_FISCAL = "
                                        "'01/01/2025 au 31/12/2025'"))
                      .toInt(),
            cas.Reglements);
        donnees::Rouvrir(acpt->TblListeDeclaTVARglt);
        EXPECT_TRUE(acpt->TblListeDeclaTVARglt.IsEmpty());
        sql(QStringLiteral("DELETE FROM DECLA_TVA_RGLT_ACOMPTE"));
        sql(QStringLiteral("DELETE FROM DECLARATION_TVA_CA12_A"));
    }
}

TEST_F(AcompteTVA, ADeclarationDateOutsideEveryFiscalYearStopsBeforeTheConfirmation)
{
    nouveau(12);
    acpt->TblListeDeclaTVA.FieldByName(QStringLiteral("DATE_DECLARATION")).SetAsDateTime(QDate(2026, 1, 5).startOfDay());
    bool demande = false;
    EXPECT_THROW(acpt->Declarer([&demande] { return demande = true; }), EAbort);
    EXPECT_FALSE(demande);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{S("Il n'existe pas d'exercice fiscal pour la date de déclaration, vous devez créer votre exercice avant de générer votre "
                      "déclaration")});
    EXPECT_EQ(stocke("ETAT").toString(), QStringLiteral("En cours"));
}

} // namespace
