// The generation of a CA3 return from its window: the checks and their messages, the
// confirmation, the three outcomes posted and saved in one transaction, and a failure that leaves
// nothing written.

#include "DeclaTVACA3Fixture.h"
#include "FDeclaTVACA3.h"
#include "MAchat.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "UPaiCom1.h"

#include <QLineEdit>

using donnees::S;

namespace {

using Kind = ScriptedMessages::Kind;

// Drives the CA3 window as a user would: a case prepares return 1, types a declaration date,
// clicks BtnGenerer, answers the confirmation if it comes, then reads the messages and the
// database. The fixture's generer runs that path, its small SQL readers fetch what was written,
// and rienEcrit states what a refused, cancelled or failed generation has to leave behind. A case
// needs its operations and preparer(1) before the window opens. This default date falls after the
// first quarter's end, so the date checks let it through.
const QDate Declaration(2025, 4, 10);

struct GenerationCA3 : DeclaTVACA3Fixture {
    // The window over the prepared return, the declaration date typed, "Générer la déclaration"
    // clicked; Confirmer answers the confirmation when it comes (none when a check stops first).
    // True when the confirmation was asked.
    bool generer(std::optional<bool> Confirmer, const QDate& Jour = Declaration)
    {
        // Set only inside the confirmation's own step, so it stays false when a check stops the
        // generation first.
        bool demandee = false;
        OnNextModal(QStringLiteral("FrmDeclaTVACA3"), [&](QWidget* fenetre) {
            TypeText(fenetre, QStringLiteral("EdDateDeclaration"), Jour.toString(QStringLiteral("dd/MM/yyyy")), AfterTyping::Leave);
            // With nullopt no answer is registered, because a step waiting for a dialog that never
            // comes would be left over. A test passing nullopt therefore expects a check to
            // refuse.
            if (Confirmer)
                OnNextModal(QStringLiteral("FrmMessageConfTVA"), [&](QWidget* question) {
                    demandee = true;
                    ClickButton(question, *Confirmer ? QStringLiteral("BtnOui") : QStringLiteral("BtnAnnuler"));
                });
            // The click returns after the confirmation has been answered and the generation has
            // ended, so the visibility read next tells whether the generation closed the window
            // itself.
            ClickButton(fenetre, QStringLiteral("BtnGenerer"));
            fenteOuverte = fenetre->isVisible();
            // A window left open by a refusal or a failure has to be closed here, or
            // PreparerDeclaTVACA3 would not return.
            if (fenteOuverte)
                fenetre->close();
        });
        PreparerDeclaTVACA3(nullptr, *md);
        return demandee;
    }
    // The column name is put into the text because SQL takes no parameter for an identifier.
    // Return 1 is the one these tests prepare.
    QVariant liste(const char* Colonne) { return valeur(QStringLiteral("SELECT %1 FROM DECLA_TVA WHERE ID = 1").arg(QString::fromLatin1(Colonne))); }
    QVariant record(const char* Colonne)
    {
        return valeur(QStringLiteral("SELECT %1 FROM DECLARATION_TVA_CA3 WHERE ID = 1").arg(QString::fromLatin1(Colonne)));
    }
    // Counts the operations' lines stamped with return 1. The entry posted by the generation
    // itself, known by its DF_NUM of TVA-CA3, is left out and counted by ecriture.
    int marquees() { return valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE PER_DECLA_TVA = 1 AND DF_NUM <> 'TVA-CA3'")).toInt(); }
    int ecriture() { return valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE DF_NUM = 'TVA-CA3'")).toInt(); }
    // Debit less credit over the return's own entry: a credit of 200 gives -200. An account
    // without a line gives 0 through COALESCE, not null.
    double solde(const char* Compte)
    {
        return valeur(QStringLiteral("SELECT COALESCE(SUM(MONTANT_DEBIT - MONTANT_CREDIT), 0) FROM TRANSFERT_COMPTA WHERE CODE_COMPTE = :C AND "
                                     "DF_NUM = 'TVA-CA3'"),
            {{QStringLiteral("C"), QString::fromLatin1(Compte)}})
            .toDouble();
    }
    // Nothing of the return written: no row of it saved, no line stamped, no entry.
    void rienEcrit()
    {
        // The list row exists before the generation, so its unchanged state is the proof here,
        // whereas the other tables are checked by counting.
        EXPECT_EQ(liste("ETAT").toString(), QStringLiteral("En cours"));
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLARATION_TVA_CA3")).toInt(), 0);
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_RGLT")).toInt(), 0);
        EXPECT_EQ(marquees(), 0);
        EXPECT_EQ(ecriture(), 0);
    }

    // Written by generer on each call, just after the click, so it is meaningful only once generer
    // has returned.
    bool fenteOuverte = false;
};

TEST_F(GenerationCA3, TheChecksAllowAEuroEitherWayAndStopOnTheirMessage)
{
    const QString bases = S("Le total des bases HT indiquées aux lignes 08 à 14 doit être égal au montant des opérations imposables figurant lignes "
                            "01 à 3B, veuillez vérifier votre saisie");
    const QString taxe08 = S("Le montant de la taxe due (case 08T) ne correspondand pas à l'application du taux de la base HT (case 08), Veuillez "
                             "vérifier votre saisie");
    const QString taxe9BJ = S("Le montant de la taxe due (case 9BT - ajustement) ne correspondand pas à l'application du taux de la base HT (case 9B "
                              "- ajustement), Veuillez vérifier votre saisie");
    const QString remboursement = S("Le montant du remboursement de TVA pour la période en cours ne peut être supérieur au crédit de TVA (Case 25),"
                                    "Veuillez vérifier votre saisie");
    struct Cas {
        const char* Nom;
        std::vector<std::pair<const char*, double>> Cases;
        QString Message; // none: the confirmation is asked
    };
    // The tolerance is one euro: 1000.40 against 999.60 differ by 0.80 and pass, 1000 against 1002
    // are refused. For box 08, 20% of 1000.49 is 200.098; a tax of 199 is 1.098 away yet accepted,
    // so the comparison is made on rounded figures, 200 against 199. The refund has no such
    // margin: 150.41 against a credit of 150.40 is refused.
    const Cas cas[] = {{"bases 1000,40 and 999,60", {{"CASE_01A", 1000.40}, {"CASE_08A", 999.60}}, {}},
        {"bases 1000 and 1002", {{"CASE_01A", 1000}, {"CASE_08A", 1002}}, bases},
        {"box 13 counts with the bases", {{"CASE_01A", 1000}, {"CASE_08A", 900}, {"CASE_13A", 100}}, {}},
        {"08 of 1000,49 taxed 201", {{"CASE_08", 1000.49}, {"CASE_08T", 201}}, {}},
        {"08 of 1000,49 taxed 199", {{"CASE_08", 1000.49}, {"CASE_08T", 199}}, {}},
        {"08 of 1000,49 taxed 202", {{"CASE_08", 1000.49}, {"CASE_08T", 202}}, taxe08},
        {"earlier 9B of 100 taxed 12", {{"CASE_9BJ", 100}, {"CASE_9BTJ", 12}}, taxe9BJ},
        {"refund equal to the credit", {{"CASE_25A", 150.40}, {"CASE_26A", 150.40}}, {}},
        {"refund a cent above the credit", {{"CASE_25A", 150.40}, {"CASE_26A", 150.41}}, remboursement},
        {"credit carried below zero", {{"CASE_27A", -1}},
            S("Le montant du remboursement de TVA ne peut être inférieur à 0, veuillez vérifier votre saisie")}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Each case prepares return 1 again and expects its own message alone, so nothing of the
        // previous case may remain.
        recommencer();
        preparer(1);
        for (const auto& [champ, montant] : c.Cases)
            fixer(champ, montant);
        // An accepted case is answered with a cancel: the question being asked shows that the
        // checks passed, and rienEcrit can then hold for accepted and refused cases alike.
        EXPECT_EQ(generer(c.Message.isEmpty() ? std::optional<bool>(false) : std::nullopt), c.Message.isEmpty());
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
        rienEcrit();
    }
}

TEST_F(GenerationCA3, TheDeclarationFollowsThePeriodAndThePeriodEndsByToday)
{
    const QString posterieure = S("La date de fin ne peut être postérieure à la date du jour, veuillez vérifier votre saisie");
    const QString anterieure = S("Vous ne pouvez pas positionner une date de déclaration antérieure à la date de fin de la période de TVA, veuillez "
                                 "vérifier votre saisie");
    const QString sansExercice = S("Il n'existe pas d'exercice fiscal pour la date de déclaration, vous devez créer votre exercice avant de générer "
                                   "votre déclaration");
    struct Cas {
        QDate Fin;
        QDate Declaration;
        QString Message;
    };
    // Each limit is tried on both sides. A declaration on the period's last day is refused and one
    // on the next day accepted; a period ending on 15 June 2025 passes and one ending on the 16th
    // is later than today, which the tests thus take to be the 15th. The last case has a valid
    // period but a declaration in 2026, which has no fiscal year.
    const Cas cas[] = {{FinT1, FinT1, anterieure}, {FinT1, FinT1.addDays(1), {}}, {QDate(2025, 6, 15), QDate(2025, 6, 16), {}},
        {QDate(2025, 6, 16), QDate(2025, 6, 17), posterieure}, {FinT1, QDate(2026, 1, 2), sansExercice}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Declaration.toString(Qt::ISODate).toStdString());
        recommencer();
        preparer(1, DebutT1, c.Fin);
        EXPECT_EQ(generer(c.Message.isEmpty() ? std::optional<bool>(false) : std::nullopt, c.Declaration), c.Message.isEmpty());
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
    }
}

TEST_F(GenerationCA3, ARefusalPutsTheFocusWhereTheFigureIsCorrected)
{
    struct Cas {
        const char* Champ;
        double Valeur;
        QDate Declaration;
        const char* Controle;
    };
    // The first case asks for a refund of 10 with no credit to cover it. The second sets a box to
    // 0, which breaks no rule, so its date, equal to the period's end, is what gets refused.
    const Cas cas[] = {{"CASE_26A", 10, Declaration, "EdCase26"}, {"CASE_25A", 0, FinT1, "EdDateDeclaration"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Controle);
        recommencer();
        preparer(1);
        fixer(c.Champ, c.Valeur);
        QString focus;
        OnNextModal(QStringLiteral("FrmDeclaTVACA3"), [&](QWidget* fenetre) {
            // Typing ends by leaving the field, so finding the focus on EdDateDeclaration
            // afterwards means that the refusal put it back.
            TypeText(fenetre, QStringLiteral("EdDateDeclaration"), c.Declaration.toString(QStringLiteral("dd/MM/yyyy")), AfterTyping::Leave);
            ClickButton(fenetre, QStringLiteral("BtnGenerer"));
            // Read while the window is still open, since the name can't be asked for after it
            // closes. No focused control gives an empty name, which matches no case.
            focus = fenetre->focusWidget() ? fenetre->focusWidget()->objectName() : QString();
            fenetre->close();
        });
        PreparerDeclaTVACA3(nullptr, *md);
        EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
        EXPECT_EQ(focus, QString::fromLatin1(c.Controle));
    }
}

TEST_F(GenerationCA3, WithoutAFiscalYearForTheDeclarationDayNothingIsPosted)
{
    // The years leave 2026 out: the span of all years holds the day, no year does.
    exercice(2, 2027);
    vente(1000);
    preparer(1);
    // Here the window's own check passes and the question is asked; the refusal comes after it,
    // with a different message from the one that stops 2 January 2026 when no later year exists.
    EXPECT_TRUE(generer(true, QDate(2026, 2, 1)));
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{S("Il n'existe pas d'exercice ouvert pour la date de déclaration de TVA, veuillez créer l'exercice comptable avant de générer "
                      "la déclararation de TVA")});
    // This refusal still closes the window and refreshes the returns list, unlike a database
    // failure, which keeps the window open.
    EXPECT_FALSE(fenteOuverte);
    EXPECT_EQ(declarations.actualisations, 1);
    rienEcrit();
}

TEST_F(GenerationCA3, CancellingStoresNothingRefreshesTheReturnsWindowAndCloses)
{
    vente(1000);
    preparer(1);
    ASSERT_TRUE(generer(false));
    EXPECT_FALSE(fenteOuverte);
    EXPECT_EQ(declarations.actualisations, 1);
    rienEcrit();
}

TEST_F(GenerationCA3, NothingDueIsDeclaredAndPaidWithItsLinesStamped)
{
    vente(1000);
    achat(200);
    preparer(1);
    // The sale of 1000 collects 200 and the purchase deducts 200, so 200 - 200 leaves nothing due.
    ASSERT_DOUBLE_EQ(liste("MONTANT_DU").toDouble(), 0);
    TMdAchat depenses;
    // Asked before the generation as well, so that the true answer afterwards can only come from
    // it.
    EXPECT_FALSE(depenses.PeriodeDeclaree(QDate(2025, 3, 31)));
    ASSERT_TRUE(generer(true));
    // The expense book now refuses an expense paid in the period.
    EXPECT_TRUE(depenses.PeriodeDeclaree(QDate(2025, 3, 31)));
    EXPECT_FALSE(depenses.PeriodeDeclaree(QDate(2025, 4, 1)));
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_FALSE(fenteOuverte);
    EXPECT_EQ(declarations.actualisations, 1);
    EXPECT_EQ(liste("ETAT").toString(), S("Déclarée et payée"));
    EXPECT_EQ(liste("DATE_DECLARATION").toDateTime().date(), Declaration);
    EXPECT_EQ(record("ETAT_DECLARATION").toString(), QStringLiteral("D"));
    EXPECT_DOUBLE_EQ(record("SOLDE_DECLARATION").toDouble(), 0);
    // The sale in box 01, its VAT in 08, the purchase's VAT in 20.
    EXPECT_EQ(marquees(), 3);
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT EXERCICE_FISCAL FROM DECLA_TVA_RGLT WHERE ID = 1")).toString(), QStringLiteral("01/01/2025 au 31/03/2025"));
    // A settlement row is written even though nothing is paid, with an amount of 0.
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT MONTANT_REGLE FROM DECLA_TVA_RGLT WHERE ID = 1")).toDouble(), 0);
}

TEST_F(GenerationCA3, AnAmountDueIsPostedAndAwaitsItsPaymentOfLine32)
{
    vente(1000.40);
    preparer(1);
    ASSERT_TRUE(generer(true));
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(liste("ETAT").toString(), S("Déclarée"));
    EXPECT_EQ(record("ETAT_DECLARATION").toString(), QStringLiteral("D"));
    // The VAT of 200,08 declares 200: what is due and the balance take line 32.
    EXPECT_DOUBLE_EQ(record("CASE_32A").toDouble(), 200);
    EXPECT_DOUBLE_EQ(record("SOLDE_DECLARATION").toDouble(), 200);
    EXPECT_DOUBLE_EQ(liste("MONTANT_DU").toDouble(), 200);
    EXPECT_DOUBLE_EQ(liste("SOLDE").toDouble(), 200);
    // The sale's two lines, its base and its VAT; the return's own entry is not among them.
    EXPECT_EQ(marquees(), 2);
    EXPECT_DOUBLE_EQ(solde("4455100000"), -200);
    // The VAT of 200.08 against the 200 due leaves 0.08 for the last two accounts, so that the
    // four sum to zero. Rounding to cents removes the residue of binary arithmetic.
    EXPECT_DOUBLE_EQ(arrondi(solde("4457110000") + solde("4455100000") + solde("6580000000") + solde("7580000000"), 2), 0);
}

TEST_F(GenerationCA3, ACreditRefundedWhollyIsDeclaredAndPaidWithTheRefundAsBalance)
{
    achat(150);
    preparer(1);
    // The steps are written out instead of calling generer, because the refund has to be typed
    // before the click.
    OnNextModal(QStringLiteral("FrmDeclaTVACA3"), [&](QWidget* fenetre) {
        TypeText(fenetre, QStringLiteral("EdDateDeclaration"), Declaration.toString(QStringLiteral("dd/MM/yyyy")), AfterTyping::Leave);
        // The purchase gives a credit of 150, so refunding 150 uses it up and box 27 carries 150 -
        // 150 = 0.
        TypeText(fenetre, QStringLiteral("EdCase26"), QStringLiteral("150"), AfterTyping::Leave);
        OnNextModal(QStringLiteral("FrmMessageConfTVA"), [](QWidget* question) { ClickButton(question, QStringLiteral("BtnOui")); });
        ClickButton(fenetre, QStringLiteral("BtnGenerer"));
    });
    PreparerDeclaTVACA3(nullptr, *md);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(liste("ETAT").toString(), S("Déclarée et payée"));
    EXPECT_DOUBLE_EQ(liste("MONTANT_DU").toDouble(), 0);
    // The balance shows the refund to receive, while the amount due and the payment both stay at
    // 0.
    EXPECT_DOUBLE_EQ(liste("SOLDE").toDouble(), 150);
    EXPECT_DOUBLE_EQ(liste("PAIEMENT").toDouble(), 0);
    EXPECT_DOUBLE_EQ(record("CASE_27A").toDouble(), 0);
    EXPECT_DOUBLE_EQ(solde("4456700000"), 150);
    EXPECT_EQ(valeur(QStringLiteral("SELECT TYPE_RGLT FROM DECLA_TVA_RGLT WHERE ID = 1")).toString(), QStringLiteral("Paiement"));
    EXPECT_EQ(marquees(), 1);
}

TEST_F(GenerationCA3, AFailedSaveOrPostingLeavesNoLinePostedAndNoRowChanged)
{
    // The trigger below names this exception, so it has to exist first; both rounds use the same
    // one.
    sql(QStringLiteral("CREATE EXCEPTION E_PANNE_CA3 'panne'"));
    // The save of the list row fails after the posting ran, or the posting itself fails.
    for (const char* panne : {"DECLA_TVA BEFORE UPDATE", "TRANSFERT_COMPTA BEFORE INSERT"}) {
        SCOPED_TRACE(panne);
        recommencer();
        vente(1000);
        preparer(1);
        // Installed only once the sale and the return are in place, so that it strikes the
        // generation's writes and not those of the preparation.
        sql(QStringLiteral("CREATE OR ALTER TRIGGER TR_PANNE_CA3 FOR %1 AS BEGIN IF (CURRENT_USER IS NOT NULL) THEN EXCEPTION E_PANNE_CA3; END")
                .arg(QString::fromLatin1(panne)));
        EXPECT_TRUE(generer(true));
        // Dropped before the checks: the ASSERT below may leave the test early, and the next round
        // has to write to these tables again.
        sql(QStringLiteral("DROP TRIGGER TR_PANNE_CA3"));
        const QStringList erreurs = messages.textsOf(Kind::Erreur);
        ASSERT_FALSE(erreurs.isEmpty());
        // Only the first message is compared, so further ones giving the detail may follow it.
        EXPECT_EQ(erreurs.first(), S("Une erreur s'est produite lors de la génération de la déclaration de la TVA"));
        // The user keeps the window after a failure, and the returns list is not refreshed because
        // nothing changed.
        EXPECT_TRUE(fenteOuverte);
        EXPECT_EQ(declarations.actualisations, 0);
        rienEcrit();
    }
}

} // namespace
