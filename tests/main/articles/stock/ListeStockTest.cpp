// The stock list as the menu opens it: its rows, its search and filter, its value, its print,
// and the main window's refusal when no article manages its stock.
#include "CommandesStock.h"
#include "FEStock.h"
#include "FStock.h"
#include "Grille.h"
#include "ModalDriver.h"
#include "Poppler.h"
#include "StockFixture.h"
#include "UClassesParam.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using Kind = ScriptedMessages::Kind;

// Checks the stock list through its own window, from the grid's rows to the printed PDF. Most
// tests write the movements of stocks(), then call ouvrir(), which queues a handler, opens the
// list from the menu command and closes it after the test's action. Those movements are chosen so
// that each article shows one case: averaged prices, a negative balance, a credit note, an
// inactive article with a quote in its code, and no movement. Settings and output folders must be
// set before ouvrir(), which returns once the list is closed.
struct ListeStock : StockFixture {
    // The list opened by the menu; Action runs on it, then it closes.
    void ouvrir(const std::function<void(QWidget*)>& Action)
    {
        // Proves that the handler ran: without it, a list that never opened would skip the checks
        // of Action and the test would pass.
        bool vu = false;
        OnNextModal([&](QWidget* fenetre) {
            vu = true;
            Action(fenetre);
            ClickButton(fenetre, QStringLiteral("BtnFermer"));
        });
        OuvrirGestionStock();
        EXPECT_TRUE(vu);
    }
    void stocks()
    {
        // A holds 10 + 10 - 5 = 15, and its entries average (10 × 5 + 10 × 7) / 20 = 6,00.
        article(QStringLiteral("A"), QStringLiteral("Trois mouvements"));
        mouvement(QStringLiteral("A"), "Entree", 10, 5);
        mouvement(QStringLiteral("A"), "Entree", 10, 7);
        mouvement(QStringLiteral("A"), "Sortie", 5, 12);
        article(QStringLiteral("B"), QStringLiteral("Une sortie"));
        mouvement(QStringLiteral("B"), "Sortie", 3, 4);
        article(QStringLiteral("C"), QStringLiteral("Retour d'avoir"));
        mouvement(QStringLiteral("C"), "Entree", 4, 2);
        // The credit note raises C's balance from 4 to 6, but the list leaves it out of the
        // entries, which stay at 4.
        mouvement(QStringLiteral("C"), "Entree", 2, 2, QStringLiteral("Avoir facture"));
        // Inactive, so hidden from the list as it opens, yet its 1 × 1,00 counts in the stock's
        // value.
        article(QStringLiteral("D'ARTAGNAN"), QStringLiteral("Inactif"), 10, QStringLiteral("F"));
        mouvement(QStringLiteral("D'ARTAGNAN"), "Entree", 1, 1);
        article(QStringLiteral("E"), QStringLiteral("Sans mouvement"));
    }
};

TEST_F(ListeStock, RowsShowEntriesExitsStockAndAveragePricesOfTheActiveArticlesWithMovements)
{
    stocks();
    ouvrir([](QWidget* fenetre) {
        EXPECT_TRUE(Control<QRadioButton>(fenetre, QStringLiteral("RgArticles1"))->isChecked());
        // The cells after the label are the stock, the entries and their average price, the exits
        // and their average price, then the limit. B has no entry: its quantity is blank and its
        // average is 0,00.
        EXPECT_EQ(lignesGrille(fenetre),
            (QStringList{QStringLiteral("A|Trois mouvements|15,00|20,00|6,00|5,00|12,00|0,00"),
                QStringLiteral("B|Une sortie|- 3,00||0,00|3,00|4,00|0,00"), QStringLiteral("C|Retour d'avoir|6,00|4,00|2,00|0,00|0,00|0,00")}));
        // A 15 × 6,00 + B - 3 × 0,00 + C 6 × 2,00 + D'ARTAGNAN 1 × 1,00 = 103,00.
        EXPECT_EQ(Control<QLabel>(fenetre, QStringLiteral("LblValStock"))->text(), QStringLiteral("103,00 €"));
    });
}

