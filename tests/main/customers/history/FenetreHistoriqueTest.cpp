/*
 * Drives the customer history through its dialogs and windows and checks what they show. Steps for
 * modal dialogs are queued before the call that opens them, because that call does not return
 * until the dialog closes; a test that goes through two dialogs queues two steps in the order they
 * appear. Most window tests first insert documents, then run calculer, which fills the module and
 * solde, and then build the window from both. The last tests open the same history as a page of
 * the customer card, whose navigation buttons follow a different rule from the window's.
 */
#include "HistoriqueFixture.h"

#include "AppSettings.h"
#include "EditionsAutres.h"
#include "FAjoutModClient_2.h"
#include "FClients.h"
#include "FEditionOther.h"
#include "FHistoriqueClient.h"
#include "FSelHistoClient.h"
#include "FSelection.h"
#include "Grille.h"
#include "Horloge.h"
#include "ModalDriver.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "PageHistoriqueClient.h"
#include "RegistreRempli.h"

#include <QLabel>
#include <QTest>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <functional>

using Kind = ScriptedMessages::Kind;

namespace {

// The period dialog confirmed by the user: the period chosen, or the whole history when no date.
void ChoisirPeriode(const QString& Debut, const QString& Fin, bool NonReglees = false)
{
    // The step runs after this function has returned, when the dialog opens, so the arguments are
    // captured by value. A null Debut leaves the dialog on its initial choice; Fin is then
    // ignored.
    OnNextModal(QStringLiteral("FrmSelHistoClient"), [=](QWidget* w) {
        if (!Debut.isNull()) {
            ClickButton(w, QStringLiteral("RbPeriode"));
            // Each date is typed and its field left before the next step, as a user would do,
            // rather than set directly.
            TypeText(w, QStringLiteral("EdDateDebut"), Debut, AfterTyping::Leave);
            TypeText(w, QStringLiteral("EdDateFin"), Fin, AfterTyping::Leave);
        }
        if (NonReglees)
            ClickButton(w, QStringLiteral("CbxNonReglees"));
        ClickButton(w, QStringLiteral("BtnValider"));
    });
}

// The match is exact: a false argument requires the button to be disabled, not merely leaves it
// unchecked. The result is one bool, so a failure does not tell which button differed.
bool Actifs(TNavigation* n, bool Premier, bool Precedent, bool Suivant, bool Dernier)
{
    return n->BtnFirst->isEnabled() == Premier && n->BtnPrec->isEnabled() == Precedent && n->BtnSuiv->isEnabled() == Suivant
        && n->BtnLast->isEnabled() == Dernier;
}

} // namespace

TEST_F(Historique, ThePeriodDialogRefusesAMissingOrReversedPeriodAndStaysOpen)
{
    struct Cas {
        const char* Debut;
        const char* Fin;
        const char* Message;
        const char* Focus;
    };
    // A reversed period sends the focus back to the start date, although the message speaks of the
    // end date.
    const Cas cas[] = {
        {"", "31/03/2024", "La date de début de période est obligatoire, veuillez vérifier votre saisie", "EdDateDebut"},
        {"01/03/2024", "", "La date de fin de période est obligatoire, veuillez vérifier votre saisie", "EdDateFin"},
        {"31/03/2024", "01/03/2024", "La date de fin est antérieure à la date de début, veuillez vérifier votre saisie", "EdDateDebut"},
    };
    for (const Cas& c : cas) {
        // Each pass compares the full list of errors with a single message, so the errors of the
        // pass before must go first.
        messages.clear();
        TFrmSelHistoClient dialogue;
        dialogue.show();
        ClickButton(&dialogue, QStringLiteral("RbPeriode"));
        dialogue.EdDateDebut->setText(QString::fromUtf8(c.Debut));
        dialogue.EdDateFin->setText(QString::fromUtf8(c.Fin));
        // The handler is called directly on a dialog opened with show, without a modal loop. A
        // result still at 0 and a visible dialog together prove that it was not closed.
        dialogue.BtnValiderClick();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.Message)}) << c.Message;
        EXPECT_EQ(dialogue.result(), 0) << c.Message;
        EXPECT_TRUE(dialogue.isVisible()) << c.Message;
        EXPECT_EQ(dialogue.focusWidget() ? dialogue.focusWidget()->objectName() : QString(), QString::fromLatin1(c.Focus)) << c.Message;
    }
}

