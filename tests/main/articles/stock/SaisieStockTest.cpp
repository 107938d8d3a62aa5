// The movements of an article with their chart, the manual movement and the initialisation, as
// the user reaches them from the stock list.
#include "ColonnesGrille.h"
#include "CommandesStock.h"
#include "FDetailStock.h"
#include "Grille.h"
#include "MStock.h"
#include "ModalDriver.h"
#include "StockFixture.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>

namespace {

using Kind = ScriptedMessages::Kind;

// Walks the chain of windows a user goes through, from the stock list to an article's detail to
// the manual movement, or from the list to the initialisation. Each helper queues the handler of
// the next window inside the handler of the one before, then clicks the button that opens it, so
// the windows nest and close from the innermost outwards. Results are read at two levels: the
// grids and fields while the windows are open, and the STOCK table for what was really recorded.
// The scripted messages hold the errors and answer the questions.
struct SaisieStock : StockFixture {
    // The stock list opened by the menu, on its first row; Action runs on it, then it closes.
    void liste(const std::function<void(QWidget*)>& Action)
    {
        OnNextModal([&](QWidget* fenetre) {
            Action(fenetre);
            ClickButton(fenetre, QStringLiteral("BtnFermer"));
        });
        OuvrirGestionStock();
    }
    // From the list, the detail of its first article; Action runs on it, then it closes.
    void detail(const std::function<void(QWidget*)>& Action)
    {
        liste([&](QWidget* fenetre) {
            // Queued from within the list's handler: queued earlier, it would wait alongside the
            // list's own handler instead of following the click on BtnDetail.
            OnNextModal([&](QWidget* detail) {
                Action(detail);
                ClickButton(detail, QStringLiteral("BtnFermer"));
            });
            ClickButton(fenetre, QStringLiteral("BtnDetail"));
        });
    }
    // The manual movement typed in its window, then the button that ends it.
    static void saisir(QWidget* Detail, const QString& Type, const QString& Quantite, const QString& Prix, const std::function<void(QWidget*)>& Fin)
    {
        // Fin must leave the window closed, by saving, cancelling or Escape; otherwise the click
        // on BtnSaisir below does not return.
        OnNextModal([&](QWidget* saisie) {
            ChooseText(Control<QComboBox>(saisie, QStringLiteral("EdTypeStock")), Type);
            TypeText(saisie, QStringLiteral("EdStockQte"), Quantite);
            TypeText(saisie, QStringLiteral("EdPrixUnit"), Prix);
            Fin(saisie);
        });
        ClickButton(Detail, QStringLiteral("BtnSaisir"));
    }
    QString mouvements()
    {
        // Gathers the movements of all the articles into one text, such as "Entree 1", so a single
        // comparison shows both that nothing was added and that nothing was changed.
        return valeur(QStringLiteral("SELECT LIST(TYPE_STOCK || ' ' || CAST(STOCK_QTE AS INTEGER), ', ') FROM STOCK")).toString();
    }
};

TEST_F(SaisieStock, ManualMovementsContinueTheBalanceShownNewestFirstAndCharted)
{
    article(QStringLiteral("VIS"), QStringLiteral("Vis"), 4);
    mouvement(QStringLiteral("VIS"), "Entree", 1, 4);
    // Puts the first movement days before the manual ones, which are stamped 12/03/2026 10:42:00
    // by the tests' clock.
    sql(QStringLiteral("UPDATE STOCK SET DATE_MAJ = :D"), {{QStringLiteral("D"), QDateTime(QDate(2026, 3, 1), QTime(8, 0))}});
    detail([&](QWidget* fenetre) {
        const auto enregistrer = [](QWidget* saisie) { ClickButton(saisie, QStringLiteral("BtnValider")); };
        // An exit larger than the stock is accepted: 1 - 6 gives - 5, and the entry of 8 then
        // brings the balance to 3. The price is typed with a decimal comma.
        saisir(fenetre, QStringLiteral("Sortie"), QStringLiteral("6"), QStringLiteral("9,5"), enregistrer);
        saisir(fenetre, QStringLiteral("Entree"), QStringLiteral("8"), QStringLiteral("4"), enregistrer);
        // Both manual movements bear the same second, so the date alone cannot put the later one
        // on top.
        EXPECT_EQ(lignesGrille(fenetre),
            (QStringList{QStringLiteral("Entree|8,00|3,00|4,00|Saisie manuelle||12/03/2026 10:42:00"),
                QStringLiteral("Sortie|6,00|- 5,00|9,50|Saisie manuelle||12/03/2026 10:42:00"),
                QStringLiteral("Entree|1,00|1,00|4,00|Saisie manuelle||01/03/2026 08:00:00")}));
        QList<double> serie;
        // The chart's points run from the oldest to the newest, the reverse of the grid.
        for (const QPointF& p : PointsSuiviStock(*MdStock))
            serie << p.y();
        EXPECT_EQ(serie, (QList<double>{1, -5, 3}));
        // The cast gives access to the window's Serie and is not checked at run time; it holds
        // because BtnDetail opens a TFrmDetailStock.
        const QLineSeries* courbe = static_cast<TFrmDetailStock*>(fenetre)->Serie;
        EXPECT_EQ(courbe->name(), QStringLiteral("Stock"));
        EXPECT_EQ(courbe->points().back().y(), 3);
    });
    EXPECT_EQ(soldes(QStringLiteral("VIS")), (QList<double>{1, -5, 3}));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(SaisieStock, EveryColumnOfAMovementFromAnInvoiceLiesWholeInsideTheGrid)
{
    article(QStringLiteral("VIS"), QStringLiteral("Vis"), 4);
    // A quantity and a price in the thousands, with the invoice number and the date set below,
    // give the columns long text to hold.
    mouvement(QStringLiteral("VIS"), "Entree", 1250, 1234.5, QStringLiteral("Facture"));
    sql(QStringLiteral("UPDATE STOCK SET DF_NUM = 'FA2024-00123', DATE_MAJ = :D"), {{QStringLiteral("D"), QDateTime(QDate(2026, 3, 1), QTime(8, 0))}});
    detail([&](QWidget* fenetre) {
        EXPECT_EQ(ColonnesHorsVue(*fenetre), QStringList());
        EXPECT_EQ(ColonnesCoupees(*fenetre), QStringList());
    });
}

TEST_F(SaisieStock, AMovementMissingATypeAQuantityOrAPriceIsRefusedAndTheWindowStaysOpen)
{
    article(QStringLiteral("VIS"), QStringLiteral("Vis"), 4);
    mouvement(QStringLiteral("VIS"), "Entree", 1, 4);
    struct Cas {
        const char* Type;
        const char* Quantite;
        const char* Prix;
        const char* Message;
        const char* Focus;
    };
    // Each case spoils one field and keeps the other two valid, so a single error is expected. A
    // quantity or a price of 0 counts as missing.
    const Cas cas[] = {
        {"", "2", "4", "Le champ \"<B>Type de stock</B>\" est obligatoire", "EdTypeStock"},
        {"Entree", "0", "4", "Le champ \"<B>Quantité</B>\" est obligatoire", "EdStockQte"},
        {"Sortie", "2", "0", "Le champ \"<B>Prix unitaire</B>\" est obligatoire", "EdPrixUnit"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Message);
        // The messages add up from one case to the next; without this the second case would also
        // find the first one's error.
        messages.clear();
        bool ouverte = false;
        QString focus;
        detail([&](QWidget* fenetre) {
            saisir(fenetre, QString::fromUtf8(c.Type), QString::fromUtf8(c.Quantite), QString::fromUtf8(c.Prix), [&](QWidget* saisie) {
                ClickButton(saisie, QStringLiteral("BtnValider"));
                // Visibility and focus are read inside the handler, while the window is still
                // open, and checked once the whole chain has closed.
                ouverte = saisie->isVisible();
                // No widget may hold the focus; the empty name then fails the comparison instead
                // of following a null pointer.
                focus = saisie->focusWidget() ? saisie->focusWidget()->objectName() : QString();
                // The refused entry is still in the window: the answer no, given before Escape,
                // lets it close without saving.
                messages.answer(false);
                PressKey(saisie, Qt::Key_Escape);
            });
        });
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.Message)});
        EXPECT_TRUE(ouverte);
        EXPECT_EQ(focus, QString::fromLatin1(c.Focus));
        // The movement written at the start is still the only one.
        EXPECT_EQ(mouvements(), QStringLiteral("Entree 1"));
    }
}