TEST_F(ListeStock, ALongListOpensOnItsFirstPacketAndTheNextOnesFollowInCodeOrderEachArticleOnce)
{
    const int nombre = 250;
    // Padded to three digits so that the order of the codes is that of the numbers: P002 comes
    // before P010.
    const auto code = [](int i) { return QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')); };
    // Written from the last code to the first, so rows in code order cannot come from the order of
    // insertion.
    for (int i = nombre - 1; i >= 0; --i) {
        article(code(i), QStringLiteral("Article %1").arg(i));
        mouvement(code(i), "Entree", i + 1, 2);
    }
    // A second movement for each article, far from its first: an article must still give one row,
    // even across two packets.
    for (int i = 0; i < nombre; ++i)
        mouvement(code(i), "Sortie", 1, 3);
    ouvrir([&](QWidget* fenetre) {
        QAbstractItemModel* modele = Control<TGrille>(fenetre, QStringLiteral("DbgClient"))->model();
        EXPECT_EQ(modele->rowCount(), 100);
        // Asks for the following packets as scrolling would, until the model has no more to give.
        while (modele->canFetchMore({}))
            modele->fetchMore({});
        const QStringList lignes = lignesGrille(fenetre);
        // Stops on a wrong count, as the loop below indexes the rows up to nombre.
        ASSERT_EQ(lignes.size(), nombre);
        // Article i has i + 1 in and 1 out, so its stock is i: P007 shows 7,00 in stock for 8,00
        // in. P000 is listed with a stock of zero.
        for (int i = 0; i < nombre; ++i)
            EXPECT_EQ(lignes[i], QStringLiteral("%1|Article %2|%2,00|%3,00|2,00|1,00|3,00|0,00").arg(code(i)).arg(i).arg(i + 1)) << i;
    });
}

TEST_F(ListeStock, TheValueIsThatOfTheWholeStockWhateverTheFilter)
{
    stocks();
    ouvrir([](QWidget* fenetre) {
        const QString valeur = Control<QLabel>(fenetre, QStringLiteral("LblValStock"))->text();
        EXPECT_EQ(valeur, QStringLiteral("103,00 €"));
        // B alone is worth 0,00, so a value that followed the filter would change here.
        TypeText(fenetre, QStringLiteral("EdRechArtCode"), QStringLiteral("B"));
        EXPECT_EQ(lignesGrille(fenetre).size(), 1);
        EXPECT_EQ(Control<QLabel>(fenetre, QStringLiteral("LblValStock"))->text(), valeur);
    });
}

TEST_F(ListeStock, TheValueIsReadAtTheOpeningAndAfterAChangeMadeFromTheListNotAtEachSearch)
{
    stocks();
    ouvrir([&](QWidget* fenetre) {
        const auto valeur = [fenetre] { return Control<QLabel>(fenetre, QStringLiteral("LblValStock"))->text(); };
        EXPECT_EQ(valeur(), QStringLiteral("103,00 €"));
        // Written behind the list's back: A's entries become 30 at 6,00 on average.
        mouvement(QStringLiteral("A"), "Entree", 10, 6);
        // Three refreshes of the rows, by code, by radio button and by clearing the search; none
        // may read the value again.
        TypeText(fenetre, QStringLiteral("EdRechArtCode"), QStringLiteral("B"));
        ClickButton(fenetre, QStringLiteral("RgArticles0"));
        TypeText(fenetre, QStringLiteral("EdRechArtCode"), QString());
        EXPECT_EQ(valeur(), QStringLiteral("103,00 €"));
        // The price is not typed: choosing the article proposes its own, 10,00 here.
        OnNextModal([](QWidget* init) {
            ChooseText(Control<QComboBox>(init, QStringLiteral("EdArtCode")), QStringLiteral("E - Sans mouvement"));
            TypeText(init, QStringLiteral("EdStockQte"), QStringLiteral("5"));
            ClickButton(init, QStringLiteral("BtnValider"));
        });
        ClickButton(fenetre, QStringLiteral("BtnInit"));
        // A 25 × 6,00 + C 12,00 + D'ARTAGNAN 1,00 + E 5 × 10,00.
        EXPECT_EQ(valeur(), QStringLiteral("213,00 €"));
    });
}

TEST_F(ListeStock, SearchesFindAQuoteAsACharacterAndTheRadioGroupChoosesActiveOrInactive)
{
    stocks();
    struct Cas {
        const char* Code;
        const char* Libelle;
        int Choix;
        QStringList Codes;
    };
    // Choice 0 shows all the articles with movements, 1 the active ones, 2 the inactive ones. The
    // searches ignore case, and E never appears because it has no movement.
    const Cas cas[] = {
        {"d'a", "", 0, {QStringLiteral("D'ARTAGNAN")}},
        {"d'a", "", 1, {}},
        {"", "", 2, {QStringLiteral("D'ARTAGNAN")}},
        {"", "RETOUR D'", 0, {QStringLiteral("C")}},
        {"", "'", 1, {QStringLiteral("C")}},
        {"", "", 0, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D'ARTAGNAN")}},
    };
    ouvrir([&](QWidget* fenetre) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.Code) + " / " + c.Libelle + " / " + std::to_string(c.Choix));
            // The list stays open from one case to the next, so each case sets the radio button
            // and both searches, even to empty text.
            ClickButton(fenetre, QStringLiteral("RgArticles%1").arg(c.Choix));
            TypeText(fenetre, QStringLiteral("EdRechArtCode"), QString::fromUtf8(c.Code));
            TypeText(fenetre, QStringLiteral("EdRechLibelle"), QString::fromUtf8(c.Libelle));
            QStringList codes;
            for (const QString& l : lignesGrille(fenetre))
                codes << l.section(QLatin1Char('|'), 0, 0);
            EXPECT_EQ(codes, c.Codes);
            // Detail and print need a row; the initialisation stays available on an empty list,
            // where it can add the first one.
            EXPECT_EQ(Control<QPushButton>(fenetre, QStringLiteral("BtnDetail"))->isEnabled(), !c.Codes.isEmpty());
            EXPECT_EQ(Control<QPushButton>(fenetre, QStringLiteral("BtnImprimer"))->isEnabled(), !c.Codes.isEmpty());
            EXPECT_TRUE(Control<QPushButton>(fenetre, QStringLiteral("BtnInit"))->isEnabled());
        }
    });
}

