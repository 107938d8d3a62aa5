// The declaration of a period from the list: the RGLT_CHARGES row, the expense of each amount paid
// on the treasury account and its entry in the books, the update of a declared period, and the
// refusals that leave the database as it was.
#include "DeclarationsFixture.h"
#include "FPaiement_Mensuel_2.h"
#include "FSelCharges.h"
#include "Globales.h"
#include "MSelCharges.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "RafraichissementPrincipal.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

#include <QLineEdit>
#include <QPushButton>

using namespace donnees;
using Kind = ScriptedMessages::Kind;

namespace {

// Drives each declaration through the real windows with scripted modals, then reads the outcome
// back from the database as text. declarer() opens the list, opens the dialog from it, types the
// amounts and confirms; declarations(), depenses() and ecritures() flatten the declaration rows,
// the expenses and their accounting lines into strings compared whole. Answers to the dialog's
// questions are queued with messages.answer() before the declarer() call that raises them. Calling
// declarer() twice on the same period gives a first recording, then an update of it.
class Declaration : public DeclarationsFixture {
protected:
    // On 20 April the list already holds the March period, which declarer() must find. Its due
    // date, 30/04/2026, is the payment date the tests expect when they type none.
    Declaration() { Horloge = QDateTime(QDate(2026, 4, 20), QTime(10, 0)); }
    void lignesDeDepart() override
    {
        DeclarationsFixture::lignesDeDepart();
        // The account the expenses are paid from: its RBA_NOM comes back in depenses(), and its
        // CODE_COMPTA is the credited account in ecritures().
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL, RBA_DEFAUT) VALUES ('BQ1', '5121000000', 'BQ', 'T')"));
    }

    // The list opened, the dialog on the period starting that day, the paid contributions and
    // payment date typed, then "Confirmer"; what the list's row and button show afterwards.
    struct Apres {
        QString Declaree, Bouton;
        // The contributions alone, without the training part: 128 when 128 and 1 are paid.
        double Regle;
    };
    // An empty Formation or Reglement leaves that field as the dialog presets it. Each handler is
    // registered before the click or call that opens its window, because a modal window holds its
    // caller until it closes.
    Apres declarer(const QDate& Du, const QString& Charges, const QString& Formation = {}, const QString& Reglement = {})
    {
        Apres apres;
        OnNextModal(QStringLiteral("FrmSelCharges"), [&](QWidget* Liste) {
            TClientDataSet& periodes = MdSelCharges->CdsPeriode;
            // BtnDeclarer works on the current row, so the period is located before the click; the
            // same row is read again once the dialog has closed.
            EXPECT_TRUE(periodes.Locate(QStringLiteral("PERIODE_DU"), Du));
            OnNextModal(QStringLiteral("FrmPaiement_Mensuel_2"), [&](QWidget* Fenetre) {
                if (!Reglement.isEmpty())
                    TypeText(Fenetre, QStringLiteral("EdDateRglt"), Reglement, AfterTyping::Leave);
                TypeText(Fenetre, QStringLiteral("EdArtNP"), Charges, AfterTyping::Leave);
                if (!Formation.isEmpty())
                    TypeText(Fenetre, QStringLiteral("EdContFormPro"), Formation, AfterTyping::Leave);
                ClickButton(Fenetre, QStringLiteral("BtnNouveau"));
                // A refused or declined declaration leaves the dialog open. It must be closed
                // here, otherwise the click on BtnDeclarer would never return.
                if (Fenetre->isVisible())
                    ClickButton(Fenetre, QStringLiteral("BtnFermer"));
            });
            ClickButton(Liste, QStringLiteral("BtnDeclarer"));
            // Read before the list closes, since the button and the current row belong to the open
            // screen.
            apres = {Champ(periodes, "DECLAREE").AsString(), Control<QPushButton>(Liste, QStringLiteral("BtnDeclarer"))->text(),
                Champ(periodes, "CHARGES_SOC_RGLT").AsFloat()};
            ClickButton(Liste, QStringLiteral("BtnFermer"));
        });
        TFrmSelCharges* fiche = nullptr;
        // Returns only once the handler above has closed the list, so the locals it captured by
        // reference are still alive and apres is filled.
        CreerFicheSelect(fiche);
        return apres;
    }