TEST_F(SaisieStock, CancellingAndAgreeingToSaveRecordsWhatSaveWould)
{
    article(QStringLiteral("VIS"), QStringLiteral("Vis"), 4);
    mouvement(QStringLiteral("VIS"), "Entree", 10, 4);
    // Given in advance, because the question is asked during the click on BtnAnnuler.
    messages.answer(true);
    detail([&](QWidget* fenetre) {
        saisir(fenetre, QStringLiteral("Sortie"), QStringLiteral("4"), QStringLiteral("9"),
            [](QWidget* saisie) { ClickButton(saisie, QStringLiteral("BtnAnnuler")); });
    });
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Voulez-vous enregistrer votre saisie avant de fermer la fenêtre ?")});
    // 10 less the 4 of the exit leaves 6: the answer yes saved the movement.
    EXPECT_EQ(soldes(QStringLiteral("VIS")), (QList<double>{10, 6}));
    EXPECT_EQ(valeur(QStringLiteral("SELECT TYPE_MAJ FROM STOCK WHERE TYPE_STOCK = 'Sortie'")).toString(), QStringLiteral("Saisie manuelle"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT PRIX_UNIT FROM STOCK WHERE TYPE_STOCK = 'Sortie'")).toDouble(), 9);
}

TEST_F(SaisieStock, TheInitialisationOffersTheActiveStockManagedGoodsWithoutMovementAndListsTheOneItStarts)
{
    // Four of the five articles each break one condition: DEJA has a movement, INACTIF is not
    // active, LIBRE does not manage its stock and SERV is a service. NEUF alone meets them all.
    article(QStringLiteral("DEJA"), QStringLiteral("Déjà en stock"));
    mouvement(QStringLiteral("DEJA"), "Entree", 1, 1);
    article(QStringLiteral("NEUF"), QStringLiteral("Neuf"), 7.5);
    article(QStringLiteral("INACTIF"), QStringLiteral("Inactif"), 1, QStringLiteral("F"));
    article(QStringLiteral("LIBRE"), QStringLiteral("Sans gestion"), 1, QStringLiteral("T"), QStringLiteral("F"));
    article(QStringLiteral("SERV"), QStringLiteral("Service"), 1, QStringLiteral("T"), QStringLiteral("T"), 0, QStringLiteral("Services"));
    QStringList offerts;
    QStringList listes;
    liste([&](QWidget* fenetre) {
        OnNextModal([&](QWidget* init) {
            auto* articles = Control<QComboBox>(init, QStringLiteral("EdArtCode"));
            // The codes are read from the data of the items, as their text joins the code and the
            // label. The first item is empty, which leaves the choice to the user.
            for (int i = 0; i < articles->count(); ++i)
                offerts << articles->itemData(i).toString();
            // No article: refused in the style of the other checks.
            TypeText(init, QStringLiteral("EdStockQte"), QStringLiteral("5"));
            // The refusal leaves the window open with its quantity, so the same window goes on
            // with an article chosen.
            ClickButton(init, QStringLiteral("BtnValider"));
            ChooseText(articles, QStringLiteral("NEUF - Neuf"));
            // Choosing the article proposes its own price, 7.5, as the unit price.
            EXPECT_EQ(Control<QLineEdit>(init, QStringLiteral("EdPrixUnit"))->text(), QStringLiteral("7,50"));
            ClickButton(init, QStringLiteral("BtnValider"));
        });
        ClickButton(fenetre, QStringLiteral("BtnInit"));
        // Read after the initialisation window has closed but with the list still open, so NEUF
        // must appear without opening the list again.
        listes = lignesGrille(fenetre);
    });
    EXPECT_EQ(offerts, (QStringList{QString(), QStringLiteral("NEUF")}));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Le champ \"<B>Produit</B>\" est obligatoire")});
    EXPECT_EQ(listes.size(), 2);
    // value(1) gives an empty text when the row is missing, so the check fails without reading out
    // of range. The figures are the stock, the entries and their average price.
    EXPECT_TRUE(listes.value(1).startsWith(QStringLiteral("NEUF|Neuf|5,00|5,00|7,50"))) << listes.value(1).toStdString();
    EXPECT_EQ(valeur(QStringLiteral("SELECT TYPE_MAJ FROM STOCK WHERE ART_CODE = 'NEUF'")).toString(), QStringLiteral("Initialisation Stock"));
}

TEST_F(SaisieStock, WithEveryGoodInitialisedTheListOnlySaysSo)
{
    article(QStringLiteral("DEJA"), QStringLiteral("Déjà en stock"));
    mouvement(QStringLiteral("DEJA"), "Entree", 1, 1);
    // No handler is queued for an initialisation window, as the click should give the notice
    // alone.
    liste([](QWidget* fenetre) { ClickButton(fenetre, QStringLiteral("BtnInit")); });
    // The comparison is exact, down to the space that ends the text.
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Tous les articles avec une gestion de stock ont été initialisé ")});
}

} // namespace
