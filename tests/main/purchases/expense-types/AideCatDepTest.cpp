// The expense-category picker on the shipped chart of accounts of a real database.
#include "FAideCatDep.h"
#include "LectureListe.h"
#include "ModalDriver.h"
#include "ParametersFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Ten-digit numbers as the chart stores them. A search for 61 finds it inside the number too:
// 6610000000 and 6061000000 match, while 6226000000 and 6260000000 don't.
const QString Interets = QStringLiteral("6610000000"), Documentation = QStringLiteral("6181000000"), Entretien = QStringLiteral("6150000000"),
              Fournitures = QStringLiteral("6061000000"), LocImmo = QStringLiteral("6132000000"), LocMob = QStringLiteral("6135000000"),
              Assurances = QStringLiteral("6160000000"), Honoraires = QStringLiteral("6226000000"), Postaux = QStringLiteral("6260000000");

struct AideCatDep : ParametersFixture {
    std::unique_ptr<TFrmAideCatDep> fiche;

    // The row 9920000000 is inserted before 9910000000, so finding them the other way round shows
    // a sort by number and not the order of insertion.
    void SetUp() override
    {
        ParametersFixture::SetUp();
        // Two expense accounts of one name, one inactive, and an active account that is no expense.
        for (const char* ligne : {"'9920000000', 'Zz essai', 'T', 'T'", "'9910000000', 'Zz essai', 'T', 'T'", "'9930000000', 'Zz inactif', 'F', 'T'",
                 "'9940000000', 'Zz recette', 'T', 'F'"})
            sql(QStringLiteral("INSERT INTO PLAN_COMPTABLE (NUMERO, NOM_A_AFFICHER, ACTIF, COMPTE_DEPENSE) VALUES (%1)")
                    .arg(QString::fromLatin1(ligne)));
    }
    void TearDown() override
    {
        // The window is destroyed while the base fixture is still in place; left to the
        // unique_ptr, it would outlive TearDown.
        fiche.reset();
        ParametersFixture::TearDown();
    }
    void ouvrir()
    {
        fiche = std::make_unique<TFrmAideCatDep>();
        fiche->show();
    }
    // Column 1 holds the account number and column 0 the name, as the headers checked below
    // confirm.
    QStringList comptes() { return TextesColonne(fiche.get(), QStringLiteral("DbgListe"), 1); }
};

} // namespace

