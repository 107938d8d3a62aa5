// The menu entry of the deposit invoices opens their list, the fiscal year chosen first.
#include "FFactures_AC.h"
#include "Globales.h"
#include "MFactures.h"
#include "ModalDriver.h"
#include "PrincipaleFixture.h"

#include <QDialog>

namespace {

using Principale = FenetrePrincipaleTest;

} // namespace

// The title and the globals are read while the list is open, because the last checks expect the
// list and its two modules to be gone once the command has returned.
TEST_F(Principale, TheDepositInvoicesEntryOpensTheirList)
{
    AjouterExercice(1, {2024, 1, 1}, {2024, 12, 31});
    Fenetre();
    QAction* entree = Action(QStringLiteral("Facturesdacompte1"));
    ASSERT_NE(entree, nullptr);
    EXPECT_TRUE(entree->isEnabled());
    QString titre, genre;
    int exercice = 0;
    bool modules = false;
    // The step is queued before the trigger: the modal holds trigger() until this step rejects it,
    // and the step writes into the test's locals by reference.
    OnNextModal(QStringLiteral("FrmFactures_AC"), [&](QWidget* liste) {
        titre = liste->windowTitle();
        genre = TypeDFCourant;
        exercice = IdExerciceCourant;
        modules = MdFactures != nullptr && MdFactures_AC != nullptr;
        static_cast<QDialog*>(liste)->reject();
    });
    entree->trigger();
    EXPECT_EQ(titre, QStringLiteral("Liste des factures d'acomptes"));
    EXPECT_EQ(genre, QStringLiteral("AC"));
    EXPECT_EQ(exercice, 1);
    EXPECT_TRUE(modules);
    EXPECT_EQ(FrmFactures_AC, nullptr);
    EXPECT_EQ(MdFactures_AC, nullptr);
    EXPECT_EQ(MdFactures, nullptr);
    EXPECT_TRUE(messages.calls().empty());
}
