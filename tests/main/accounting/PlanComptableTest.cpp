// The chart of accounts, its search, balances, activation and renaming, on a real database.
#include "ComptabiliteFixture.h"

#include "ColonnesGrille.h"
#include "FAjoutModPlanComptable.h"
#include "FPlanComptable.h"
#include "LectureListe.h"
#include "MPlanComptable.h"
#include "ModalDriver.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Drives the accounts window with simulated clicks and typing, then checks both what its grid
// shows and what the table holds. SetUp seeds three accounts starting with 999 before any window
// exists. Each test calls ouvrir, narrows the list with rechercher where it needs to, and reads
// the grid through comptes or the table through colonne. Rows that the opening itself must take
// into account have to be written before ouvrir.
struct PlanComptable : ComptabiliteFixture {
    std::unique_ptr<TFrmPlanComptable> liste;

    void SetUp() override
    {
        ComptabiliteFixture::SetUp();
        // Each string is a ready-made SQL value list, so the doubled quote is one apostrophe once
        // stored: "Essai d'ZZ apostrophe". Two accounts are active and one is not, and the names
        // mix ZZ with zz so that a search has case to ignore.
        for (const char* ligne :
            {"'9991000000', 'Essai d''ZZ apostrophe', 'T'", "'9992000000', 'Essai ZZ sans', 'T'", "'9993000000', 'ESSAI zz inactif', 'F'"})
            sql(QStringLiteral("INSERT INTO PLAN_COMPTABLE (NUMERO, NOM_A_AFFICHER, ACTIF) VALUES (%1)").arg(QString::fromLatin1(ligne)));
        sql(QStringLiteral("UPDATE PLAN_COMPTABLE SET NOM = NOM_A_AFFICHER, CLASSE = 9 WHERE NUMERO STARTING WITH '999'"));
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, so that it does not outlive what
        // the base prepared for it.
        liste.reset();
        ComptabiliteFixture::TearDown();
    }
    void ouvrir()
    {
        liste = std::make_unique<TFrmPlanComptable>();
        // The unique_ptr owns the window. If closing it also deleted it, the later reset would
        // free it a second time.
        liste->setAttribute(Qt::WA_DeleteOnClose, false);
        liste->show();
    }
    QStringList comptes() { return TextesColonne(liste.get(), QStringLiteral("DbgPlanComptable"), 0); }
    // The state button is clicked last, when both texts are in place, so the list read afterwards
    // reflects all three criteria. From the expected lists, 0 keeps every account, 1 the active
    // ones and 2 the inactive ones: ("9993", "", 2) leaves 9993000000.
    void rechercher(const QString& Numero, const QString& Nom, int Etat)
    {
        liste->EdRechNumero->setText(Numero);
        liste->EdRechLibelle->setText(Nom);
        QTest::mouseClick(liste->RgComptes->button(Etat), Qt::LeftButton);
    }
    // A column name cannot be an SQL parameter, so it is spliced into the text, while the account
    // number is bound.
    QString colonne(const char* Numero, const char* Colonne)
    {
        return valeur(QStringLiteral("SELECT %1 FROM PLAN_COMPTABLE WHERE NUMERO = :N").arg(QString::fromLatin1(Colonne)),
            {{QStringLiteral("N"), QString::fromLatin1(Numero)}})
            .toString();
    }
};

} // namespace