TEST_F(Historique, ThePeriodDialogGivesTheWholeHistoryUpToTheMomentOrThePeriodTyped)
{
    const QDateTime moment(QDate(2024, 6, 15), QTime(16, 45, 12));
    // The clock is fixed so that the end of the whole history can be compared to the second,
    // 16:45:12 included.
    HorlogeProgramme = [moment] { return moment; };
    QDateTime debut, fin;
    // Starts at true so that the false expected below proves that the function wrote it.
    bool nonReglees = true;
    ChoisirPeriode({}, {});
    ASSERT_TRUE(SelectPeriodeHistoClient(debut, fin, nonReglees));
    EXPECT_EQ(debut.date(), DebutHistorique);
    EXPECT_EQ(fin, moment);
    EXPECT_FALSE(nonReglees);

    ChoisirPeriode(QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), true);
    ASSERT_TRUE(SelectPeriodeHistoClient(debut, fin, nonReglees));
    EXPECT_EQ(debut.date(), QDate(2024, 3, 1));
    EXPECT_EQ(fin.date(), QDate(2024, 3, 31));
    EXPECT_TRUE(nonReglees);

    OnNextModal(QStringLiteral("FrmSelHistoClient"), [](QWidget* w) { ClickButton(w, QStringLiteral("BtnAnnuler")); });
    EXPECT_FALSE(SelectPeriodeHistoClient(debut, fin, nonReglees));
}

TEST_F(Historique, TheWindowShowsThePeriodTheTitleAndTheBalance)
{
    documentsAcme();
    struct Cas {
        QDate Debut, Fin;
        bool NonReglees;
        const char* Periode;
        bool Dates;
    };
    // The six documents are dated from 1 to 6 February 2024, so both periods hold them and the
    // balance and the 240,00 are the same in both cases. What changes is the period text, the
    // dates and the title for unpaid invoices.
    const Cas cas[] = {
        {DebutHistorique, QDate(2024, 12, 31), false, "Période de visualisation : Toutes", false},
        {QDate(2024, 2, 1), QDate(2024, 3, 31), true, "Période de visualisation du", true},
    };
    for (const Cas& c : cas) {
        // Must come before the window: it fills the module the window reads and sets solde, which
        // is handed to the constructor.
        ASSERT_TRUE(calculer(c.Debut, c.Fin, c.NonReglees));
        TFrmHistoriqueClient f(*histo, nullptr, Acme, QStringLiteral("ACME"), c.Debut, c.Fin, c.NonReglees, solde);
        f.show();
        EXPECT_EQ(f.LblPeriode->text(), QString::fromUtf8(c.Periode));
        EXPECT_EQ(f.LblDateDebut->isVisible(), c.Dates);
        EXPECT_EQ(f.LblTitre->isVisible(), c.NonReglees);
        // The title keeps its text even while hidden; its visibility alone tells the two cases
        // apart.
        EXPECT_EQ(f.LblTitre->text(), QStringLiteral("LISTE DES FACTURES EN ATTENTE DE REGLEMENT"));
        if (c.Dates) {
            EXPECT_EQ(f.LblDateDebut->text() + QLatin1Char(' ') + f.LblAu->text() + QLatin1Char(' ') + f.LblDateFin->text(),
                QStringLiteral("01/02/2024 au 31/03/2024"));
        }
        // The unpaid validated invoice is 200 × 1.2 = 240 and the credit note 50 × 1.2 = 60, so
        // 240 − 60 = 180 remains due, shown as a negative amount. The draft, the paid invoice, the
        // quote and the order do not enter into it.
        EXPECT_EQ(f.LblMontantSolde->text(), QString::fromUtf8("- 180,00 €"));
        EXPECT_EQ(f.LblMontantSolde->palette().color(QPalette::WindowText), QColor(Qt::red));
        // The validated invoice of 200 with its 20 % VAT. The paid one, 1 200 including VAT, is
        // not part of this figure.
        EXPECT_EQ(f.Tableau.value(QStringLiteral("MNT_FACT_VAL_TTC"))->text().trimmed(), QStringLiteral("240,00"));
    }
}

