/*
 * Drives the main window through its menu actions, icons and keys, then checks the messages shown,
 * the dialogs opened and the program-wide state left behind. A test usually prepares rows,
 * settings or globals, builds the window with Fenetre(), and triggers an action found by object
 * name. A dialog blocks the trigger until it closes, so the step that will answer it is queued
 * with OnNextModal beforehand. Where the real screen does not matter, DefinirCommande swaps the
 * handler for a counter, which leaves the checks made before the handler in place.
 */
#include "AppSettings.h"
#include "FCliDistance.h"
#include "FFactures.h"
#include "Globales.h"
#include "ModalDriver.h"
#include "PrincipaleFixture.h"
#include "ServeursHttp.h"
#include "UClasses.h"
#include "UClassesParam.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

using Kind = ScriptedMessages::Kind;

const QString TitreProgramme = QStringLiteral("Ombrix ZOZUV-ORIDURUD-TVA 2024-Update-3.08");
// Built from the constant above it. Both are initialised in order of definition within this
// translation unit, so the two lines must not be swapped.
const QString SansExercice = TitreProgramme + QStringLiteral(" - Aucun exercice ouvert");

// Counts the runs of replaced commands. The handlers hold it by reference while the window stays
// with the fixture until TearDown, so no such command may be triggered once the test body has
// ended.
struct Ouvertures {
    int Nombre = 0;
};

using Principale = FenetrePrincipaleTest;

} // namespace

// Covers no year, a year straddling two calendar years and a plain calendar year. The expected
// text shows days and months on two digits, so 1 February 2024 must come out as 01/02/2024.
TEST_F(Principale, CaptionNamesTheCurrentFiscalYearOrSaysThereIsNone)
{
    const struct {
        int id;
        QDate debut;
        QDate fin;
        QString titre;
    } cas[] = {
        {0, {}, {}, SansExercice},
        {3, {2024, 2, 1}, {2025, 1, 31}, TitreProgramme + QStringLiteral(" - Exercice : du 01/02/2024 au 31/01/2025")},
        {12, {2023, 1, 1}, {2023, 12, 31}, TitreProgramme + QStringLiteral(" - Exercice : du 01/01/2023 au 31/12/2023")},
    };
    for (const auto& c : cas) {
        // The globals are set before Fenetre() because the caption is checked straight after
        // creation. Each pass builds a new window, so no caption carries over from the previous
        // case.
        IdExerciceCourant = c.id;
        DebutExerciceCourant = c.debut;
        FinExerciceCourant = c.fin;
        EXPECT_EQ(Fenetre().windowTitle(), c.titre);
    }
}

// The fixture adds no fiscal year, so each command has to stop at its guard. The table pairs the
// menu item with the handler name it runs, the refusal text, and the document kind expected in
// TypeDFCourant.
TEST_F(Principale, AGuardedCommandWithoutAnyFiscalYearShowsItsTextAndOpensNothing)
{
    // Liability is granted up front so that the missing year, and not the VAT status, is what the
    // refusals report.
    Entreprise->SetAssujettiTVA(true);
    const QString factures = QStringLiteral("Aucun exercice ouvert - <B>Saisie de factures ou devis impossible</B>");
    const QString achats = QStringLiteral("Aucun exercice ouvert - <B>Saisie des achats impossible</B>");
    const struct {
        const char* item;
        const char* gestionnaire;
        QString texte;
        QString genre;
    } cas[] = {
        {"Devis2", "ImgDevisInactifClick", factures, QStringLiteral("DV")},
        {"BDC", "ImgBdCInactifClick", factures, QStringLiteral("BC")},
        {"GestionFactures1", "ImgFactInactifClick", factures, QStringLiteral("FA")},
        {"Facturedavoir1", "Facturedavoir1Click", factures, QStringLiteral("AV")},
        {"Facturesdacompte1", "Facturesdacompte1Click", factures, QStringLiteral("AC")},
        {"Facturess1", "Facturess1Click", factures, QStringLiteral("AA")},
        {"Depenses", "DepensesClick", achats, QString()},
        {"Effectus1", "Effectus1Click", achats, QString()},
        {"Recette1", "Recette1Click", QStringLiteral("Aucun exercice ouvert - Saisie des achats impossible"), QString()},
        {"Enattentedevalidation1", "Enattentedevalidation1Click",
            QStringLiteral("Aucun exercice ouvert - <B>Affichage de la liste des factures en attente de validation impossible</B>"), QString()},
        {"Enattente1", "Enattente1Click", QStringLiteral("Aucun exercice ouvert - <B>Visualisation des règlements en attente impossible</B>"),
            QString()},
        {"PrparationdclarationTVA1", "PrparationdclarationTVA1Click",
            QStringLiteral("Aucun exercice ouvert - <B>Accès à la déclaration de TVA impossible</B>"), QString()},
    };
    TFrmPrincipale& fenetre = Fenetre();
    Ouvertures ouvertures;
    for (const auto& c : cas) {
        // The real handler is replaced by a counter under the same name. The guard still runs in
        // front of it, which is how the zero checked after the loop shows that nothing got
        // through.
        fenetre.DefinirCommande(QString::fromLatin1(c.gestionnaire), [&ouvertures] { ++ouvertures.Nombre; });
        // A foreign caption makes the later check meaningful: the refusal itself has to write the
        // "no year open" caption back, since the one from creation is gone.
        fenetre.setWindowTitle(QStringLiteral("autre"));
        // Cleared on each pass so a kind left by the previous row cannot satisfy the next one. For
        // Devis2 the kind becomes DV even though the command is refused; for the purchase rows it
        // must stay empty.
        TypeDFCourant.clear();
        messages.clear();
        Action(QString::fromLatin1(c.item))->trigger();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{c.texte}) << c.item;
        EXPECT_EQ(TypeDFCourant, c.genre) << c.item;
        EXPECT_EQ(fenetre.windowTitle(), SansExercice) << c.item;
    }
    // One total for all twelve rows: a single handler run anywhere in the loop makes this fail.
    EXPECT_EQ(ouvertures.Nombre, 0);
    EXPECT_EQ(IdExerciceCourant, 0);
}