TEST_F(PlanComptable, OpensOnTheActiveAccountsAndListsEveryOneByNumberWithoutCondition)
{
    // Deactivated before the window opens, so that the default view is what has to hide it.
    sql(QStringLiteral("UPDATE PLAN_COMPTABLE SET ACTIF = 'F' WHERE NUMERO = '1010000000'"));
    ouvrir();
    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Plan comptable"));
    EXPECT_EQ(liste->RgComptes->checkedId(), 1);
    const QStringList actifs = comptes();
    EXPECT_FALSE(actifs.contains(QStringLiteral("1010000000")));
    EXPECT_FALSE(actifs.contains(QStringLiteral("9993000000")));
    EXPECT_TRUE(actifs.contains(QStringLiteral("1080000000")));

    rechercher(QString(), QString(), 0);
    const QStringList tous = comptes();
    // Sorting and removing duplicates leaves the list unchanged only if it was already ascending
    // with each number once, so one comparison checks both.
    QStringList ordonnes = tous;
    ordonnes.sort();
    ordonnes.removeDuplicates();
    EXPECT_EQ(tous, ordonnes);
    EXPECT_EQ(tous.size(), valeur(QStringLiteral("SELECT COUNT(*) FROM PLAN_COMPTABLE")).toInt());
    EXPECT_TRUE(tous.contains(QStringLiteral("1010000000")));
    EXPECT_TRUE(tous.contains(QStringLiteral("9993000000")));
    // "Actif" ticks its accounts and shows no letter; every number and name reads in full.
    const QStringList coches = TextesColonne(liste.get(), QStringLiteral("DbgPlanComptable"), 4, Qt::CheckStateRole);
    // An account missing from the list would give index -1, an empty text and then 0, which is
    // also Qt::Unchecked. The contains check on the same number above is what gives this line its
    // meaning.
    EXPECT_EQ(coches.value(tous.indexOf(QStringLiteral("1010000000"))).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(coches.value(tous.indexOf(QStringLiteral("1080000000"))).toInt(), int(Qt::Checked));
    EXPECT_EQ(TextesColonne(liste.get(), QStringLiteral("DbgPlanComptable"), 4).join(QString()), QString());
    EXPECT_EQ(ColonnesCoupees(*liste), QStringList());
    EXPECT_TRUE(liste->BtnModifier->isEnabled());
    EXPECT_FALSE(liste->BtnCreer->isVisible());
    EXPECT_FALSE(liste->BtnSupprimer->isVisible());
}

TEST_F(PlanComptable, TheSearchMatchesNumberAndDisplayNameAnywhereWhateverTheCaseWithAQuoteAsAQuote)
{
    ouvrir();
    // One search and its result: the two typed texts, the state button, and the numbers expected
    // in grid order, where an empty list means no match.
    struct Cas {
        const char* numero;
        const char* nom;
        int etat;
        QStringList attendus;
    };
    const QString a = QStringLiteral("9991000000"), b = QStringLiteral("9992000000"), c = QStringLiteral("9993000000");
    // "9920" is found inside 9992000000, from its second digit. "9992" with "inactif" finds
    // nothing because both criteria must hold on the same account. "d''zz" finds nothing because
    // the stored name has a single apostrophe, and three spaces as a number count as no criterion.
    const Cas cas[] = {
        {"", "zz", 0, {a, b, c}},
        {"", "zz", 1, {a, b}},
        {"", "zz", 2, {c}},
        {"", "d'zz", 0, {a}},
        {"", "D'ZZ APOS", 1, {a}},
        {"", "d''zz", 0, {}},
        {"999", "", 1, {a, b}},
        {"9920", "", 0, {b}},
        {"9992", "inactif", 0, {}},
        {"   ", "zz", 2, {c}},
    };
    // The same window serves all the cases, so each search must fully replace the one before, even
    // when the state does not change, as between "9920" and "9992|inactif".
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::string(k.numero) + "|" + k.nom + "|" + std::to_string(k.etat));
        rechercher(QString::fromUtf8(k.numero), QString::fromUtf8(k.nom), k.etat);
        EXPECT_EQ(comptes(), k.attendus);
        EXPECT_EQ(liste->BtnModifier->isEnabled(), !k.attendus.isEmpty());
        EXPECT_EQ(liste->BtnActiver->isEnabled(), !k.attendus.isEmpty());
        // On the first row: only "next" and "last" move, and only past a single row.
        const bool plusieurs = k.attendus.size() > 1;
        EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{false, false, plusieurs, plusieurs}));
    }
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(PlanComptable, TogglingAnAccountSwitchesItsStateAndTakesItOutOfTheViewItLeaves)
{
    ouvrir();
    // The criteria leave a single row, which is therefore the current one that BtnActiver acts on.
    rechercher(QStringLiteral("9993"), QString(), 2);
    ASSERT_EQ(comptes(), QStringList{QStringLiteral("9993000000")});
    QTest::mouseClick(liste->BtnActiver, Qt::LeftButton);
    EXPECT_EQ(colonne("9993000000", "ACTIF"), QStringLiteral("T"));
    // Once active, the account no longer meets the inactive filter, so the list must empty itself
    // without a new search, and the button that needs a row goes off with it.
    EXPECT_TRUE(comptes().isEmpty());
    EXPECT_FALSE(liste->BtnModifier->isEnabled());

    rechercher(QStringLiteral("9993"), QString(), 1);
    ASSERT_EQ(comptes(), QStringList{QStringLiteral("9993000000")});
    QTest::mouseClick(liste->BtnActiver, Qt::LeftButton);
    EXPECT_EQ(colonne("9993000000", "ACTIF"), QStringLiteral("F"));
    EXPECT_TRUE(comptes().isEmpty());

    // An account whose flag is neither T nor F becomes active.
    sql(QStringLiteral("UPDATE PLAN_COMPTABLE SET ACTIF = NULL WHERE NUMERO = '9993000000'"));
    // State 0 puts no condition on ACTIF, so the account is listed with a null flag and stays
    // listed after the click, unlike in the two filtered views above.
    rechercher(QStringLiteral("9993"), QString(), 0);
    QTest::mouseClick(liste->BtnActiver, Qt::LeftButton);
    EXPECT_EQ(colonne("9993000000", "ACTIF"), QStringLiteral("T"));
    EXPECT_EQ(comptes(), QStringList{QStringLiteral("9993000000")});
}

