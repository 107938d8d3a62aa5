// The refund request of a credit return: the dialog's checks, the request posted and written in
// the payment row at once, and the refund that asks for the request first.

#include "DeclarationsTVAFixture.h"
#include "FDeclaTVA_1.h"
#include "FSelDateDdeRbt.h"
#include "MDeclaTVA.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"

using donnees::S;

namespace {

// The text expected when the amount asked exceeds the credit.
const QString TexteSolde
    = S("Le montant saisi ne peut-être supérieur au solde, veuillez vérifier votre saisie ou forcer les données de la déclaration");

// Every test starts from one declared first quarter, paid with a payment of 0. That is the state
// in which the window allows both the refund and its request, the two buttons pressed here.
struct DemandeRemboursement : DeclarationsTVAFixture {
    void SetUp() override
    {
        DeclarationsTVAFixture::SetUp();
        // The credit is held by the CA3 record as a negative balance; the list row itself has
        // nothing due and a balance of 0.
        declaration(1, DebutT1, FinT1, S("Déclarée et payée"), 0, 0, {{QStringLiteral("SOLDE_DECLARATION"), -150.40}});
    }
    // "Demande remboursement" on the credit return, the dialog driven by Saisie.
    void demander(const std::function<void(QWidget*)>& Saisie)
    {
        fenetre([&](TFrmDeclaTVA_1& f) {
            allerA(f, 1);
            // Registered before the click, which does not return until the dialog is closed.
            OnNextModal(QStringLiteral("FrmSelDateDdeRbt"), [&](QWidget* d) {
                Saisie(d);
                // A refused entry leaves the dialog open, and the click would then wait on it for
                // ever.
                if (d->isVisible())
                    PressKey(d, Qt::Key_Escape);
            });
            ClickButton(&f, QStringLiteral("BtnDemandeRbt"));
        });
    }
    void saisir(QWidget* Dialogue, const QString& Montant)
    {
        // The date is typed and left before the amount; Return then submits the dialog as a user
        // would.
        TypeText(Dialogue, QStringLiteral("EdDateDebut"), QStringLiteral("22/04/2025"), AfterTyping::Leave);
        TypeText(Dialogue, QStringLiteral("EdMntDemande"), Montant);
        PressKey(Dialogue, Qt::Key_Return);
    }
    QString demande()
    {
        // Joins date, amount and type so that one comparison checks all three, as in "2025-04-22
        // 150.00 Remboursement". A NULL in any of them makes the whole result NULL, and so does a
        // missing row, which reads as an empty string.
        return valeur(QStringLiteral("SELECT CAST(DATE_DDE_RBT AS DATE) || ' ' || CAST(MNT_RBT_DDE AS NUMERIC(18, 2)) || ' ' || TYPE_RGLT FROM "
                                     "DECLA_TVA_RGLT WHERE ID = 1"))
            .toString();
    }
};

// The credit is 150.40, so 150 is accepted and 151 refused; 0 is a valid request too.
TEST_F(DemandeRemboursement, TheAmountIsCappedByTheCreditInWholeEuros)
{
    const struct {
        const char* Montant;
        QString Refus;
        double Demande;
    } cas[] = {
        {"151", TexteSolde, 0},
        {"-1", S("Vous ne pouvez pas saisir de montant négatif pour le montant de remboursement demandé"), 0},
        {"abc", S("La saisie du montant demandé pour le remboursement est incorrect"), 0},
        {"0", QString(), 0},
        {"150", QString(), 150},
    };
    // The cases run on the same return, one after the other, so their order counts: the refused
    // ones come first, then 0, then 150, whose posting is what the balances at the end show.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Montant);
        messages.clear();
        demander([&](QWidget* d) {
            saisir(d, QString::fromLatin1(c.Montant));
            // Accepted input closes the dialog, refused input keeps it open for correction.
            EXPECT_EQ(d->isVisible(), !c.Refus.isEmpty());
        });
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.Refus.isEmpty() ? QStringList() : QStringList{c.Refus});
        if (c.Refus.isEmpty()) {
            // The accepted amounts are whole numbers, so adding ".00" gives the two decimals of
            // the cast.
            EXPECT_EQ(demande(), QStringLiteral("2025-04-22 %1.00 Remboursement").arg(c.Montant));
        }
    }
    // The request replaces the earlier one: the credit moved once, by the last amount.
    EXPECT_NEAR(solde("4458300000"), 150, 1e-6);
    // The counterpart of the line above: credited with the same 150, hence negative.
    EXPECT_NEAR(solde("4456700000"), -150, 1e-6);
}

