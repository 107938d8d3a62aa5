// Forcing the figures of a declared return from the returns window: the confirmation, a return
// without record, a saved change that reaches its declared column and the list row, and "Fermer"
// that saves nothing.

#include "DeclarationsTVAFixture.h"
#include "FDeclaTVA_1.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"

#include <QLabel>

using donnees::S;

namespace {

// Each test first puts its own return under ID 1 in the database, then drives the returns window.
// The checks reread the tables instead of the screen, since forcing has to change stored figures.
struct ForcerDonnees : DeclarationsTVAFixture {
    // "Forcer les données" on the declared return, confirmed, the window driven by Action.
    void forcer(const std::function<void(QWidget*)>& Action)
    {
        // The answer is queued before the click, because the confirmation is asked while the click
        // is still running.
        messages.answer(true);
        fenetre([&](TFrmDeclaTVA_1& f) {
            allerA(f, 1);
            // The driver has to be registered before the click that opens the window. A null
            // Action registers none, for the case where no window is expected to open.
            if (Action)
                OnNextModal(QStringLiteral("FrmDeclaTVACA3_Forcer"), Action);
            ClickButton(&f, QStringLiteral("BtnForcerDonnees"));
        });
    }
};

TEST_F(ForcerDonnees, AReturnWithoutRecordHasNothingToForce)
{
    declaration(1, DebutT1, FinT1, S("Déclarée"), 50, 0, {}, false);
    forcer(nullptr);
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{S("Aucune donnée présente pour la TVA sur cette période")});
}

TEST_F(ForcerDonnees, ASavedChangeReachesTheDeclaredColumnAndWhatIsDue)
{
    // CASE_28 and the amount due both start at 0, so the 12 typed into CASE_29 accounts for every
    // figure checked below.
    declaration(1, DebutT1, FinT1, S("Déclarée"), 0, 0, {{QStringLiteral("CASE_28"), 0}});
    forcer([](QWidget* w) {
        EXPECT_EQ(Control<QLabel>(w, QStringLiteral("LblRegimeTVA"))->text(), S("Débit"));
        EXPECT_EQ(Control<QLabel>(w, QStringLiteral("LblEntreprise"))->text(), QStringLiteral("Entreprise : Atelier Durand"));
        TypeText(w, QStringLiteral("EdCase29"), QStringLiteral("12"), AfterTyping::Leave);
        // Read before saving: leaving the edit is enough to carry 12 into the declared column on
        // screen.
        EXPECT_EQ(Control<QLabel>(w, QStringLiteral("LblCase29A"))->text().trimmed(), QStringLiteral("12"));
        ClickButton(w, QStringLiteral("BtnEnregistrer"));
    });
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList{S("Vos modifications ont été enregistrées, attention si vous avez modifié des données sur les CASE 08 à 32, vous devez mettre "
                      "à jour la comptabilité via la saisie d'écritures comptables.")});
    // The typed column, its declared counterpart and CASE_32A are joined into one string, so a
    // single comparison shows that 12 went through all three.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CAST(CASE_29 AS INTEGER) || ' ' || CAST(CASE_29A AS INTEGER) || ' ' || CAST(CASE_32A AS INTEGER) FROM "
                                    "DECLARATION_TVA_CA3 WHERE ID = 1"))
                  .toString(),
        QStringLiteral("12 12 12"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT MONTANT_DU FROM DECLA_TVA WHERE ID = 1")).toDouble(), 12);
}

TEST_F(ForcerDonnees, ClosingAfterEditsSavesNothing)
{
    declaration(1, DebutT1, FinT1, S("Déclarée"), 0, 0, {{QStringLiteral("CASE_29"), 0}});
    forcer([](QWidget* w) {
        TypeText(w, QStringLiteral("EdCase29"), QStringLiteral("12"), AfterTyping::Leave);
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    EXPECT_EQ(valeur(QStringLiteral("SELECT COALESCE(CASE_29, 0) FROM DECLARATION_TVA_CA3 WHERE ID = 1")).toDouble(), 0);
    // The confirmation is of kind InfoAsk, so it does not count here; the notice given after a
    // save would.
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
}

TEST_F(ForcerDonnees, ARefusedConfirmationOpensNothing)
{
    declaration(1, DebutT1, FinT1, S("Déclarée"), 0, 0);
    messages.answer(false);
    fenetre([&](TFrmDeclaTVA_1& f) {
        allerA(f, 1);
        ClickButton(&f, QStringLiteral("BtnForcerDonnees"));
    });
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_EQ(messages.callsOf(Kind::InfoAsk).size(), 1u);
    EXPECT_EQ(messages.callsOf(Kind::InfoAsk).front().texts.value(1), S("Confirmez-vous le forçage des données ?"));
}

} // namespace