TEST_F(Historique, AZeroBalanceShowsInThePositiveColour)
{
    // A quote alone is enough for calculer to find a history, yet it leaves nothing due, which
    // gives the zero balance needed here.
    piece(QStringLiteral("DV-2024-00002"), QStringLiteral("DV"), QDate(2024, 5, 1), 1, 100);
    ASSERT_TRUE(calculer(DebutHistorique, QDate(2024, 12, 31)));
    TFrmHistoriqueClient f(*histo, nullptr, Acme, QStringLiteral("ACME"), DebutHistorique, QDate(2024, 12, 31), false, solde);
    f.show();
    EXPECT_EQ(f.LblMontantSolde->text(), QString::fromUtf8("0,00 €"));
    EXPECT_EQ(f.LblMontantSolde->palette().color(QPalette::WindowText), QColor(204, 219, 70));
}

TEST(LargeursHistorique, FollowTheLongestNumberAndTheReferences)
{
    struct Cas {
        int Longueur;
        bool References;
        int Numero, Objet, Date;
    };
    // With references, the number and object widths add up to 229 for lengths 8, 13 and 15 (85 +
    // 144, 100 + 129, 115 + 114) and the date stays at 70. Without them the object is 0 and the
    // date shrinks as the number grows: 100, 97, 94. Length 10 has widths of its own, 175 and 135.
    const Cas cas[] = {{8, true, 85, 144, 70}, {8, false, 85, 0, 100}, {13, true, 100, 129, 70}, {13, false, 100, 0, 97}, {15, true, 115, 114, 70},
        {15, false, 115, 0, 94}, {10, true, 85, 175, 135}};
    for (const Cas& c : cas) {
        const QList<int> l = LargeursHistorique(c.Longueur, c.References);
        // Fatal on purpose: the indexes below would be out of range on a shorter list.
        ASSERT_EQ(l.size(), 11);
        EXPECT_EQ(l[1], c.Numero) << c.Longueur << c.References;
        EXPECT_EQ(l[2], c.Objet) << c.Longueur << c.References;
        EXPECT_EQ(l[3], c.Date) << c.Longueur << c.References;
    }
}

TEST_F(Historique, TheGridTakesTheWidthsOfTheLongestNumberOfTheNumbering)
{
    documentsAcme();
    ASSERT_TRUE(calculer(DebutHistorique, QDate(2024, 12, 31)));
    // Puts the grid in the cases of the table above where References is false.
    ParamGeneraux->SetSaisieReference(false);
    // Invoices and credit notes of 8 characters; quotes of 8, then of 13: the date column of the
    // longest one.
    Prefixe->SetLgNumFact(8);
    Prefixe->SetLgNumFactAV(8);
    // With quotes of 8 the longest number is 8 and the date column takes 100. With quotes of 13
    // they outgrow the invoices and credit notes of 8, and it takes 97. A new window is built for
    // each length.
    for (const auto& [devis, date] : {std::pair{8, 100}, std::pair{13, 97}}) {
        Prefixe->SetLgNumDev(devis);
        TFrmHistoriqueClient f(*histo, nullptr, Acme, QStringLiteral("ACME"), DebutHistorique, QDate(2024, 12, 31), false, solde);
        f.show();
        EXPECT_EQ(f.DbgClient->columnWidth(3), date) << devis;
        // Without typed references the object is hidden.
        EXPECT_TRUE(f.DbgClient->isColumnHidden(2) || f.DbgClient->columnWidth(2) == 0) << devis;
    }
}