// The icon is a pair of buttons, one for the normal look and one for the highlighted look, of
// which one is shown at a time. A refusal must not leave the highlighted one in place.
TEST_F(Principale, TheIconOfAGuardedCommandComesBackToItsNormalButtonWhenRefused)
{
    TFrmPrincipale& fenetre = Fenetre();
    Ouvertures ouvertures;
    fenetre.DefinirCommande(QStringLiteral("DepensesClick"), [&ouvertures] { ++ouvertures.Nombre; });
    QTest::mouseClick(Controle<QToolButton>(QStringLiteral("ImgDepenseInactif")), Qt::LeftButton);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucun exercice ouvert - <B>Saisie des achats impossible</B>")});
    EXPECT_EQ(ouvertures.Nombre, 0);
    // isHidden() looks at the button's own state and not at its parents, so the result does not
    // depend on whether the panel around it is on screen.
    EXPECT_FALSE(Controle<QToolButton>(QStringLiteral("ImgDepenseInactif"))->isHidden());
    EXPECT_TRUE(Controle<QToolButton>(QStringLiteral("ImgDepenseActif"))->isHidden());
}

// With a single row in EXERCICES the command takes that year without asking, even a closed one,
// and copies its id, dates and closed flag into the globals before the handler runs.
TEST_F(Principale, TheOnlyFiscalYearBecomesCurrentAndTheListOpensWithItsIconHighlighted)
{
    AjouterExercice(7, {2024, 1, 1}, {2024, 12, 31}, true);
    TFrmPrincipale& fenetre = Fenetre();
    auto* actif = Controle<QToolButton>(QStringLiteral("ImgFactActif"));
    auto* inactif = Controle<QToolButton>(QStringLiteral("ImgFactInactif"));
    struct {
        int nombre = 0;
        int exercice = 0;
        QString genre;
        bool surligne = false;
    } vu;
    // The values are captured inside the handler because the highlight lasts only while the
    // command runs. Looking after the click would find the normal button back and miss it.
    fenetre.DefinirCommande(QStringLiteral("ImgFactInactifClick"), [&] {
        ++vu.nombre;
        vu.exercice = IdExerciceCourant;
        vu.genre = TypeDFCourant;
        vu.surligne = !actif->isHidden() && inactif->isHidden();
    });
    // A real mouse click on the normal button, where other tests trigger the menu item. Both
    // routes lead to the same handler name.
    QTest::mouseClick(inactif, Qt::LeftButton);
    EXPECT_EQ(vu.nombre, 1);
    EXPECT_EQ(vu.exercice, 7);
    EXPECT_EQ(vu.genre, QStringLiteral("FA"));
    EXPECT_TRUE(vu.surligne);
    EXPECT_TRUE(ExerciceCourantCloture);
    EXPECT_EQ(DebutExerciceCourant, QDate(2024, 1, 1));
    EXPECT_EQ(FinExerciceCourant, QDate(2024, 12, 31));
    EXPECT_EQ(fenetre.windowTitle(), TitreProgramme + QStringLiteral(" - Exercice : du 01/01/2024 au 31/12/2024"));
    // Once the handler has returned, the pair is swapped back: highlighted button hidden, normal
    // one shown.
    EXPECT_TRUE(actif->isHidden());
    EXPECT_FALSE(inactif->isHidden());
    EXPECT_TRUE(messages.calls().empty());
}

// Two years leave a choice, so the command puts up a picker before it runs. Cancelling must leave
// no current year, no opened list and the caption unchanged.
TEST_F(Principale, SeveralFiscalYearsAskThePickerAndCancellingOpensNothing)
{
    AjouterExercice(1, {2023, 1, 1}, {2023, 12, 31});
    AjouterExercice(2, {2024, 1, 1}, {2024, 12, 31});
    TFrmPrincipale& fenetre = Fenetre();
    Ouvertures ouvertures;
    fenetre.DefinirCommande(QStringLiteral("ImgDevisInactifClick"), [&ouvertures] { ++ouvertures.Nombre; });

    // Queued before the trigger, because the trigger does not return until the picker has been
    // closed.
    OnNextModal([](QWidget* picker) { picker->findChild<QPushButton*>(QStringLiteral("BtnAnnuler"))->click(); });
    Action(QStringLiteral("Devis2"))->trigger();
    EXPECT_EQ(ouvertures.Nombre, 0);
    EXPECT_EQ(IdExerciceCourant, 0);
    EXPECT_EQ(fenetre.windowTitle(), SansExercice);

    // The picker opens on the most recent year.
    OnNextModal([](QWidget* picker) { picker->findChild<QPushButton*>(QStringLiteral("BtnValider"))->click(); });
    // The cancelled attempt left the current id at 0, so the same command asks again. Validating
    // without touching the selection gives year 2, the one that starts on 1 January 2024.
    Action(QStringLiteral("Devis2"))->trigger();
    EXPECT_EQ(ouvertures.Nombre, 1);
    EXPECT_EQ(IdExerciceCourant, 2);
    EXPECT_EQ(fenetre.windowTitle(), TitreProgramme + QStringLiteral(" - Exercice : du 01/01/2024 au 31/12/2024"));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Principale, ACurrentFiscalYearIsKeptWithoutLookingAgainNorRewritingTheCaption)
{
    // No row at all: a look at EXERCICES would refuse the command.
    IdExerciceCourant = 5;
    DebutExerciceCourant = QDate(2022, 1, 1);
    FinExerciceCourant = QDate(2022, 12, 31);
    TFrmPrincipale& fenetre = Fenetre();
    Ouvertures ouvertures;
    fenetre.DefinirCommande(QStringLiteral("ImgBdCInactifClick"), [&ouvertures] { ++ouvertures.Nombre; });
    // If the command went through the year lookup again it would rewrite this caption. Finding it
    // intact afterwards shows that an id other than 0 is accepted as it stands.
    fenetre.setWindowTitle(QStringLiteral("autre"));
    Action(QStringLiteral("BDC"))->trigger();
    EXPECT_EQ(ouvertures.Nombre, 1);
    EXPECT_EQ(IdExerciceCourant, 5);
    EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("autre"));
    EXPECT_TRUE(messages.calls().empty());
}