    // LIST over no row gives NULL, hence an empty string: this is how the tests check that nothing
    // was declared.
    QString declarations()
    {
        return valeur(
            QStringLiteral("SELECT LIST(CAST(PERIODE_DU AS DATE) || ' ' || CAST(PERIODE_AU AS DATE) || ' ' || CAST(DATE_RGLT AS DATE) || ' ' "
                           "|| CAST(MNT_CHARGES AS NUMERIC(18, 2)) || ' ' || CAST(MNT_CONT_FP AS NUMERIC(18, 2)), '; ') FROM RGLT_CHARGES"))
            .toString();
    }
    QString depenses()
    {
        // The inner SELECT sorts by type, which puts CHRGES SOC before CONT FORM in the text. The
        // join needs both the fiscal year and the ID to match an expense with its detail line.
        return valeur(QStringLiteral("SELECT LIST(A.AC_TYPE_DEP || ' ' || CAST(A.AC_MONTANT AS NUMERIC(18, 2)) || ' ' || CAST(A.AC_DATE AS DATE) || "
                                     "' ' || A.RBA_NOM || ' ' "
                                     "|| D.COMPTE || ' ' || D.DF_TYPE_TVA, '; ') FROM (SELECT * FROM ACHAT ORDER BY AC_TYPE_DEP) A JOIN ACHAT_DETAIL "
                                     "D ON D.ID_EXERCICE = A.ID_EXERCICE "
                                     "AND D.ID = A.ID"))
            .toString();
    }
    // The entry lines of the expenses: account, debit, credit.
    QString ecritures()
    {
        // COALESCE keeps the lines that have only a debit or only a credit: one NULL operand would
        // make the whole concatenation NULL, and LIST skips NULLs.
        return valeur(QStringLiteral("SELECT LIST(CODE_COMPTE || ' ' || CAST(COALESCE(MONTANT_DEBIT, 0) AS NUMERIC(18, 2)) || ' ' || "
                                     "CAST(COALESCE(MONTANT_CREDIT, 0) AS NUMERIC(18, 2)), '; ') "
                                     "FROM (SELECT * FROM TRANSFERT_COMPTA WHERE ACHAT_ID > 0 ORDER BY CODE_COMPTE, MONTANT_DEBIT, MONTANT_CREDIT)"))
            .toString();
    }
};

// 500 of receipts give 128 of contributions at 25.6 % and 1 of training at 0.2 %, so the amounts
// typed are those due. Each expense is posted as its own balanced pair: the treasury account is
// credited with 1 and with 128, not once with 129.
TEST_F(Declaration, RecordsTheRowTheExpenseOnTheAccountAndItsEntry)
{
    recette(QDate(2026, 3, 10), 500);
    const Apres apres = declarer(QDate(2026, 3, 1), QStringLiteral("128"), QStringLiteral("1"));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(u'\n').toStdString();
    EXPECT_EQ(declarations().toStdString(), "2026-03-01 2026-03-31 2026-04-30 128.00 1.00");
    EXPECT_EQ(depenses().toStdString(), "CHRGES SOC 128.00 2026-04-30 BQ1 6460000000 00; CONT FORM 1.00 2026-04-30 BQ1 6350000000 00");
    EXPECT_EQ(ecritures().toStdString(), "5121000000 0.00 1.00; 5121000000 0.00 128.00; 6350000000 1.00 0.00; 6460000000 128.00 0.00");
    EXPECT_EQ(apres.Declaree, oui);
    EXPECT_EQ(apres.Regle, 128);
    EXPECT_EQ(apres.Bouton, QStringLiteral("Modifier"));
    EXPECT_TRUE(DonneesModifiees);
}

