// The overdue invoices and expired quotes alert on a real database: which documents it gathers and
// with what amounts, the two grids, the validated-only box, the navigation, the column widths,
// the print and the menu's word when nothing is due.
#include "ColonnesGrille.h"
#include "FacturesFixture.h"

#include "FAlerteFactures.h"
#include "Grille.h"
#include "Horloge.h"
#include "ImprimanteCourante.h"
#include "LectureListe.h"
#include "MBaseFactDev.h"
#include "ModalDriver.h"
#include "Navigation.h"
#include "Poppler.h"
#include "ScriptedMessages.h"
#include "UClassesParam.h"
#include "UPaiCom1Commun.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

namespace {

using Kind = ScriptedMessages::Kind;

// Column indexes of the invoice grid, in the order of its headings. FaValide, the tick column,
// must stay last: ligneFacture reads the columns before it as text and that one as a check state.
enum ColFacture { FaDate, FaNum, FaRaisoc, FaHT, FaTVA, FaTTC, FaRegle, FaReste, FaEcheance, FaRelance, FaDateRelance, FaValide };
// Column indexes of the quote grid. DvNum and FaNum are both 1, which lets numeros() read column 1
// whichever grid it is given.
enum ColDevis { DvDate, DvNum, DvRaisoc, DvRef, DvHT, DvTVA, DvTTC, DvEcheance };

// Fixture of the alert's tests. piece() and its two shortcuts record documents, ouvrir() gathers
// the lists and shows the window, and the other helpers read what the grids, the buttons and the
// print list hold.
struct AlerteFactures : Factures {
    // The window shown by ouvrir(), owned here. It stays null in the tests that go through
    // AlerteFacturesMenu(), which opens its own window.
    std::unique_ptr<TFrmAlerteFactures> alerte;

    void SetUp() override
    {
        Factures::SetUp();
        // A fatal assertion in the base SetUp() only returns from that method, so without this
        // check the client would be inserted into a setup that failed.
        if (HasFatalFailure())
            return;
        client(QStringLiteral("CL00001"), QStringLiteral("Dupont d'Arc"));
    }
    void TearDown() override
    {
        // The window goes first, the reverse of the order of creation, so that no grid is still on
        // screen while the base fixture is torn down.
        alerte.reset();
        Factures::TearDown();
    }
    // A document of one line of that price excluding VAT (20 % of VAT), due on that day, in that
    // state: validated, paid or accepted, cancelled.
    void piece(const char* Num, const char* Type, double PrixHT, const QVariant& Echeance, const char* Etat = "FFF", const ParametresSql& Autres = {})
    {
        // Etat gives one letter per flag, in the order DF_VALIDE, DF_REGLEE, DF_ANNULEE: "TFT" is
        // validated, not paid, cancelled. It must hold at least three characters, since index 2 is
        // read.
        const auto drapeau = [&](int i) { return QString(QLatin1Char(Etat[i])); };
        ParametresSql entete = {{QStringLiteral("DF_VALIDE"), drapeau(0)}, {QStringLiteral("DF_REGLEE"), drapeau(1)},
            {QStringLiteral("DF_ANNULEE"), drapeau(2)}, {QStringLiteral("DF_DEV_FACT"), QStringLiteral("F")},
            {QStringLiteral("DF_DATE_ECHEANCE"), Echeance}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Dupont d'Arc")},
            {QStringLiteral("DF_REF"), QStringLiteral("Objet ") + QString::fromLatin1(Num)}};
        // Autres is applied last, so a test can add a field or change a default set above, as
        // DV-FACTURE does by turning DF_DEV_FACT from F to T.
        remplacer(entete, Autres);
        // A single line of quantity 1, the price with VAT being 1.2 times the price without: 1000
        // gives 1200, hence 200 of VAT.
        document(QString::fromLatin1(Num), QString::fromLatin1(Type), {{1, PrixHT, PrixHT * 1.2}}, entete);
    }
    void facture(const char* Num, double PrixHT, const QVariant& Echeance, const char* Etat = "FFF", const ParametresSql& Autres = {})
    {
        piece(Num, "FA", PrixHT, Echeance, Etat, Autres);
    }
    // For a quote the second letter of Etat means accepted rather than paid, though it goes to the
    // same DF_REGLEE field: "FTF" is an accepted quote.
    void devis(const char* Num, double PrixHT, const QVariant& Echeance, const char* Etat = "FFF", const ParametresSql& Autres = {})
    {
        piece(Num, "DV", PrixHT, Echeance, Etat, Autres);
    }
    // The screen as the alert opens it, once the lists are gathered.
    void ouvrir()
    {
        // A test may call ouvrir() several times: the former window is destroyed before the lists
        // it displays are gathered again.
        alerte.reset();
        // The test must have recorded at least one due document. A failed assertion leaves only
        // ouvrir(), and the caller would go on with a null window.
        ASSERT_TRUE(MdBaseFactDev->AlerteFactures());
        alerte = std::make_unique<TFrmAlerteFactures>();
        // The unique_ptr owns the window: if closing it also deleted it, reset() would delete it a
        // second time.
        alerte->setAttribute(Qt::WA_DeleteOnClose, false);
        // Shown without a modal loop, so the test goes on at once and acts on the window directly.
        alerte->show();
    }
    // The list is taken by value, so sorting it leaves the caller's list in its own order.
    static QStringList trie(QStringList Liste)
    {
        Liste.sort();
        return Liste;
    }
    // The numbers of a grid in alphabetical order: the lists have no order of their own.
    static QStringList numeros(QWidget* Fenetre, const char* Grille) { return trie(TextesColonne(Fenetre, QString::fromLatin1(Grille), 1)); }
    // Every cell of the invoice grid's row of that number as shown, the tick of "Validée" as "coché"
    // or "vide".
    QStringList ligneFacture(const QString& Num)
    {
        const QAbstractItemModel* m = alerte->DbgFactures->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, FaNum).data().toString() == Num) {
                QStringList cellules;
                // Stops before FaValide: the result has 12 entries, the 11 texts from FaDate to
                // FaDateRelance, then the word that stands for the tick.
                for (int c = 0; c < FaValide; ++c)
                    cellules << m->index(r, c).data().toString();
                const bool coche = m->index(r, FaValide).data(Qt::CheckStateRole).toInt() == Qt::Checked;
                cellules << (coche ? QStringLiteral("coché") : QStringLiteral("vide"));
                return cellules;
            }
        // A failure that does not stop the test: the empty list returned next also makes the
        // caller's comparison fail, with the missing number already reported.
        ADD_FAILURE() << "no row " << Num.toStdString();
        return {};
    }
    // The four states in the order first, previous, next, last. On the first of several rows they
    // are false, false, true, true; on an empty list or a single row, all false.
    static QList<bool> etats(const TNavigation* Navigation)
    {
        return {
            Navigation->BtnFirst->isEnabled(), Navigation->BtnPrec->isEnabled(), Navigation->BtnSuiv->isEnabled(), Navigation->BtnLast->isEnabled()};
    }
    // A column narrower than its heading widens to show it whole.
    static int largeurVue(const TGrille* Grille, int Colonne, int Largeur)
    {
        // The heading's own size hint is the floor: a column set to 46 whose heading needs 60 is
        // expected at 60, which keeps the check independent of the font in use.
        return std::max(Largeur, Grille->horizontalHeader()->sectionSizeHint(Colonne));
    }
    // The print list as the layout reads it: kind and number of each row, in its order.
    QStringList listeImpression()
    {
        QStringList lignes;
        // The reference is to the shared print list itself, not to a copy: the loop moves its
        // current row and leaves it past the end.
        TClientDataSet& liste = MdBaseFactDev->CdsFacturesDVFAImp;
        for (liste.First(); !liste.Eof(); liste.Next())
            lignes << liste.FieldByName(QStringLiteral("DF_TYPE")).AsString() + QLatin1Char(' ')
                    + liste.FieldByName(QStringLiteral("DF_NUM")).AsString();
        return lignes;
    }
};

