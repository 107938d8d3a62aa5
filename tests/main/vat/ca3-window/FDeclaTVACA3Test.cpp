// The CA3 preparation window: the balance it shows and writes back into the returns window, the
// start date editable on the first return only, the periodicity that ends the period, and the
// amounts without detail.

#include "DeclaTVACA3Fixture.h"
#include "FDeclaTVACA3.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using donnees::Champ;
using donnees::S;

namespace {

using Kind = ScriptedMessages::Kind;

// Runs a test's action inside the modal window, over the return that preparer has left in the
// module.
struct FenetreCA3 : DeclaTVACA3Fixture {
    // The window over the prepared return, Action run in it; the window closed afterwards when
    // Action left it open.
    void ouvrir(std::function<void(QWidget*)> Action)
    {
        // Registered before the opening call, which returns only when the window is closed; what
        // follows ouvrir in a test therefore sees the state after closing. Action is copied into
        // the handler, which runs later.
        OnNextModal(QStringLiteral("FrmDeclaTVACA3"), [Action](QWidget* fenetre) {
            Action(fenetre);
            if (fenetre->isVisible())
                fenetre->close();
        });
        PreparerDeclaTVACA3(nullptr, *md);
    }
    static QString texte(QWidget* Fenetre, const char* Nom) { return Control<QLabel>(Fenetre, QString::fromLatin1(Nom))->text(); }
};

TEST_F(FenetreCA3, TheBalanceShowsWithoutSignAndRoundsToEurosInTheReturnsWindow)
{
    // In the first case 500 − 249.60 leaves a credit of 250.40, shown as 250 in the returns
    // window. In the second a sale of 5 gives 1.00 of tax against a credit of 1 − 0.40 = 0.60: the
    // window says 0,40 due, but the returns window rounds that to 0 and a zero falls under the
    // credit caption. In the third, 3000 at 20 % makes 600 due.
    struct Cas {
        double Vente;
        double Case27;
        double Rembourse;
        const char* Libelle;
        const char* Montant;
        const char* Entete;
        const char* Due;
    };
    // Balance = collected − deductible − credit carried (the previous line 27 less its refund).
    const Cas cas[] = {{0, 500, 249.60, "Crédit de TVA disponible", "250,40", "Crédit TVA pour la période", "250,00 €"},
        {5, 1, 0.40, "TVA due", "0,40", "Crédit TVA pour la période", "0 €"},
        {3000, 0, 0, "TVA due", "600,00", "TVA due pour la période", "600,00 €"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Montant);
        recommencer();
        // No sale means no entry at all, rather than an entry of zero.
        if (c.Vente != 0)
            vente(c.Vente);
        // The credit carried comes from the return before, so return 1 is written first and return
        // 2 is the one prepared.
        precedente(1, c.Case27, c.Rembourse);
        preparer(2, QDate(2025, 4, 1), QDate(2025, 6, 30));
        ouvrir([&](QWidget* fenetre) {
            EXPECT_EQ(texte(fenetre, "LblTVA"), S(c.Libelle));
            EXPECT_EQ(texte(fenetre, "LblTVADue"), S(c.Montant));
            ClickButton(fenetre, QStringLiteral("BtnRetour"));
            EXPECT_FALSE(fenetre->isVisible());
        });
        // recommencer emptied this list, so six texts prove that the window wrote its header in
        // this very case. The ASSERT also keeps the indexes below within the list.
        ASSERT_EQ(declarations.entete.size(), 6);
        EXPECT_EQ(declarations.entete[0], S(c.Entete));
        EXPECT_EQ(declarations.entete[1], S(c.Due));
        EXPECT_EQ(declarations.entete[5], QStringLiteral("01/04/2025 au 30/06/2025"));
        // "Retour" stores nothing.
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLARATION_TVA_CA3 WHERE ID = 2")).toInt(), 0);
    }
}

TEST_F(FenetreCA3, TheHeaderNamesTheCompanyAndTheBasis)
{
    for (const char* basis : {"D", "E"}) {
        SCOPED_TRACE(basis);
        recommencer();
        // Comes after recommencer and before preparer, which picks the calculation by the basis in
        // force.
        gestion(QString::fromLatin1(basis));
        preparer(1);
        ouvrir([&](QWidget* fenetre) {
            EXPECT_EQ(texte(fenetre, "LblEntreprise"), S("Atelier Lumière (FR12345678901)"));
            // QByteArray makes this a comparison of text; two plain char pointers would be
            // compared by address.
            EXPECT_EQ(texte(fenetre, "LblRegimeTVA"), basis == QByteArray("D") ? S("Débit") : S("Encaissement"));
            EXPECT_EQ(fenetre->windowTitle(), S("Préparer la déclaration de TVA - CA3"));
        });
    }
}

TEST_F(FenetreCA3, OnlyTheFirstReturnLetsItsStartDateChange)
{
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        recommencer();
        // The second return needs an earlier one to exist; without it there would be nothing to
        // tell it from a first return.
        if (id == 2)
            precedente(1, 0, 0);
        preparer(id, id == 1 ? DebutT1 : QDate(2025, 4, 1), id == 1 ? FinT1 : QDate(2025, 6, 30));
        ouvrir([&](QWidget* fenetre) {
            // The edit and the label take each other's place, so exactly one of them shows. The
            // label's text is checked in both cases, even while it is hidden.
            EXPECT_EQ(Control<QLineEdit>(fenetre, QStringLiteral("EdDateDebut"))->isVisible(), id == 1);
            EXPECT_EQ(Control<QLabel>(fenetre, QStringLiteral("LblDateDebut"))->isVisible(), id != 1);
            EXPECT_EQ(Control<QLabel>(fenetre, QStringLiteral("LblDateDebut"))->text(),
                id == 1 ? QStringLiteral("01/01/2025") : QStringLiteral("01/04/2025"));
            EXPECT_EQ(
                Control<QLabel>(fenetre, QStringLiteral("SDBText43"))->text(), id == 1 ? QStringLiteral("31/03/2025") : QStringLiteral("30/06/2025"));
        });
    }
}