TEST_F(ListeStock, PricesTakeThreeDecimalsWhenTheSettingsSaySo)
{
    stocks();
    // Set before the list opens. The average prices gain a decimal, 6,000 and 12,000, while the
    // quantities keep two.
    ParamGeneraux->SetParamGeneAppli3Dec(true);
    ouvrir(
        [](QWidget* fenetre) { EXPECT_EQ(lignesGrille(fenetre).front(), QStringLiteral("A|Trois mouvements|15,00|20,00|6,000|5,00|12,000|0,00")); });
}

TEST_F(ListeStock, TheMenuRefusesTheListWhenNoArticleManagesItsStock)
{
    article(QStringLiteral("A"), QStringLiteral("Sans gestion"), 10, QStringLiteral("T"), QStringLiteral("F"));
    // Called directly, because ouvrir() would fail on a list that does not open.
    OuvrirGestionStock();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Aucun Article n'est paramétré avec une gestion de stock, gestion du stock impossible")});
}

TEST_F(ListeStock, TheRecomputationSaysItIsDone)
{
    stocks();
    // Wipes each stored balance, so the right figures below can only come from the recomputation.
    sql(QStringLiteral("UPDATE STOCK SET SUIVI_STOCK = 0"));
    ouvrir([](QWidget* fenetre) { ClickButton(fenetre, QStringLiteral("BtnRecalcul")); });
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Le recalcul du stock s'est terminé avec succès")});
    EXPECT_EQ(soldes(QStringLiteral("A")), (QList<double>{10, 20, 15}));
    EXPECT_EQ(soldes(QStringLiteral("C")), (QList<double>{4, 6}));
}

TEST_F(ListeStock, ThePreviewWritesStockPdfWithTheValueAndTheColumns)
{
    stocks();
    QTemporaryDir dossier;
    const QString resultats = dossier.path() + QStringLiteral("/Résultats/");
    Chemins->SetChemResultat(resultats);
    DefinirEditionStockPDF();
    ouvrir([](QWidget* fenetre) {
        // The click on BtnImprimer blocks until both windows are closed, so their handlers are
        // queued first, in the order of appearance.
        OnNextModal([](QWidget* choix) { ClickButton(choix, QStringLiteral("BtnValider")); });
        OnNextModal([](QWidget* apercu) {
            ClickButton(apercu, QStringLiteral("BtnPdf"));
            PressKey(apercu, Qt::Key_Escape);
        });
        ClickButton(fenetre, QStringLiteral("BtnImprimer"));
    });
    const QString texte = PdfTexte(PdfVerifie(resultats + QStringLiteral("Stock.pdf")));
    for (const char* attendu : {"STOCK", "VALEUR DU STOCK : 103,00 €", "Référence", "Libellé", "Entrée", "Prix Moyen", "Sortie", "Limite",
             "Trois mouvements", "Retour d'avoir"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu << "\n" << texte.toStdString();
    // The print follows the list's filter on active articles, while the printed value still
    // includes the inactive one.
    EXPECT_FALSE(texte.contains(QStringLiteral("ARTAGNAN")));
}

} // namespace
