// "Préparation déclaration TVA": refused to a company not liable to VAT and without an open fiscal
// year, each with its text; otherwise the returns window opens.

#include "Globales.h"
#include "ModalDriver.h"
#include "PrincipaleFixture.h"

namespace {

using Kind = ScriptedMessages::Kind;
using MenuDeclarationTVA = FenetrePrincipaleTest;

// Runs one menu command through a table of cases on a single window. Each round resets the fiscal
// year and the liability, triggers the action and compares whether the window opened and which
// texts were given. An empty text in the table means that no box of that kind may appear.
TEST_F(MenuDeclarationTVA, TheReturnsWindowOpensOnlyForALiableCompanyWithAnOpenYear)
{
    Fenetre();
    const struct {
        bool Assujetti;
        bool Exercice;
        QString Info, Erreur;
        bool Ouverte;
    } cas[] = {
        {false, true, QStringLiteral("Cette fonctionnalité sera disponible lorsque vous serez redevable de la TVA"), QString(), false},
        {true, false, QString(), QStringLiteral("Aucun exercice ouvert - <B>Accès à la déclaration de TVA impossible</B>"), false},
        {true, true, QString(), QString(), true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Assujetti);
        SCOPED_TRACE(c.Exercice);
        sql(QStringLiteral("DELETE FROM EXERCICES"));
        // The global outlives the deleted row, so it is reset too; otherwise the case without a
        // year would still see the previous round's.
        IdExerciceCourant = 0;
        if (c.Exercice)
            AjouterExercice(1, QDate(2025, 1, 1), QDate(2025, 12, 31));
        Entreprise->SetAssujettiTVA(c.Assujetti);
        messages.clear();
        bool ouverte = false;
        // The handler is queued only where the window is expected, so none is left pending for a
        // later round.
        if (c.Ouverte)
            OnNextModal(QStringLiteral("FrmDeclaTVA_1"), [&ouverte](QWidget* w) {
                ouverte = true;
                ClickButton(w, QStringLiteral("BtnFermer"));
            });
        Action(QStringLiteral("PrparationdclarationTVA1"))->trigger();
        EXPECT_EQ(ouverte, c.Ouverte);
        EXPECT_EQ(messages.textsOf(Kind::Info), c.Info.isEmpty() ? QStringList() : QStringList{c.Info});
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.Erreur.isEmpty() ? QStringList() : QStringList{c.Erreur});
    }
}

} // namespace