TEST_F(Historique, TheNavigationFollowsTheEndsReachedAndTheDocumentButtonsTheList)
{
    piece(QStringLiteral("DV-2024-00002"), QStringLiteral("DV"), QDate(2024, 5, 1), 1, 100);
    ASSERT_TRUE(calculer(DebutHistorique, QDate(2024, 12, 31)));
    TFrmHistoriqueClient f(*histo, nullptr, Acme, QStringLiteral("ACME"), DebutHistorique, QDate(2024, 12, 31), false, solde);
    f.show();
    TNavigation* n = f.Navigation;
    // One row: at its start first, then at its end once next did not move.
    EXPECT_TRUE(Actifs(n, false, false, true, true));
    EXPECT_TRUE(f.BtnVisuDoc->isEnabled());
    EXPECT_TRUE(f.BtnDetailVente->isEnabled());
    // There is no second row to go to, so the move fails, and it is this failure that marks the
    // end. The row itself is still the first one, which shows that the buttons follow the last
    // move and not the position.
    ClickButton(&f, QStringLiteral("BtnSuiv"));
    EXPECT_TRUE(Actifs(n, true, true, false, false));
    ClickButton(&f, QStringLiteral("BtnPrec"));
    EXPECT_TRUE(Actifs(n, false, false, true, true));
}

TEST_F(Historique, ThreeRowsGoBackThroughTheMiddle)
{
    // Three quotes, DV-2024-00002 to DV-2024-00004, so that there is one row which is neither
    // first nor last.
    for (int i = 1; i <= 3; ++i)
        piece(QStringLiteral("DV-2024-0000%1").arg(i + 1), QStringLiteral("DV"), QDate(2024, 5, i), 1, 100);
    ASSERT_TRUE(calculer(DebutHistorique, QDate(2024, 12, 31)));
    TFrmHistoriqueClient f(*histo, nullptr, Acme, QStringLiteral("ACME"), DebutHistorique, QDate(2024, 12, 31), false, solde);
    f.show();
    TNavigation* n = f.Navigation;
    ClickButton(&f, QStringLiteral("BtnSuiv"));
    EXPECT_TRUE(Actifs(n, true, true, true, true));
    ClickButton(&f, QStringLiteral("BtnPrec"));
    // Back on the first row by a move: all four stay on, until a previous that does not move.
    EXPECT_TRUE(Actifs(n, true, true, true, true));
    // The row was already the first, so this previous cannot move and the first two buttons go
    // off.
    ClickButton(&f, QStringLiteral("BtnPrec"));
    EXPECT_TRUE(Actifs(n, false, false, true, true));
    // Unlike a next that lands on the last row, a jump to the end turns the last two buttons off
    // at once.
    ClickButton(&f, QStringLiteral("BtnLast"));
    EXPECT_TRUE(Actifs(n, true, true, false, false));
}

