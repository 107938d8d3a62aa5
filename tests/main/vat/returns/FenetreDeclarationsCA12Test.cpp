// The returns window on the simplified regime: a declared CA12 return read from its record with
// the deposits paid in its year, and its actions reaching the CA12 windows through the registry.

#include "DeclarationsTVAFixture.h"
#include "FDeclaTVA_1.h"
#include "MDeclaTVACA12.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "RegistreFenetres.h"

#include <QComboBox>
#include <QLabel>

using donnees::S;

namespace {

struct FenetreDeclarationsCA12 : DeclarationsTVAFixture {
    void SetUp() override
    {
        DeclarationsTVAFixture::SetUp();
        sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET REGIME_TVA = 'R'"));
        // The regime was changed in the table after the company was opened, so the program must
        // read its settings again to see it.
        relireParametres();
        Fenetres::PreparerDeclaTVACA12 = [this](QWidget*, TMdDeclaTVA&, TMdDeclaTVACA12& Module) {
            preparations.push_back(Module.TblDeclaCA12.FieldByName(QStringLiteral("ID")).AsInteger());
        };
        Fenetres::ImprimerRecapitulatifCA12 = [this](QWidget*, TMdDeclaTVACA12&, int Id) { recapitulatifs.push_back(Id); };
        Fenetres::ForcerDeclaTVACA12 = [this](QWidget*, TMdDeclaTVA&, TMdDeclaTVACA12&, int Id) { forcees.push_back(Id); };
    }
    // The 2024 return declared with those boxes, and the year 2025 in course.
    void annees(double Case16, double Case22, double Case24)
    {
        // The amount due is 100 whatever the boxes are, so a figure that follows the boxes can
        // only come from the CA12 record.
        inserer(QStringLiteral("DECLA_TVA"),
            {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_DEBUT"), QDate(2024, 1, 1).startOfDay()},
                {QStringLiteral("DATE_FIN"), QDate(2024, 12, 31).startOfDay()}, {QStringLiteral("DATE_DECLARATION"), QDate(2025, 4, 10).startOfDay()},
                {QStringLiteral("ETAT"), S("Déclarée")}, {QStringLiteral("MONTANT_DU"), 100.0}, {QStringLiteral("SOLDE"), 100.0},
                {QStringLiteral("PAIEMENT"), 0.0}});
        inserer(QStringLiteral("DECLARATION_TVA_CA12"),
            {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_DEBUT"), QDate(2024, 1, 1).startOfDay()},
                {QStringLiteral("DATE_FIN"), QDate(2024, 12, 31).startOfDay()}, {QStringLiteral("CASE_16"), Case16},
                {QStringLiteral("CASE_22"), Case22}, {QStringLiteral("CASE_24"), Case24}});
        // The year in course has no CA12 record yet; the preparation test starts from there.
        inserer(QStringLiteral("DECLA_TVA"),
            {{QStringLiteral("ID"), 2}, {QStringLiteral("DATE_DEBUT"), QDate(2025, 1, 1).startOfDay()},
                {QStringLiteral("DATE_FIN"), QDate(2025, 12, 31).startOfDay()}, {QStringLiteral("ETAT"), QStringLiteral("En cours")},
                {QStringLiteral("MONTANT_DU"), 0.0}, {QStringLiteral("SOLDE"), 0.0}, {QStringLiteral("PAIEMENT"), 0.0}});
    }
    // "Enregistrer paiement" on the 2024 return: Lire reads the window, then the amount typed is
    // saved on 10 April 2025; a window left open is cancelled.
    void payer(const QString& Montant, const std::function<void(QWidget*)>& Lire = {})
    {
        fenetre([&](TFrmDeclaTVA_1& f) {
            allerA(f, 1);
            // The handler must be in place before the click on the payment button, which waits for
            // the window to close.
            OnNextModal(QStringLiteral("FrmPaiementTVA"), [&](QWidget* p) {
                // Runs before anything is typed, so it sees the window as it opened.
                if (Lire)
                    Lire(p);
                TypeText(p, QStringLiteral("EdDatePaiement"), QStringLiteral("10/04/2025"), AfterTyping::Leave);
                TypeText(p, QStringLiteral("EdMontantRegle"), Montant, AfterTyping::Leave);
                // The text must match the list's entry, made of the code and label of the payment
                // mode in the starting rows.
                ChooseText(Control<QComboBox>(p, QStringLiteral("EdModeRglt")), QStringLiteral("VIR - Virement"));
                ClickButton(p, QStringLiteral("BtnEnregistrer"));
                // A save that is refused leaves the window open; cancelling lets the click return.
                if (p->isVisible())
                    ClickButton(p, QStringLiteral("BtnAnnuler"));
            });
            ClickButton(&f, QStringLiteral("BtnPayer"));
        });
    }
    // The IDs of the returns whose data the CA12 window was asked to force.
    std::vector<int> forcees;
};

TEST_F(FenetreDeclarationsCA12, APaymentIsCappedByTheCA12RecordsBalanceAndSettlesIt)
{
    annees(1000, 300, 50);
    // There is a single CA12 record at this point, so no WHERE is needed. It starts declared, with
    // 100 to pay and nothing paid.
    sql(QStringLiteral("UPDATE DECLARATION_TVA_CA12 SET SOLDE_DECLARATION = 100, PAIEMENT_DECLARATION = 0, ETAT_DECLARATION = 'D'"));
    // One euro above the balance is refused and changes nothing, so the second payment still finds
    // the full 100.
    payer(QStringLiteral("101"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{S("Le montant saisi ne peut-être supérieur au solde, veuillez vérifier votre saisie ou forcer les données de la déclaration")});
    payer(QStringLiteral("100"));
    // Paying 100 of 100 leaves 0 and must show in both tables: the record goes from D to P and the
    // list row to the paid state.
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT SOLDE_DECLARATION FROM DECLARATION_TVA_CA12 WHERE ID = 1")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT PAIEMENT_DECLARATION FROM DECLARATION_TVA_CA12 WHERE ID = 1")).toDouble(), 100);
    EXPECT_EQ(valeur(QStringLiteral("SELECT ETAT_DECLARATION FROM DECLARATION_TVA_CA12 WHERE ID = 1")).toString(), QStringLiteral("P"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT ETAT FROM DECLA_TVA WHERE ID = 1")).toString(), S("Déclarée et payée"));
}

TEST_F(FenetreDeclarationsCA12, ARefundAskedOnTheReturnShowsInThePaymentWindow)
{
    annees(1000, 300, 50);
    sql(QStringLiteral("UPDATE DECLARATION_TVA_CA12 SET DM_D = 250"));
    // The checks are made by the reader while the window is open; the result of saving 0 is not
    // examined.
    payer(QStringLiteral("0"), [](QWidget* p) {
        EXPECT_EQ(Control<QLabel>(p, QStringLiteral("LblTVAARemb"))->text(), QStringLiteral("Demande remboursement TVA"));
        EXPECT_EQ(Control<QLabel>(p, QStringLiteral("LblTotalTVAdue"))->text(), S("250,00"));
        EXPECT_EQ(Control<QLabel>(p, QStringLiteral("LblTVAPayeePeriode"))->text(), S("TVA remboursée pour la période"));
        // Its negative, in the figures' format whose thousands blank stays after the sign.
        const QString payee = Control<QLabel>(p, QStringLiteral("LblTVAPayee"))->text();
        // Only the sign and the digits are compared, because a blank may stand between them.
        EXPECT_TRUE(payee.startsWith(QLatin1Char('-')) && payee.endsWith(S("250,00"))) << payee.toStdString();
    });
}

TEST_F(FenetreDeclarationsCA12, ADeclaredReturnShowsItsLinesLessTheDepositsPaidInItsYear)
{
    annees(1000, 300, 50);
    // The July deposit of 2024, 120 paid.
    inserer(QStringLiteral("DECLA_TVA_ACOMPTE"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_ACOMPTE"), QDate(2024, 7, 1).startOfDay()}, {QStringLiteral("SOLDE"), 0.0},
            {QStringLiteral("PAIEMENT"), 120.0}, {QStringLiteral("ETAT"), S("Déclarée et payée")}});
    fenetre([&](TFrmDeclaTVA_1& f) {
        // The window opens on the year 2025, still in course, which can only be prepared.
        EXPECT_EQ(actions(f), QStringLiteral("P-----"));
        allerA(f, 1);
        // A declared return with a balance can be paid, printed and forced, but no longer
        // prepared.
        EXPECT_EQ(actions(f), QStringLiteral("-AI-F-"));
        EXPECT_EQ(f.LblEntete->text(), S("TVA due pour la période"));
        // 1000 collected less 300 deductible, 50 of credit carried and 120 of deposit leaves 530.
        // The list row says 100, so the figure is computed from the record and the deposit.
        EXPECT_EQ(f.LblTVADue->text(), S("530,00 €"));
        EXPECT_EQ(f.LblTVACollectee->text(), S("1 000,00 €"));
        EXPECT_EQ(f.LblTVADeductible->text(), S("300,00 €"));
        EXPECT_EQ(f.LblReportCreditTVA->text(), S("50,00 €"));
        EXPECT_EQ(f.LblAcompteTVA->text(), S("120,00 €"));
        EXPECT_EQ(f.LblPeriode->text(), QStringLiteral("01/01/2024 au 31/12/2024"));
        ClickButton(&f, QStringLiteral("BtnRecapitulatif"));
        // The answer must be ready before the click, since forcing the data asks for confirmation.
        messages.answer(true);
        ClickButton(&f, QStringLiteral("BtnForcerDonnees"));
    });
    // Both clicks were made on the 2024 return, hence ID 1 in each list.
    EXPECT_EQ(recapitulatifs, std::vector<int>{1});
    EXPECT_EQ(forcees, std::vector<int>{1});
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(FenetreDeclarationsCA12, PreparingTheYearWritesItsCA12RecordAndOpensTheCA12Window)
{
    annees(0, 0, 0);
    // No move is needed: the window opens on the year in course, which is ID 2.
    fenetre([&](TFrmDeclaTVA_1& f) { ClickButton(&f, QStringLiteral("BtnPreparerDecla")); });
    EXPECT_EQ(preparations, std::vector<int>{2});
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(FenetreDeclarationsCA12, WithoutARegimeThePreparationAndThePrintAskForTheSettings)
{
    // NULL stands for a company whose VAT settings were never made; as in SetUp, the program only
    // sees it after reading its settings again.
    sql(QStringLiteral("UPDATE PARAM_GENE_APPLI SET REGIME_TVA = NULL"));
    relireParametres();
    annees(1000, 300, 50);
    fenetre([&](TFrmDeclaTVA_1& f) {
        // Pressed on the year in course, the only return that can be prepared; the print is then
        // tried on the declared one. Each click gives the same message once.
        ClickButton(&f, QStringLiteral("BtnPreparerDecla"));
        allerA(f, 1);
        ClickButton(&f, QStringLiteral("BtnRecapitulatif"));
    });
    const QString texte = S("Vous devez effectuer le paramétrage de la TVA avant de pouvoir préparer votre déclaration");
    // The outer parentheses are needed: without them the macro would take the comma inside the
    // braces as separating two arguments.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), (QStringList{texte, texte}));
    EXPECT_TRUE(preparations.empty());
    EXPECT_TRUE(recapitulatifs.empty());
}

} // namespace
