// The batch validation and un-validation of invoices on a real database: which invoices each
// screen lists, the ticks, the run with its count, each invoice in a transaction of its own, the
// stock movements, the date refusals, the entity choice, the menu's entries and the closing.
#include "FacturesFixture.h"

#include "FDeValider.h"
#include "FSelection.h"
#include "FValider.h"
#include "Globales.h"
#include "Grille.h"
#include "MBaseFactDev.h"
#include "MParamComp.h"
#include "ModalDriver.h"
#include "RafraichissementPrincipal.h"
#include "ScriptedMessages.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

namespace {

using Kind = ScriptedMessages::Kind;

// Fixture for both screens, which work on one list, the global MdBaseFactDev->CdsFactValid. A test
// either goes through the menu functions, with a step registered beforehand to act in the modal
// window, or loads the list with a Charger function and then shows the screen with ecran. The
// counter tells how many times the main window was asked to refresh.
struct ValidationLot : Factures {
    int rafraichissements = 0;

    void SetUp() override
    {
        Factures::SetUp();
        if (HasFatalFailure())
            return;
        client(QStringLiteral("CL00001"), QStringLiteral("Alpha"));
        ParamGeneraux->SetCalculAuto(true);
        // Stands in for the main window's refresh and counts the calls. CALCUL_AUTO is on by
        // default here; a test that expects no refresh turns it off.
        OuvertureExercicePrincipale = [this] { ++rafraichissements; };
    }
    void TearDown() override
    {
        // The function stored there captures this fixture, so it is removed before the fixture
        // dies; a later call would write to a destroyed counter.
        OuvertureExercicePrincipale = nullptr;
        Factures::TearDown();
    }

    // An invoice of one service line at 100.00, in that state (validated, paid), with other columns.
    void facture(const QString& Num, const char* Valide = "F", const ParametresSql& Autres = {})
    {
        // No validation day is set, even for "T". Such an invoice reads "T -" in etats unless the
        // test gives DF_DATE_VALID.
        ParametresSql entete = {{QStringLiteral("DF_VALIDE"), QString::fromLatin1(Valide)}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Alpha")},
            {QStringLiteral("DF_REF"), QStringLiteral("Objet ") + Num}};
        remplacer(entete, Autres);
        document(Num, QStringLiteral("FA"), {{1, 100, 100}}, entete);
    }
    // An article whose stock is managed, with 20 in stock.
    void articleStocke(const QString& Code)
    {
        article(Code, QStringLiteral("Biens"), {{10, 12}}, {{QStringLiteral("ART_GESTION_STOCK"), QStringLiteral("T")}});
        // The opening entry has quantity and balance of 20 and no document number, so stock()
        // never returns it. Balances in the tests count down from here: selling 3 leaves 17.
        inserer(QStringLiteral("STOCK"),
            {{QStringLiteral("ART_CODE"), Code}, {QStringLiteral("TYPE_STOCK"), QStringLiteral("Entree")}, {QStringLiteral("STOCK_QTE"), 20.0},
                {QStringLiteral("SUIVI_STOCK"), 20.0}});
    }
    // A draft invoice whose lines sell those quantities of those articles at 12.00 including VAT.
    void factureArticles(const QString& Num, const std::vector<std::pair<QString, double>>& Lignes, const char* Valide = "F")
    {
        std::vector<TLigneStockee> lignes;
        for (const auto& l : Lignes)
            lignes.push_back({l.second, 10, 12});
        document(Num, QStringLiteral("FA"), lignes, {{QStringLiteral("DF_VALIDE"), QString::fromLatin1(Valide)}});
        // The article is written on the lines after the document exists. DF_LIG starts at 1 and
        // the loop at 0, hence i + 1. TYPE_ART becomes 'Biens' on each line, whatever the
        // article's own type.
        for (int i = 0; i < int(Lignes.size()); ++i)
            sql(QStringLiteral("UPDATE LIGNE_DF SET ART_CODE = :A, TYPE_ART = 'Biens' WHERE DF_NUM = :N AND DF_LIG = :L"),
                {{QStringLiteral("A"), Lignes[i].first}, {QStringLiteral("N"), Num}, {QStringLiteral("L"), i + 1}});
    }
    // The movements of a document in their order: kind, quantity, balance, price and what made them.
    QStringList stock(const QString& Num)
    {
        // The order by ID is the order of insertion that the tests compare, which matters when two
        // lines move the same article.
        return lignes(
            QStringLiteral("SELECT ART_CODE, TYPE_STOCK, STOCK_QTE, SUIVI_STOCK, PRIX_UNIT, TYPE_MAJ FROM STOCK WHERE DF_NUM = :N ORDER BY ID"),
            {{QStringLiteral("N"), Num}});
    }
    // Each invoice's number, validation flag and validation day, by number.
    QStringList etats()
    {
        // The day is cut from the timestamp and written as 2026-03-12; an invoice with no
        // validation day shows "-". Quotes and credit notes are left out, so a test can add them
        // without changing its expected list.
        return lignes(QStringLiteral("SELECT DF_NUM, DF_VALIDE, COALESCE(CAST(CAST(DF_DATE_VALID AS DATE) AS VARCHAR(10)), '-') FROM FACTDEV "
                                     "WHERE DF_TYPE = 'FA' ORDER BY DF_NUM"));
    }
    // The list must have been loaded, by a menu function or a Charger function, before this or the
    // helpers below are used.
    static TClientDataSet& liste() { return MdBaseFactDev->CdsFactValid; }
    // The numbers of the list in its order, and which are ticked.
    static QStringList numeros()
    {
        QStringList n;
        // The walk goes through WithRecord instead of moving the current row itself. Tests count
        // on the position being kept, as when RecNo is still 2 after several walks.
        for (int r = 0; r < liste().RecordCount(); ++r)
            liste().WithRecord(r, [&] { n << liste().FieldByName(QStringLiteral("DF_NUM")).AsString(); });
        return n;
    }
    static QStringList cochees()
    {
        QStringList n;
        for (int r = 0; r < liste().RecordCount(); ++r)
            liste().WithRecord(r, [&] {
                if (liste().FieldByName(QStringLiteral("SELECTION")).AsString() == QLatin1String("T"))
                    n << liste().FieldByName(QStringLiteral("DF_NUM")).AsString();
            });
        return n;
    }
    // Ticks the invoices with "Sélection" on their rows.
    static void cocher(QWidget* Fiche, const QStringList& Numeros)
    {
        for (const QString& n : Numeros) {
            // The button acts on the current row, so the row is found first. A failed assertion
            // leaves this helper only, not the test that called it.
            ASSERT_TRUE(liste().Locate(QStringLiteral("DF_NUM"), n)) << n.toStdString();
            // The button toggles: used on an invoice already ticked, it takes the tick off.
            ClickButton(Fiche, QStringLiteral("BtnSelUn"));
        }
    }
    static void lancer(QWidget* Fiche, const QString& Date = QStringLiteral("12/03/2026"))
    {
        // The un-validation screen has no date field, so the search may find nothing and the date
        // is then left aside. The default day differs from the 10/03/2026 the screen proposes,
        // which shows that the typed date is the one stored.
        if (auto* date = Fiche->findChild<TDateSaisie*>(QStringLiteral("EdDateDebut")))
            TypeText(date, Date);
        ClickButton(Fiche, QStringLiteral("BtnNouveau"));
    }
    static void fermer(QWidget* Fiche) { ClickButton(Fiche, QStringLiteral("BtnFermer")); }
    // The screen shown on the list loaded, as the menu shows it, kept once it closes.
    template <class Ecran> static std::unique_ptr<Ecran> ecran()
    {
        auto fiche = std::make_unique<Ecran>();
        // The unique_ptr owns the screen. Kept alive after closing, it can still be asked whether
        // it is visible, and it is not deleted a second time.
        fiche->setAttribute(Qt::WA_DeleteOnClose, false);
        fiche->show();
        return fiche;
    }
    // Invoices FA-1 to FA-n in that state, listed for the validation or the un-validation.
    void factures(int n, const char* Valide = "F")
    {
        // Numbers start at 1: factures(3) makes FA-1, FA-2 and FA-3.
        for (int i = 1; i <= n; ++i)
            facture(QStringLiteral("FA-%1").arg(i), Valide);
    }
};

} // namespace