TEST_F(Historique, TheHistoryOpensAfterThePeriodOrSaysThereIsNone)
{
    documentsAcme();
    // Two steps are queued for one call: the period dialog comes first, then the history window.
    ChoisirPeriode(QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"));
    OnNextModal(QStringLiteral("FrmHistoriqueClient"), [](QWidget* w) {
        auto* f = static_cast<TFrmHistoriqueClient*>(w);
        EXPECT_EQ(f->CliCode, Acme);
        EXPECT_EQ(f->RaisonSociale, QStringLiteral("ACME"));
        EXPECT_EQ(f->DateDebut, QDate(2024, 3, 1));
        // The invoice paid on 10/03.
        EXPECT_EQ(f->Module.Client.CdsFactClient.RecordCount(), 1);
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    HistoriqueClient(nullptr, *histo, Acme, QStringLiteral("ACME"));

    // With no history in 2025 there is a message instead of the window, so the period is the one
    // step queued.
    ChoisirPeriode(QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
    HistoriqueClient(nullptr, *histo, Acme, QStringLiteral("ACME"));
    // The list holds a single text, which also shows that the first call, where a history was
    // found, gave no such message.
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Aucun historique pour ce client")});
}

TEST_F(Historique, TheCustomerListOpensTheHistoryOfItsCurrentCustomer)
{
    documentsAcme();
    sql(QStringLiteral("UPDATE CLIENT SET ACTIF = 'T'"));
    const TRegistreRempli registre;
    TFrmClients liste;
    liste.show();
    // The button works on the list's current row, so the list is placed on ACME before the click.
    ASSERT_TRUE(liste.Module->TblClient.Locate(QStringLiteral("CLI_CODE"), Acme));
    // Null dates keep the whole history while the box for unpaid invoices is ticked, hence a
    // visible title and the full balance of 180.
    ChoisirPeriode({}, {}, true);
    OnNextModal(QStringLiteral("FrmHistoriqueClient"), [](QWidget* w) {
        auto* f = static_cast<TFrmHistoriqueClient*>(w);
        EXPECT_EQ(f->CliCode, Acme);
        EXPECT_TRUE(f->LblTitre->isVisible());
        EXPECT_EQ(f->LblMontantSolde->text(), QString::fromUtf8("- 180,00 €"));
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    ClickButton(&liste, QStringLiteral("BtnHisto"));
    // The list stays on its customer.
    EXPECT_EQ(liste.Module->TblClient.FieldByName(QStringLiteral("CLI_CODE")).AsString(), Acme);
}

TEST_F(Historique, TheMainWindowsHistoryPicksTheCustomerAndFreesItsModule)
{
    documentsAcme();
    sql(QStringLiteral("UPDATE CLIENT SET ACTIF = 'T'"));
    // The menu entry has to work with a module of its own, so those of the fixture go first. histo
    // goes before clients because it was built on a reference to it.
    histo.reset();
    clients.reset();
    OnNextModal(QStringLiteral("FrmSelClient"), [](QWidget* w) {
        TypeText(w, QStringLiteral("EdRechClient"), Acme);
        ClickButton(w, QStringLiteral("BtnValider"));
    });
    ChoisirPeriode(QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024"));
    OnNextModal(QStringLiteral("FrmHistoriqueClient"), [](QWidget* w) {
        auto* f = static_cast<TFrmHistoriqueClient*>(w);
        EXPECT_EQ(f->RaisonSociale, QStringLiteral("ACME"));
        // The period covers the whole of 2024, so the six documents of documentsAcme are there.
        EXPECT_EQ(f->Module.Client.CdsFactClient.RecordCount(), 6);
        // Its addresses are those of the customer.
        EXPECT_EQ(f->Module.Client.TblCliAdrFact.FieldByName(QStringLiteral("CLI_CODE")).AsString(), Acme);
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    HistoriqueClientMenu(nullptr);
    // Checked after the window is closed: the module used for the history must not outlive the
    // call.
    EXPECT_EQ(MdClient, nullptr);

    // A cancelled period frees it as well, with no window.
    OnNextModal(QStringLiteral("FrmSelClient"), [](QWidget* w) {
        TypeText(w, QStringLiteral("EdRechClient"), Acme);
        ClickButton(w, QStringLiteral("BtnValider"));
    });
    OnNextModal(QStringLiteral("FrmSelHistoClient"), [](QWidget* w) { ClickButton(w, QStringLiteral("BtnAnnuler")); });
    HistoriqueClientMenu(nullptr);
    EXPECT_EQ(MdClient, nullptr);
}

TEST_F(Historique, ImprimerPreviewsTheHistoryPrintOfTheCustomerAndItsPeriod)
{
    documentsAcme();
    ASSERT_TRUE(calculer(QDate(2024, 2, 1), QDate(2024, 3, 31), true));
    TFrmHistoriqueClient f(*histo, nullptr, Acme, QStringLiteral("ACME"), QDate(2024, 2, 1), QDate(2024, 3, 31), true, solde);
    f.show();
    // The print button leads to two dialogs in turn, the choice of output and then the edition, so
    // both steps are queued before the click.
    OnNextModal(QStringLiteral("FrmImpAper"), [](QWidget* w) {
        ClickButton(w, QStringLiteral("RgChoixImpression1"));
        ClickButton(w, QStringLiteral("BtnValider"));
    });
    OnNextModal(QStringLiteral("FrmEditionOther"), [](QWidget* w) {
        const TValeursEdition& v = static_cast<TFrmEditionOther*>(w)->Valeurs;
        EXPECT_EQ(v.Code, QStringLiteral("HC"));
        EXPECT_EQ(v.CliCode, Acme);
        EXPECT_EQ(v.DateDebut, QDate(2024, 2, 1));
        EXPECT_EQ(v.DateFin, QDate(2024, 3, 31));
        EXPECT_TRUE(v.EnAttente);
        // The amount is compared in whole cents, as −180 × 100 = −18000, to avoid a difference in
        // the last digits of the double. The sign is the one calculer gave.
        EXPECT_EQ(std::llround(v.Solde * 100), -18000);
        // Closes the dialog so that the click on the print button can return.
        static_cast<QDialog*>(w)->reject();
    });
    ClickButton(&f, QStringLiteral("BtnImprimer"));
    // The customer's address is read again for the print.
    EXPECT_EQ(clients->TblCliAdr.FieldByName(QStringLiteral("CLI_CODE")).AsString(), Acme);

    // A cancelled choice prints nothing.
    OnNextModal(QStringLiteral("FrmImpAper"), [](QWidget* w) { ClickButton(w, QStringLiteral("BtnAnnuler")); });
    ClickButton(&f, QStringLiteral("BtnImprimer"));
}

namespace {

// The card of ACME open on its history page, as the customer list opens it for a modification.
struct CarteHistorique {
    explicit CarteHistorique(TMdClient& Clients)
        : pret(Preparer(Clients))
    {
        carte.show();
        carte.TreeView->setCurrentItem(carte.TreeView->topLevelItem(6));
        // The cast gives null when the tree item led to another kind of page, so the tests assert
        // page before using it.
        page = dynamic_cast<TPageHistoriqueClient*>(carte.AdvPager->currentWidget());
    }
    static bool Preparer(TMdClient& Clients)
    {
        auto reglages = OuvrirRegistre();
        // A host on the local machine keeps the connection test from depending on the network.
        reglages->setValue(QStringLiteral("Installation/HoteTestInternet"), QStringLiteral("127.0.0.1"));
        reglages->setValue(QStringLiteral("Installation/PortTestInternet"), 1);
        Clients.TblClient.Close();
        Clients.TblClient.Open();
        // The answer is kept before Edit, which runs whether or not the customer was found, and
        // reaches the test through pret.
        const bool trouve = Clients.TblClient.Locate(QStringLiteral("CLI_CODE"), Historique::Acme);
        Clients.TblClient.Edit();
        return trouve;
    }
    const TRegistreRempli registre;
    const bool pret;
    TFrmAjoutModClient_2 carte;
    TPageHistoriqueClient* page = nullptr;
};

// Reads the titles from the model and not from the view, so a column hidden in the grid would
// still be listed.
QStringList Titres(const QAbstractItemModel& Modele)
{
    QStringList titres;
    for (int i = 0; i < Modele.columnCount(); ++i)
        titres << Modele.headerData(i, Qt::Horizontal).toString();
    return titres;
}

} // namespace

TEST_F(Historique, TheCardsHistoryPageShowsTheWholeHistoryThenThePeriodChosen)
{
    documentsAcme();
    CarteHistorique c(*clients);
    TPageHistoriqueClient* page = c.page;
    ASSERT_TRUE(c.pret);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->LblPeriode->text(), QStringLiteral("Période de visualisation : Toutes"));
    // isVisibleTo asks whether the label would show if the page did, whatever the state of the
    // windows around it.
    EXPECT_FALSE(page->LblDateDebut->isVisibleTo(page));
    EXPECT_FALSE(page->LblListe->isVisibleTo(page));
    EXPECT_EQ(clients->CdsFactClient.RecordCount(), 6);
    EXPECT_EQ(page->LblSoldeHisto->text(), QString::fromUtf8("- 180,00 €"));
    EXPECT_EQ(page->Tableau.value(QStringLiteral("MNT_FACT_VAL_TTC"))->text().trimmed(), QStringLiteral("240,00"));
    EXPECT_EQ(Titres(*page->DbgHistorique->model()),
        QString::fromUtf8("Type|N°|Référence|Date|Validée|Acc./Régl. le...|le...|Annulée|Montant|TVA|Montant réglé").split(QLatin1Char('|')));
    QStringList tetes;
    // The headings have no object name, so the unnamed labels placed directly in the panel are
    // collected and compared by text.
    for (const QLabel* l : page->findChild<QWidget*>(QStringLiteral("PnlTableau"))->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->objectName().isEmpty())
            tetes << l->text();
    for (const char* t : {"Nombre", "Montant HT", "TVA", "Montant TTC", "Profits\ndivers", "Pertes\ndiverses"})
        EXPECT_TRUE(tetes.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(page->BtnVisuDoc->text(), QString::fromUtf8("Aperçu du document "));
    for (QPushButton* b : {page->BtnImprimer, page->BtnHistoPeriode, page->BtnVisuDoc})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // The customer being entered stays on its row.
    EXPECT_EQ(clients->TblClient.State(), dsEdit);

    ChoisirPeriode(QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), true);
    ClickButton(page, QStringLiteral("BtnHistoPeriode"));
    // Makes sure that the period dialog really opened and used its step before the labels are
    // read.
    ExpectModalStepsDone();
    EXPECT_EQ(page->LblPeriode->text(), QString::fromUtf8("Liste des documents & règlements du "));
    EXPECT_EQ(page->LblDateDebut->text() + QLatin1Char(' ') + page->LblAu->text() + QLatin1Char(' ') + page->LblDateFin->text(),
        QStringLiteral("01/03/2024 au 31/03/2024"));
    EXPECT_TRUE(page->LblDateDebut->isVisibleTo(page));
    EXPECT_TRUE(page->LblListe->isVisibleTo(page));
    EXPECT_EQ(page->LblListe->text(), QStringLiteral("LISTE DES FACTURES EN ATTENTE DE REGLEMENT"));

    // A period from the start of the history reads as the whole of it, whatever its end.
    ChoisirPeriode(QStringLiteral("01/01/2009"), QStringLiteral("31/03/2024"));
    ClickButton(page, QStringLiteral("BtnHistoPeriode"));
    EXPECT_EQ(page->LblPeriode->text(), QStringLiteral("Période de visualisation : Toutes"));
    EXPECT_FALSE(page->LblDateDebut->isVisibleTo(page));
    EXPECT_FALSE(page->LblListe->isVisibleTo(page));
}

TEST_F(Historique, TheCardsHistoryPageOfACustomerWithoutHistoryOffersNoPrintPreviewOrPeriod)
{
    // No document is inserted here, so opening the page is enough to give the message.
    CarteHistorique c(*clients);
    ASSERT_NE(c.page, nullptr);
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Aucun historique pour ce client")});
    for (QPushButton* b : {c.page->BtnImprimer, c.page->BtnHistoPeriode, c.page->BtnVisuDoc})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // An empty list turns the four buttons off, whereas a single row in the window leaves two of
    // them on.
    EXPECT_TRUE(Actifs(c.page->Navigation, false, false, false, false));
}

TEST_F(Historique, TheCardsHistoryPagesDuplicateButtonIsHiddenAndFollowsTheKindOfTheRow)
{
    documentsAcme();
    CarteHistorique c(*clients);
    TPageHistoriqueClient* page = c.page;
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->BtnDupliquer->isVisibleTo(page));
    EXPECT_EQ(page->BtnDupliquer->text(), QStringLiteral("Dupliquer facture"));
    TClientDataSet& documents = clients->CdsFactClient;
    for (int ligne = 0; ligne < documents.RecordCount(); ++ligne) {
        // The click moves the dataset to the row, so DF_TYPE read just after is that of the row
        // clicked. Quotes and invoices enable the button; the order and the credit note disable
        // it.
        QTest::mouseClick(page->DbgHistorique->viewport(), Qt::LeftButton, {},
            page->DbgHistorique->visualRect(page->DbgHistorique->model()->index(ligne, 1)).center());
        const QString type = documents.FieldByName(QStringLiteral("DF_TYPE")).AsString();
        EXPECT_EQ(page->BtnDupliquer->isEnabled(), type == QLatin1String("FA") || type == QLatin1String("DV")) << type.toStdString();
    }
    messages.clear();
    ASSERT_TRUE(documents.Locate(QStringLiteral("DF_TYPE"), QStringLiteral("FA")));
    // Locate moves the dataset without a click in the grid, so the buttons are updated by hand.
    // click does nothing on a disabled button, and no message would come.
    page->MajNavigation();
    page->BtnDupliquer->click();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QString::fromUtf8("Bientôt disponible")});
}

TEST_F(Historique, TheCardsHistoryPageMovesByTheCardsRuleOnTheRowShown)
{
    documentsAcme();
    CarteHistorique c(*clients);
    TPageHistoriqueClient* h = c.page;
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(clients->CdsFactClient.RecordCount(), 6);
    // Item views receive their mouse events on the viewport, so the click goes there, at the
    // centre of the row's second cell.
    const auto ligne = [h](int Ligne) {
        QTest::mouseClick(h->DbgHistorique->viewport(), Qt::LeftButton, {}, h->DbgHistorique->visualRect(h->DbgHistorique->model()->index(Ligne, 1)).center());
    };
    // The steps are run in order and each starts from the row the one before left. Previous goes
    // from the sixth row to the fifth, and next returns to the sixth.
    const struct {
        const char* geste;
        std::function<void()> faire;
        bool premier, precedent, suivant, dernier;
    } etapes[] = {
        {"shown", [] {}, false, false, true, true},
        {"last", [h] { ClickButton(h, QStringLiteral("BtnLast")); }, true, true, false, false},
        {"previous", [h] { ClickButton(h, QStringLiteral("BtnPrec")); }, true, true, true, true},
        // Onto the last row by a move: at the end.
        {"next", [h] { ClickButton(h, QStringLiteral("BtnSuiv")); }, true, true, false, false},
        {"first row clicked", [&ligne] { ligne(0); }, false, false, true, true},
        {"middle row clicked", [&ligne] { ligne(2); }, true, true, true, true},
        {"last row clicked", [&ligne] { ligne(5); }, true, true, false, false},
    };
    for (const auto& e : etapes) {
        SCOPED_TRACE(e.geste);
        e.faire();
        EXPECT_TRUE(Actifs(h->Navigation, e.premier, e.precedent, e.suivant, e.dernier));
    }
    // RecNo counts from 1, so the row clicked as index 5 is record 6.
    EXPECT_EQ(clients->CdsFactClient.RecNo(), 6);
}