// Three of the commands need a company liable to VAT and the treasury book needs the opposite, so
// each pass opens exactly what the other refuses. The two refusals also differ in kind:
// information for the reports, an error for the treasury book.
TEST_F(Principale, VatLiabilityDecidesWhichReportsOpen)
{
    const QString info = QStringLiteral("Cette fonctionnalité sera disponible lorsque vous serez redevable de la TVA");
    const QString tresorerie = QStringLiteral("Le livre de trésorerie n'est accessible que pour les non redevalbes de la TVA");
    TFrmPrincipale& fenetre = Fenetre();
    // Keys appear only for commands that ran, so comparing the whole map catches a missing
    // opening, a double one and an unexpected one together.
    std::map<QString, int> ouvertures;
    const std::pair<const char*, const char*> commandes[] = {{"Bilanprovisoire1", "Bilanprovisoire1Click"}, {"Balancegnrale1", "Balancegnrale1Click"},
        {"Fichierdescriturescomptables1", "Fichierdescriturescomptables1Click"}, {"Livredetrsorerie1", "Livredetrsorerie1Click"}};
    // Each handler takes its own copy of the item's name. It runs long after this loop has moved
    // on, when the loop variables are gone.
    for (const auto& [item, gestionnaire] : commandes)
        fenetre.DefinirCommande(QString::fromLatin1(gestionnaire), [&ouvertures, nom = QString::fromLatin1(item)] { ++ouvertures[nom]; });

    for (const bool assujetti : {false, true}) {
        Entreprise->SetAssujettiTVA(assujetti);
        ouvertures.clear();
        messages.clear();
        for (const auto& [item, gestionnaire] : commandes)
            Action(QString::fromLatin1(item))->trigger();
        if (assujetti) {
            EXPECT_EQ(ouvertures, (std::map<QString, int>{{"Bilanprovisoire1", 1}, {"Balancegnrale1", 1}, {"Fichierdescriturescomptables1", 1}}));
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{tresorerie});
            EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
        } else {
            EXPECT_EQ(ouvertures, (std::map<QString, int>{{"Livredetrsorerie1", 1}}));
            // One identical message for each of the three refused reports, so a report that
            // refused silently would shorten the list.
            EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(3, info));
            EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
        }
    }
}

// The same menu item leads to one of two windows: regime F gives the plain report and R the CA12
// one. A liable company with an empty regime gets neither a window nor a message, while a company
// that is not liable is told so whatever its regime.
TEST_F(Principale, TheRecapitulativeVatReportIsTheOneOfTheRegime)
{
    Fenetre();
    const QString info = QStringLiteral("Cette fonctionnalité sera disponible lorsque vous serez redevable de la TVA");
    const struct {
        bool Assujetti;
        const char* Regime;
        const char* Fenetre;
    } cas[] = {
        {true, "F", "FrmRapportRecapTVA"}, {true, "R", "FrmRapportRecapTVA_CA12"}, {true, "", nullptr}, {false, "F", nullptr}, {false, "R", nullptr}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.Regime) + (c.Assujetti ? " assujetti" : " non assujetti"));
        Entreprise->SetAssujettiTVA(c.Assujetti);
        ParamGeneraux->SetRegimeTVA(QString::fromLatin1(c.Regime));
        messages.clear();
        bool ouverte = false;
        // A step is queued only for rows that expect a window. For the others the flag stays
        // false.
        if (c.Fenetre)
            OnNextModal(QString::fromLatin1(c.Fenetre), [&](QWidget* w) {
                ouverte = true;
                ClickButton(w, QStringLiteral("BtnFermer"));
            });
        Action(QStringLiteral("RapportrcapitulatifdeTVA1"))->trigger();
        ExpectModalStepsDone();
        EXPECT_EQ(ouverte, c.Fenetre != nullptr);
        // The message depends on liability alone: the row that is liable but has no regime expects
        // an empty list, just like the rows that open a report.
        EXPECT_EQ(messages.textsOf(Kind::Info), c.Assujetti ? QStringList() : QStringList{info});
    }
}

// Ten items lead to eight windows, because the two income statement items share one and so do the
// two balance sheet items. Escape is enough to leave each of them, so no selection has to be
// filled in.
TEST_F(Principale, TheStatementsOfTheBooksOpenTheirWindows)
{
    Fenetre();
    Entreprise->SetAssujettiTVA(true);
    const std::pair<const char*, const char*> commandes[] = {{"GrandLivregnral1", "FrmSelGrandLivre"}, {"Balancegnrale1", "FrmSelBalanceGenerale"},
        {"Balanceauxiliaire1", "FrmSelBalanceAuxiliaire"}, {"JournaldeVentes1", "FrmJournalVentes"}, {"Listedescritures1", "FrmListeEcr"},
        {"Comptedersultatprovisoire1", "FrmSelCptResultat"}, {"Comptedersultatprovisoire2", "FrmSelCptResultat"}, {"Bilanprovisoire1", "FrmSelBilan"},
        {"Blianprovisoire1", "FrmSelBilan"}, {"SoldesIntermdiairesdeGestion1", "FrmSelSIG"}};
    for (const auto& [item, fenetre] : commandes) {
        SCOPED_TRACE(item);
        OnNextModal(QString::fromLatin1(fenetre), [](QWidget* w) { PressKey(w, Qt::Key_Escape); });
        Action(QString::fromLatin1(item))->trigger();
        ExpectModalStepsDone();
    }
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
}

// A dialog that opened anyway would fail the test: no step waits for it.
TEST_F(Principale, TheStatementsOfTheYearWaitForVatLiability)
{
    Fenetre();
    Entreprise->SetAssujettiTVA(false);
    const char* items[]
        = {"Comptedersultatprovisoire1", "Comptedersultatprovisoire2", "Bilanprovisoire1", "Blianprovisoire1", "SoldesIntermdiairesdeGestion1"};
    for (const char* item : items)
        Action(QString::fromLatin1(item))->trigger();
    // Five refusals, one per item, all with the same text. The expected list is sized from the
    // array, so an item added above is counted without further change.
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList(int(std::size(items)), QStringLiteral("Cette fonctionnalité sera disponible lorsque vous serez redevable de la TVA")));
}

// Both reports are refused to a company that is not liable. Once it is, the rate report opens,
// while the detailed report depends on the regime and opens nothing when that is empty.
TEST_F(Principale, TheVatReportsNeedLiabilityAndTheDetailedOneIsTheOneOfTheRegime)
{
    const QString info = QStringLiteral("Cette fonctionnalité sera disponible lorsque vous serez redevable de la TVA");
    Fenetre();
    // The item is on show at creation, whatever the liability set afterwards; the refusal comes
    // from running it, not from hiding it.
    EXPECT_TRUE(Action(QStringLiteral("RapportdtaillsurlaTVA1"))->isVisible());
    Entreprise->SetAssujettiTVA(false);
    messages.clear();
    for (const char* item : {"RapporttauxdeTVA1", "RapportdtaillsurlaTVA1"})
        Action(QString::fromLatin1(item))->trigger();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList(2, info));

    Entreprise->SetAssujettiTVA(true);
    const std::tuple<const char*, const char*, const char*> cas[] = {
        {"RapporttauxdeTVA1", "R", "FrmRapportTVATaux"},
        {"RapportdtaillsurlaTVA1", "F", "FrmRapportDetaille"},
        {"RapportdtaillsurlaTVA1", "R", "FrmRapportDetailleCA12"},
        {"RapportdtaillsurlaTVA1", "", nullptr},
    };
    for (const auto& [item, regime, fenetre] : cas) {
        SCOPED_TRACE(std::string(item) + " " + regime);
        ParamGeneraux->SetRegimeTVA(QString::fromLatin1(regime));
        // The last row names no window, so it queues no step. It passes when the trigger comes
        // back without a dialog or an information message.
        if (fenetre)
            OnNextModal(QString::fromLatin1(fenetre), [](QWidget* w) { w->close(); });
        messages.clear();
        Action(QString::fromLatin1(item))->trigger();
        ExpectModalStepsDone();
        EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    }
}