TEST_F(ValidationLot, TheTickedInvoicesAreValidatedAtTheTypedDateAndTheOthersComeBackUnticked)
{
    factures(5);
    // This invoice and the next three documents each break one condition of the list: paid,
    // cancelled, already validated, or not an invoice.
    facture(QStringLiteral("FA-REGLEE"), "F", {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}});
    facture(QStringLiteral("FA-ANNULEE"), "F", {{QStringLiteral("DF_ANNULEE"), QStringLiteral("T")}});
    facture(QStringLiteral("FA-VALIDEE"), "T");
    document(QStringLiteral("DV-1"), QStringLiteral("DV"), {{1, 100, 100}});
    // Checks inside the step run only if the screen opens, so this flag catches the case where it
    // never does.
    bool ouverte = false;
    OnNextModal(QStringLiteral("FrmValider"), [&](QWidget* w) {
        ouverte = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Validation de factures"));
        EXPECT_EQ(Control<TDateSaisie>(w, QStringLiteral("EdDateDebut"))->text(), QStringLiteral("10/03/2026"));
        EXPECT_FALSE(Control<QWidget>(w, QStringLiteral("AdvPanelEntite"))->isVisible());
        QStringList attendues
            = {QStringLiteral("FA-1"), QStringLiteral("FA-2"), QStringLiteral("FA-3"), QStringLiteral("FA-4"), QStringLiteral("FA-5")};
        QStringList vues = numeros();
        vues.sort();
        EXPECT_EQ(vues, attendues);
        EXPECT_EQ(liste().FieldByName(QStringLiteral("DF_MONTANT")).DisplayText(), QStringLiteral("100,00"));
        // The ticks are set in an order other than that of the numbers, and leave FA-3 and FA-5
        // out.
        cocher(w, {QStringLiteral("FA-4"), QStringLiteral("FA-1"), QStringLiteral("FA-2")});
        lancer(w);
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("3 factures ont été validées")});
        // After a run without failure the list is read again: the three validated invoices are
        // gone and the two others have no tick.
        vues = numeros();
        vues.sort();
        EXPECT_EQ(vues, (QStringList{QStringLiteral("FA-3"), QStringLiteral("FA-5")}));
        EXPECT_TRUE(cochees().isEmpty());
        EXPECT_EQ(Control<QPushButton>(w, QStringLiteral("BtnTous"))->text(), QStringLiteral("Tous"));
        // Two invoices remain, so the screen stays open and has to be closed here; the menu call
        // below returns only after that.
        fermer(w);
    });
    OuvrirValidationFactures();
    EXPECT_TRUE(ouverte);
    // FA-VALIDEE keeps its missing day: the run did not touch an invoice that was not in the list.
    const QStringList attendu
        = {QStringLiteral("FA-1 T 2026-03-12"), QStringLiteral("FA-2 T 2026-03-12"), QStringLiteral("FA-3 F -"), QStringLiteral("FA-4 T 2026-03-12"),
            QStringLiteral("FA-5 F -"), QStringLiteral("FA-ANNULEE F -"), QStringLiteral("FA-REGLEE F -"), QStringLiteral("FA-VALIDEE T -")};
    EXPECT_EQ(etats(), attendu);
    EXPECT_TRUE(DonneesModifiees);
    // Invoices left and CALCUL_AUTO on: the main window is refreshed once, on closing.
    EXPECT_EQ(rafraichissements, 1);
    EXPECT_EQ(FrmValider, nullptr);
}

