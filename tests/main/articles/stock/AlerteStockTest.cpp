// The stock alert at the company's opening and from the menu, and the reset of the stock.
#include "CommandesStock.h"
#include "EditionsPDF.h"
#include "FAlerteStock.h"
#include "Grille.h"
#include "ModalDriver.h"
#include "Poppler.h"
#include "RegistreFenetres.h"
#include "StockFixture.h"
#include "UClassesParam.h"
#include "UOuvertureDossier.h"

#include <QTemporaryDir>

#include <QAbstractItemModel>

namespace {

using Kind = ScriptedMessages::Kind;

// Drives the low-stock alert window through the real dialogs, against movements written straight
// to the database. A handler is queued with OnNextModal before the call that opens a window,
// because that call returns only once the window is closed; the handler reads the grid, clicks and
// closes. Questions and notices go to the scripted messages, which the tests read back afterwards.
// The opening of the company reaches the alert through the Fenetres::AlerteStock hook, which the
// fixture clears after each test.
struct AlerteStockFixture : StockFixture {
    void TearDown() override
    {
        // The hook outlives the fixture: left set, it would let a later test in the same process
        // open the alert at the company's opening.
        Fenetres::AlerteStock = nullptr;
        StockFixture::TearDown();
    }
    // What the routine answers, and the rows of the alert window it opens, each its cells joined
    // by "|".
    std::pair<bool, QStringList> alerte(const std::function<bool()>& Routine)
    {
        // Filled by the handler while Routine runs; it stays empty when no window opens.
        QStringList rangs;
        OnNextModal([&](QWidget* fenetre) {
            rangs = lignesGrille(fenetre, QStringLiteral("DbgFactures"));
            ClickButton(fenetre, QStringLiteral("BtnGenererBdC"));
            ClickButton(fenetre, QStringLiteral("BtnFermer"));
        });
        const bool ouverte = Routine();
        return {ouverte, rangs};
    }
};

// EGAL is the boundary: 8 in less 3 out leaves 5, equal to its limit of 5, so it is listed.
// AUDESSUS stays out at 6, VIDE for want of a movement, and INACTIF in spite of its balance of 1.
TEST_F(AlerteStockFixture, TheLatestBalanceAtOrBelowTheLimitListsTheActiveArticlesWithMovements)
{
    article(QStringLiteral("EGAL"), QStringLiteral("A la limite"), 1, QStringLiteral("T"), QStringLiteral("T"), 5);
    mouvement(QStringLiteral("EGAL"), "Entree", 8, 1);
    mouvement(QStringLiteral("EGAL"), "Sortie", 3, 1);
    article(QStringLiteral("AUDESSUS"), QStringLiteral("Au-dessus"), 1, QStringLiteral("T"), QStringLiteral("T"), 5);
    mouvement(QStringLiteral("AUDESSUS"), "Entree", 6, 1);
    article(QStringLiteral("VIDE"), QStringLiteral("Sans mouvement"), 1, QStringLiteral("T"), QStringLiteral("T"), 5);
    article(QStringLiteral("INACTIF"), QStringLiteral("Inactif"), 1, QStringLiteral("F"), QStringLiteral("T"), 5);
    mouvement(QStringLiteral("INACTIF"), "Entree", 1, 1);
    article(QStringLiteral("SOLDE"), QStringLiteral("Solde réécrit"), 1, QStringLiteral("T"), QStringLiteral("T"), 5);
    mouvement(QStringLiteral("SOLDE"), "Entree", 20, 1);
    // The balance decides, not the sum of the movements.
    sql(QStringLiteral("UPDATE STOCK SET SUIVI_STOCK = 2 WHERE ART_CODE = 'SOLDE'"));

    const auto [ouverte, rangs] = alerte(AlerteStock);
    EXPECT_TRUE(ouverte);
    // Sorted so that the test does not depend on the order of the grid's rows.
    QStringList tries = rangs;
    tries.sort();
    EXPECT_EQ(
        tries, (QStringList{QStringLiteral("EGAL|A la limite|5,00|5,00|8,00|3,00"), QStringLiteral("SOLDE|Solde réécrit|2,00|5,00|20,00|0,00")}));
    // This single notice comes from the click on BtnGenererBdC made by alerte().
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Bientôt disponible")});
}

TEST_F(AlerteStockFixture, TheOpeningShowsTheAlertAndTheMenuSaysWhenNothingIsDue)
{
    article(QStringLiteral("BAS"), QStringLiteral("Bas"), 1, QStringLiteral("T"), QStringLiteral("T"), 5);
    mouvement(QStringLiteral("BAS"), "Entree", 1, 1);
    Fenetres::AlerteStock = AlerteStock;
    // The constant true merely fits the signature alerte() expects; here the rows are the proof
    // that the window opened.
    const auto [ouverte, rangs] = alerte([] {
        OuvertureDossierEntreprise();
        return true;
    });
    EXPECT_EQ(rangs, QStringList{QStringLiteral("BAS|Bas|1,00|5,00|1,00|0,00")});

    // Drops the notice left by BtnGenererBdC, which would otherwise stand before the one expected
    // below.
    messages.clear();
    // With a limit of 0, the balance of 1 is above it and nothing is due.
    sql(QStringLiteral("UPDATE ARTICLES SET ART_STOCK_LIMITE = 0"));
    ListeProduitsACommander();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Aucun produit avec un seuil limite de stock atteint")});
}

TEST_F(AlerteStockFixture, TheResetDeletesEveryMovementOnlyWhenTheUserAgrees)
{
    article(QStringLiteral("A"), QStringLiteral("A"));
    mouvement(QStringLiteral("A"), "Entree", 1, 1);
    mouvement(QStringLiteral("A"), "Sortie", 1, 1);
    // The refusal goes first: both movements must survive it for the agreement to have something
    // to delete.
    for (const bool accord : {false, true}) {
        messages.clear();
        messages.answer(accord);
        ReinitialiserStock();
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Voulez-vous supprimer les données du stock ?")});
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM STOCK")).toInt(), accord ? 0 : 2);
    }
}

TEST_F(AlerteStockFixture, ThePrintOfTheAlertWritesAlerteStockPdfFromThePreview)
{
    article(QStringLiteral("BAS"), QStringLiteral("Bas de stock"), 1, QStringLiteral("T"), QStringLiteral("T"), 5);
    mouvement(QStringLiteral("BAS"), "Entree", 2, 1);
    QTemporaryDir dossier;
    const QString resultats = dossier.path() + QStringLiteral("/Résultats/");
    Chemins->SetChemResultat(resultats);
    DefinirEditionsListesPDF();
    OnNextModal([](QWidget* fenetre) {
        // Two handlers are queued in the order their windows appear, the choice and then the
        // preview, before the click that opens them.
        OnNextModal([](QWidget* choix) { ClickButton(choix, QStringLiteral("BtnValider")); });
        OnNextModal([](QWidget* apercu) {
            ClickButton(apercu, QStringLiteral("BtnPdf"));
            PressKey(apercu, Qt::Key_Escape);
        });
        ClickButton(fenetre, QStringLiteral("BtnImprimer"));
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    // Stops here when no alert opens, since there would be no PDF to read.
    ASSERT_TRUE(AlerteStock());
    const QString texte = PdfTexte(PdfVerifie(resultats + QStringLiteral("Alerte Stock.pdf")));
    for (const char* attendu : {"LISTE DES ARTICLES A COMMANDER (STOCK EN ALERTE)", "Article / Produit", "Qté en stock", "Bas de stock"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu << "\n" << texte.toStdString();
}

} // namespace