TEST_F(DemandeRemboursement, EscapeOrAMissingDateRecordsNothing)
{
    // Only the amount is typed, so the missing date is what stops Return. Escape then closes the
    // dialog, and demander finds nothing left to close.
    demander([&](QWidget* d) {
        TypeText(d, QStringLiteral("EdMntDemande"), QStringLiteral("100"));
        PressKey(d, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        PressKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{S("La date de demande de remboursement de votre crédit de TVA est obligatoire, veuillez vérifier votre saisie")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_RGLT")).toInt(), 0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")).toInt(), 0);
}

TEST_F(DemandeRemboursement, ARefundWhoseRequestIsCancelledOpensNoPaymentWindow)
{
    fenetre([&](TFrmDeclaTVA_1& f) {
        allerA(f, 1);
        OnNextModal(QStringLiteral("FrmSelDateDdeRbt"), [](QWidget* d) { ClickButton(d, QStringLiteral("BtnAnnuler")); });
        ClickButton(&f, QStringLiteral("BtnRemboursement"));
        // Browse state shows that no payment row was left half inserted or in edit after the
        // cancel.
        EXPECT_EQ(f.Module().TblListeDeclaTVARglt.State(), dsBrowse);
    });
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{S("Vous devez indiquer la date de demande de remboursement avant de procéder à l'enregistrement du remboursement de TVA par "
                      "le Trésor Public")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_RGLT")).toInt(), 0);
}

// The request dialog and the payment window follow each other within a single click on the refund
// button.
TEST_F(DemandeRemboursement, ARefundAsksTheRequestFirstThenOpensThePaymentOnIt)
{
    fenetre([&](TFrmDeclaTVA_1& f) {
        allerA(f, 1);
        OnNextModal(QStringLiteral("FrmSelDateDdeRbt"), [&](QWidget* d) {
            saisir(d, QStringLiteral("150"));
            // Registered while the first dialog's handler is still running, because the payment
            // window opens after it returns and within the same click.
            OnNextModal(QStringLiteral("FrmPaiementTVA"), [&](QWidget* p) {
                // Read from the table while the payment window is open, which shows the request
                // was written before it.
                EXPECT_EQ(demande(), QStringLiteral("2025-04-22 150.00 Remboursement"));
                ClickButton(p, QStringLiteral("BtnAnnuler"));
            });
        });
        ClickButton(&f, QStringLiteral("BtnRemboursement"));
    });
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    // Cancelling the payment does not take back the entry of the request.
    EXPECT_NEAR(solde("4458300000"), 150, 1e-6);
}

TEST_F(DemandeRemboursement, NoFiscalYearForTheFilingDateRecordsNothing)
{
    // The starting rows hold only the fiscal year 2025, so a filing date in 2027 falls in none.
    sql(QStringLiteral("UPDATE DECLA_TVA SET DATE_DECLARATION = '2027-01-10' WHERE ID = 1"));
    // The date is given and 100 is below the credit, so the fiscal year is the only thing left to
    // refuse.
    demander([&](QWidget* d) { saisir(d, QStringLiteral("100")); });
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{S("Il n'existe pas d'exercice ouvert pour la date de déclaration de TVA, veuillez créer l'exercice comptable avant de procéder "
                      "à la demande de remboursement")});
    // Neither the request nor its entry may be written without the other, so both tables are
    // checked.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM DECLA_TVA_RGLT")).toInt(), 0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA")).toInt(), 0);
}

} // namespace