TEST_F(ValidationLot, TheCountSaysHowManyWereValidated)
{
    struct Cas {
        int Cochees;
        const char* Texte;
        int Restantes;
    };
    // The case without ticks comes first because the loop does not itself clear DonneesModifiees,
    // which the later cases leave at true. Ticked and remaining always make 3.
    for (const Cas& c : {Cas{0, "Aucune facture validée", 3}, Cas{1, "1 facture a été validée", 2}, Cas{2, "2 factures ont été validées", 1}}) {
        SCOPED_TRACE(c.Texte);
        // The tables are emptied for each case, lines before headers, so that the same three
        // numbers can be inserted again.
        sql(QStringLiteral("DELETE FROM LIGNE_DF"));
        sql(QStringLiteral("DELETE FROM FACTDEV"));
        factures(3);
        messages.clear();
        ASSERT_TRUE(ChargerFacturesAValider(QStringLiteral("TOUTES")));
        const auto garde = ecran<TFrmValider>();
        TFrmValider& fiche = *garde;
        cocher(&fiche, numeros().mid(0, c.Cochees));
        lancer(&fiche);
        // None, one and several have three different sentences, and a run with no tick still gives
        // its message instead of staying silent.
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QString::fromUtf8(c.Texte)});
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_VALIDE = 'F'")).toInt(), c.Restantes);
        EXPECT_EQ(liste().RecordCount(), c.Restantes);
        EXPECT_TRUE(fiche.isVisible());
        // Only a run that wrote marks the documents changed: a run of nothing leaves the main
        // window's figures as they are.
        EXPECT_EQ(DonneesModifiees, c.Cochees > 0);
    }
}

TEST_F(ValidationLot, ForACompanyLiableToVatTheValidatedInvoicesArePostedAfterTheCount)
{
    assujetti(QDate(2026, 1, 1));
    ParamGeneraux->SetGestionTVA(QStringLiteral("D"));
    // The global module pointer is aimed at a local object for the length of the run, and set back
    // to null before that object goes out of scope.
    TMdParamComp comptabilite;
    MdParamComp = &comptabilite;
    // The header totals are given as well as the line: 100 and 20 of VAT make 120.
    for (const char* num : {"FA-1", "FA-2"})
        document(QString::fromLatin1(num), QStringLiteral("FA"), {{1, 100, 120}},
            {{QStringLiteral("DF_MONTANT_TTC"), 120.0}, {QStringLiteral("DF_MONTANT_TVA"), 20.0}, {QStringLiteral("DF_MONTANT"), 100.0}});
    // The lines get an accounting code before the run, since this run also posts what it
    // validates.
    sql(QStringLiteral("UPDATE LIGNE_DF SET CODE_COMPTA = '7060000000'"));
    ASSERT_TRUE(ChargerFacturesAValider(QStringLiteral("TOUTES")));
    {
        const auto garde = ecran<TFrmValider>();
        // One of the two invoices is ticked, so the count of posted invoices below must be 1 and
        // not 2.
        cocher(garde.get(), numeros().mid(0, 1));
        lancer(garde.get());
    }
    MdParamComp = nullptr;
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    // The list compares the order too: the count comes first, then the message about the
    // accounting.
    EXPECT_EQ(messages.textsOf(Kind::Info),
        (QStringList{
            QStringLiteral("1 facture a été validée"), QStringLiteral("La validation des factures nécessite l'excution d' calcul comptable")}));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_VALIDE = 'T' AND TRANSFERT_COMPTA = 'T'")).toInt(), 1);
    EXPECT_GT(valeur(QStringLiteral("SELECT COUNT(*) FROM LIEN_FACT_ECR_COMPTA")).toInt(), 0);
}

TEST_F(ValidationLot, EveryInvoiceTickedClosesTheScreenOnceValidated)
{
    factures(2);
    // With CALCUL_AUTO off, the main window must not be refreshed on closing, even though two
    // invoices were changed.
    ParamGeneraux->SetCalculAuto(false);
    // The step never closes the window. With every invoice validated nothing remains to list, and
    // the screen closes by itself, which lets the menu call return.
    OnNextModal(QStringLiteral("FrmValider"), [&](QWidget* w) {
        auto* tous = Control<QPushButton>(w, QStringLiteral("BtnTous"));
        ClickButton(w, QStringLiteral("BtnTous"));
        EXPECT_EQ(tous->text(), QStringLiteral("Aucun"));
        EXPECT_EQ(cochees().size(), 2);
        // Ctrl+Ins runs the action as "Lancer" does.
        Control<QAction>(w, QStringLiteral("ActCreer"))->trigger();
    });
    OuvrirValidationFactures();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("2 factures ont été validées")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_VALIDE = 'T'")).toInt(), 2);
    EXPECT_EQ(FrmValider, nullptr);
    EXPECT_EQ(rafraichissements, 0);
}

TEST_F(ValidationLot, ClosingAfterValidatingEverythingRefreshesTheMainWindow)
{
    // The single invoice leaves an empty list after the run. Unlike the test before, CALCUL_AUTO
    // stays on, so one refresh is expected.
    facture(QStringLiteral("FA-1"));
    OnNextModal(QStringLiteral("FrmValider"), [&](QWidget* w) {
        cocher(w, {QStringLiteral("FA-1")});
        lancer(w);
    });
    OuvrirValidationFactures();
    EXPECT_EQ(FrmValider, nullptr);
    // The documents changed: the figures of the main window follow, though the list is empty.
    EXPECT_EQ(rafraichissements, 1);
}

