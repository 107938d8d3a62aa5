// The menu entry of the credit notes on deposits opens their list, the fiscal year chosen first.
#include "FFactures_AA.h"
#include "Globales.h"
#include "ModalDriver.h"
#include "PrincipaleFixture.h"

#include <QDialog>

namespace {

using Principale = FenetrePrincipaleTest;

} // namespace

TEST_F(Principale, TheCreditNotesOnDepositsEntryOpensTheirList)
{
    AjouterExercice(1, {2024, 1, 1}, {2024, 12, 31});
    Fenetre();
    QAction* entree = Action(QStringLiteral("Facturess1"));
    ASSERT_NE(entree, nullptr);
    EXPECT_TRUE(entree->isEnabled());
    QString titre, genre;
    int exercice = 0;
    // Queued ahead of the trigger, which does not return before the list is rejected. The document
    // type and the year are globals, so they are copied here, while the list is up, and compared
    // afterwards.
    OnNextModal(QStringLiteral("FrmFactures_AA"), [&](QWidget* liste) {
        titre = liste->windowTitle();
        genre = TypeDFCourant;
        exercice = IdExerciceCourant;
        static_cast<QDialog*>(liste)->reject();
    });
    entree->trigger();
    EXPECT_EQ(titre, QStringLiteral("Liste des avoirs d'acompte"));
    EXPECT_EQ(genre, QStringLiteral("AA"));
    EXPECT_EQ(exercice, 1);
    // Closing the list must leave neither the window nor its module behind.
    EXPECT_EQ(FrmFactures_AA, nullptr);
    EXPECT_EQ(MdFactures_AA, nullptr);
    EXPECT_TRUE(messages.calls().empty());
}