// From the main window the command is meant for all customers, which the dialog receives as the
// code "*" instead of a customer's own code.
TEST_F(Principale, TheDistanceCommandOpensTheDistanceWindowForEveryCustomer)
{
    Fenetre();
    QString codes;
    OnNextModal(QStringLiteral("FrmCliDistance"), [&](QWidget* w) {
        // Read while the dialog is open, as it may no longer exist once the trigger returns. The
        // cast is unchecked and relies on the object name the step was queued for.
        codes = static_cast<TFrmCliDistance*>(w)->CodeClient;
        w->close();
    });
    Action(QStringLiteral("Gnrer1"))->trigger();
    ExpectModalStepsDone();
    EXPECT_EQ(codes, QStringLiteral("*"));
    EXPECT_EQ(Action(QStringLiteral("Gnrer1"))->text(), QStringLiteral("Calculer distance Entreprise - Client"));
}

// Several items share a window and differ only in how it is set up, so the window's name is not
// enough and the heading is compared as well.
TEST_F(Principale, TheCashStatementsOpenTheirWindows)
{
    Fenetre();
    // The heading only has to contain this fragment. The closing bold tag in the CAparfamille1 row
    // matters: without it, "par famille" would also match the heading "par famille & sous-famille"
    // and a mix-up of the two would pass.
    struct Cas {
        const char* item;
        const char* fenetre;
        const char* titre;
    } const cas[] = {{"Rsultatdelentreprise1", "FrmSelEdtResultat", "des recettes et des dépenses"},
        {"Rsultat1", "FrmSelectionRes", "des recettes et dépenses"}, {"Livredetrsorerie1", "FrmSelectionTreso", "du livre de trésorerie"},
        {"Livredebanque1", "FrmSelectionTreso", "du livre de trésorerie"}, {"CAparclient1", "FrmSelCAClient", "du chiffre d'affaires par client"},
        {"CAparmodedepaiement1", "FrmSelCAModPai", "des modes de paiement"}, {"CApararticle1", "FrmSelCAArticle", "du C.A. par article"},
        {"CAparfamille1", "FrmSelCAArticle", "du C.A. par famille</B>"},
        {"CAparfamilleetsousfamille1", "FrmSelCAArticle", "du C.A. par famille & sous-famille"},
        {"CAparsousfamille1", "FrmSelCAArticle", "du C.A. par sous-famille"}};
    // Ten items run for a company that is not liable and nine for a liable one, so nineteen
    // windows open in all and none of them may bring up a message.
    for (const bool assujetti : {false, true})
        for (const Cas& c : cas) {
            // Liable to VAT, the treasury book is refused; the bank book opens all the same.
            if (assujetti && QLatin1String(c.item) == QLatin1String("Livredetrsorerie1"))
                continue;
            SCOPED_TRACE(std::string(c.item) + (assujetti ? " liable" : ""));
            Entreprise->SetAssujettiTVA(assujetti);
            OnNextModal(QString::fromLatin1(c.fenetre), [&](QWidget* w) {
                EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("LblTitre"))->text().contains(QString::fromUtf8(c.titre)));
                PressKey(w, Qt::Key_Escape);
            });
            Action(QString::fromLatin1(c.item))->trigger();
            ExpectModalStepsDone();
        }
    EXPECT_TRUE(messages.calls().empty());
}

// The fixture's single company gives nothing to choose from. The list is still filled with its
// "all" entry, so code that reads the current entity finds a value even though the control is not
// shown.
TEST_F(Principale, WithOneEntityTheChoiceIsHiddenAndHoldsAllOfThem)
{
    TFrmPrincipale& fenetre = Fenetre();
    EXPECT_TRUE(messages.calls().empty());
    auto* entite = Controle<QComboBox>(QStringLiteral("EdEntite"));
    EXPECT_FALSE(entite->isVisible());
    EXPECT_FALSE(Controle<QLabel>(QStringLiteral("LblEntite"))->isVisible());
    EXPECT_EQ(entite->count(), 1);
    EXPECT_EQ(entite->currentText(), QStringLiteral("TOUTES"));
    // A child of a hidden window is never visible, so the two checks on the controls above mean
    // something only if the window itself is on screen.
    EXPECT_TRUE(fenetre.isVisible());
}

TEST_F(Principale, AMissingCompanyIsReportedAndTheOpeningGoesOn)
{
    // The fixture always starts with a company row. It has to go before Fenetre(), since the
    // message is given while the window is being created.
    sql(QStringLiteral("DELETE FROM ENTREPRISE"));
    TFrmPrincipale& fenetre = Fenetre();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Vous devez paramétrer les données de votre entreprise")});
    EXPECT_EQ(Controle<QComboBox>(QStringLiteral("EdEntite"))->currentText(), QStringLiteral("TOUTES"));
    EXPECT_EQ(fenetre.windowTitle(), SansExercice);
}

// "All" comes first, then the company, then the entities sorted as a reader expects. Sorting by
// character code would put Boulangerie before atelier, since capitals come before small letters,
// and Électricité after zinc, since the accented letter lies beyond z.
TEST_F(Principale, SeveralEntitiesAreOfferedAfterAllOfThemAndTheCompanyInAlphabeticalOrder)
{
    // Inserted out of order on purpose, so that a list in insertion order would fail the
    // comparison.
    for (const char* nom : {"zinc et fils", "Électricité Dupont", "Boulangerie du port", "atelier Lemoine"})
        sql(QStringLiteral("INSERT INTO ENTITE (ENTITE_RAISOC) VALUES (:NOM)"), {{QStringLiteral("NOM"), QString::fromUtf8(nom)}});
    // The name and the multiple-entities setting are changed before the window is built, because
    // the list is checked as creation leaves it.
    Entreprise->SetEntRaisoc(QStringLiteral("Martin SARL"));
    ParamGeneraux->SetMultiEntites(true);
    Fenetre();
    auto* entite = Controle<QComboBox>(QStringLiteral("EdEntite"));
    QStringList lignes;
    for (int i = 0; i < entite->count(); ++i)
        lignes << entite->itemText(i);
    EXPECT_EQ(lignes,
        (QStringList{"TOUTES", "Martin SARL", "atelier Lemoine", "Boulangerie du port", QString::fromUtf8("Électricité Dupont"), "zinc et fils"}));
    EXPECT_EQ(entite->currentIndex(), 0);
    EXPECT_TRUE(entite->isVisible());
    EXPECT_TRUE(Controle<QLabel>(QStringLiteral("LblEntite"))->isVisible());
    EXPECT_TRUE(messages.calls().empty());
}