TEST_F(AideCatDep, OpensOnEveryActiveExpenseAccountByNameThenNumber)
{
    ouvrir();
    EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Rechercher une catégorie de dépense"));
    // The focus is asked of the window itself, so the check doesn't depend on the window being
    // active on the desktop.
    EXPECT_EQ(fiche->focusWidget(), fiche->EdRechCatDep);
    const auto* grille = Control<QTableView>(fiche.get(), QStringLiteral("DbgListe"));
    EXPECT_EQ(grille->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Catégorie de dépense"));
    EXPECT_EQ(grille->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Compte"));
    EXPECT_EQ(fiche->BtnValider->toolTip(), QStringLiteral("Valider la sélection"));

    const QStringList tous = comptes();
    // The 24 expense accounts of the shipped chart and the two active ones of the test.
    EXPECT_EQ(tous.size(), 26);
    EXPECT_EQ(tous.first(), QStringLiteral("6070000000"));
    // With 26 rows, mid(24) is the last two. Both are named "Zz essai", so they close the list by
    // name and the number settles their order.
    EXPECT_EQ(tous.mid(24), (QStringList{QStringLiteral("9910000000"), QStringLiteral("9920000000")}));
    EXPECT_FALSE(tous.contains(QStringLiteral("9930000000")));
    EXPECT_FALSE(tous.contains(QStringLiteral("9940000000")));
    const QStringList noms = TextesColonne(fiche.get(), QStringLiteral("DbgListe"), 0);
    QStringList ordonnes = noms;
    // A case-sensitive sort in memory is the reference; the names read from the grid must already
    // be in that order.
    ordonnes.sort(Qt::CaseSensitive);
    EXPECT_EQ(noms, ordonnes);
    EXPECT_TRUE(fiche->BtnValider->isEnabled());
    // The first two states are the moves backwards, the last two the moves forwards; on the first
    // of several rows only the latter are enabled.
    EXPECT_EQ(EtatsNavigation(fiche.get()), (QList<bool>{false, false, true, true}));
}

TEST_F(AideCatDep, SearchesTheNameWhateverItsCaseAndTheNumberAnywhereWithQuotesAsQuotes)
{
    struct Cas {
        const char* nom;
        const char* numero;
        QStringList attendus;
    };
    // Both criteria must hold: "honoraires" alone finds 6226000000, but adding 61 empties the
    // list. A single quote matches the one in the name, while a doubled one is looked for as typed
    // and finds nothing. Expected accounts stand in the order of their names.
    const Cas cas[] = {
        {"", "61", {Interets, Documentation, Entretien, Fournitures, LocImmo, LocMob, Assurances}},
        {"honoraires", "", {Honoraires}},
        {"réparations", "", {Entretien}},
        {"d'a", "", {Assurances}},
        {"LOCATIONS", "613", {LocImmo, LocMob}},
        {"frais", "62", {Postaux}},
        {"d''a", "", {}},
        {"", "6'", {}},
        {"zz", "", {QStringLiteral("9910000000"), QStringLiteral("9920000000")}},
        {"honoraires", "61", {}},
    };
    ouvrir();
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.nom) + "|" + c.numero);
        // Both boxes are set for each case, even to nothing, so no criterion remains from the case
        // before; the list is read once both are in place.
        fiche->EdRechCatDep->setText(QString::fromUtf8(c.nom));
        fiche->EdRechNumero->setText(QString::fromUtf8(c.numero));
        EXPECT_EQ(comptes(), c.attendus);
        EXPECT_EQ(fiche->BtnValider->isEnabled(), !c.attendus.isEmpty());
        // With a single row or none there is nowhere to go, so the four navigation buttons are
        // off.
        const bool plusieurs = c.attendus.size() > 1;
        EXPECT_EQ(EtatsNavigation(fiche.get()), (QList<bool>{false, false, plusieurs, plusieurs}));
    }
    // Spaces alone search nothing.
    fiche->EdRechCatDep->setText(QStringLiteral("   "));
    fiche->EdRechNumero->setText(QStringLiteral("  "));
    EXPECT_EQ(comptes().size(), 26);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(AideCatDep, GivesTheChosenDisplayNameOnValiderEnterOrDoubleClickAndNothingOnCancel)
{
    enum class Geste { Valider, Entree, DoubleClic, Annuler };
    struct Cas {
        Geste geste;
        // Number of steps down from the first match: "locations" leaves two rows, so 0 is
        // Locations immobilières and 1 is Locations mobilières.
        int suivants;
        bool choisi;
        QString attendu;
    };
    const Cas cas[] = {
        {Geste::Valider, 0, true, QStringLiteral("Locations immobilières")},
        {Geste::Entree, 1, true, QStringLiteral("Locations mobilières")},
        {Geste::DoubleClic, 1, true, QStringLiteral("Locations mobilières")},
        {Geste::Annuler, 1, false, QStringLiteral("avant")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.geste));
        // The case is captured by reference, which holds because the window opens and closes
        // within the same turn of the loop.
        OnNextModal(QStringLiteral("FrmAideCatDep"), [&c](QWidget* f) {
            auto* d = static_cast<TFrmAideCatDep*>(f);
            TypeText(d->EdRechCatDep, QStringLiteral("locations"));
            auto* grille = Control<QTableView>(f, QStringLiteral("DbgListe"));
            for (int i = 0; i < c.suivants; ++i)
                ClickButton(f, QStringLiteral("BtnSuiv"));
            switch (c.geste) {
            case Geste::Valider:
                ClickButton(f, QStringLiteral("BtnValider"));
                break;
            case Geste::Entree:
                // The key must reach the grid, as typing has left the focus in the search box.
                grille->setFocus();
                PressKey(f, Qt::Key_Return);
                break;
            case Geste::DoubleClic: {
                // Mouse events of an item view go to its viewport, and visualRect gives the row's
                // place in those coordinates.
                const QRect zone = grille->visualRect(grille->model()->index(c.suivants, 0));
                QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, zone.center());
                QTest::mouseDClick(grille->viewport(), Qt::LeftButton, {}, zone.center());
                break;
            }
            case Geste::Annuler:
                ClickButton(f, QStringLiteral("BtnAnnuler"));
                break;
            }
        });
        // A marker that no account bears: the cancelled case moves to the second row first, yet
        // must leave this value as it was.
        QString categorie = QStringLiteral("avant");
        EXPECT_EQ(SelectCategorieDepense(categorie), c.choisi);
        EXPECT_EQ(categorie, c.attendu);
    }
}