// Each document differs from a due one by one criterion: its date, a flag, its type or its year. A
// wrong criterion in the gathering thus shows as one number too many or missing.
TEST_F(AlerteFactures, GathersTheUnpaidInvoicesAndOpenQuotesDueTodayOrEarlierOfEveryYear)
{
    facture("FA-ECHUE", 100, Jour.addDays(-5));
    // Due today late in the day: still due today.
    facture("FA-JOUR", 100, QDateTime(Jour, QTime(18, 30)));
    facture("FA-DEMAIN", 100, Jour.addDays(1));
    // Left out because it is paid ("TTF"); the next one because it is cancelled ("TFT"), though
    // both are five days late.
    facture("FA-REGLEE", 100, Jour.addDays(-5), "TTF");
    facture("FA-ANNULEE", 100, Jour.addDays(-5), "TFT");
    // Two years back and in another ID_EXERCICE than the 1 used elsewhere in these tests: the
    // alert must not stop at the current year. Being validated does not keep an unpaid invoice out
    // either.
    facture("FA-ANCIENNE", 100, QDate(Jour.year() - 2, 6, 30), "TFF", {{QStringLiteral("ID_EXERCICE"), 9}});
    // A null value that still carries the date-time type. Without a due date the invoice is never
    // late, so it must not be gathered.
    facture("FA-SANS-DATE", 100, QVariant(QMetaType(QMetaType::QDateTime)));
    devis("DV-ECHU", 50, Jour.addDays(-1));
    devis("DV-JOUR", 50, Jour);
    devis("DV-DEMAIN", 50, Jour.addDays(1));
    devis("DV-ACCEPTE", 50, Jour.addDays(-1), "FTF");
    devis("DV-ANNULE", 50, Jour.addDays(-1), "FFT");
    // Same date and same flags as DV-ECHU; DF_DEV_FACT at T is alone enough to leave the quote
    // out.
    devis("DV-FACTURE", 50, Jour.addDays(-1), "FFF", {{QStringLiteral("DF_DEV_FACT"), QStringLiteral("T")}});
    // An order and a credit note past their date are no part of it.
    piece("BC-1", "BC", 50, Jour.addDays(-1));
    piece("AV-1", "AV", 50, Jour.addDays(-1));

    ouvrir();
    EXPECT_EQ(
        numeros(alerte.get(), "DbgFactures"), (QStringList{QStringLiteral("FA-ANCIENNE"), QStringLiteral("FA-ECHUE"), QStringLiteral("FA-JOUR")}));
    EXPECT_EQ(numeros(alerte.get(), "DbgDevis"), (QStringList{QStringLiteral("DV-ECHU"), QStringLiteral("DV-JOUR")}));
    // The print list holds the invoices, then the quotes.
    const QStringList impression = listeImpression();
    // Fatal, because the two checks below cut the list after its third row: 3 invoices and 2
    // quotes make 5.
    ASSERT_EQ(impression.size(), 5);
    // Sorted inside each part only: the order within a kind is free, but a quote placed among the
    // first three rows would still fail.
    EXPECT_EQ(trie(impression.mid(0, 3)),
        (QStringList{QStringLiteral("Facture FA-ANCIENNE"), QStringLiteral("Facture FA-ECHUE"), QStringLiteral("Facture FA-JOUR")}));
    // In the print list DF_TYPE holds the kind written out, "Facture" for FA and "Rarod" for DV,
    // not the two-letter code.
    EXPECT_EQ(trie(impression.mid(3)), (QStringList{QStringLiteral("Rarod DV-ECHU"), QStringLiteral("Rarod DV-JOUR")}));
    EXPECT_TRUE(messages.calls().empty());

    // The next day, tomorrow's documents are due in their turn.
    HorlogeProgramme = [] { return QDateTime(Jour.addDays(1), QTime(8, 0)); };
    // The lists are gathered again under the new clock; no document has changed, only the day they
    // are compared with.
    ouvrir();
    EXPECT_TRUE(numeros(alerte.get(), "DbgFactures").contains(QStringLiteral("FA-DEMAIN")));
    EXPECT_TRUE(numeros(alerte.get(), "DbgDevis").contains(QStringLiteral("DV-DEMAIN")));
}