TEST_F(Declaration, AnUpdateReplacesTheExpenseAndItsEntry)
{
    recette(QDate(2026, 3, 10), 500);
    declarer(QDate(2026, 3, 1), QStringLiteral("128"), QStringLiteral("1"));
    // Two questions come up in this update, and each needs its own yes: the training contribution
    // of 0, then the month already declared.
    messages.answer(true);
    messages.answer(true);
    declarer(QDate(2026, 3, 1), QStringLiteral("130"), QStringLiteral("0"));
    // The training contribution brought to 0 was confirmed first.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        (QStringList{QStringLiteral("Vous avez déclaré 0.00 € en Contribution à la Formation Professionnelle."),
            QStringLiteral("Des cotisations ont déjà été déclarées pour ce mois")}));
    EXPECT_EQ(declarations().toStdString(), "2026-03-01 2026-03-31 2026-04-30 130.00 0.00");
    // An amount of 0 makes no expense, so the CONT FORM of the first declaration disappears with
    // its entry instead of staying at 1.00.
    EXPECT_EQ(depenses().toStdString(), "CHRGES SOC 130.00 2026-04-30 BQ1 6460000000 00");
    EXPECT_EQ(ecritures().toStdString(), "5121000000 0.00 130.00; 6460000000 130.00 0.00");
}

TEST_F(Declaration, DecliningTheUpdateLeavesEverything)
{
    recette(QDate(2026, 3, 10), 500);
    declarer(QDate(2026, 3, 1), QStringLiteral("128"), QStringLiteral("1"));
    messages.answer(false);
    const Apres apres = declarer(QDate(2026, 3, 1), QStringLiteral("130"));
    EXPECT_EQ(declarations().toStdString(), "2026-03-01 2026-03-31 2026-04-30 128.00 1.00");
    EXPECT_EQ(depenses().toStdString(), "CHRGES SOC 128.00 2026-04-30 BQ1 6460000000 00; CONT FORM 1.00 2026-04-30 BQ1 6350000000 00");
    // The list's row still shows the 128 recorded, not the 130 typed.
    EXPECT_EQ(apres.Regle, 128);
}

// The declaration's procedures commit by themselves: their writes alone tell the main window,
// which the list refreshes on closing when the settings compute automatically; declining the
// update writes nothing and the list's own reads tell nothing.
TEST_F(Declaration, OnlyADeclarationWrittenRefreshesTheMainWindowOnClosing)
{
    int rafraichissements = 0;
    // This global hook captures a local by reference, so it must be cleared before the test
    // returns; a later call would otherwise write to a dead variable.
    OuvertureExercicePrincipale = [&] { ++rafraichissements; };
    ParamGeneraux->SetCalculAuto(true);
    recette(QDate(2026, 3, 10), 500);
    // The answer to "Des cotisations ont déjà été déclarées pour ce mois", when it is asked.
    enum class Reponse { Aucune, Non, Oui };
    // The cases run in order on the same database, each starting from what the previous one left:
    // the declined update still finds 128, and the accepted one turns it into 130.
    const struct {
        const char* cas;
        Reponse reponse;
        const char* charges;
        const char* declaration;
        int refresh;
    } cas[] = {
        {"the first declaration", Reponse::Aucune, "128", "2026-03-01 2026-03-31 2026-04-30 128.00 1.00", 1},
        {"the update declined", Reponse::Non, "130", "2026-03-01 2026-03-31 2026-04-30 128.00 1.00", 0},
        {"the update accepted", Reponse::Oui, "130", "2026-03-01 2026-03-31 2026-04-30 130.00 1.00", 1},
    };
    for (const auto& c : cas) {
        // Only the counter is reset here. The second case expects DonneesModifiees false after the
        // first left it true, so the flag has to be lowered in the course of declarer() itself.
        rafraichissements = 0;
        if (c.reponse != Reponse::Aucune)
            messages.answer(c.reponse == Reponse::Oui);
        declarer(QDate(2026, 3, 1), QString::fromLatin1(c.charges), QStringLiteral("1"));
        EXPECT_EQ(declarations().toStdString(), c.declaration) << c.cas;
        EXPECT_EQ(DonneesModifiees, c.refresh == 1) << c.cas;
        EXPECT_EQ(rafraichissements, c.refresh) << c.cas;
    }
    OuvertureExercicePrincipale = nullptr;
}

