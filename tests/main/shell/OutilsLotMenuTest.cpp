// The menu entries of the batch tools on documents, of the reminders sent, of the payments lists
// of the legal books and of the bookkeeping: each opens its screen, or says why not.
#include "ModalDriver.h"
#include "PrincipaleFixture.h"

#include <QDialog>

namespace {

using Principale = FenetrePrincipaleTest;

} // namespace

TEST_F(Principale, TheBatchToolEntriesOpenTheirScreenOrSayWhyNot)
{
    struct Cas {
        const char* entree;
        QString fenetre; // the modal the entry opens, none when it stops on a message
        QString information;
    };
    const Cas cas[] = {
        {"Validerlesfactures1", QString(), QStringLiteral("Il n'existe aucune facture à valider")},
        {"DValiderunefactures1", QString(), QStringLiteral("Il n'existe aucune facture à dé-valider")},
        {"Enattentedevalidation1", QStringLiteral("FrmListeAttVal"), QString()},
        {"menuduplication", QStringLiteral("FrmSelDupliDoc"), QString()},
        {"Listerelancespourimpays1", QStringLiteral("FrmRelance"), QString()},
        {"Enattente1", QStringLiteral("FrmListeReglement"), QString()},
        {"Effectus1", QStringLiteral("FrmListeReglementEff_2"), QString()},
        {"Controledecohrence1", QString(), QStringLiteral("Aucune incohérence détectée")},
        {"Recette1", QStringLiteral("FrmRecette"), QString()},
        {"Depenses", QStringLiteral("FrmAchat"), QString()},
        {"Rglementsclients1", QStringLiteral("FrmRgltClients"), QString()},
        {"Echancierdepaiement1", QStringLiteral("FrmEcheancePai"), QString()},
        {"Livredesrecettes1", QStringLiteral("FrmSelectionDate"), QString()},
        {"Livredesachats1", QStringLiteral("FrmSelectionDateAC"), QString()},
        {"Listedescrituressaisiesmanuellement1", QStringLiteral("FrmListeEcritures"), QString()},
        {"Saisircritures1", QStringLiteral("FrmEcritureJournal"), QString()},
        {"Fichierdescriturescomptables1", QStringLiteral("FrmFEC"), QString()},
        // The merges start by asking the customer; cancelling it stops them.
        {"FusionPlusieursdevisen1facture1", QStringLiteral("FrmSelClient"), QString()},
        {"FusionplusieursBdCen1facture1", QStringLiteral("FrmSelClient"), QString()},
    };
    AjouterExercice(1, {2024, 1, 1}, {2024, 12, 31});
    Fenetre();
    // The bookkeeping entries are for a company liable to VAT.
    Entreprise->SetAssujettiTVA(true);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.entree);
        messages.clear();
        QAction* entree = Action(QString::fromLatin1(c.entree));
        ASSERT_NE(entree, nullptr);
        QString ouverte;
        if (!c.fenetre.isEmpty())
            OnNextModal(c.fenetre, [&](QWidget* fiche) {
                ouverte = fiche->objectName();
                static_cast<QDialog*>(fiche)->reject();
            });
        entree->trigger();
        EXPECT_EQ(ouverte, c.fenetre);
        if (c.information.isEmpty())
            EXPECT_TRUE(messages.calls().empty());
        else
            EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Info), QStringList{c.information});
    }
}