TEST_F(ValidationLot, TheTicksFollowTousAucunAndSelection)
{
    factures(3);
    ASSERT_TRUE(ChargerFacturesAValider(QStringLiteral("TOUTES")));
    const auto garde = ecran<TFrmValider>();
    TFrmValider& fiche = *garde;
    EXPECT_TRUE(cochees().isEmpty());
    // The label says what the next click will do: "Tous" ticks every row and then becomes "Aucun".
    ClickButton(&fiche, QStringLiteral("BtnTous"));
    EXPECT_EQ(cochees().size(), 3);
    EXPECT_EQ(fiche.BtnTous->text(), QStringLiteral("Aucun"));
    const QString deuxieme = numeros().at(1);
    // The second invoice is already ticked, so cocher unticks it. Two ticks of three remain, which
    // is no longer everything, and the label goes back to "Tous".
    cocher(&fiche, {deuxieme});
    EXPECT_EQ(cochees().size(), 2);
    EXPECT_FALSE(cochees().contains(deuxieme));
    EXPECT_EQ(fiche.BtnTous->text(), QStringLiteral("Tous"));
    // A double click on the row ticks it again, which ticks every row.
    fiche.DbgExercice->doubleClicked(fiche.DbgExercice->model()->index(1, 0));
    EXPECT_EQ(cochees().size(), 3);
    EXPECT_EQ(fiche.BtnTous->text(), QStringLiteral("Aucun"));
    // The label reads "Aucun" at this point, so the same button now clears the three ticks.
    ClickButton(&fiche, QStringLiteral("BtnTous"));
    EXPECT_TRUE(cochees().isEmpty());
    EXPECT_EQ(fiche.BtnTous->text(), QStringLiteral("Tous"));
    // The current row is still the second, where cocher had put it: ticking all, clearing all and
    // reading the list do not move it.
    EXPECT_EQ(liste().RecNo(), 2);
}

TEST_F(ValidationLot, TheNavigationButtonsFollowTheRow)
{
    // Three invoices give a middle row, where the four buttons are enabled together.
    factures(3);
    ASSERT_TRUE(ChargerFacturesAValider(QStringLiteral("TOUTES")));
    const auto garde = ecran<TFrmValider>();
    TFrmValider& fiche = *garde;
    // One character per button in the order first, previous, next, last: "0011" is the first row,
    // "1100" the last.
    const auto etat = [&] {
        QString e;
        for (QPushButton* b : {fiche.BtnFirst, fiche.BtnPrec, fiche.BtnSuiv, fiche.BtnLast})
            e += QLatin1Char(b->isEnabled() ? '1' : '0');
        return e;
    };
    EXPECT_EQ(etat(), QStringLiteral("0011"));
    ClickButton(&fiche, QStringLiteral("BtnSuiv"));
    EXPECT_EQ(etat(), QStringLiteral("1111"));
    ClickButton(&fiche, QStringLiteral("BtnLast"));
    EXPECT_EQ(etat(), QStringLiteral("1100"));
}

TEST_F(ValidationLot, AStockManagedLineLeavesOneMovementOutAtItsPriceWithTheBalance)
{
    articleStocke(QStringLiteral("VIS"));
    articleStocke(QStringLiteral("ECROU"));
    // An article whose stock is not managed. Its line is marked 'Biens' by factureArticles like
    // the others, so it is the article's setting that keeps it from moving any stock.
    article(QStringLiteral("CONSEIL"), QStringLiteral("Services"), {{50, 60}});
    // From 20, the two lines of VIS leave 17 and then 15. The quantity of -1 for ECROU is written
    // as an entry of 1, which gives 21.
    factureArticles(QStringLiteral("FA-1"),
        {{QStringLiteral("VIS"), 3}, {QStringLiteral("CONSEIL"), 2}, {QStringLiteral("VIS"), 2}, {QStringLiteral("ECROU"), -1}});
    ASSERT_TRUE(ChargerFacturesAValider(QStringLiteral("TOUTES")));
    const auto garde = ecran<TFrmValider>();
    TFrmValider& fiche = *garde;
    cocher(&fiche, {QStringLiteral("FA-1")});
    lancer(&fiche);
    // Two lines of one article move its one balance; a returned quantity comes back in.
    EXPECT_EQ(stock(QStringLiteral("FA-1")),
        (QStringList{QStringLiteral("VIS Sortie 3 17 12 Facture"), QStringLiteral("VIS Sortie 2 15 12 Facture"),
            QStringLiteral("ECROU Entree 1 21 12 Facture")}));
    // No low-stock message: the batch asks nothing.
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("1 facture a été validée")});
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());
}

