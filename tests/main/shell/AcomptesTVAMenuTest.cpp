// "Préparer déclaration Acompte TVA": refused to a company not liable to VAT, without an open
// fiscal year or on the monthly return, each with its text; otherwise the deposits list opens.

#include "Globales.h"
#include "ModalDriver.h"
#include "PrincipaleFixture.h"
#include "UClassesParam.h"

namespace {

using Kind = ScriptedMessages::Kind;
using MenuAcomptesTVA = FenetrePrincipaleTest;

// Each refused row has a single obstacle, so its text can come from one check alone. A company not
// liable gets an information message, while a missing year or regime F gives an error. An empty
// regime is accepted just as R is.
TEST_F(MenuAcomptesTVA, TheDepositsListOpensOnlyForALiableCompanyWithAYearOnTheSimplifiedRegime)
{
    Fenetre();
    const struct {
        bool Assujetti;
        bool Exercice;
        const char* Regime;
        QString Info, Erreur;
        bool Ouverte;
    } cas[] = {
        {false, true, "R", QStringLiteral("Cette fonctionnalité sera disponible lorsque vous serez redevalbe de la TVA"), QString(), false},
        {true, false, "R", QString(), QStringLiteral("Aucun exercice ouvert - <B>Accès à la déclaration de TVA impossible</B>"), false},
        {true, true, "F", QString(),
            QStringLiteral("La saisie des acomptes de TVA ne concernent que les entreprises au Régime d'Imposition Simplifié"), false},
        {true, true, "R", QString(), QString(), true},
        {true, true, "", QString(), QString(), true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Regime);
        SCOPED_TRACE(c.Exercice);
        sql(QStringLiteral("DELETE FROM EXERCICES"));
        // Reset along with the table, because deleting the rows does not change this global and
        // the previous case's year would still look open.
        IdExerciceCourant = 0;
        if (c.Exercice)
            AjouterExercice(1, QDate(2025, 1, 1), QDate(2025, 12, 31));
        Entreprise->SetAssujettiTVA(c.Assujetti);
        ParamGeneraux->SetRegimeTVA(QString::fromLatin1(c.Regime));
        messages.clear();
        bool ouverte = false;
        // Scripted just for the cases that open the list; in the others it would wait for a window
        // that never comes.
        if (c.Ouverte)
            OnNextModal(QStringLiteral("FrmDecla_TVA_2"), [&ouverte](QWidget* w) {
                ouverte = true;
                ClickButton(w, QStringLiteral("BtnFermer"));
            });
        Action(QStringLiteral("PrparerdclarationAcompteTVA1"))->trigger();
        EXPECT_EQ(ouverte, c.Ouverte);
        // Both kinds are compared as whole lists, so a refusal must give its one message and
        // nothing of the other kind, and an opening must give none.
        EXPECT_EQ(messages.textsOf(Kind::Info), c.Info.isEmpty() ? QStringList() : QStringList{c.Info});
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.Erreur.isEmpty() ? QStringList() : QStringList{c.Erreur});
    }
}

} // namespace
