// The documents list on a real database: which documents each kind lists, the state boxes and
// searches, the colours of the rows, the buttons by state and the change of a document's customer.
#include "FacturesFixture.h"
#include "UClassesParam.h"

#include "ColonnesGrille.h"
#include "FFactures.h"
#include "Globales.h"
#include "Grille.h"
#include "ModalDriver.h"
#include "RegistreRempli.h"
#include "ScriptedMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture for tests that drive a real TFrmFactures. A test first stores its documents with piece
// or document, and receipts with recette where needed. It then calls ouvrir, which builds the form
// and runs its filter, and checks the dataset through numeros or the grid through vu. The form's
// buttons and boxes are used directly. Settings and globals that shape the form are set before
// ouvrir.
struct Liste : Factures {
    // The dialogs its documents ask on the way.
    const TRegistreRempli registre_;
    // Owned here and built by ouvrir, so it is null until a test opens a list. A test that opens a
    // second list resets it first; otherwise the new form would be built while the old one still
    // exists.
    std::unique_ptr<TFrmFactures> liste;

    // The constructor takes no argument: the kind of document ("FA", "AV", "DV", "BC") goes
    // through the global TypeDFCourant, which therefore has to be set before the form is built.
    void ouvrir(const QString& Type)
    {
        TypeDFCourant = Type;
        liste = std::make_unique<TFrmFactures>();
        // The unique_ptr owns the form. If closing it also deleted it, the pointer would delete it
        // a second time.
        liste->setAttribute(Qt::WA_DeleteOnClose, false);
        liste->Filtrer();
    }
    void TearDown() override
    {
        // The form is destroyed while the base fixture is still set up. Left to the member's own
        // destruction it would outlive Factures::TearDown, since googletest destroys the fixture
        // object only after TearDown.
        liste.reset();
        Factures::TearDown();
    }
    // A document of the kind in that state (validated, paid, cancelled) for that customer name.
    void piece(const QString& Num, const QString& Type, const char* Etat, const QString& Client = QStringLiteral("Client"), int Exercice = 1)
    {
        // Etat is read by position and must hold at least three characters, each "T" or "F": 0 is
        // DF_VALIDE, 1 is DF_REGLEE, 2 is DF_ANNULEE. "TFT" is thus validated, unpaid and
        // cancelled.
        const auto drapeau = [&](int i) { return QString(QLatin1Char(Etat[i])); };
        // The document has no lines, as the list tests need only its header. Exercice defaults to
        // 1, the fiscal year these tests treat as current; 0 is the year added by
        // exercicePrecedent.
        document(Num, Type, {},
            {{QStringLiteral("DF_VALIDE"), drapeau(0)}, {QStringLiteral("DF_REGLEE"), drapeau(1)}, {QStringLiteral("DF_ANNULEE"), drapeau(2)},
                {QStringLiteral("CLI_RAISOC"), Client}, {QStringLiteral("ID_EXERCICE"), Exercice}});
    }
    // The fiscal year before the current one, closed; it has the smaller identifier, as the years
    // are opened one after the other.
    void exercicePrecedent()
    {
        // Needed by the tests that store documents or receipts in year 0, and called before them.
        inserer(QStringLiteral("EXERCICES"),
            {{QStringLiteral("ID"), 0}, {QStringLiteral("DT_DEB_EX"), QDate(2025, 1, 1)}, {QStringLiteral("DT_FIN_EX"), QDate(2025, 12, 31)},
                {QStringLiteral("EX_CLOTURE"), QStringLiteral("T")}, {QStringLiteral("EX_DEFAULT"), QStringLiteral("F")}});
    }
    // A receipt line of that fiscal year paying the document Num on that date.
    void recette(int Id, int Exercice, const QString& Num, const QDate& Date, int Ligne = 1)
    {
        // TYPE_DF is "FA" whatever the kind of the document Num. Ligne goes to ORDER_ID and tells
        // apart several lines of one receipt, which share the same Id and Exercice.
        inserer(QStringLiteral("RECETTE"),
            {{QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ID"), Id}, {QStringLiteral("ORDER_ID"), Ligne},
                {QStringLiteral("DF_NUM"), Num}, {QStringLiteral("TYPE_DF"), QStringLiteral("FA")}, {QStringLiteral("RC_DATE"), Date},
                {QStringLiteral("RC_MONTANT"), 100.0}});
    }
    // The numbers in the order of the dataset behind the list, so comparing the result with a
    // QStringList checks the filter, the order and the absence of duplicates together.
    QStringList numeros()
    {
        QStringList n;
        TSQuery& t = liste->Module->TblFactures;
        for (int i = 0; i < t.RecordCount(); ++i)
            t.WithRecord(i, [&] { n << t.FieldByName(QStringLiteral("DF_NUM")).AsString(); });
        return n;
    }
    // Reads column 0 only, for a role such as the text colour or the font. An invalid QVariant
    // means the model sets nothing for that role and the view keeps its default look.
    QVariant vu(int Ligne, int Role) { return liste->Grille->model()->data(liste->Grille->model()->index(Ligne, 0), Role); }
};

// Of the five documents two are listed. FA-2026-1 belongs to the year, and FA-2025-1 is an earlier
// invoice with a receipt in year 1. FA-2025-2 has no receipt, FA-2025-3 has one only in year 0,
// and AV-2026-1 is of another kind.
TEST_F(Liste, InvoicesOfTheYearComeWithEarlierInvoicesPaidInIt)
{
    exercicePrecedent();
    piece(QStringLiteral("FA-2026-1"), QStringLiteral("FA"), "TFF");
    piece(QStringLiteral("FA-2025-1"), QStringLiteral("FA"), "TTF", QStringLiteral("Client"), 0);
    piece(QStringLiteral("FA-2025-2"), QStringLiteral("FA"), "TFF", QStringLiteral("Client"), 0);
    piece(QStringLiteral("FA-2025-3"), QStringLiteral("FA"), "TTF", QStringLiteral("Client"), 0);
    piece(QStringLiteral("AV-2026-1"), QStringLiteral("AV"), "TFF");
    recette(1, 1, QStringLiteral("FA-2025-1"), QDate(2026, 1, 15));
    // Paid within its own year, before that year was closed: it stays in the list of that year.
    sql(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'F' WHERE ID = 0"));
    recette(2, 0, QStringLiteral("FA-2025-3"), QDate(2025, 12, 15));
    // The year is closed again before the list opens, so FA-2025-3 differs from FA-2025-1 only by
    // the year of its receipt.
    sql(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'T' WHERE ID = 0"));
    ouvrir(QStringLiteral("FA"));
    EXPECT_EQ(numeros(), (QStringList{QStringLiteral("FA-2026-1"), QStringLiteral("FA-2025-1")}));
    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Vuvovuda"));
}

// The list runs by descending number across both years: F0005, F0003 and F0001 come from year 0,
// F0004 and F0002 from year 1. The receipt of F0006 is dated in 2026 but carries fiscal year 2, so
// it is the receipt's ID_EXERCICE that counts and not its date.
TEST_F(Liste, EarlierInvoicesPaidInTheYearComeOnceAmongItsInvoicesByNumber)
{
    // Numbers given by hand, so that the two years mix in the order of the list.
    exercicePrecedent();
    for (const char* num : {"F0001", "F0003", "F0005", "F0006"})
        piece(QString::fromLatin1(num), QStringLiteral("FA"), "TTF", QStringLiteral("Client"), 0);
    piece(QStringLiteral("F0007"), QStringLiteral("AV"), "TTF", QStringLiteral("Client"), 0);
    piece(QStringLiteral("F0002"), QStringLiteral("FA"), "TFF");
    piece(QStringLiteral("F0004"), QStringLiteral("FA"), "TTF");
    recette(1, 1, QStringLiteral("F0001"), QDate(2026, 2, 1));
    // Paid in two lines, and by two receipts: listed once.
    recette(2, 1, QStringLiteral("F0003"), QDate(2026, 3, 1));
    recette(2, 1, QStringLiteral("F0003"), QDate(2026, 3, 1), 2);
    recette(3, 1, QStringLiteral("F0003"), QDate(2026, 4, 1));
    // F0004 meets both conditions, being an invoice of year 1 and paid in year 1, and must still
    // appear once.
    recette(4, 1, QStringLiteral("F0004"), QDate(2026, 5, 1));
    // Paid on the last day of the year.
    recette(5, 1, QStringLiteral("F0005"), QDate(2026, 12, 31));
    // A receipt of a later fiscal year does not bring its invoice, nor one of a document of another kind.
    recette(1, 2, QStringLiteral("F0006"), QDate(2026, 6, 1));
    // The receipt line itself says "FA", as recette writes it, so only the document's own kind
    // keeps F0007 out.
    recette(6, 1, QStringLiteral("F0007"), QDate(2026, 6, 1));
    ouvrir(QStringLiteral("FA"));
    EXPECT_EQ(numeros(),
        (QStringList{QStringLiteral("F0005"), QStringLiteral("F0004"), QStringLiteral("F0003"), QStringLiteral("F0002"), QStringLiteral("F0001")}));
    // The searches read the invoices of the year before as well.
    liste->EdRechNum->setText(QStringLiteral("3"));
    // The digit is found anywhere in the number, and F0003 is the only listed number that holds a
    // 3. It is also an invoice of year 0, so the search keeps the earlier invoices paid in the
    // year.
    EXPECT_EQ(numeros(), QStringList{QStringLiteral("F0003")});
}

// Unlike invoices, quotes are not limited to the current year: DV-2020-1 is stored under year 7
// and is listed with no receipt at all. Each kind stays in its own list, and the grid takes an
// object name that depends on the kind.
TEST_F(Liste, QuotesOfEveryYearAreListedAndOrdersApart)
{
    piece(QStringLiteral("DV-2026-1"), QStringLiteral("DV"), "FFF");
    piece(QStringLiteral("DV-2020-1"), QStringLiteral("DV"), "FFF", QStringLiteral("Client"), 7);
    piece(QStringLiteral("BC-2026-1"), QStringLiteral("BC"), "FFF");
    ouvrir(QStringLiteral("DV"));
    EXPECT_EQ(numeros(), (QStringList{QStringLiteral("DV-2026-1"), QStringLiteral("DV-2020-1")}));
    EXPECT_EQ(liste->Grille->objectName(), QStringLiteral("DbgDevis"));
    liste.reset();
    ouvrir(QStringLiteral("BC"));
    EXPECT_EQ(numeros(), QStringList{QStringLiteral("BC-2026-1")});
    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Bons de commandes"));
}

// The apostrophe has to be matched as typed. If it were dropped, "la" would also be found in
// "Boulangerie" and "La Forge"; if it ended the text of a query, the search would fail.
TEST_F(Liste, SearchesFindTheTypedTextWhateverItsCaseAndApostrophes)
{
    piece(QStringLiteral("FA-0001"), QStringLiteral("FA"), "FFF", QStringLiteral("L'ATELIER"));
    piece(QStringLiteral("FA-0002"), QStringLiteral("FA"), "FFF", QStringLiteral("Boulangerie"));
    piece(QStringLiteral("FA-0010"), QStringLiteral("FA"), "FFF", QStringLiteral("La Forge"));
    ouvrir(QStringLiteral("FA"));
    liste->EdRechRaisoc->setText(QStringLiteral("l'a"));
    EXPECT_EQ(numeros(), QStringList{QStringLiteral("FA-0001")});
    // Emptied first, so that the number box alone decides what follows.
    liste->EdRechRaisoc->clear();
    // FA-0001 and FA-0002 contain "-000", while FA-0010 has "-001" at that place and is left out.
    liste->EdRechNum->setText(QStringLiteral("-000"));
    EXPECT_EQ(numeros(), (QStringList{QStringLiteral("FA-0002"), QStringLiteral("FA-0001")}));
}

// One invoice per state: FA-1 draft, FA-2 validated and unpaid, FA-3 paid, FA-4 validated then
// cancelled. The steps depend on each other, since each click starts from the boxes left by the
// one before.
TEST_F(Liste, StateBoxesOfTheInvoices)
{
    piece(QStringLiteral("FA-1"), QStringLiteral("FA"), "FFF");
    piece(QStringLiteral("FA-2"), QStringLiteral("FA"), "TFF");
    piece(QStringLiteral("FA-3"), QStringLiteral("FA"), "TTF");
    piece(QStringLiteral("FA-4"), QStringLiteral("FA"), "TFT");
    ouvrir(QStringLiteral("FA"));
    EXPECT_EQ(numeros().size(), 4);
    EXPECT_FALSE(liste->CbxFacturesNonReglees->isEnabled());

    // This click unticks the box for all invoices, which frees the others. With no state box
    // ticked, only the draft is left.
    liste->CbxToutesLesFactures->click();
    EXPECT_TRUE(liste->CbxFacturesNonReglees->isEnabled());
    EXPECT_EQ(numeros(), QStringList{QStringLiteral("FA-1")});

    // Unpaid looks at DF_REGLEE alone, so the draft and the cancelled invoice come along with
    // FA-2. The paid box is disabled meanwhile, as the two exclude each other.
    liste->CbxFacturesNonReglees->click();
    EXPECT_EQ(numeros(), (QStringList{QStringLiteral("FA-4"), QStringLiteral("FA-2"), QStringLiteral("FA-1")}));
    EXPECT_FALSE(liste->CbxFacturesReglees->isEnabled());

    // The unpaid box has to be unticked before the paid one is clicked: Qt ignores click() on a
    // disabled button.
    liste->CbxFacturesNonReglees->click();
    liste->CbxFacturesReglees->click();
    // A paid invoice is a validated one: the box follows and cannot be unticked.
    EXPECT_TRUE(liste->CbxFacturesValidees->isChecked());
    EXPECT_FALSE(liste->CbxFacturesValidees->isEnabled());
    EXPECT_EQ(numeros(), QStringList{QStringLiteral("FA-3")});

    liste->CbxFacturesReglees->click();
    liste->CbxFacturesAnnulees->click();
    EXPECT_EQ(numeros(), QStringList{QStringLiteral("FA-4")});
}

// Draft is pink, validated and unpaid is green, paid has no colour of its own, cancelled is grey.
// FA-4 is both validated and cancelled, and the cancelled look wins.
TEST_F(Liste, RowsAreColouredByTheirState)
{
    piece(QStringLiteral("FA-1"), QStringLiteral("FA"), "FFF");
    piece(QStringLiteral("FA-2"), QStringLiteral("FA"), "TFF");
    piece(QStringLiteral("FA-3"), QStringLiteral("FA"), "TTF");
    piece(QStringLiteral("FA-4"), QStringLiteral("FA"), "TFT");
    ouvrir(QStringLiteral("FA"));
    // A fatal check, because the row numbers given to vu below rely on this descending order: row
    // 3 is FA-1 and row 0 is FA-4.
    ASSERT_EQ(numeros(), (QStringList{QStringLiteral("FA-4"), QStringLiteral("FA-3"), QStringLiteral("FA-2"), QStringLiteral("FA-1")}));
    EXPECT_EQ(vu(3, Qt::ForegroundRole).value<QColor>(), QColor(231, 18, 142));
    EXPECT_EQ(vu(2, Qt::ForegroundRole).value<QColor>(), QColor(0, 157, 79));
    EXPECT_FALSE(vu(1, Qt::ForegroundRole).isValid());
    EXPECT_EQ(vu(0, Qt::ForegroundRole).value<QColor>(), QColor(166, 166, 166));
    const QFont annulee = vu(0, Qt::FontRole).value<QFont>();
    EXPECT_TRUE(annulee.italic() && annulee.strikeOut());
    EXPECT_FALSE(vu(2, Qt::FontRole).isValid());
}

TEST_F(Liste, EveryColumnShowsItsValuesWholeWithTheStatesAsTicks)
{
    document(QStringLiteral("FA-2026-00001"), QStringLiteral("FA"), {},
        {{QStringLiteral("DF_DATE"), QDate(2026, 12, 19)}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
            {QStringLiteral("DF_REGLEE"), QStringLiteral("F")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")},
            {QStringLiteral("CLI_RAISOC"), QStringLiteral("Menuiserie Lefèvre et fils")}});
    ouvrir(QStringLiteral("FA"));
    liste->show();
    const QAbstractItemModel& modele = *liste->Grille->model();
    ASSERT_EQ(modele.rowCount(), 1);
    EXPECT_EQ(modele.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Date"));
    EXPECT_EQ(modele.index(0, 3).data().toString(), QStringLiteral("19/12/2026"));
    EXPECT_EQ(ColonnesCoupees(*liste), QStringList());
    // Validated, unpaid, not cancelled: ticks without their letters.
    for (const auto& [colonne, coche] : {std::pair{7, Qt::Checked}, {8, Qt::Unchecked}, {10, Qt::Unchecked}}) {
        // Columns 7, 8 and 10 show DF_VALIDE, DF_REGLEE and DF_ANNULEE. The stored "T" or "F"
        // reaches the view only as a check state, so the display text has to be empty or the
        // letter would stand beside the tick.
        EXPECT_EQ(modele.index(0, colonne).data(Qt::CheckStateRole).toInt(), int(coche)) << colonne;
        EXPECT_EQ(modele.index(0, colonne).data().toString(), QString()) << colonne;
    }
}

// The same flags mean other things than on an invoice: "TTF" is an accepted quote and is pink,
// where a paid invoice has no colour, and "TFT" is a refused one. The order is descending, so row
// 0 is DV-3 and row 2 is DV-1.
TEST_F(Liste, AcceptedQuotesArePinkAndRefusedOnesGrey)
{
    piece(QStringLiteral("DV-1"), QStringLiteral("DV"), "FFF");
    piece(QStringLiteral("DV-2"), QStringLiteral("DV"), "TTF");
    piece(QStringLiteral("DV-3"), QStringLiteral("DV"), "TFT");
    ouvrir(QStringLiteral("DV"));
    EXPECT_EQ(vu(0, Qt::ForegroundRole).value<QColor>(), QColor(166, 166, 166));
    EXPECT_EQ(vu(1, Qt::ForegroundRole).value<QColor>(), QColor(231, 18, 142));
    EXPECT_FALSE(vu(2, Qt::ForegroundRole).isValid());
}

// The buttons follow the current record: each Locate moves the dataset, and the checks after it
// read what the form made of that document.
TEST_F(Liste, AnInvoiceIsModifiedWhileADraftAndViewedOnceValidated)
{
    piece(QStringLiteral("FA-1"), QStringLiteral("FA"), "FFF");
    piece(QStringLiteral("FA-2"), QStringLiteral("FA"), "TFF");
    ouvrir(QStringLiteral("FA"));
    TSQuery& t = liste->Module->TblFactures;
    ASSERT_TRUE(t.Locate(QStringLiteral("DF_NUM"), QStringLiteral("FA-1")));
    // isHidden tells whether the button itself was hidden. isVisible would be false for all of
    // them here, since the form is never shown.
    EXPECT_FALSE(liste->BtnModifier->isHidden());
    EXPECT_TRUE(liste->BtnVisualiser->isHidden());
    EXPECT_EQ(liste->BtnSupprimer->text(), QStringLiteral("Annuler"));
    EXPECT_TRUE(liste->BtnModifierClient->isEnabled());
    ASSERT_TRUE(t.Locate(QStringLiteral("DF_NUM"), QStringLiteral("FA-2")));
    EXPECT_TRUE(liste->BtnModifier->isHidden());
    EXPECT_FALSE(liste->BtnVisualiser->isHidden());
    // A validated invoice is only viewed, from the keyboard too.
    EXPECT_FALSE(liste->ActModifier->isEnabled());
    EXPECT_TRUE(liste->ActVisualiser->isEnabled());

    // No number matches, so the list is empty. With no current document the customer cannot be
    // changed, and the modify button takes its place back from the view button.
    liste->EdRechNum->setText(QStringLiteral("AUCUN"));
    EXPECT_FALSE(liste->BtnModifierClient->isEnabled());
    EXPECT_FALSE(liste->BtnModifier->isHidden());
}

// The document keeps its own copy of the customer's data, so the change has to write the code and
// the name from CLIENT and the town from CLI_ADR. That is why both rows are inserted for CL00002.
// The documents start with CL00001.
TEST_F(Liste, ChangeOfCustomerStoresTheNewCustomerAndIsRefusedOnAValidatedInvoice)
{
    inserer(QStringLiteral("CLIENT"),
        {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00002")}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Nouveau Client")}});
    inserer(
        QStringLiteral("CLI_ADR"), {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00002")}, {QStringLiteral("CLI_VILLE"), QStringLiteral("Lyon")}});
    piece(QStringLiteral("FA-1"), QStringLiteral("FA"), "FFF", QStringLiteral("Ancien"));
    piece(QStringLiteral("FA-2"), QStringLiteral("FA"), "TFF", QStringLiteral("Ancien"));
    ouvrir(QStringLiteral("FA"));
    TSQuery& t = liste->Module->TblFactures;

    ASSERT_TRUE(t.Locate(QStringLiteral("DF_NUM"), QStringLiteral("FA-1")));
    // Acts on the current record of the list, hence the Locate before it.
    liste->ChangerClient(QStringLiteral("CL00002"));
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Info), QStringList{QStringLiteral("Le client associé à la facture a été modifié")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_CODE FROM FACTDEV WHERE DF_NUM = 'FA-1'")).toString(), QStringLiteral("CL00002"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_VILLE FROM FACTDEV WHERE DF_NUM = 'FA-1'")).toString(), QStringLiteral("Lyon"));
    // The list stays on the document and shows the new name.
    EXPECT_EQ(t.FieldByName(QStringLiteral("DF_NUM")).AsString(), QStringLiteral("FA-1"));
    EXPECT_EQ(t.FieldByName(QStringLiteral("CLI_RAISOC")).AsString(), QStringLiteral("Nouveau Client"));

    ASSERT_TRUE(t.Locate(QStringLiteral("DF_NUM"), QStringLiteral("FA-2")));
    liste->ChangerClient(QStringLiteral("CL00002"));
    EXPECT_EQ(
        messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{QStringLiteral("Vous ne pouvez pas modifier le client d'une facture validée")});
    // Read from the table and not from the list, to make sure that nothing was stored.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_CODE FROM FACTDEV WHERE DF_NUM = 'FA-2'")).toString(), QStringLiteral("CL00001"));
}

} // namespace

namespace {

// Two entities exist from the start, yet the box stays hidden with a single entry until the
// multi-entity setting is on. Then it has three: one for all entities at index 0, then the two
// entities.
TEST_F(Liste, TheEntityBoxNarrowsTheListOnlyWithSeveralEntities)
{
    piece(QStringLiteral("FA-1"), QStringLiteral("FA"), "FFF");
    piece(QStringLiteral("FA-2"), QStringLiteral("FA"), "FFF");
    sql(QStringLiteral("UPDATE FACTDEV SET ENTITE_RAISOC = 'Atelier Sud' WHERE DF_NUM = 'FA-2'"));
    inserer(QStringLiteral("ENTITE"), {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Atelier Sud")}});
    ouvrir(QStringLiteral("FA"));
    EXPECT_EQ(liste->EdEntite->count(), 1);
    EXPECT_TRUE(liste->EdEntite->isHidden());
    liste.reset();

    // Set while no form is open, as the box is checked on the form built next.
    ParamGeneraux->SetMultiEntites(true);
    ouvrir(QStringLiteral("FA"));
    ASSERT_EQ(liste->EdEntite->count(), 3);
    EXPECT_EQ(liste->EdEntite->itemText(1), QStringLiteral("Atelier Brenvo"));
    liste->EdEntite->setCurrentIndex(2);
    EXPECT_EQ(numeros(), QStringList{QStringLiteral("FA-2")});
    // Back on the first entry, the list is no longer narrowed and both invoices return.
    liste->EdEntite->setCurrentIndex(0);
    EXPECT_EQ(numeros().size(), 2);
}

// A credit note can only be looked at from this list: the buttons to modify, print, cash,
// duplicate or refuse are hidden and the view button remains.
TEST_F(Liste, TheCreditNotesListHasNoSearchNorStateBoxes)
{
    piece(QStringLiteral("AV-1"), QStringLiteral("AV"), "TFF");
    ouvrir(QStringLiteral("AV"));
    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Avoir"));
    for (QWidget* w : std::initializer_list<QWidget*>{liste->PnlRecherche, liste->CbxToutesLesFactures, liste->CbxFacturesValidees,
             liste->CbxFacturesReglees, liste->CbxFacturesNonReglees, liste->CbxFacturesAnnulees, liste->BtnImprimer, liste->BtnEncaisser,
             liste->BtnAvoir, liste->BtnRefus, liste->BtnDupliquer, liste->BtnModifier})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(liste->BtnVisualiser->isHidden());
    EXPECT_EQ(numeros(), QStringList{QStringLiteral("AV-1")});
}

TEST_F(Liste, NoChangeOfCustomerInAClosedFiscalYear)
{
    piece(QStringLiteral("DV-1"), QStringLiteral("DV"), "TFF");
    ouvrir(QStringLiteral("DV"));
    // Set after the list is open, so the refusal is decided when the change is asked for. The flag
    // is global and is put back before the checks, so that it does not stay set for what follows.
    ExerciceCourantCloture = true;
    liste->ChangerClient(QStringLiteral("CL00002"));
    ExerciceCourantCloture = false;
    // The text is the one for a closed year, which tells this refusal from the one for a validated
    // invoice.
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{QStringLiteral("Opération interdite sur un exercice clôturé")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_CODE FROM FACTDEV WHERE DF_NUM = 'DV-1'")).toString(), QStringLiteral("CL00001"));
}

} // namespace

namespace {

// The same checks run for quotes and for orders. In the second round DV-1 is still stored, so
// finding only BC-1 also shows that the kinds do not mix.
TEST_F(Liste, QuotesAndOrdersAreAcceptedRefusedOrInvoicedNeverCredited)
{
    for (const char* type : {"DV", "BC"}) {
        piece(QString::fromLatin1(type) + QStringLiteral("-1"), QString::fromLatin1(type), "TTF");
        ouvrir(QString::fromLatin1(type));
        SCOPED_TRACE(type);
        EXPECT_EQ(liste->BtnConfirmer->text(), QStringLiteral("Accepter"));
        for (QWidget* w : std::initializer_list<QWidget*>{liste->BtnRefus, liste->BtnFacturer, liste->BtnModifier, liste->BtnImprimer})
            EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
        for (QWidget* w : std::initializer_list<QWidget*>{
                 liste->BtnAvoir, liste->BtnEncaisser, liste->BtnImpRelance, liste->BtnVisualiser, liste->CbxFacturesNonReglees})
            EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
        // An invoice is cancelled from this button ("Annuler"), whereas a quote or an order is
        // deleted.
        EXPECT_EQ(liste->BtnSupprimer->text(), QStringLiteral("Supprimer"));
        // The accepted ones: an order or a quote is accepted when it is "réglé".
        liste->CbxToutesLesFactures->click();
        liste->CbxFacturesReglees->click();
        EXPECT_EQ(numeros(), QStringList{QString::fromLatin1(type) + QStringLiteral("-1")});
        // With no state box ticked only documents not yet validated are left, as for invoices, and
        // the single document stored for this kind is an accepted one.
        liste->CbxFacturesReglees->click();
        EXPECT_TRUE(numeros().isEmpty());
        liste.reset();
    }
}

} // namespace

namespace {

// The closed year blocks changes and not viewing. FA-2 is validated, so it opens with its save
// button disabled and no message; FA-1 is a draft, whose opening would mean a modification, and is
// refused.
TEST_F(Liste, ADoubleClickInAClosedYearIsRefusedUnlessTheInvoiceOnlyShows)
{
    piece(QStringLiteral("FA-1"), QStringLiteral("FA"), "FFF");
    piece(QStringLiteral("FA-2"), QStringLiteral("FA"), "TFF");
    ouvrir(QStringLiteral("FA"));
    ExerciceCourantCloture = true;
    TSQuery& t = liste->Module->TblFactures;
    ASSERT_TRUE(t.Locate(QStringLiteral("DF_NUM"), QStringLiteral("FA-2")));
    // Registered before OuvrirCourant because the dialog is modal: the call returns only once the
    // step has closed it.
    OnNextModal(QStringLiteral("FrmAjoutModFactures_Light"), [](QWidget* f) {
        EXPECT_FALSE(Control<QWidget>(f, QStringLiteral("BtnEnregistrer"))->isEnabled());
        ClickButton(f, QStringLiteral("BtnFermer"));
    });
    liste->OuvrirCourant();
    ExpectModalStepsDone();
    // Checked before the draft is tried, since its refusal adds a message.
    EXPECT_TRUE(messages.calls().empty());
    ASSERT_TRUE(t.Locate(QStringLiteral("DF_NUM"), QStringLiteral("FA-1")));
    liste->OuvrirCourant();
    ExerciceCourantCloture = false;
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{QStringLiteral("Opération interdite sur un exercice clôturé")});
}

} // namespace

namespace {

TEST_F(Liste, SearchBoxesAndColumnsFollowTheNumberLength)
{
    piece(QStringLiteral("FA-1"), QStringLiteral("FA"), "FFF");
    // Each row gives the number length and the reference setting, then the expected widths and the
    // length that can be typed. The number column is 5 wider than its box: 95 and 100, 110 and
    // 115, 80 and 85. Without the reference the object column has width 0 and the customer box
    // widens to 260.
    const struct {
        int longueur;
        bool reference;
        int numero, client, colonneNumero, objet, longueurSaisie;
    } cas[] = {{13, true, 95, 162, 100, 113, 13}, {15, false, 110, 260, 115, 0, 15}, {8, true, 80, 171, 85, 119, 8}};
    for (const auto& c : cas) {
        // The prefix length and the reference setting are applied when the form is opened, so they
        // are changed between two forms.
        Prefixe->SetLgNumFact(c.longueur);
        ParamGeneraux->SetSaisieReference(c.reference);
        ouvrir(QStringLiteral("FA"));
        SCOPED_TRACE(c.longueur);
        EXPECT_EQ(liste->EdRechNum->maximumWidth(), c.numero);
        EXPECT_EQ(liste->EdRechNum->maxLength(), c.longueurSaisie);
        EXPECT_EQ(liste->EdRechRaisoc->maximumWidth(), c.client);
        // The customer column is wider than its share: no column is narrower than its heading.
        EXPECT_EQ(liste->Grille->columnWidth(0), c.colonneNumero);
        EXPECT_EQ(liste->Grille->columnWidth(2), c.objet);
        liste.reset();
    }
    // Another length keeps the boxes free and the number box at 7 characters.
    Prefixe->SetLgNumFact(10);
    ouvrir(QStringLiteral("FA"));
    EXPECT_EQ(liste->EdRechNum->maxLength(), 7);
    // QWIDGETSIZE_MAX is Qt's default maximum and means that no limit was set on the box.
    EXPECT_EQ(liste->EdRechNum->maximumWidth(), QWIDGETSIZE_MAX);
}

TEST_F(Liste, OrderSearchBoxesStandAboveTheirColumnsOnceShown)
{
    piece(QStringLiteral("BC-1"), QStringLiteral("BC"), "FFF");
    // The boxes follow each other with gaps of 5 from x = 5. For length 8 with the reference: 5 +
    // 80 + 5 puts the customer box at 90, and 90 + 173 + 5 puts the object box at 268. Without the
    // reference the customer box takes over the object's width, 173 + 137 = 310; the -1 then
    // stands for a position that is not checked.
    const struct {
        int longueur;
        bool reference;
        int numero, longueurSaisie, client, gaucheObjet, objet, colonneNumero, colonneObjet;
    } cas[] = {{8, true, 80, 8, 173, 268, 137, 85, 137}, {8, false, 80, 8, 310, -1, 0, 85, 0}, {15, true, 110, 15, 162, 287, 118, 115, 118}};
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.longueur << c.reference);
        // Orders have their own number length, set apart from the one for invoices.
        Prefixe->SetLgNumBdC(c.longueur);
        ParamGeneraux->SetSaisieReference(c.reference);
        ouvrir(QStringLiteral("BC"));
        liste->show();
        // Lets Qt handle the pending show and layout events, so that the positions read below are
        // the final ones.
        QCoreApplication::processEvents();
        // The y and the height are taken from the box itself, so only its left edge and its width
        // are really compared.
        EXPECT_EQ(liste->EdRechNum->geometry(), QRect(5, liste->EdRechNum->y(), c.numero, liste->EdRechNum->height()));
        EXPECT_EQ(liste->EdRechNum->maxLength(), c.longueurSaisie);
        EXPECT_EQ(liste->EdRechRaisoc->x(), 5 + c.numero + 5);
        EXPECT_EQ(liste->EdRechRaisoc->width(), c.client);
        EXPECT_EQ(liste->EdRechRef->width(), c.objet);
        // Without the reference the object box has width 0 and its position has no meaning.
        if (c.reference) {
            EXPECT_EQ(liste->EdRechRef->x(), c.gaucheObjet);
        }
        // The number, the object and the day of acceptance at their widths, in proportion where
        // the grid is narrower than the columns.
        VerifierColonnes(*liste->Grille, QList<int>{c.colonneNumero, -1, c.colonneObjet, -1, -1, -1, -1, -1, 90});
        liste.reset();
    }
    // Another length moves only the number box.
    Prefixe->SetLgNumBdC(10);
    ouvrir(QStringLiteral("BC"));
    liste->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(liste->EdRechNum->x(), 5);
    EXPECT_EQ(liste->EdRechNum->maxLength(), 7);
    EXPECT_EQ(liste->EdRechNum->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(liste->EdRechRaisoc->maximumWidth(), QWIDGETSIZE_MAX);
}

} // namespace