// Follows one invoice whose settled amount comes from two sources, receipts and refunded credit
// notes, beside a second one with neither payment nor reminder.
TEST_F(AlerteFactures, AnInvoiceShowsWhatIsSettledWithItsRefundedCreditNotesWhatRemainsAndItsLastReminder)
{
    facture("FA-1", 1000, Jour.addDays(-10), "TFF");
    facture("FA-2", 100, Jour.addDays(-3));
    // Two receipts on FA-1: 250.00 + 50.00 of VAT, then 120.00 with its VAT of 20.00.
    int id = 1;
    // In each triple the first amount is the sum of the other two: 300.00 = 250.00 + 50.00 and
    // 120.00 = 100.00 + 20.00.
    for (const auto& [ttc, ht, tva] : {std::tuple{300.0, 250.0, 50.0}, std::tuple{120.0, 100.0, 20.0}})
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), id++}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("TYPE_DF"), QStringLiteral("FA")}, {QStringLiteral("RC_CLI_CODE"), QStringLiteral("CL00001")},
                {QStringLiteral("RC_MONTANT"), ttc}, {QStringLiteral("RC_MONTANT_HT"), ht}, {QStringLiteral("RC_MONTANT_TVA"), tva},
                {QStringLiteral("RC_DATE"), Jour.addDays(-2)}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-1")}});
    // A credit note refunded on it, its VAT carried to the tenth of a cent.
    inserer(QStringLiteral("CLI_AVOIR"),
        {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-1")},
            {QStringLiteral("DF_AVOIR"), QStringLiteral("AV-1")}, {QStringLiteral("MNT_AVOIR"), 100.0}, {QStringLiteral("MNT_REMBOURSE"), 100.0},
            {QStringLiteral("MNT_AVOIR_TVA"), 20.0}, {QStringLiteral("MNT_REMBOURSE_TVA"), 20.004}, {QStringLiteral("DF_RBT"), QStringLiteral("T")}});
    // The reminders, not sent in the order of their numbers.
    for (const auto& [numero, jour] : {std::pair{1, QDate(2026, 2, 1)}, {3, QDate(2026, 3, 1)}, {2, QDate(2026, 2, 15)}})
        inserer(QStringLiteral("RELANCE"),
            {{QStringLiteral("DF_NUM"), QStringLiteral("FA-1")}, {QStringLiteral("NUMERO_ENVOI"), numero}, {QStringLiteral("DATE_RELANCE"), jour},
                {QStringLiteral("ENVOI_MAIL"), QStringLiteral("F")}});

    // Number 2 was inserted last, yet the row expected below shows reminder 3 and its date of 1
    // March: the order of insertion must not decide.
    ouvrir();
    // 1 200.00 due, 300.00 + 120.00 received and 120.00 refunded: 540.00 settled, 660.00 waiting.
    EXPECT_EQ(ligneFacture(QStringLiteral("FA-1")),
        (QStringList{QStringLiteral("10/03/2026"), QStringLiteral("FA-1"), QStringLiteral("Dupont d'Arc"), QStringLiteral("1 000,00"),
            QStringLiteral("200,00"), QStringLiteral("1 200,00"), QStringLiteral("540,00"), QStringLiteral("660,00"), QStringLiteral("28/02/2026"),
            QStringLiteral("3"), QStringLiteral("01/03/2026"), QStringLiteral("coché")}));
    // With no receipt, credit note or reminder, the amounts settled and waiting are 0,00 and the
    // full 120,00, the reminder count is 0 and its date is blank rather than some default date.
    EXPECT_EQ(ligneFacture(QStringLiteral("FA-2")),
        (QStringList{QStringLiteral("10/03/2026"), QStringLiteral("FA-2"), QStringLiteral("Dupont d'Arc"), QStringLiteral("100,00"),
            QStringLiteral("20,00"), QStringLiteral("120,00"), QStringLiteral("0,00"), QStringLiteral("120,00"), QStringLiteral("07/03/2026"),
            QStringLiteral("0"), QString(), QStringLiteral("vide")}));
    TClientDataSet& factures = MdBaseFactDev->CdsFactures;
    // Makes FA-1 the current row, which the two reads below depend on; reading on after a failed
    // search would test another invoice.
    ASSERT_TRUE(factures.Locate(QStringLiteral("DF_NUM"), QStringLiteral("FA-1")));
    // Taken raw, the sum is 300.00 + 120.00 + 100.00 + 20.004 = 540.004, which leaves 659.996.
    // Comparing whole cents expects 54000 and 66000 without depending on the last binary digits.
    EXPECT_EQ(cents(factures.FieldByName(QStringLiteral("DF_DEJA_REGLE")).AsFloat()), 54000);
    EXPECT_EQ(cents(factures.FieldByName(QStringLiteral("DF_RESTE")).AsFloat()), 66000);
}