// A command is tied to its controls by handler name. Giving that name an empty function disables
// its menu item and its icon together, and giving it a callable one enables them again, while
// other commands stay as they were.
TEST_F(Principale, CommandsWhoseScreensAreNotBuiltAreDisabledUntilTheyAreGivenOne)
{
    TFrmPrincipale& fenetre = Fenetre();
    for (const char* nom : {"Quitter2", "Masquerletableaudebord1", "Paramtrage1", "Demandedassistance1", "ManuelBrenvoZozuvOridurud1",
             "Sommairedelaide2", "AProposde1", "Restauration1", "CatgorieJuridique1", "CodePostaux2", "Articles2", "GestionClient", "Socit1",
             "Motdepasse1", "Configurationbasededonnes1", "Recettes2", "Units1", "Famille1", "SousFamille1", "Ecoparticipation1",
             "GrandLivreauxiliaire1", "Siteinternet", "Nouveautsdelaversion228001", "Devis2", "BDC", "GestionFactures1", "Facturedavoir1",
             "Validerlesfactures1", "Plancomptable1", "Journaux1", "Exercice1", "Banque2", "Listedesbanques1", "Modedepaiement1", "Dpenses1",
             "Recettes1", "Virementdecomptecompte1", "Fournisseurs1", "Rglementdescharges1", "Chargessociales1", "Chiffredaffaire1", "CApararticle1",
             "Stock", "PurgerLeStock", "Listedesproduitscommanderlimitedeseuil1", "Bilanprovisoire1", "Listedestaches1", "Liensinternet1",
             "Scannerundocument1", "Monattestationloiantifraude1", "Boitemail1", "Image1", "Supprimerlimagedefond1", "PrparerdclarationAcompteTVA1"})
        EXPECT_TRUE(Action(QString::fromLatin1(nom))->isEnabled()) << nom;
    for (const char* nom : {"ImgDevisInactif", "ImgBdcInactif", "ImgFactInactif", "ImgTacheInactif", "ImgAide"})
        EXPECT_TRUE(Controle<QToolButton>(QString::fromLatin1(nom))->isEnabled()) << nom;

    // Listedestaches1 and ImgTacheInactif share this handler, so both must change state from the
    // one call.
    fenetre.DefinirCommande(QStringLiteral("ImgTacheInactifClick"), {});
    EXPECT_FALSE(Action(QStringLiteral("Listedestaches1"))->isEnabled());
    EXPECT_FALSE(Controle<QToolButton>(QStringLiteral("ImgTacheInactif"))->isEnabled());
    EXPECT_TRUE(Action(QStringLiteral("Monattestationloiantifraude1"))->isEnabled());
    // What counts is that a function is set, not what it does: a lambda with an empty body is
    // enough to enable both controls.
    fenetre.DefinirCommande(QStringLiteral("ImgTacheInactifClick"), [] {});
    EXPECT_TRUE(Action(QStringLiteral("Listedestaches1"))->isEnabled());
    EXPECT_TRUE(Controle<QToolButton>(QStringLiteral("ImgTacheInactif"))->isEnabled());

    fenetre.DefinirCommande(QStringLiteral("Image1Click"), {});
    EXPECT_FALSE(Action(QStringLiteral("Image1"))->isEnabled());
    EXPECT_TRUE(Action(QStringLiteral("Boitemail1"))->isEnabled());
    fenetre.DefinirCommande(QStringLiteral("Image1Click"), [] {});
    EXPECT_TRUE(Action(QStringLiteral("Image1"))->isEnabled());
}

TEST_F(Principale, TheMailboxOpensFromTheMenu)
{
    Fenetre();
    // The title is checked inside the step, while the window is open, and the step then closes it
    // so the trigger can return.
    OnNextModal(QStringLiteral("FrmListMessage"), [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Boite de réception"));
        w->close();
    });
    Action(QStringLiteral("Boitemail1"))->trigger();
}

// The condition is an article that manages its stock, not the mere presence of articles. The menu
// item and the icon must apply it alike, in refusal as in opening.
TEST_F(Principale, TheStockMenuAndIconOpenTheListOnlyWhenAnArticleManagesItsStock)
{
    Fenetre();
    const QString refus = QStringLiteral("Aucun Article n'est paramétré avec une gestion de stock, gestion du stock impossible");
    // An article with the flag at F, so the refusal cannot be explained by an empty table.
    sql(QStringLiteral("INSERT INTO ARTICLES (ART_CODE, ART_LIBCOURT, TYPE_ART, ART_GESTION_STOCK) VALUES ('VIS', 'Vis', 'Biens', 'F')"));
    Action(QStringLiteral("Stock"))->trigger();
    Controle<QToolButton>(QStringLiteral("ImgStockInactif"))->click();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(2, refus));
    // This item is not stopped by the same check: it answers with information that no product has
    // reached its threshold, and not with the error above.
    Action(QStringLiteral("Listedesproduitscommanderlimitedeseuil1"))->trigger();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Aucun produit avec un seuil limite de stock atteint")});

    messages.clear();
    // Changed behind an open window, so the commands have to read the table again at each use and
    // not rely on what creation found.
    sql(QStringLiteral("UPDATE ARTICLES SET ART_GESTION_STOCK = 'T'"));
    QStringList ouvertes;
    // Two steps for two openings, one from the menu and one from the icon. The names are collected
    // in order and compared at the end, so a missing opening shows as a shorter list.
    for (int i = 0; i < 2; ++i)
        OnNextModal([&](QWidget* liste) {
            ouvertes << liste->objectName();
            PressKey(liste, Qt::Key_Escape);
        });
    Action(QStringLiteral("Stock"))->trigger();
    Controle<QToolButton>(QStringLiteral("ImgStockInactif"))->click();
    EXPECT_EQ(ouvertes, (QStringList{QStringLiteral("FrmStock"), QStringLiteral("FrmStock")}));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Principale, TheSalesCommandsOpenTheDocumentsListOfTheirKind)
{
    // Exactly one year, so it is taken without the picker and the next dialog is the documents
    // list.
    AjouterExercice(1, {2024, 1, 1}, {2024, 12, 31});
    const struct {
        const char* item;
        const char* genre;
        const char* titre;
    } cas[]
        = {{"Devis2", "DV", "Rarod"}, {"BDC", "BC", "Bons de commandes"}, {"GestionFactures1", "FA", "Vuvovuda"}, {"Facturedavoir1", "AV", "Avoir"}};
    Fenetre();
    for (const auto& c : cas) {
        QString genre, titre;
        // One window class serves the four kinds. Its Type and its title are read before it is
        // rejected, since they show which kind the command asked for.
        OnNextModal(QStringLiteral("FrmFactures"), [&](QWidget* liste) {
            genre = static_cast<TFrmFactures*>(liste)->Type;
            titre = liste->windowTitle();
            static_cast<QDialog*>(liste)->reject();
        });
        Action(QString::fromLatin1(c.item))->trigger();
        EXPECT_EQ(genre, QString::fromLatin1(c.genre)) << c.item;
        EXPECT_EQ(titre, QString::fromLatin1(c.titre)) << c.item;
        // The global pointer to the list must be null again after closing, otherwise the next
        // opening could meet a pointer to a window that is gone.
        EXPECT_EQ(FrmFactures, nullptr) << c.item;
    }
}