TEST_F(Declaration, AValidatedEntryRefusesTheUpdate)
{
    recette(QDate(2026, 3, 10), 500);
    declarer(QDate(2026, 3, 1), QStringLiteral("128"), QStringLiteral("1"));
    // Without a WHERE clause, the entries of both expenses become validated. The user then accepts
    // the update, and the refusal comes only after that yes, leaving the 128 and the 1 in place.
    sql(QStringLiteral("UPDATE TRANSFERT_COMPTA SET VALIDDATE = '2026-05-01'"));
    messages.answer(true);
    declarer(QDate(2026, 3, 1), QStringLiteral("130"), QStringLiteral("1"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur).join(u'|').contains(QStringLiteral("Opération interdite sur une écriture validée")), true)
        << messages.textsOf(Kind::Erreur).join(u'|').toStdString();
    EXPECT_EQ(declarations().toStdString(), "2026-03-01 2026-03-31 2026-04-30 128.00 1.00");
    EXPECT_EQ(depenses().toStdString(), "CHRGES SOC 128.00 2026-04-30 BQ1 6460000000 00; CONT FORM 1.00 2026-04-30 BQ1 6350000000 00");
}

// Each refusal keeps the dialog open and writes nothing.
TEST_F(Declaration, APaymentDateOutsideTheFiscalYearIsRefused)
{
    recette(QDate(2026, 3, 10), 500);
    // 01/01/2027 is the first day past the fiscal year; the next test takes 31/12/2026, the last
    // one inside it.
    const Apres apres = declarer(QDate(2026, 3, 1), QStringLiteral("128"), QStringLiteral("1"), QStringLiteral("01/01/2027"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La date de l'opération doit être comprise dans la période de l'exercice comptable - veuillez changer "
                                   "d'exercice avant d'effectuer le règlement")});
    EXPECT_TRUE(declarations().isEmpty());
    EXPECT_EQ(apres.Declaree, non);
}

TEST_F(Declaration, TheLastDayOfTheFiscalYearIsAccepted)
{
    // No receipt, so nothing is due and 0 needs no confirmation. The period is still recorded as
    // declared, but without an expense.
    declarer(QDate(2026, 3, 1), QStringLiteral("0"), {}, QStringLiteral("31/12/2026"));
    EXPECT_EQ(declarations().toStdString(), "2026-03-01 2026-03-31 2026-12-31 0.00 0.00");
    EXPECT_TRUE(depenses().isEmpty());
}

TEST_F(Declaration, NothingPaidOfWhatIsDueAsksFirst)
{
    // 468.75 at 25.6 % is exactly 120 of contributions, so the 0 typed is questioned. No yes is
    // queued, and nothing is written.
    recette(QDate(2026, 3, 10), 468.75);
    declarer(QDate(2026, 3, 1), QStringLiteral("0"));
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Vous avez déclaré 0.00 € en cotisations sociales.")});
    EXPECT_TRUE(declarations().isEmpty());
}

// Without an account code on the treasury account the payment cannot be posted. The failure must
// take the declaration row and the expenses with it, so that no period is left half declared, and
// it is reported once although two amounts were to be paid.
TEST_F(Declaration, AFailedPostingWritesNeitherRowNorExpense)
{
    sql(QStringLiteral("UPDATE BANQUE SET CODE_COMPTA = NULL"));
    recette(QDate(2026, 3, 10), 500);
    declarer(QDate(2026, 3, 1), QStringLiteral("128"), QStringLiteral("1"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    EXPECT_TRUE(declarations().isEmpty());
    EXPECT_TRUE(depenses().isEmpty());
}

class DeclarationSansCompte : public Declaration {
protected:
    // Calls the base fixture directly, skipping the parent's version and the BANQUE row it
    // inserts.
    void lignesDeDepart() override { DeclarationsFixture::lignesDeDepart(); }
};

// The account is required even when 0 is declared and no expense would be made.
TEST_F(DeclarationSansCompte, NoTreasuryAccountRefusesTheDeclaration)
{
    declarer(QDate(2026, 3, 1), QStringLiteral("0"));
    EXPECT_EQ(
        messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Vous devez paramétrer au moins un poste de trésorerie dans l'application")});
    EXPECT_TRUE(declarations().isEmpty());
}

} // namespace