TEST_F(FenetreCA3, APeriodicityEndsThePeriodWithItsMonthOrQuarterAndTheBalanceFollows)
{
    struct Cas {
        const char* Periodicite;
        QDate Fin;
        const char* Montant;
    };
    // From a start on 15 February, the month ends on 28 February and the quarter on 31 March,
    // whatever the day of the start. The sale of 10 March falls outside the first period and
    // inside the second, where 1000 at 20 % gives 200.
    for (const Cas& c : {Cas{"Mensuelle", QDate(2025, 2, 28), "0"}, Cas{"Trimestrielle", QDate(2025, 3, 31), "200,00"}}) {
        SCOPED_TRACE(c.Periodicite);
        recommencer();
        vente(1000, QDate(2025, 3, 10));
        preparer(1);
        ouvrir([&](QWidget* fenetre) {
            // The start is typed and the field left before a periodicity is chosen, because the
            // end is worked out from the start.
            TypeText(fenetre, QStringLiteral("EdDateDebut"), QStringLiteral("15/02/2025"), AfterTyping::Leave);
            // Another periodicity first, so that the choice is a change.
            auto* periodicite = Control<QComboBox>(fenetre, QStringLiteral("EdPeriodicite"));
            ChooseText(periodicite, S(c.Periodicite) == QStringLiteral("Mensuelle") ? QStringLiteral("Trimestrielle") : QStringLiteral("Mensuelle"));
            ChooseText(periodicite, S(c.Periodicite));
            // The new end must reach both the boxes record and the row of the returns list.
            EXPECT_EQ(Champ(md->TblDeclaTVA, "DATE_FIN").AsDateTime().date(), c.Fin);
            EXPECT_EQ(Champ(md->TblListeDeclaTVA, "DATE_FIN").AsDateTime().date(), c.Fin);
            EXPECT_EQ(texte(fenetre, "LblTVADue"), S(c.Montant));
            EXPECT_EQ(texte(fenetre, "LblTVA"), QStringLiteral("TVA due"));
        });
        EXPECT_TRUE(messages.calls().empty());
    }
}