TEST_F(Principale, TheTreasuryAndPurchasesListsOpenFromTheirMenuItems)
{
    const struct {
        const char* item;
        const char* fenetre;
        const char* titre;
    } cas[] = {{"Banque2", "FrmBanque", "Postes de trésorerie / banques"}, {"Listedesbanques1", "FrmListeBanque", "Liste des banques"},
        {"Modedepaiement1", "FrmModePaiement", "Mode de paiement"}, {"Dpenses1", "FrmTypeDepense", "Dépenses"},
        {"Recettes1", "FrmTypeRecette", "Recettes"}, {"Fournisseurs1", "FrmFournisseurs", "Fournisseurs"},
        {"Borederauxremisedechques1", "FrmBordereau", "Bordereaux de remise de chèques"}};
    Fenetre();
    for (const auto& c : cas) {
        QString titre;
        // The title is copied out and compared after the trigger. Should the window not open, the
        // string stays empty and the comparison fails with the item's name.
        OnNextModal(QString::fromLatin1(c.fenetre), [&](QWidget* liste) {
            titre = liste->windowTitle();
            static_cast<QDialog*>(liste)->reject();
        });
        Action(QString::fromLatin1(c.item))->trigger();
        EXPECT_EQ(titre, QString::fromUtf8(c.titre)) << c.item;
    }
}

TEST_F(Principale, TheCustomersListsOpenFromTheirMenuItems)
{
    Fenetre();
    const struct {
        const char* item;
        const char* fenetre;
        const char* titre;
    } cas[] = {{"ContactsClients1", "FrmContactClient", "Liste des contacts clients"},
        {"SuiviAssistanceClient1", "FrmTypeSuivi", "Assistance / Suivi client"}, {"NotesClients1", "FrmNote", "Liste des notes clients"}};
    // The trace of queued steps is checked inside the loop, so a window that failed to open is
    // reported with its own item and does not disturb the next one.
    for (const auto& c : cas) {
        QString titre;
        OnNextModal(QString::fromLatin1(c.fenetre), [&](QWidget* liste) {
            titre = liste->windowTitle();
            static_cast<QDialog*>(liste)->reject();
        });
        Action(QString::fromLatin1(c.item))->trigger();
        ExpectModalStepsDone();
        EXPECT_EQ(titre, QString::fromUtf8(c.titre)) << c.item;
    }
}

// The conditions are met one at a time to show their order: with one account and no year the
// accounts are what is reported, with two accounts the year is, and with both the list opens. The
// same action is triggered throughout, so the tables are read at each attempt.
TEST_F(Principale, TransfersNeedTwoAccountsThenAFiscalYear)
{
    Fenetre();
    QAction* virement = Action(QStringLiteral("Virementdecomptecompte1"));
    sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, RBA_LIB, CODE_COMPTA, JOURNAL) VALUES ('BQ', 'Banque', '5121000000', 'BQ')"));
    virement->trigger();
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur),
        QStringList{QStringLiteral("Il faut au moins avoir déclaré deux comptes bancaires pour pouvoir effectué un virement ")});

    // The second account lifts the first refusal; with still no year in the table, the message now
    // has to be the one about the year.
    sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, RBA_LIB, CODE_COMPTA, JOURNAL) VALUES ('CAISSE', 'Caisse', '5311000000', 'CAI')"));
    messages.clear();
    virement->trigger();
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur),
        QStringList{QStringLiteral("Aucun exercice ouvert - <B>Saisie des virements impossible</B>")});

    AjouterExercice(1, {2024, 1, 1}, {2024, 12, 31});
    messages.clear();
    bool ouverte = false;
    OnNextModal(QStringLiteral("FrmLstVirement"), [&](QWidget* liste) {
        ouverte = true;
        static_cast<QDialog*>(liste)->reject();
    });
    virement->trigger();
    EXPECT_TRUE(ouverte);
    EXPECT_TRUE(messages.textsOf(ScriptedMessages::Kind::Erreur).isEmpty());
}

// With no condition: not even a company liable to VAT.
TEST_F(Principale, TheVatCodesAndThresholdsItemsOpenTheirLists)
{
    Fenetre();
    // Only the first element names std::pair, which lets the compiler deduce the list's type. The
    // braces after it are converted to that same pair of C strings.
    for (const auto& [item, fenetre] : {std::pair{"VA1", "FrmTVA"}, {"SeuilsdefranchiseenbasedeTVA1", "FrmSeuilsTVA"}}) {
        SCOPED_TRACE(item);
        bool ouverte = false;
        OnNextModal(QString::fromLatin1(fenetre), [&](QWidget* liste) {
            ouverte = true;
            static_cast<QDialog*>(liste)->reject();
        });
        Action(QString::fromLatin1(item))->trigger();
        EXPECT_TRUE(ouverte);
    }
    EXPECT_TRUE(messages.calls().empty());
}

