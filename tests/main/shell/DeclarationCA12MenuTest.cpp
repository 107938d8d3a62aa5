// On the simplified regime the returns window opened from its menu prepares the year in course
// in the CA12 window the program's registry gives it.

#include "Globales.h"
#include "ModalDriver.h"
#include "PrincipaleFixture.h"
#include "UClassesParam.h"

namespace {

using MenuDeclarationCA12 = FenetrePrincipaleTest;

// Opens the returns window from the menu and goes on to the CA12 window, with modal handlers
// playing the user. The company, its regime and a return in progress for 2025 are set up first,
// and the flag ca12 records that the inner window was reached.
TEST_F(MenuDeclarationCA12, ThePreparationOfTheYearOpensTheCA12Window)
{
    Fenetre();
    AjouterExercice(1, QDate(2025, 1, 1), QDate(2025, 12, 31));
    Entreprise->SetAssujettiTVA(true);
    ParamGeneraux->SetRegimeTVA(QStringLiteral("R"));
    ParamGeneraux->SetGestionTVA(QStringLiteral("D"));
    sql(QStringLiteral("INSERT INTO DECLA_TVA (ID, DATE_DEBUT, DATE_FIN, ETAT, MONTANT_DU, SOLDE, PAIEMENT) VALUES (1, '2025-01-01', "
                       "'2025-12-31', 'En cours', 0, 0, 0)"));
    bool ca12 = false;
    OnNextModal(QStringLiteral("FrmDeclaTVA_1"), [&ca12](QWidget* Retours) {
        // The inner handler is queued before the click on BtnPreparerDecla, as that click opens
        // the CA12 window. BtnRetour must close it before BtnFermer can end the returns window.
        OnNextModal(QStringLiteral("FrmDeclaTVA12"), [&ca12](QWidget* CA12) {
            ca12 = true;
            ClickButton(CA12, QStringLiteral("BtnRetour"));
        });
        ClickButton(Retours, QStringLiteral("BtnPreparerDecla"));
        ClickButton(Retours, QStringLiteral("BtnFermer"));
    });
    Action(QStringLiteral("PrparationdclarationTVA1"))->trigger();
    EXPECT_TRUE(ca12);
    EXPECT_TRUE(messages.textsOf(ScriptedMessages::Kind::Erreur).isEmpty())
        << messages.textsOf(ScriptedMessages::Kind::Erreur).join(QStringLiteral("\n")).toStdString();
}

} // namespace