TEST_F(FenetreCA3, AnEndBeforeTheStartIsRefusedAndTheEndKept)
{
    preparer(1);
    ouvrir([&](QWidget* fenetre) {
        // The end typed lies one day before the start of 1 January 2025; leaving the field is what
        // submits it.
        TypeText(fenetre, QStringLiteral("EdDateFin"), QStringLiteral("31/12/2024"), AfterTyping::Leave);
        EXPECT_EQ(Champ(md->TblDeclaTVA, "DATE_FIN").AsDateTime().date(), FinT1);
        EXPECT_EQ(Champ(md->TblListeDeclaTVA, "DATE_FIN").AsDateTime().date(), FinT1);
    });
    // value(0) gives an empty text when there was no message, so the test then fails instead of
    // reading past the list.
    EXPECT_EQ(
        messages.textsOf(Kind::Erreur).value(0), S("La date de début de préparation de la déclaration de TVA doit être antérieure à la date de fin"));
}

TEST_F(FenetreCA3, TheDebitsBalanceWritesItsOwnCaptionsWhileTheWindowIsOpen)
{
    struct Cas {
        double Vente;
        const char* Libelle;
        const char* Montant;
    };
    // Prepared once for both cases: the sale is added afterwards, and only the calculation run
    // inside the window takes it into account.
    preparer(1);
    for (const Cas& c : {Cas{0, "Crédit de TVA", "0,00 €"}, Cas{3000, "TVA Due", "600,00 €"}}) {
        SCOPED_TRACE(c.Montant);
        if (c.Vente != 0)
            vente(c.Vente);
        ouvrir([&](QWidget* fenetre) {
            // Called while the window is open, because its captions replace those of the opening:
            // "TVA Due" and an amount followed by the euro sign. A balance of zero takes the
            // credit caption, and 3000 of sales gives 600.
            md->CalculSoldeTVADebit(DebutT1, FinT1);
            EXPECT_EQ(texte(fenetre, "LblTVA"), S(c.Libelle));
            EXPECT_EQ(texte(fenetre, "LblTVADue"), S(c.Montant));
        });
    }
}

TEST_F(FenetreCA3, AnAmountWithoutDetailSaysSoAndTheRefundSetsTheCreditCarried)
{
    // With no sale, the 300 of deductible VAT become a credit of the same amount, from which the
    // refund below is taken.
    achat(300);
    preparer(1);
    ouvrir([&](QWidget* fenetre) {
        for (const char* nom : {"DbCASE_02", "DbCASE_21J", "DbCASE_13"}) {
            SCOPED_TRACE(nom);
            messages.clear();
            QWidget* montant = Control<QWidget>(fenetre, QString::fromLatin1(nom));
            QTest::mouseClick(montant, Qt::LeftButton);
            EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{S("Aucune donnée pour cette rubrique")});
        }
        messages.clear();
        // This amount neither explains itself nor says that it has no detail: the click raises no
        // message of any kind.
        QTest::mouseClick(Control<QWidget>(fenetre, QStringLiteral("DbCASE_22")), Qt::LeftButton);
        EXPECT_TRUE(messages.calls().empty());
        // Leaving the field stores the refund and lowers the credit carried: 300 − 120.50 =
        // 179.50, in the record and on the label alike.
        TypeText(fenetre, QStringLiteral("EdCase26"), QStringLiteral("120,50"), AfterTyping::Leave);
        EXPECT_DOUBLE_EQ(champ("CASE_26A"), 120.5);
        EXPECT_DOUBLE_EQ(champ("CASE_27A"), 179.5);
        EXPECT_EQ(Control<QLabel>(fenetre, QStringLiteral("DbCASE_27A"))->text(), QStringLiteral("179,50"));
    });
}

} // namespace