// Three refusals: a closed year, then a year from July to June for receipts and for expenses. The
// closed case is a full calendar year, so only its closing can explain the refusal, while the
// other two are open, so only their dates can.
TEST_F(Principale, OpeningFiguresNeedAnOpenCalendarFirstYear)
{
    TFrmPrincipale& fenetre = Fenetre();
    const struct {
        QDate debut, fin;
        bool cloture;
        TFiguresInit figures;
        QString texte;
    } cas[] = {
        {QDate(2024, 1, 1), QDate(2024, 12, 31), true, TFiguresInit::Recettes,
            QStringLiteral("Vous ne pouvez pas initialiser les données sur un exercice clôturé")},
        {QDate(2024, 7, 1), QDate(2025, 6, 30), false, TFiguresInit::Recettes,
            QStringLiteral("Vous ne pouvez pas initialiser votre chiffre d'affaires si votre exercice n'est pas défini sur une année civile")},
        {QDate(2024, 7, 1), QDate(2025, 6, 30), false, TFiguresInit::Depenses,
            QStringLiteral("Vous ne pouvez pas initialiser vos dépenses si votre exercice n'est pas défini sur une année civile")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        // Each pass starts from an empty table and adds one row, so the year under test is the
        // only one and no picker is called for.
        sql(QStringLiteral("DELETE FROM EXERCICES"));
        AjouterExercice(1, c.debut, c.fin, c.cloture);
        messages.clear();
        fenetre.InitialiserChiffres(c.figures);
        EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList(c.texte));
    }
}

// All four combinations are tried, and only a company with the aid and outside the overseas
// departments is offered the item.
TEST_F(Principale, AcreIsOfferedToACompanyWithAcreOutsideTheOverseasDepartments)
{
    TFrmPrincipale& fenetre = Fenetre();
    // A command without a handler is disabled whatever the company's status, so it gets an empty
    // one first and only the status decides.
    fenetre.DefinirCommande(QStringLiteral("ACCRE1Click"), [] {});
    auto* taux = Controle<QMenu>(QStringLiteral("auxdecotisationsetdimposition1"));
    const struct {
        bool accre;
        bool dom;
        bool propose;
    } cas[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const auto& c : cas) {
        Entreprise->SetAccre(c.accre);
        Entreprise->SetEntDom(c.dom);
        // The item's state is worked out when its menu is about to open. Emitting the signal runs
        // that step without putting a popup on screen, and it has to be repeated after each change
        // of the company.
        Q_EMIT taux->aboutToShow();
        EXPECT_EQ(Action(QStringLiteral("ACCRE1"))->isEnabled(), c.propose) << c.accre << c.dom;
    }
}

// The shortcut and the menu item act on the same state: the page shown, the item's caption and the
// global flag must change together, in both directions.
TEST_F(Principale, TheDashboardIsHiddenAndShownAgainFromTheMenuAndWithCtrlM)
{
    TFrmPrincipale& fenetre = Fenetre();
    auto* pages = Controle<QStackedWidget>(QStringLiteral("AdvTdB"));
    QAction* item = Action(QStringLiteral("Masquerletableaudebord1"));
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("AdvClassique"));
    EXPECT_EQ(item->text(), QStringLiteral("Masquer le tableau de bord"));
    EXPECT_TRUE(Controle<QWidget>(QStringLiteral("PnlFacturation"))->isVisible());
    EXPECT_FALSE(Controle<QWidget>(QStringLiteral("PnlComptabilite"))->isVisible());

    fenetre.activateWindow();
    // Qt delivers a window's shortcuts only while that window is active, so the key would be lost
    // if it were sent earlier. The assertion stops the test here, before it reports a misleading
    // failure.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    QTest::keyClick(&fenetre, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("AdvMasquerTdB"));
    EXPECT_EQ(item->text(), QStringLiteral("Afficher le tableau de bord"));
    EXPECT_TRUE(TableauBordMasque);

    item->trigger();
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("AdvClassique"));
    EXPECT_EQ(item->text(), QStringLiteral("Masquer le tableau de bord"));
    EXPECT_FALSE(TableauBordMasque);
}