TEST_F(AlerteFactures, TheScreenShowsBothListsUnderTheirCaptionsAndHeadings)
{
    facture("FA-1", 100, Jour);
    devis("DV-1", 50, Jour.addDays(-1));
    ouvrir();
    EXPECT_EQ(alerte->windowTitle(), QStringLiteral("Liste des factures et des devis dont la date d'échéance est dépassée."));
    EXPECT_EQ(alerte->LblFactures->text(), QStringLiteral("LISTE DES FACTURES NON REGLEES DONT LA DATE D'ECHEANCE DU PAIEMENT EST DEPASSEE"));
    EXPECT_EQ(alerte->LblDevis->text(), QStringLiteral("LISTE DES DEVIS AVEC UNE DATE DE VALIDITE DEPASSEE"));
    // Reads the headings from the model in column order, so the comparisons below also check that
    // the two enums match the grids.
    const auto titres = [](const TGrille* Grille) {
        QStringList t;
        for (int c = 0; c < Grille->model()->columnCount(); ++c)
            t << Grille->model()->headerData(c, Qt::Horizontal).toString();
        return t;
    };
    EXPECT_EQ(titres(alerte->DbgFactures),
        (QStringList{QStringLiteral("Date"), QStringLiteral("Numéro"), QStringLiteral("Raison Sociale"), QStringLiteral("HT"), QStringLiteral("TVA"),
            QStringLiteral("TTC"), QStringLiteral("Réglé TTC"), QStringLiteral("En Att. TTC"), QStringLiteral("Echéance"), QStringLiteral("Relance"),
            QStringLiteral("Dernière le"), QStringLiteral("Validée")}));
    EXPECT_EQ(titres(alerte->DbgDevis),
        (QStringList{QStringLiteral("Emis le..."), QStringLiteral("Numéro"), QStringLiteral("Raison Sociale"), QStringLiteral("Référence"),
            QStringLiteral("HT"), QStringLiteral("TVA"), QStringLiteral("TTC"), QStringLiteral("Echéance")}));
    const QAbstractItemModel* m = alerte->DbgFactures->model();
    EXPECT_EQ(m->headerData(FaReste, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // Only the horizontal part is compared, since the role may also carry a vertical alignment.
    // The heading above is compared whole.
    EXPECT_EQ(m->index(0, FaEcheance).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
    EXPECT_EQ(m->index(0, FaRelance).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));
    // One quote, so one cell per column: the reference is the "Objet " that piece() puts before
    // the number, the total is 50 × 1.2 = 60,00 and the due date is the day before 10/03/2026.
    EXPECT_EQ(TextesColonne(alerte.get(), QStringLiteral("DbgDevis"), DvRef), QStringList{QStringLiteral("Objet DV-1")});
    EXPECT_EQ(TextesColonne(alerte.get(), QStringLiteral("DbgDevis"), DvTTC), QStringList{QStringLiteral("60,00")});
    EXPECT_EQ(TextesColonne(alerte.get(), QStringLiteral("DbgDevis"), DvEcheance), QStringList{QStringLiteral("09/03/2026")});
    // The box is off at the opening. Whatever its name suggests, it filters on validation, as its
    // caption says: the list holds unpaid invoices only in either state.
    EXPECT_FALSE(alerte->CbxFacturesNonReglees->isChecked());
    EXPECT_EQ(alerte->CbxFacturesNonReglees->text(), QStringLiteral("Afficher uniquement les factures validées"));
    EXPECT_EQ(alerte->BtnImprimer->toolTip(), QStringLiteral("Imprimer les listes de factures & devis"));
}

// Runs through the menu, so the window is modal. What it shows is copied into these locals while
// it is open and compared once it is gone.
TEST_F(AlerteFactures, TheValidatedOnlyBoxHidesTheOthersAndIsGoneAtTheNextOpening)
{
    facture("FA-VALIDEE", 100, Jour.addDays(-1), "TFF");
    facture("FA-BROUILLON", 100, Jour.addDays(-1));
    devis("DV-1", 50, Jour.addDays(-1));
    QStringList cochee, decochee, devisCoche;
    int impression = 0;
    // Queued before AlerteFacturesMenu(), which does not return until the window closes; queued
    // after it, the action would never get its turn.
    OnNextModal(QStringLiteral("FrmAlerteFactures"), [&](QWidget* w) {
        ClickButton(w, QStringLiteral("CbxFacturesNonReglees"));
        cochee = numeros(w, "DbgFactures");
        devisCoche = numeros(w, "DbgDevis");
        // Read while the box is ticked, to show that the filter on the invoice list does not reach
        // the print list: 2 invoices and 1 quote still make 3.
        impression = MdBaseFactDev->CdsFacturesDVFAImp.RecordCount();
        // A single row left: nowhere to move.
        EXPECT_EQ(EtatsNavigation(w), (QList<bool>{false, false, false, false}));
        ClickButton(w, QStringLiteral("CbxFacturesNonReglees"));
        decochee = numeros(w, "DbgFactures");
        // Ticked again, so that the window closes with its filter on; the checks after closing
        // need that state.
        ClickButton(w, QStringLiteral("CbxFacturesNonReglees"));
        PressKey(w, Qt::Key_Escape);
    });
    AlerteFacturesMenu();
    ExpectModalStepsDone();
    EXPECT_EQ(cochee, QStringList{QStringLiteral("FA-VALIDEE")});
    EXPECT_EQ(decochee, (QStringList{QStringLiteral("FA-BROUILLON"), QStringLiteral("FA-VALIDEE")}));
    // Neither the quotes nor the print are filtered.
    EXPECT_EQ(devisCoche, QStringList{QStringLiteral("DV-1")});
    EXPECT_EQ(impression, 3);
    // The global pointer must be null again once the window is closed, by Escape here and by the
    // button the second time.
    EXPECT_EQ(FrmAlerteFactures, nullptr);
    // Closed with the box ticked, the list is left whole.
    EXPECT_EQ(MdBaseFactDev->CdsFactures.RecordCount(), 2);

    // Starts at true, the value that fails: if the action below never ran, EXPECT_FALSE would
    // report it.
    bool coche = true;
    QStringList rouverte;
    OnNextModal(QStringLiteral("FrmAlerteFactures"), [&](QWidget* w) {
        coche = Control<QCheckBox>(w, QStringLiteral("CbxFacturesNonReglees"))->isChecked();
        rouverte = numeros(w, "DbgFactures");
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    AlerteFacturesMenu();
    ExpectModalStepsDone();
    EXPECT_FALSE(coche);
    EXPECT_EQ(rouverte, (QStringList{QStringLiteral("FA-BROUILLON"), QStringLiteral("FA-VALIDEE")}));
    EXPECT_EQ(FrmAlerteFactures, nullptr);
    EXPECT_TRUE(messages.calls().empty());
}

// Each grid has its own list and its own four buttons. With one list empty and the other holding
// three rows, any crossing between them shows.
TEST_F(AlerteFactures, OnlyExpiredQuotesLeaveTheInvoiceGridEmptyAndTheQuoteButtonsFollowTheirOwnList)
{
    facture("FA-DEMAIN", 100, Jour.addDays(1));
    for (const char* num : {"DV-1", "DV-2", "DV-3"})
        devis(num, 50, Jour.addDays(-1));
    ouvrir();
    EXPECT_EQ(alerte->DbgFactures->model()->rowCount(), 0);
    EXPECT_EQ(etats(alerte->Navigation), (QList<bool>{false, false, false, false}));
    EXPECT_EQ(alerte->DbgDevis->model()->rowCount(), 3);
    EXPECT_EQ(etats(alerte->NavigationDevis), (QList<bool>{false, false, true, true}));

    TClientDataSet& devis = MdBaseFactDev->CdsFacturesDV;
    ClickButton(alerte.get(), QStringLiteral("BtnNextDevis"));
    // RecNo() counts from 1 and the grid's rows from 0, so record 2 is row 1. Both are checked
    // because the button has to move the list and the grid's selection together.
    EXPECT_EQ(devis.RecNo(), 2);
    EXPECT_EQ(alerte->DbgDevis->currentIndex().row(), 1);
    EXPECT_EQ(etats(alerte->NavigationDevis), (QList<bool>{true, true, true, true}));
    ClickButton(alerte.get(), QStringLiteral("BtnNextDevis"));
    EXPECT_EQ(devis.RecNo(), 3);
    EXPECT_EQ(etats(alerte->NavigationDevis), (QList<bool>{true, true, false, false}));
    ClickButton(alerte.get(), QStringLiteral("BtnFirstDevis"));
    EXPECT_EQ(devis.RecNo(), 1);
    EXPECT_EQ(etats(alerte->NavigationDevis), (QList<bool>{false, false, true, true}));
    // Last goes to record 3, then previous to record 2: from the first record reached above,
    // previous alone would have had nowhere to go.
    ClickButton(alerte.get(), QStringLiteral("BtnLastDevis"));
    ClickButton(alerte.get(), QStringLiteral("BtnPrecDevis"));
    EXPECT_EQ(devis.RecNo(), 2);
    // The invoice grid's buttons stay as they were.
    EXPECT_EQ(etats(alerte->Navigation), (QList<bool>{false, false, false, false}));
}

// The same buttons must follow whether the current row changes by a button or by a click in the
// grid.
TEST_F(AlerteFactures, TheInvoiceButtonsAndAClickInTheInvoiceGridSetTheInvoiceButtons)
{
    for (const char* num : {"FA-1", "FA-2", "FA-3"})
        facture(num, 100, Jour.addDays(-1));
    ouvrir();
    TClientDataSet& factures = MdBaseFactDev->CdsFactures;
    EXPECT_EQ(EtatsNavigation(alerte.get()), (QList<bool>{false, false, true, true}));
    ClickButton(alerte.get(), QStringLiteral("BtnLast"));
    EXPECT_EQ(factures.RecNo(), 3);
    EXPECT_EQ(EtatsNavigation(alerte.get()), (QList<bool>{true, true, false, false}));
    // The quote grid is empty: its buttons are all off.
    EXPECT_EQ(etats(alerte->NavigationDevis), (QList<bool>{false, false, false, false}));
    TGrille* grille = alerte->DbgFactures;
    const QModelIndex milieu = grille->model()->index(1, FaNum);
    // The click goes to the viewport, whose coordinates visualRect() uses. Row 1 is record 2, the
    // middle of three, so the four buttons become active.
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, grille->visualRect(milieu).center());
    EXPECT_EQ(factures.RecNo(), 2);
    EXPECT_EQ(EtatsNavigation(alerte.get()), (QList<bool>{true, true, true, true}));
}

TEST_F(AlerteFactures, NothingDueSaysSoFromTheMenuAndOpensNoScreen)
{
    facture("FA-DEMAIN", 100, Jour.addDays(1));
    devis("DV-DEMAIN", 50, Jour.addDays(1));
    AlerteFacturesMenu();
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Aucun devis ou facture à échéance")});
    EXPECT_EQ(FrmAlerteFactures, nullptr);
    // The print list must be empty as well, with no row left in it when nothing is due.
    EXPECT_EQ(MdBaseFactDev->CdsFacturesDVFAImp.RecordCount(), 0);

    // Once one is due, the screen opens without a word.
    messages.clear();
    // Midnight, the first instant of the due day: a document counts for the whole of its day, not
    // from some hour of it.
    HorlogeProgramme = [] { return QDateTime(Jour.addDays(1), QTime(0, 0)); };
    QString ouverte;
    // No window name is given, so the action takes whichever modal window opens, and the name it
    // records is checked afterwards.
    OnNextModal([&](QWidget* w) {
        ouverte = w->objectName();
        PressKey(w, Qt::Key_Escape);
    });
    AlerteFacturesMenu();
    ExpectModalStepsDone();
    EXPECT_EQ(ouverte, QStringLiteral("FrmAlerteFactures"));
    EXPECT_TRUE(messages.calls().empty());
}

// The widths depend on the configured length of the numbers and, for the quotes, on whether the
// reference is entered. Each case changes the settings and then opens a new window.
TEST_F(AlerteFactures, TheColumnsFollowTheNumberLengthsAndTheObjectEntry)
{
    facture("FA-1", 100, Jour);
    devis("DV-1", 50, Jour);
    const struct {
        int longueur;
        int numero, raisoc;
    } factures[] = {{8, 90, 183}, {13, 114, 129}, {15, 151, 122}};
    for (const auto& c : factures) {
        SCOPED_TRACE(c.longueur);
        // Set before ouvrir(), so that the window is built under the new length.
        Prefixe->SetLgNumFact(c.longueur);
        ouvrir();
        const TGrille* g = alerte->DbgFactures;
        EXPECT_EQ(g->columnWidth(FaNum), c.numero);
        EXPECT_EQ(g->columnWidth(FaRaisoc), c.raisoc);
        // These columns have the same nominal width whatever the length of the number; only the
        // number and the company name vary from case to case.
        for (const auto& [col, largeur] : {std::pair{FaDate, 80}, {FaHT, 70}, {FaTVA, 70}, {FaTTC, 70}, {FaRegle, 70}, {FaReste, 70},
                 {FaEcheance, 80}, {FaRelance, 52}, {FaDateRelance, 80}, {FaValide, 46}})
            EXPECT_EQ(g->columnWidth(col), largeurVue(g, col, largeur)) << col;
    }

    // Number, company name, reference and due date add up to 671 in each case, as in 80 + 193 +
    // 318 + 80 or 150 + 193 + 238 + 90. With the reference hidden, the company name takes its
    // width: 193 + 318 = 511.
    const struct {
        int longueur;
        bool reference;
        int numero, raisoc, objet, echeance; // objet 0: hidden
    } devis[] = {
        {8, true, 80, 193, 318, 80},
        {8, false, 80, 511, 0, 80},
        {13, true, 140, 193, 258, 80},
        {13, false, 140, 451, 0, 80},
        {15, true, 150, 193, 238, 90},
        {15, false, 150, 431, 0, 90},
    };
    for (const auto& c : devis) {
        SCOPED_TRACE(c.longueur);
        SCOPED_TRACE(c.reference);
        Prefixe->SetLgNumDev(c.longueur);
        ParamGeneraux->SetSaisieReference(c.reference);
        ouvrir();
        const TGrille* g = alerte->DbgDevis;
        EXPECT_EQ(g->columnWidth(DvNum), c.numero);
        EXPECT_EQ(g->columnWidth(DvRaisoc), c.raisoc);
        EXPECT_EQ(g->isColumnHidden(DvRef), c.objet == 0);
        // A hidden column has no width worth comparing, so 0 in the table only means hidden.
        if (c.objet != 0) {
            EXPECT_EQ(g->columnWidth(DvRef), c.objet);
        }
        EXPECT_EQ(g->columnWidth(DvEcheance), c.echeance);
        for (const auto& [col, largeur] : {std::pair{DvDate, 80}, {DvHT, 70}, {DvTVA, 70}, {DvTTC, 70}})
            EXPECT_EQ(g->columnWidth(col), largeur) << col;
    }

    // Another length keeps the design widths of both grids.
    Prefixe->SetLgNumFact(10);
    Prefixe->SetLgNumDev(10);
    ouvrir();
    // The design widths, in proportion where the grid is narrower than their sum.
    QList<int> largeurs(alerte->DbgFactures->model()->columnCount(), -1);
    // Only these two columns get a width of their own in the list; the others keep the -1 it was
    // filled with.
    largeurs[FaRaisoc] = 193;
    largeurs[FaRelance] = 66;
    VerifierColonnes(*alerte->DbgFactures, largeurs);
    EXPECT_FALSE(alerte->DbgDevis->isColumnHidden(DvRef));
    EXPECT_EQ(alerte->DbgDevis->columnWidth(DvRef), 283);
    EXPECT_EQ(alerte->DbgDevis->columnWidth(DvEcheance), 94);
}

// Takes the three ways out of the print choice in turn: printing, previewing and cancelling. The
// last one must leave no file.
TEST_F(AlerteFactures, PrintingListsTheInvoicesThenTheQuotesOrNothingWhenCancelled)
{
    facture("FA-ECHUE", 100, Jour.addDays(-1));
    devis("DV-ECHU", 50, Jour.addDays(-2));
    ouvrir();
    const QString papier = home.path() + QStringLiteral("/alerte.pdf");
    OnNextModal(QStringLiteral("FrmImpAper"), [&](QWidget* choix) {
        // Done inside the choice window, before validating, so that the job is written to a PDF
        // file the test can read instead of going to a printer.
        ImprimanteCourante().setOutputFileName(papier);
        ClickButton(choix, QStringLiteral("RgChoixImpression0"));
        ClickButton(choix, QStringLiteral("BtnValider"));
    });
    alerte->BtnImprimer->click();
    ExpectModalStepsDone();
    const QString texte = PdfTexte(PdfVerifie(papier));
    EXPECT_TRUE(texte.contains(QStringLiteral("LISTE DES DEVIS ET FACTURES DONT LA DATE D'ECHEANCE EST DEPASSEE")));
    // One line each, the invoice first, with its kind written out.
    QStringList lignes;
    // "-ECHU" is found in both FA-ECHUE and DV-ECHU, so one test keeps the two document lines and
    // drops titles and headings.
    for (const QString& l : texte.split(QLatin1Char('\n')))
        if (l.contains(QStringLiteral("-ECHU")))
            lignes << l.simplified();
    // Fatal, because the two lines are read by index just below.
    ASSERT_EQ(lignes.size(), 2);
    // The amount printed is the one without VAT, 100,00 and not 120,00. Only the start of the line
    // is compared, so anything printed after the kind is left free.
    EXPECT_TRUE(lignes[0].startsWith(QStringLiteral("10/03/2026 FA-ECHUE Dupont d'Arc 100,00 09/03/2026 Facture"))) << lignes[0].toStdString();
    EXPECT_TRUE(lignes[1].startsWith(QStringLiteral("10/03/2026 DV-ECHU Dupont d'Arc 50,00 08/03/2026 Rarod"))) << lignes[1].toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Edité le ")));

    // The preview shows the same list under its code.
    OnNextModal(QStringLiteral("FrmImpAper"), [](QWidget* choix) {
        ClickButton(choix, QStringLiteral("RgChoixImpression1"));
        ClickButton(choix, QStringLiteral("BtnValider"));
    });
    QString apercu;
    // Second action in the queue: the first one answers the print choice, this one takes the
    // preview that opens after it, so they must be queued in that order.
    OnNextModal([&](QWidget* w) {
        apercu = w->windowTitle();
        PressKey(w, Qt::Key_Escape);
    });
    alerte->BtnImprimer->click();
    ExpectModalStepsDone();
    EXPECT_EQ(apercu, QStringLiteral("Prévisualisation - page 1/1"));

    // The file of the first print is deleted, otherwise its presence would hide whether the
    // cancelled print had written one.
    QFile::remove(papier);
    OnNextModal(QStringLiteral("FrmImpAper"), [](QWidget* choix) { ClickButton(choix, QStringLiteral("BtnAnnuler")); });
    alerte->BtnImprimer->click();
    ExpectModalStepsDone();
    EXPECT_FALSE(QFile::exists(papier));
    EXPECT_TRUE(messages.calls().empty());
    // The output file was set on the shared current printer, so the default is put back before
    // another test prints.
    RetablirImprimanteParDefaut();
}

} // namespace

// The alert reads every document in one statement: each of its amounts is the one the document's own
// routines give, one call per amount, on invoices with deposits, partial payments, refunded credit
// notes, a global discount, prices including VAT and reminders.
TEST_F(AlerteFactures, EachAmountIsTheOneTheDocumentsOwnRoutinesGive)
{
    facture("FA-PARTIELLE", 1000, Jour.addDays(-10), "TFF");
    facture("FA-ACOMPTES", 400, Jour.addDays(-8), "TFF");
    facture("FA-AVOIR", 250, Jour.addDays(-6));
    facture(
        "FA-REMISE", 333.33, Jour.addDays(-4), "TFF", {{QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("P")}, {QStringLiteral("DF_REMISE"), 7.5}});
    facture("FA-TTC", 99.99, Jour.addDays(-2), "FFF", {{QStringLiteral("FACTURER_TTC"), QStringLiteral("T")}});
    devis("DV-1", 80.5, Jour.addDays(-1), "FFF", {{QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("M")}, {QStringLiteral("DF_REMISE"), 10.0}});
    int id = 1;
    // The counter captured by reference gives every receipt its own ID. For a receipt of type AC,
    // Num is the deposit's number and not the invoice's.
    const auto recette = [&](const char* Num, const char* Type, double Ttc, double Tva) {
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), id++}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("TYPE_DF"), QString::fromLatin1(Type)}, {QStringLiteral("RC_CLI_CODE"), QStringLiteral("CL00001")},
                {QStringLiteral("RC_MONTANT"), Ttc}, {QStringLiteral("RC_MONTANT_TVA"), Tva}, {QStringLiteral("RC_DATE"), Jour.addDays(-2)},
                {QStringLiteral("DF_NUM"), QString::fromLatin1(Num)}});
    };
    recette("FA-PARTIELLE", "FA", 300.0, 50.0);
    // Seven cents beside 300.00: such amounts have no exact binary form, so a sum made in another
    // order or rounded elsewhere could differ in its last digits.
    recette("FA-PARTIELLE", "FA", 0.07, 0.01);
    // Two deposits on FA-ACOMPTES, the second cancelled: only the first one's receipt counts.
    for (const auto& [numero, annule] : {std::pair{"AC-1", "F"}, std::pair{"AC-2", "T"}}) {
        // DF_FACT_ASS ties the deposit to its invoice. Its receipt carries the deposit's number,
        // so it can reach FA-ACOMPTES only through this row.
        inserer(QStringLiteral("FACTACT"),
            {{QStringLiteral("DF_NUM"), QString::fromLatin1(numero)}, {QStringLiteral("ID_EXERCICE"), 1},
                {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA-ACOMPTES")},
                {QStringLiteral("DF_ANNULEE"), QString::fromLatin1(annule)}});
        // Both deposits get the same 120.00, the cancelled one too: counting it by mistake would
        // give 300.00 instead of 180.00.
        recette(numero, "AC", 120.0, 20.0);
    }
    recette("FA-ACOMPTES", "FA", 60.0, 10.0);
    inserer(QStringLiteral("CLI_AVOIR"),
        {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-AVOIR")},
            {QStringLiteral("DF_AVOIR"), QStringLiteral("AV-9")}, {QStringLiteral("MNT_AVOIR"), 50.0}, {QStringLiteral("MNT_REMBOURSE"), 41.666},
            {QStringLiteral("MNT_AVOIR_TVA"), 10.0}, {QStringLiteral("MNT_REMBOURSE_TVA"), 8.333}, {QStringLiteral("DF_RBT"), QStringLiteral("F")}});
    // Number 2 is dated two days ago and number 1 yesterday, so the highest number does not have
    // the latest date. The check below expects the date of number 2.
    for (int numero : {2, 1})
        inserer(QStringLiteral("RELANCE"),
            {{QStringLiteral("DF_NUM"), QStringLiteral("FA-REMISE")}, {QStringLiteral("NUMERO_ENVOI"), numero},
                {QStringLiteral("DATE_RELANCE"), Jour.addDays(-numero)}, {QStringLiteral("ENVOI_MAIL"), QStringLiteral("F")}});

    // The lists are gathered without opening the window: only the data is compared here.
    ASSERT_TRUE(MdBaseFactDev->AlerteFactures());
    TMdBaseFactDev& m = *MdBaseFactDev;
    QStringList vus;
    for (TClientDataSet* liste : {&m.CdsFactures, &m.CdsFacturesDV}) {
        for (liste->First(); !liste->Eof(); liste->Next()) {
            const QString num = liste->FieldByName(QStringLiteral("DF_NUM")).AsString();
            const QString type = liste->FieldByName(QStringLiteral("DF_TYPE")).AsString();
            SCOPED_TRACE(num.toStdString());
            vus << num;
            double ht = 0, tva = 0;
            ASSERT_TRUE(m.MontantFacture(num, type, ht, tva));
            // Each part is rounded before the total is made, then the total is rounded in turn;
            // the list has to follow the same steps to match.
            ht = arrondi(ht, 2);
            tva = arrondi(tva, 2);
            // The doubles are compared for strict equality on purpose: the list must give the very
            // value of the routines, not one close to it.
            EXPECT_EQ(liste->FieldByName(QStringLiteral("DF_MONTANT")).AsFloat(), ht);
            EXPECT_EQ(liste->FieldByName(QStringLiteral("DF_MONTANT_TVA")).AsFloat(), tva);
            EXPECT_EQ(liste->FieldByName(QStringLiteral("DF_MONTANT_TTC")).AsFloat(), arrondi(ht + tva, 2));
            // What follows concerns payments and reminders, which are compared for invoices only;
            // a quote stops at its three amounts.
            if (type != QLatin1String("FA"))
                continue;
            double regle = 0, regleTVA = 0, rembourse = 0, rembourseTVA = 0;
            m.MontantRegle(num, regle, regleTVA);
            m.MontantAvoirRembourse(num, rembourse, rembourseTVA);
            // The order of the additions matters as much as the terms, because the comparison
            // below is exact.
            const double deja = regle + regleTVA + rembourse + rembourseTVA;
            EXPECT_EQ(liste->FieldByName(QStringLiteral("DF_DEJA_REGLE")).AsFloat(), deja);
            EXPECT_EQ(liste->FieldByName(QStringLiteral("DF_RESTE")).AsFloat(), ht + tva - deja);
            EXPECT_EQ(liste->FieldByName(QStringLiteral("NB_RELANCE")).AsInteger(), num == QLatin1String("FA-REMISE") ? 2 : 0);
            // An invoice without reminder must give an invalid date, which is what QDate() is.
            EXPECT_EQ(liste->FieldByName(QStringLiteral("DATE_RELANCE")).AsDateTime().date(),
                num == QLatin1String("FA-REMISE") ? Jour.addDays(-2) : QDate());
        }
    }
    // Proves that the loop went through the six documents: over empty lists, the checks inside it
    // would have passed without comparing anything.
    EXPECT_EQ(trie(vus),
        (QStringList{QStringLiteral("DV-1"), QStringLiteral("FA-ACOMPTES"), QStringLiteral("FA-AVOIR"), QStringLiteral("FA-PARTIELLE"),
            QStringLiteral("FA-REMISE"), QStringLiteral("FA-TTC")}));
    // The deposit's receipt counts, the cancelled one's does not: 120.00 + 60.00.
    ASSERT_TRUE(m.CdsFactures.Locate(QStringLiteral("DF_NUM"), QStringLiteral("FA-ACOMPTES")));
    EXPECT_EQ(cents(m.CdsFactures.FieldByName(QStringLiteral("DF_DEJA_REGLE")).AsFloat()), 18000);
}