TEST_F(ValidationLot, AFailureStopsTheRunAtItsInvoiceAndKeepsTheOnesBefore)
{
    articleStocke(QStringLiteral("VIS"));
    for (const char* n : {"FA-1", "FA-2", "FA-3"})
        factureArticles(QString::fromLatin1(n), {{QStringLiteral("VIS"), 1}});
    ASSERT_TRUE(ChargerFacturesAValider(QStringLiteral("TOUTES")));
    // The run follows the order of the list, so the invoice made to fail is picked by its place
    // there, the second, and not by its number.
    const QStringList ordre = numeros();
    ASSERT_EQ(ordre.size(), 3);
    // The exception is created before the trigger whose body names it. The trigger refuses the
    // stock movement of that one invoice and lets the others through.
    sql(QStringLiteral("CREATE EXCEPTION E_TEST_STOCK 'Sortie de stock refusée'"));
    sql(QStringLiteral("CREATE TRIGGER STOCK_REFUS FOR STOCK BEFORE INSERT AS BEGIN IF (NEW.DF_NUM = '%1') THEN EXCEPTION E_TEST_STOCK; END")
            .arg(ordre[1]));
    const auto garde = ecran<TFrmValider>();
    TFrmValider& fiche = *garde;
    ClickButton(&fiche, QStringLiteral("BtnTous"));
    lancer(&fiche);

    // The run had validated one invoice when it stopped, and still reports it beside the error.
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("1 facture a été validée")});
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Sortie de stock refusée")});
    const auto valide = [&](const QString& n) {
        return valeur(QStringLiteral("SELECT DF_VALIDE FROM FACTDEV WHERE DF_NUM = :N"), {{QStringLiteral("N"), n}}).toString();
    };
    EXPECT_EQ(valide(ordre[0]), QStringLiteral("T"));
    EXPECT_EQ(stock(ordre[0]).size(), 1);
    // The failing invoice is rolled back whole: its validation went with its stock.
    EXPECT_EQ(valide(ordre[1]), QStringLiteral("F"));
    EXPECT_TRUE(stock(ordre[1]).isEmpty());
    // The third invoice was never reached: the run does not skip the failing one to go on.
    EXPECT_EQ(valide(ordre[2]), QStringLiteral("F"));
    // The list is not reloaded; the invoice done is unticked, so that a second run leaves it.
    EXPECT_EQ(numeros(), ordre);
    EXPECT_EQ(cochees(), (QStringList{ordre[1], ordre[2]}));

    // With the trigger gone the same screen is run again on the ticks left by the first run,
    // without typing the date again.
    sql(QStringLiteral("DROP TRIGGER STOCK_REFUS"));
    messages.clear();
    ClickButton(&fiche, QStringLiteral("BtnNouveau"));
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("2 factures ont été validées")});
    // Still one movement: the first invoice was not taken out of stock a second time. Over the two
    // runs that makes three exits for three invoices.
    EXPECT_EQ(stock(ordre[0]).size(), 1);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM STOCK WHERE TYPE_STOCK = 'Sortie'")).toInt(), 3);
    // The second run validated the last two, so the screen has closed itself.
    EXPECT_FALSE(fiche.isVisible());
}

TEST_F(ValidationLot, AnInvoiceValidatedElsewhereMeanwhileIsNeitherCountedNorDestockedTwice)
{
    articleStocke(QStringLiteral("VIS"));
    factureArticles(QStringLiteral("FA-1"), {{QStringLiteral("VIS"), 1}});
    // The list is loaded before the update below, and so still offers an invoice that the database
    // already holds as validated.
    ASSERT_TRUE(ChargerFacturesAValider(QStringLiteral("TOUTES")));
    sql(QStringLiteral("UPDATE FACTDEV SET DF_VALIDE = 'T' WHERE DF_NUM = 'FA-1'"));
    const auto garde = ecran<TFrmValider>();
    TFrmValider& fiche = *garde;
    cocher(&fiche, {QStringLiteral("FA-1")});
    lancer(&fiche);
    // The state is checked again in the database during the run: the invoice gives an error,
    // counts for nothing and moves no stock.
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Aucune facture validée")});
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("La facture N° FA-1 n'est plus à valider")});
    EXPECT_TRUE(stock(QStringLiteral("FA-1")).isEmpty());
}

TEST_F(ValidationLot, AValidationDateThatCannotBeIsRefusedBeforeAnyChange)
{
    struct Cas {
        const char* Saisie;
        bool Cloture;
        const char* Erreur;
    };
    // The two middle dates are the day before the fiscal year and the day after it. 31/02/2026 is
    // no date at all and has its own message. The last case has a good date but a closed year.
    const Cas cas[] = {
        {"", false, "La date de validation est obligatoire, veuillez vérifier votre saisie"},
        {"31/12/2025", false, "La date de validation doit être comprise entre le 01/01/2026 et le 31/12/2026 veuillez vérifier votre saisie"},
        {"01/01/2027", false, "La date de validation doit être comprise entre le 01/01/2026 et le 31/12/2026 veuillez vérifier votre saisie"},
        {"31/02/2026", false, "La date saisie est incorrecte, veuillez vérifier votre saisie"},
        {"12/03/2026", true, "Opération interdite sur un exercice clôturé"},
    };
    facture(QStringLiteral("FA-1"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Saisie);
        ExerciceCourantCloture = c.Cloture;
        // The list is loaded again for each case so that it starts without ticks; as cocher
        // toggles, a tick left from the case before would be taken off.
        ASSERT_TRUE(ChargerFacturesAValider(QStringLiteral("TOUTES")));
        const auto garde = ecran<TFrmValider>();
        TFrmValider& fiche = *garde;
        cocher(&fiche, {QStringLiteral("FA-1")});
        // Cleared after the tick and before the run, so that what is read next comes from the run
        // alone.
        messages.clear();
        lancer(&fiche, QString::fromLatin1(c.Saisie));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.Erreur)});
        EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
        EXPECT_EQ(etats(), QStringList{QStringLiteral("FA-1 F -")});
        EXPECT_FALSE(DonneesModifiees);
        // The tick survives the refusal, so the user can correct the date and run again without
        // choosing anew.
        EXPECT_EQ(cochees(), QStringList{QStringLiteral("FA-1")});
    }
    // The flag is a global, so it is put back before the test ends.
    ExerciceCourantCloture = false;
}

TEST_F(ValidationLot, EnterInTheDateRunsTheValidationAndEscapeCloses)
{
    factures(2);
    OnNextModal(QStringLiteral("FrmValider"), [&](QWidget* w) {
        cocher(w, {QStringLiteral("FA-2")});
        // Enter in the field does the work of the button. FA-1 is left to validate, so the screen
        // stays open for Escape to close it.
        TypeText(w, QStringLiteral("EdDateDebut"), QStringLiteral("15/03/2026"), AfterTyping::Enter);
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("1 facture a été validée")});
        PressKey(w, Qt::Key_Escape);
    });
    OuvrirValidationFactures();
    EXPECT_EQ(FrmValider, nullptr);
    EXPECT_EQ(etats(), (QStringList{QStringLiteral("FA-1 F -"), QStringLiteral("FA-2 T 2026-03-15")}));
}