// Changing the flags of a visible window makes Qt hide it, so it has to be shown again. Doing so
// must not replay the opening and bring back a dashboard the user had hidden.
TEST_F(Principale, StayingOnTopKeepsTheWindowAsTheUserLeftIt)
{
    TFrmPrincipale& fenetre = Fenetre();
    Action(QStringLiteral("Masquerletableaudebord1"))->trigger();
    QAction* dessus = Action(QStringLiteral("oujoursaudessus1"));
    dessus->trigger();
    EXPECT_TRUE(dessus->isChecked());
    EXPECT_TRUE(fenetre.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_TRUE(TableauBordMasque);
    EXPECT_EQ(Controle<QStackedWidget>(QStringLiteral("AdvTdB"))->currentWidget()->objectName(), QStringLiteral("AdvMasquerTdB"));
    dessus->trigger();
    EXPECT_FALSE(fenetre.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(Principale, ADashboardHiddenAtOpeningShowsTheBackgroundPictureWhenThereIsOne)
{
    // Set before the window exists, because this setting is applied at opening.
    ParamGeneraux->SetMasquerTDBOuverture(true);
    Fenetre();
    EXPECT_EQ(Controle<QStackedWidget>(QStringLiteral("AdvTdB"))->currentWidget()->objectName(), QStringLiteral("AdvMasquerTdB"));
    EXPECT_EQ(Action(QStringLiteral("Masquerletableaudebord1"))->text(), QStringLiteral("Afficher le tableau de bord"));
    EXPECT_TRUE(TableauBordMasque);
    EXPECT_TRUE(Controle<QLabel>(QStringLiteral("AdvPictureFD"))->isHidden());

    // A format without transparency, as JPEG stores none. The size is an easily recognised one, so
    // the later check shows that this picture is displayed unscaled.
    QImage fond(320, 200, QImage::Format_RGB32);
    fond.fill(Qt::darkCyan);
    ASSERT_TRUE(fond.save(DossierDonnees() + QStringLiteral("logo_FD.jpg")));
    // The first window was created when there was no picture file. A new one is built so that the
    // search made at opening finds it.
    Fenetre();
    auto* image = Controle<QLabel>(QStringLiteral("AdvPictureFD"));
    EXPECT_FALSE(image->isHidden());
    EXPECT_EQ(image->pixmap().size(), QSize(320, 200));
}

TEST_F(Principale, F10OpensTheMenusFromTheKeyboard)
{
    TFrmPrincipale& fenetre = Fenetre();
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    QTest::keyClick(&fenetre, Qt::Key_F10);
    QAction* actif = fenetre.menuBar()->activeAction();
    // Stops the test if no menu became active, since the next line goes through the pointer.
    ASSERT_NE(actif, nullptr);
    EXPECT_EQ(actif->objectName(), QStringLiteral("Fichier2"));
    auto* dossier = Controle<QMenu>(QStringLiteral("Fichier2"));
    EXPECT_TRUE(dossier->isVisible());
    // The popup is closed before the test ends, so it is not still open when the fixture destroys
    // the window that owns it.
    dossier->close();
}

// The ampersands are part of the compared text: they mark the keyboard letter of a menu, so losing
// one would take away its Alt access.
TEST_F(Principale, TheTopMenusHaveTheirCaptionsInOrder)
{
    TFrmPrincipale& fenetre = Fenetre();
    QStringList titres;
    for (QAction* menu : fenetre.menuBar()->actions())
        titres << menu->text();
    EXPECT_EQ(titres,
        (QStringList{"&Dossier", QString::fromUtf8("&Paramétrage général"), QString::fromUtf8("Paramétrage Paiement"), "&Articles / Clients",
            "&Rarod / BdC / Vuvovuda", "Gestion", QString::fromUtf8("Comptabilité"), "Etats / Editions", "&Affichage", "A Propos"}));
}

// The logo is handled each time the window is created. A wide one is reduced in place, while one
// that cannot be read is reported and must keep its content, with no working copy left behind in
// either case.
TEST_F(Principale, TheLogoFoundAtStartIsShrunkToItsWidthOrPutBackWhenUnreadable)
{
    const QString logo = DossierDonnees() + QStringLiteral("logo.jpg");
    const QString copie = DossierDonnees() + QStringLiteral("logo.tmp");
    QImage large(600, 300, QImage::Format_RGB32);
    large.fill(Qt::red);
    ASSERT_TRUE(large.save(logo));
    Fenetre();
    // The width falls from 600 to 150, a quarter, and the height follows in proportion from 300 to
    // 75. The size is read from the file itself, so the result must really have been saved.
    EXPECT_EQ(QImageReader(logo).size(), QSize(150, 75));
    EXPECT_FALSE(QFile::exists(copie));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());

    const QByteArray illisible("pas une image");
    QFile fichier(logo);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fichier.write(illisible);
    // Closing writes the buffered bytes out, so the window created next finds the whole content on
    // disk.
    fichier.close();
    Fenetre();
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    // Byte for byte the content written above: a failed reduction must neither empty the user's
    // file nor replace it.
    EXPECT_EQ(fichier.readAll(), illisible);
    EXPECT_FALSE(QFile::exists(copie));
}

TEST_F(Principale, SupportRequestTellsTheSupportAddress)
{
    Fenetre();
    Action(QStringLiteral("Demandedassistance1"))->trigger();
    // Only the last information message is compared, so one shown earlier in the run does not
    // matter. The address comes from MailSupport(), which keeps the test valid if the address is
    // changed.
    EXPECT_EQ(messages.textsOf(Kind::Info).last(),
        QStringLiteral("Pour toute demande de support, envoyez un mail à ") + MailSupport()
            + QStringLiteral(" en décrivant précisant votre problème"));
}

// The item downloads the file at each use and then asks whether to view it. A refusal must leave
// the desktop alone, and an acceptance must open the local copy, not the address it came from.
TEST_F(Principale, TheAttestationItemDownloadsThePdfAndOpensItOnlyWhenTheUserWantsIt)
{
    ServeurTest serveur;
    serveur.Publier("/sites/default/files/Brenvo_Attestation_individuelle_2021.pdf", {200, "%PDF-1.7\n%%EOF\n"});
    // Points the program at the local test server before the command runs, so the download stays
    // on this machine.
    OuvrirRegistre()->setValue(QStringLiteral("Installation/SiteWeb"), serveur.adresse());
    // Takes over the "file" scheme, so opening the PDF is recorded and starts no viewer. It must
    // stay alive until the last trigger, as its destructor gives the scheme back.
    AdressesOuvertes ouvertes({QStringLiteral("file")});
    Fenetre();
    // The two answers are used in order: the first trigger is told no, the second yes.
    messages.answer(false);
    messages.answer(true);
    Action(QStringLiteral("Monattestationloiantifraude1"))->trigger();
    EXPECT_TRUE(ouvertes.Adresses.isEmpty());
    Action(QStringLiteral("Monattestationloiantifraude1"))->trigger();
    EXPECT_EQ(ouvertes.Adresses, QList<QUrl>{QUrl::fromLocalFile(DossierDonnees() + QStringLiteral("Brenvo_Attestation_individuelle_2021.pdf"))});
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::InfoAsk),
        QStringList({QStringLiteral("Vouez-vous visualiser votre attestation ?"), QStringLiteral("Vouez-vous visualiser votre attestation ?")}));
    // Two successes for two triggers: the download also takes place when the user then declines to
    // look at the file.
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Info),
        QStringList({QStringLiteral("Téléchargement terminé avec succès"), QStringLiteral("Téléchargement terminé avec succès")}));
}

TEST_F(Principale, ManualsAndHomePageOpenTheMakersPagesInTheBrowser)
{
    // This base address has no slash at its end, so the program has to add one before the file
    // name; the paths checked below would otherwise run together.
    OuvrirRegistre()->setValue(QStringLiteral("Installation/Manuels"), QStringLiteral("https://aide.exemple.test/docs"));
    OuvrirRegistre()->setValue(QStringLiteral("Installation/SiteWeb"), QStringLiteral("https://exemple.test/"));
    AdressesOuvertes ouvertes({QStringLiteral("https")});
    Fenetre();
    Action(QStringLiteral("Gestiondesdbours1"))->trigger();
    Action(QStringLiteral("ManuelBrenvoZozuvOridurud1"))->trigger();
    Action(QStringLiteral("Sommairedelaide2"))->trigger();
    // Asserted before the list is indexed, as a missing address would make the accesses below go
    // out of range.
    ASSERT_EQ(ouvertes.Adresses.size(), 3);
    EXPECT_EQ(ouvertes.Adresses[0].host(), QStringLiteral("aide.exemple.test"));
    // path() gives the decoded form, so the spaces and the accent are compared as written, however
    // they are escaped in the address.
    EXPECT_EQ(ouvertes.Adresses[0].path(), QString::fromUtf8("/docs/Gestion des débours.pdf"));
    EXPECT_EQ(ouvertes.Adresses[1].path(), QStringLiteral("/docs/Manuel Brenvo-Zozuv-Oridurud-TVA 2020.pdf"));
    EXPECT_EQ(ouvertes.Adresses[2], QUrl(QStringLiteral("https://exemple.test/")));
}
