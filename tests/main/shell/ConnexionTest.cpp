// The main program's password prompt as the start-up shows it: its buttons coloured, its help
// bubbles as the general parameters say.
#include "BoutonVerre.h"
#include "Brenvo_Gestion_TVA.h"
#include "FLoginAE.h"
#include "PrincipaleFixture.h"
#include "UClassesRegles.h"

#include <QPushButton>

namespace {

using InviteConnexion = FenetrePrincipaleTest;

// Gets the expected style sheet by colouring a throwaway button with the program's own function,
// so the test compares the prompt's buttons with that result and not with a copied style text. The
// test rewrites the parameters row, reloads it, then builds the prompt, once with help bubbles on
// and once off.
QString Couleurs(TColor Couleur)
{
    QPushButton modele;
    CouleurBoutonSurvol(&modele, Couleur);
    return modele.styleSheet();
}

} // namespace

TEST_F(InviteConnexion, ThePromptHasItsButtonColoursAndTheHelpBubblesOfTheSettings)
{
    for (const bool bulles : {true, false}) {
        SCOPED_TRACE(bulles);
        sql(QStringLiteral("DELETE FROM PARAM_GENE_APPLI"));
        sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, APP_MDP, APP_BULLE_AIDE) VALUES (1, 'T', :B)"),
            {{QStringLiteral("B"), bulles ? QStringLiteral("T") : QStringLiteral("F")}});
        // The row was changed by direct SQL, so the parameters in memory must be reloaded before
        // the prompt is built.
        relireParametres();

        TFrmLoginAE invite(
            Programme::Principal, [](const QString&) { return false; }, HabillerConnexion);
        invite.show();
        EXPECT_EQ(invite.BtnEnregistrer->styleSheet(), Couleurs(RougeRepos));
        EXPECT_EQ(invite.BtnAnnuler->styleSheet(), Couleurs(GrisRepos));
        EXPECT_EQ(invite.BtnEnregistrer->property("ShowHint").toBool(), bulles);
        EXPECT_EQ(invite.EdMdp->property("ShowHint").toBool(), bulles);
        invite.hide();
    }
}