TEST_F(PlanComptable, TheBalanceIsTheCurrentYearsDebitsLessCreditsWithoutTheClosingJournal)
{
    // The last two arguments are the debit and the credit. These two entries sit on the first and
    // the last day of the year, so both bounds must count: 5121000000 gets 1000 - 1234.5 = -234.5.
    ligne(1, 1, QStringLiteral("60"), QDate(2025, 1, 1), QStringLiteral("6064000000"), 1234.5, 0);
    ligne(1, 2, QStringLiteral("60"), QDate(2025, 1, 1), QStringLiteral("5121000000"), 0, 1234.5);
    ligne(2, 1, QStringLiteral("70"), QDate(2025, 12, 31), QStringLiteral("5121000000"), 1000, 0);
    ligne(2, 2, QStringLiteral("70"), QDate(2025, 12, 31), QStringLiteral("7060300000"), 0, 1000);
    // Outside the year.
    home.allowFaultyEntries(QStringLiteral("lines of the year dated outside it, which the balance leaves out"));
    // Were these lines counted, 6064000000 would show 1 284,50, 5121000000 would show -274,50 and
    // 7060300000 would show -1 010,00.
    ligne(3, 1, QStringLiteral("60"), QDate(2024, 12, 31), QStringLiteral("6064000000"), 50, 0);
    ligne(3, 2, QStringLiteral("60"), QDate(2024, 12, 31), QStringLiteral("5121000000"), 0, 50);
    ligne(4, 1, QStringLiteral("70"), QDate(2026, 1, 1), QStringLiteral("7060300000"), 0, 10);
    ligne(4, 2, QStringLiteral("70"), QDate(2026, 1, 1), QStringLiteral("5121000000"), 10, 0);
    // The closing entry.
    ligne(5, 1, QStringLiteral("RP"), QDate(2025, 12, 31), QStringLiteral("7060300000"), 1000, 0);
    // Dated inside the year, so only its journal RP can keep it out. Counted, it would bring
    // 7060300000 to -1000 + 1000 = 0 and give 1200000000 a balance of -1000.
    ligne(5, 2, QStringLiteral("RP"), QDate(2025, 12, 31), QStringLiteral("1200000000"), 0, 1000);
    // A balance left from an earlier opening.
    sql(QStringLiteral("UPDATE PLAN_COMPTABLE SET SOLDE_VARN = 99 WHERE NUMERO = '4110000000'"));
    ouvrir();

    const QStringList numeros = comptes();
    const QStringList soldes = TextesColonne(liste.get(), QStringLiteral("DbgPlanComptable"), 3);
    // Both columns were read in the same row order, so the index of the number finds its balance.
    // "?" marks an account missing from the list, which would otherwise look like the blank shown
    // for an account with no balance.
    const auto solde = [&](const char* numero) { return soldes.value(numeros.indexOf(QString::fromLatin1(numero)), QStringLiteral("?")); };
    EXPECT_EQ(solde("6064000000"), QStringLiteral("1 234,50"));
    EXPECT_EQ(solde("5121000000"), QStringLiteral("-234,50"));
    EXPECT_EQ(solde("7060300000"), QStringLiteral("-1 000,00"));
    EXPECT_EQ(solde("1200000000"), QString());
    EXPECT_EQ(solde("4110000000"), QString());
    // The balance is also stored, not just displayed. Multiplying by 100 compares whole cents,
    // -234.50 giving -23450, and the leftover 99 would read 9900 had the opening not reset it.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CAST(SOLDE_VARN * 100 AS INTEGER) FROM PLAN_COMPTABLE WHERE NUMERO = '5121000000'")).toInt(), -23450);
    EXPECT_EQ(valeur(QStringLiteral("SELECT CAST(SOLDE_VARN * 100 AS INTEGER) FROM PLAN_COMPTABLE WHERE NUMERO = '4110000000'")).toInt(), 0);
}