TEST_F(ValidationLot, AnInvoiceOfAFiledVatPeriodWaitsForTheUsersYes)
{
    // The invoice's own date, 15 January, falls in the declared period from 1 to 31 January. Both
    // invoices are validated at 12 March, so it is not the validation date that raises the
    // question.
    facture(QStringLiteral("FA-JANVIER"), "F", {{QStringLiteral("DF_DATE"), QDate(2026, 1, 15)}});
    facture(QStringLiteral("FA-MARS"));
    inserer(QStringLiteral("DECLA_TVA"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_DEBUT"), QDate(2026, 1, 1)}, {QStringLiteral("DATE_FIN"), QDate(2026, 1, 31)},
            {QStringLiteral("ETAT"), QStringLiteral("Déclarée")}});
    // The answer is queued before the run, which asks its question while lancer is still
    // executing.
    messages.answer(false);
    ASSERT_TRUE(ChargerFacturesAValider(QStringLiteral("TOUTES")));
    const auto garde = ecran<TFrmValider>();
    TFrmValider& fiche = *garde;
    ClickButton(&fiche, QStringLiteral("BtnTous"));
    lancer(&fiche);
    // Asked once, for the January invoice. A "no" leaves that invoice out without stopping the
    // run: the March one is still validated.
    EXPECT_EQ(messages.callsOf(Kind::ConfValidationTVA).size(), 1u);
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("1 facture a été validée")});
    EXPECT_EQ(etats(), (QStringList{QStringLiteral("FA-JANVIER F -"), QStringLiteral("FA-MARS T 2026-03-12")}));
    // The invoice declined is listed again, unticked, and the button ticks it.
    EXPECT_EQ(numeros(), QStringList{QStringLiteral("FA-JANVIER")});
    EXPECT_TRUE(cochees().isEmpty());
    EXPECT_EQ(fiche.BtnTous->text(), QStringLiteral("Tous"));
}

TEST_F(ValidationLot, TheMenuEntriesSayWhenNothingIsListed)
{
    // Paid: neither to validate nor to take back.
    facture(QStringLiteral("FA-REGLEE"), "T", {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}});
    struct Cas {
        void (*Ouvrir)();
        const char* Texte;
    };
    // No modal step is registered, as both entries are expected to return after their message
    // without showing a screen.
    for (const Cas& c : {Cas{&OuvrirValidationFactures, "Il n'existe aucune facture à valider"},
             Cas{&OuvrirDevalidationFactures, "Il n'existe aucune facture à dé-valider"}}) {
        SCOPED_TRACE(c.Texte);
        messages.clear();
        c.Ouvrir();
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QString::fromUtf8(c.Texte)});
        EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    }
}

TEST_F(ValidationLot, AnEntityWithNothingToTakeBackSaysSo)
{
    ParamGeneraux->SetMultiEntites(true);
    // The entity is inserted before the screen is built, because setCurrentText does nothing in a
    // non-editable combo box when the text is not among its entries.
    inserer(QStringLiteral("ENTITE"), {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Vide")}});
    facture(QStringLiteral("FA-1"), "T");
    ASSERT_TRUE(ChargerFacturesADevalider(QStringLiteral("TOUTES")));
    const auto garde = ecran<TFrmDeValider>();
    TFrmDeValider& fiche = *garde;
    EXPECT_TRUE(fiche.PanelEntite->isVisible());
    // The panel has a different object name here than on the validation screen, where it is found
    // as "AdvPanelEntite".
    EXPECT_EQ(fiche.PanelEntite->objectName(), QStringLiteral("AdvSmoothPanel19"));
    fiche.EdEntite->setCurrentText(QStringLiteral("Vide"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucune facture à dévalider pour cette entité")});
    // The empty choice is an error message, but the screen stays open with its button off, so that
    // another entity can be picked.
    EXPECT_FALSE(fiche.BtnNouveau->isEnabled());
    EXPECT_TRUE(liste().IsEmpty());
}

TEST_F(ValidationLot, AnEntityWithoutInvoicesDisablesTheRunAndAnotherEnablesItAgain)
{
    ParamGeneraux->SetMultiEntites(true);
    const QString atelier = QStringLiteral("L'Atelier");
    for (const QString& nom : {atelier, QStringLiteral("Vide")})
        inserer(QStringLiteral("ENTITE"), {{QStringLiteral("ENTITE_RAISOC"), nom}});
    facture(QStringLiteral("FA-ATELIER"), "F", {{QStringLiteral("ENTITE_RAISOC"), atelier}});
    facture(QStringLiteral("FA-SOCIETE"), "F", {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Atelier Brenvo")}});
    // The main entity is the one selected at opening, so the list starts with its single invoice
    // instead of both.
    EntitePrincipale = atelier;
    OnNextModal(QStringLiteral("FrmValider"), [&](QWidget* w) {
        auto* entite = Control<QComboBox>(w, QStringLiteral("EdEntite"));
        EXPECT_TRUE(Control<QWidget>(w, QStringLiteral("AdvPanelEntite"))->isVisible());
        EXPECT_EQ(entite->currentText(), atelier);
        EXPECT_EQ(numeros(), QStringList{QStringLiteral("FA-ATELIER")});
        const QStringList actions = {QStringLiteral("BtnTous"), QStringLiteral("BtnSelUn"), QStringLiteral("BtnNouveau")};
        // One character per button, ticking all, ticking one and running: "000" when nothing is
        // listed, "111" when something is.
        const auto actives = [&] {
            QString e;
            for (const QString& b : actions)
                e += QLatin1Char(Control<QPushButton>(w, b)->isEnabled() ? '1' : '0');
            return e;
        };
        entite->setCurrentText(QStringLiteral("Vide"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucune facture à valider pour cette entité")});
        EXPECT_EQ(actives(), QStringLiteral("000"));
        EXPECT_FALSE(Control<QPushButton>(w, QStringLiteral("BtnFirst"))->isEnabled());
        EXPECT_FALSE(Control<QPushButton>(w, QStringLiteral("BtnLast"))->isEnabled());
        // The shortcut is off too.
        Control<QAction>(w, QStringLiteral("ActCreer"))->trigger();
        // The action was triggered but did nothing: a run, even without ticks, would have given
        // its count as a message.
        EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
        entite->setCurrentText(QStringLiteral("TOUTES"));
        EXPECT_EQ(actives(), QStringLiteral("111"));
        EXPECT_EQ(numeros().size(), 2);
        // No run took place and two invoices are listed, so the step has to close the window
        // itself.
        fermer(w);
    });
    OuvrirValidationFactures();
}

TEST_F(ValidationLot, OnlyUnpaidValidatedInvoicesWithoutReceiptOrPaidDepositAreListedForUnValidation)
{
    for (const char* n : {"FA-1", "FA-2", "FA-3", "FA-4", "FA-RECETTE", "FA-ACOMPTE-PAYE", "FA-ACOMPTE-DU"})
        facture(QString::fromLatin1(n), "T", {{QStringLiteral("DF_DATE_VALID"), Jour}});
    facture(QStringLiteral("FA-BROUILLON"));
    facture(QStringLiteral("FA-REGLEE"), "T", {{QStringLiteral("DF_REGLEE"), QStringLiteral("T")}});
    // A receipt of 40 on an invoice that is not marked paid: a partial payment is enough to keep
    // it out of the list.
    inserer(QStringLiteral("RECETTE"),
        {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1},
            {QStringLiteral("DF_NUM"), QStringLiteral("FA-RECETTE")}, {QStringLiteral("TYPE_DF"), QStringLiteral("FA")},
            {QStringLiteral("RC_DATE"), Jour}, {QStringLiteral("RC_MONTANT"), 40.0}});
    // Two validated deposits that differ only by the paid flag. The paid one keeps its invoice out
    // and the one still due does not. Inside the loop the name facture is the invoice number and
    // hides the fixture's method.
    for (const auto& [acompte, facture, reglee] : {std::tuple{"AC-1", "FA-ACOMPTE-PAYE", "T"}, std::tuple{"AC-2", "FA-ACOMPTE-DU", "F"}})
        inserer(QStringLiteral("FACTACT"),
            {{QStringLiteral("DF_NUM"), QString::fromLatin1(acompte)}, {QStringLiteral("ID_EXERCICE"), 1},
                {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_DATE_ACT"), Jour}, {QStringLiteral("DF_MONTANT"), 50.0},
                {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_REGLEE"), QString::fromLatin1(reglee)},
                {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("DF_FACT_ASS"), QString::fromLatin1(facture)}});
    ASSERT_TRUE(ChargerFacturesADevalider(QStringLiteral("TOUTES")));
    QStringList vues = numeros();
    vues.sort();
    EXPECT_EQ(vues,
        (QStringList{
            QStringLiteral("FA-1"), QStringLiteral("FA-2"), QStringLiteral("FA-3"), QStringLiteral("FA-4"), QStringLiteral("FA-ACOMPTE-DU")}));
    EXPECT_TRUE(cochees().isEmpty());
}

TEST_F(ValidationLot, TwoOfFourTakenBackAreDraftsAgainWithTheirStockBack)
{
    articleStocke(QStringLiteral("VIS"));
    for (const char* n : {"FA-1", "FA-2", "FA-3", "FA-4"}) {
        const QString numero = QString::fromLatin1(n);
        // The invoices are inserted as validated without going through the validation, so the day
        // and the stock exit it would have left are added by hand below.
        factureArticles(numero, {{QStringLiteral("VIS"), 2}}, "T");
        sql(QStringLiteral("UPDATE FACTDEV SET DF_DATE_VALID = :D WHERE DF_NUM = :N"), {{QStringLiteral("D"), Jour}, {QStringLiteral("N"), numero}});
        inserer(QStringLiteral("STOCK"),
            {{QStringLiteral("ART_CODE"), QStringLiteral("VIS")}, {QStringLiteral("TYPE_STOCK"), QStringLiteral("Sortie")},
                {QStringLiteral("STOCK_QTE"), 2.0}, {QStringLiteral("DF_NUM"), numero}, {QStringLiteral("TYPE_MAJ"), QStringLiteral("Facture")},
                {QStringLiteral("PRIX_UNIT"), 12.0}});
    }
    OnNextModal(QStringLiteral("FrmDeValider"), [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Dé-validation des factures (aucun encaissement perçu sur ces factures)"));
        EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("EdDateDebut")), nullptr);
        EXPECT_EQ(Control<TGrille>(w, QStringLiteral("DbgExercice"))->toolTip(), QStringLiteral("Liste des factures pouvant être dévalidées"));
        // The invoices are ticked in the reverse of their numbers, and the first and last of the
        // four are left as they were.
        cocher(w, {QStringLiteral("FA-3"), QStringLiteral("FA-2")});
        ClickButton(w, QStringLiteral("BtnNouveau"));
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("2 factures ont été dévalidées")});
        QStringList vues = numeros();
        vues.sort();
        EXPECT_EQ(vues, (QStringList{QStringLiteral("FA-1"), QStringLiteral("FA-4")}));
        fermer(w);
    });
    OuvrirDevalidationFactures();
    // Taking an invoice back also clears its validation day; the other two keep theirs.
    EXPECT_EQ(etats(),
        (QStringList{
            QStringLiteral("FA-1 T 2026-03-10"), QStringLiteral("FA-2 F -"), QStringLiteral("FA-3 F -"), QStringLiteral("FA-4 T 2026-03-10")}));
    for (const char* n : {"FA-2", "FA-3"})
        EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(TYPE_STOCK || ' ' || CAST(STOCK_QTE AS NUMERIC(9,2)) || ' ' || TYPE_MAJ, '; ') FROM "
                                        "(SELECT * FROM STOCK WHERE DF_NUM = :N ORDER BY ID)"),
                      {{QStringLiteral("N"), QString::fromLatin1(n)}})
                      .toString(),
            QStringLiteral("Sortie 2.00 Facture; Entree 2.00 Devalidation facture"));
    EXPECT_TRUE(stock(QStringLiteral("FA-1")).size() == 1 && stock(QStringLiteral("FA-4")).size() == 1);
    EXPECT_EQ(rafraichissements, 1);
}

TEST_F(ValidationLot, TheUnValidationCountSaysHowManyAndTakingAllBackCloses)
{
    struct Cas {
        int Cochees;
        const char* Texte;
        bool Ouverte;
    };
    // Both invoices start validated, so the number of drafts afterwards equals the number of
    // ticks. With 2 of 2 taken back nothing is left to list, and the screen closes.
    for (const Cas& c :
        {Cas{0, "Aucune facture dévalidée", true}, Cas{1, "1 facture a été dévalidée", true}, Cas{2, "2 factures ont été dévalidées", false}}) {
        SCOPED_TRACE(c.Texte);
        sql(QStringLiteral("DELETE FROM LIGNE_DF"));
        sql(QStringLiteral("DELETE FROM FACTDEV"));
        factures(2, "T");
        messages.clear();
        ASSERT_TRUE(ChargerFacturesADevalider(QStringLiteral("TOUTES")));
        const auto garde = ecran<TFrmDeValider>();
        TFrmDeValider& fiche = *garde;
        cocher(&fiche, numeros().mid(0, c.Cochees));
        ClickButton(&fiche, QStringLiteral("BtnNouveau"));
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QString::fromUtf8(c.Texte)});
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTDEV WHERE DF_VALIDE = 'F'")).toInt(), c.Cochees);
        EXPECT_EQ(fiche.isVisible(), c.Ouverte);
    }
}