TEST_F(PlanComptable, ModifierRenamesTheAccountAndShowsWhatItIs)
{
    ouvrir();
    rechercher(QStringLiteral("9992"), QString(), 1);
    // The step is registered before the click because the click returns only once the dialog has
    // closed. The cast inside relies on BtnModifier opening this form as the next modal window.
    OnNextModal([](QWidget* fenetre) {
        auto* d = static_cast<TFrmAjoutModPlanComptable*>(fenetre);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Modification Plan Comptable"));
        EXPECT_EQ(d->LblNumero->text(), QStringLiteral("9992000000"));
        EXPECT_EQ(d->focusWidget(), d->EdNom);
        TypeText(d->EdNom, QStringLiteral("Nom d'essai"), AfterTyping::Enter);
        TypeText(d->EdNomAfficher, QStringLiteral("Affiché d'essai"), AfterTyping::Enter);
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
    EXPECT_EQ(colonne("9992000000", "NOM"), QStringLiteral("Nom d'essai"));
    EXPECT_EQ(colonne("9992000000", "NOM_A_AFFICHER"), QStringLiteral("Affiché d'essai"));
    // The list is still filtered on 9992, hence a single row. It must show the new display name,
    // not NOM, without another search.
    EXPECT_EQ(TextesColonne(liste.get(), QStringLiteral("DbgPlanComptable"), 1), QStringList{QStringLiteral("Affiché d'essai")});
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(PlanComptable, ADisplayNameBorneByAnotherAccountIsRefused)
{
    ouvrir();
    rechercher(QStringLiteral("9992"), QString(), 1);
    OnNextModal([](QWidget* fenetre) {
        auto* d = static_cast<TFrmAjoutModPlanComptable*>(fenetre);
        // This is exactly the name stored for 9991000000. The refusal has to leave the dialog open
        // with the focus on the field at fault, so that the second attempt below goes on in the
        // same dialog.
        TypeText(d->EdNomAfficher, QStringLiteral("Essai d'ZZ apostrophe"), AfterTyping::Enter);
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->focusWidget(), d->EdNomAfficher);
        // Its own display name, or another in a different case, is no clash.
        TypeText(d->EdNomAfficher, QStringLiteral("essai d'zz apostrophe"), AfterTyping::Enter);
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
    // A single error for two saves: the first was refused, the second accepted.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Ce libellé à afficher est déjà utilisé par le compte 9991000000, veuillez vérifier votre saisie")});
    EXPECT_EQ(colonne("9992000000", "NOM_A_AFFICHER"), QStringLiteral("essai d'zz apostrophe"));

    // Saving again without a change finds the name on the account itself, which must not count as
    // a clash. The earlier error is cleared first so that only this save is judged.
    messages.clear();
    OnNextModal([](QWidget* fenetre) { ClickButton(fenetre, QStringLiteral("BtnEnregistrer")); });
    QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(PlanComptable, EscapeClosesTheModificationWithoutWritingOrAsking)
{
    // Switched on before the window opens, and Escape must still raise no message.
    ParamGeneraux->SetConfAnnulation(true);
    ouvrir();
    rechercher(QStringLiteral("9992"), QString(), 1);
    OnNextModal([](QWidget* fenetre) {
        TypeText(fenetre, QStringLiteral("EdNom"), QStringLiteral("Jamais"), AfterTyping::Enter);
        QTest::keyClick(fenetre, Qt::Key_Escape);
    });
    QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(colonne("9992000000", "NOM"), QStringLiteral("Essai ZZ sans"));
    // The dataset must be back in browse state. Left in edit, it would still hold "Jamais" as a
    // pending change that a later post could write.
    EXPECT_EQ(liste->Module->QrPlanComptable.State(), dsBrowse);
}