TEST_F(ValidationLot, AnInvoiceTakenBackHasItsEntryReversedAndIsPostedAgainAtItsNextValidation)
{
    assujetti(QDate(2020, 1, 1));
    venteMixte(QStringLiteral("FA-1"));
    // The sale is posted by a direct call, and again with the same arguments at the end, so the
    // two sets of balances can be compared.
    md->Transfert_Compta_Validation(
        QStringLiteral("CL00001"), QStringLiteral("FA"), QStringLiteral("FA-1"), 0, 0, false, QStringLiteral("T"), QStringLiteral("F"));
    const QStringList posee = parCompte(QStringLiteral("FA-1"));
    // Without an entry to start from, the comparisons of balances below would hold between empty
    // lists and prove nothing.
    ASSERT_FALSE(posee.isEmpty());
    // What the books still say the invoice is worth, account by account.
    const auto soldes = [&] {
        // Debit less credit for each account, in hundredths as whole numbers: a balance of 120.00
        // reads 12000. An account whose debit and credit cancel out falls under 0.005 and is
        // dropped, so a sale fully reversed gives an empty list.
        return lignes(QStringLiteral("SELECT CODE_COMPTE, CAST(SUM(COALESCE(MONTANT_DEBIT, 0) - COALESCE(MONTANT_CREDIT, 0)) * 100 AS INTEGER) "
                                     "FROM TRANSFERT_COMPTA WHERE DF_NUM = 'FA-1' GROUP BY CODE_COMPTE "
                                     "HAVING ABS(SUM(COALESCE(MONTANT_DEBIT, 0) - COALESCE(MONTANT_CREDIT, 0))) >= 0.005 ORDER BY CODE_COMPTE"));
    };
    const QStringList vente = soldes();

    // A closed year keeps its entries, and the invoice its validation.
    ExerciceCourantCloture = true;
    // The run is refused and the invoice stays in the list, so the step closes the window itself.
    OnNextModal(QStringLiteral("FrmDeValider"), [&](QWidget* w) {
        cocher(w, {QStringLiteral("FA-1")});
        ClickButton(w, QStringLiteral("BtnNouveau"));
        fermer(w);
    });
    OuvrirDevalidationFactures();
    ExerciceCourantCloture = false;
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Opération interdite sur un exercice clôturé")});
    // The two flags are read side by side: "TT" is validated and posted, "FF" neither.
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_VALIDE || TRANSFERT_COMPTA FROM FACTDEV WHERE DF_NUM = 'FA-1'")).toString(), QStringLiteral("TT"));
    EXPECT_EQ(soldes(), vente);

    messages.clear();
    // The year is open again. The step does not close the window this time: the only invoice is
    // taken back and the screen closes on its own.
    OnNextModal(QStringLiteral("FrmDeValider"), [&](QWidget* w) {
        cocher(w, {QStringLiteral("FA-1")});
        ClickButton(w, QStringLiteral("BtnNouveau"));
    });
    OuvrirDevalidationFactures();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList());
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_VALIDE || TRANSFERT_COMPTA FROM FACTDEV WHERE DF_NUM = 'FA-1'")).toString(), QStringLiteral("FF"));
    EXPECT_TRUE(soldes().isEmpty());

    // Validated again: the books hold the sale once.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_VALIDE = 'T' WHERE DF_NUM = 'FA-1'"));
    md->Transfert_Compta_Validation(
        QStringLiteral("CL00001"), QStringLiteral("FA"), QStringLiteral("FA-1"), 0, 0, false, QStringLiteral("T"), QStringLiteral("F"));
    // The same balances as after the first posting. Had the reversal been incomplete, or the sale
    // posted twice, some account would differ.
    EXPECT_EQ(soldes(), vente);
}
