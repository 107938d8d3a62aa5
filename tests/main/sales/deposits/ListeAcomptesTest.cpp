// The deposits list on a real database: the entry screen each deposit takes, the creation's
// refusals, the searches, the buttons and colours by state, the validation with a draft invoice,
// the credit notes and the deletion that cancels a draft.
#include "FacturesFixture.h"

#include "FFactures_AC.h"
#include "Globales.h"
#include "Grille.h"
#include "LectureListe.h"
#include "ModalDriver.h"
#include "MontantsLus.h"
#include "RegistreRempli.h"
#include "ScriptedMessages.h"
#include "UClassesParam.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QAction>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <optional>

namespace {

using Kind = ScriptedMessages::Kind;

// Fixture shared by these tests. It seeds two customers and the numbering prefixes, writes
// deposits straight into FACTACT, opens the list over them, then reads results back from three
// places: the grid, the database and the scripted messages. Rows inserted after the list was
// opened call for another ouvrir() before the tests look for them.
struct ListeAcomptes : Factures {
    // The dialogs its documents ask on the way.
    const TRegistreRempli registre_;
    // Null until ouvrir() has run, so the helpers that read the grid (listes, sur, vu) must not be
    // called before it.
    std::unique_ptr<TFrmFactures_AC> liste;

    void SetUp() override
    {
        // A fatal assertion in the base SetUp only returns from that function, hence the explicit
        // check before anything is written to the database.
        Factures::SetUp();
        if (HasFatalFailure())
            return;
        // One customer has the apostrophe in the name, the other in the code. The searches on a
        // lone quote rely on this to tell the two columns apart.
        client(QStringLiteral("CL00001"), QStringLiteral("Dupont d'Arc"));
        client(QStringLiteral("O'NEIL"), QStringLiteral("Martin"));
        prefixes();
        // AAAA is replaced by the year when a number is made: a credit note of 2026 comes out as
        // AA-2026-00001, one of 2027 as AA-2027-00001.
        sql(QStringLiteral("UPDATE PREFIXE SET PREF_FACT_AA = 'AA-AAAA-', PREF_FACT_D = 'AC-AAAA-'"));
        // With this option off, deleting a draft skips the "Etes-vous certain" question. Tests
        // that queue answers depend on it, because one more question would shift every later
        // answer.
        ParamGeneraux->SetOpeConfSupp(false);
    }
    void TearDown() override
    {
        // The window goes first, while what the base fixture provides is still there. The
        // closed-year flag is a global that some tests raise, so it is lowered here to keep it
        // from reaching the next test.
        liste.reset();
        ExerciceCourantCloture = false;
        Factures::TearDown();
    }
    // The list as the main window opens it.
    void ouvrir()
    {
        // Destroys the previous window before the new one is built; assigning over it would let
        // both live at once during construction.
        liste.reset();
        // A global, set before the constructor runs so that the window is built for deposits.
        TypeDFCourant = QStringLiteral("AC");
        liste = std::make_unique<TFrmFactures_AC>();
        // The unique_ptr owns the window. If Qt also deleted it on close, the next reset() would
        // free it a second time.
        liste->setAttribute(Qt::WA_DeleteOnClose, false);
        liste->show();
    }
    // A deposit of 1 200.00 of that customer, subject to VAT at 20 %, in that state (validated,
    // paid, cancelled), made for that invoice ("A") or for the customer alone ("M").
    void acompte(const char* Num, const char* Etat, const char* Facture = nullptr, const QString& Client = QStringLiteral("CL00001"),
        const ParametresSql& Autres = {})
    {
        // Etat must hold at least three characters, T or F, read by position: validated, paid,
        // cancelled. "TFF" is validated but neither paid nor cancelled.
        const auto drapeau = [&](int i) { return QString(QLatin1Char(Etat[i])); };
        // The amounts agree with each other: 1000.00 before tax plus 200.00 of VAT makes 1200.00.
        // TRANSFERT_COMPTA repeats the validated flag, so a deposit created as validated also
        // counts as posted, although no accounting entry is written for it.
        ParametresSql colonnes
            = {{QStringLiteral("DF_NUM"), QString::fromLatin1(Num)}, {QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("CLI_CODE"), Client},
                {QStringLiteral("DF_DATE_ACT"), Jour}, {QStringLiteral("DF_MONTANT"), 1200.0}, {QStringLiteral("DF_MONTANT_SOUMIS_TVA"), 1200.0},
                {QStringLiteral("DF_MONTANT_NON_SOUMIS_TVA"), 0.0}, {QStringLiteral("DF_MONTANT_TVA"), 200.0},
                {QStringLiteral("DF_MONTANT_HT"), 1000.0}, {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")},
                {QStringLiteral("TYPE_ART"), QStringLiteral("Biens")}, {QStringLiteral("CREATION"), QString::fromLatin1(Facture ? "A" : "M")},
                {QStringLiteral("DF_FACT_ASS"), Facture ? QString::fromLatin1(Facture) : QStringLiteral("NUM_TEMPO")},
                {QStringLiteral("DF_VALIDE"), drapeau(0)}, {QStringLiteral("DF_REGLEE"), drapeau(1)}, {QStringLiteral("DF_ANNULEE"), drapeau(2)},
                {QStringLiteral("TRANSFERT_COMPTA"), drapeau(0)}, {QStringLiteral("BANQUE"), QStringLiteral("BNP")},
                {QStringLiteral("DF_MODE_PAIEMENT"), QStringLiteral("CHQ")}};
        // Applied after the defaults, so a test's own values win, for example another DF_DATE_ACT
        // or a credit note number in DF_AC_AV_ASS.
        remplacer(colonnes, Autres);
        inserer(QStringLiteral("FACTACT"), colonnes);
    }
    // Column 0 holds the deposit number. The order is that of the rows on screen, so comparisons
    // with this list check the sorting too.
    QStringList listes() { return TextesColonne(liste.get(), QStringLiteral("DbgAcompte"), 0); }
    // Makes the row with that number current, which is what the buttons act on. When no row
    // matches, the test is marked as failed but goes on, with the current row unchanged.
    void sur(const QString& Num)
    {
        const QAbstractItemModel* m = liste->DbgAcompte->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == Num) {
                liste->DbgAcompte->setCurrentIndex(m->index(r, 0));
                return;
            }
        ADD_FAILURE() << "no row " << Num.toStdString();
    }
    // Reads one cell by deposit number without moving the current row. An unknown number gives an
    // invalid QVariant, which converts to an empty string or 0.
    QVariant vu(const QString& Num, int Colonne, int Role)
    {
        const QAbstractItemModel* m = liste->DbgAcompte->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == Num)
                return m->index(r, Colonne).data(Role);
        return {};
    }
    // One string per matching row, the columns separated by spaces: "F F T AA-2026-00005" is a
    // cancelled draft with its credit note. NULL and the empty string both come out as "-", so a
    // deposit without a credit note reads the same either way.
    QStringList stocke(const QString& Num)
    {
        return lignes(
            QStringLiteral("SELECT DF_VALIDE, DF_REGLEE, DF_ANNULEE, COALESCE(NULLIF(DF_AC_AV_ASS, ''), '-') FROM FACTACT WHERE DF_NUM = :N"),
            {{QStringLiteral("N"), Num}});
    }
    // Each string gives number, financial year, day and credited deposit, as in "AA-2026-00005 1
    // 2026-03-10 AC-1". Credit notes tied to no document are left out, which lets a test plant one
    // just to advance the numbering.
    QStringList avoirs()
    {
        return lignes(QStringLiteral("SELECT DF_NUM, ID_EXERCICE, CAST(CAST(DF_DATE AS DATE) AS VARCHAR(10)), DF_FA_AV_ASS FROM FACTDEV "
                                     "WHERE DF_TYPE = 'AA' AND DF_FA_AV_ASS IS NOT NULL ORDER BY DF_NUM"));
    }
    // The date dialog of a credit note or a deposit, confirmed on that day.
    static void date(const QDate& Le) { dateValidation(Le); }
};

// Two rules meet here. Liability is judged on the deposit's own date, the start day included: with
// a start on 01/06/2024, 31/05 gives the plain screen and 01/06 the VAT one. For a customer alone,
// liable deposits are then split by goods or services, and goods change screen between 31/12/2022
// and 01/01/2023.
TEST_F(ListeAcomptes, EachDepositOpensTheEntryScreenOfItsKindItsDateAndTheVATLiability)
{
    using E = TEcranAcompte;
    const struct {
        const char* cas;
        QDate assujettiDepuis; // null: not liable
        const char* creation;
        const char* repartition;
        QDate date;
        // Empty when no screen applies: a liable customer-alone deposit that is neither goods nor
        // services.
        std::optional<E> ecran;
    } cas[] = {
        {"for an invoice, not liable", {}, "A", "", {2026, 3, 10}, E::AC},
        {"for an invoice, liable", {2020, 1, 1}, "A", "", {2026, 3, 10}, E::AC4},
        {"for an invoice, before the VAT start", {2024, 6, 1}, "A", "", {2024, 5, 31}, E::AC},
        {"customer alone, not liable", {}, "M", "Biens", {2026, 3, 10}, E::ACC},
        {"services, liable", {2020, 1, 1}, "M", "Services", {2026, 3, 10}, E::ACC_S},
        {"goods on 31/12/2022", {2020, 1, 1}, "M", "Biens", {2022, 12, 31}, E::ACC_B},
        {"goods on 01/01/2023", {2020, 1, 1}, "M", "Biens", {2023, 1, 1}, E::ACC_BT},
        {"goods before the VAT start", {2024, 6, 1}, "M", "Biens", {2024, 5, 31}, E::ACC},
        {"services on the VAT start", {2024, 6, 1}, "M", "Services", {2024, 6, 1}, E::ACC_S},
        {"no split, liable", {2020, 1, 1}, "M", "", {2026, 3, 10}, std::nullopt},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // Must come before the call below. EcranAcompte receives no liability argument and takes
        // it from the settings, and each case would otherwise inherit the previous one's start
        // date.
        assujetti(c.assujettiDepuis);
        EXPECT_EQ(TFrmFactures_AC::EcranAcompte(QString::fromLatin1(c.creation), QString::fromLatin1(c.repartition), c.date), c.ecran);
    }
}

// Covers both ways the creation stops: no invoice can take a deposit, or the user declines a
// second deposit on an invoice that already has an unpaid one. In both cases FACTACT must keep the
// same number of rows.
TEST_F(ListeAcomptes, ADepositForAnInvoiceNeedsAnInvoiceAndAsksWhenOneIsUnpaidAlready)
{
    // Paid and cancelled invoices take no deposit.
    const auto facture = [this](const char* Num, const char* Reglee, const char* Annulee) {
        document(QString::fromLatin1(Num), QStringLiteral("FA"), {},
            {{QStringLiteral("DF_REGLEE"), QString::fromLatin1(Reglee)}, {QStringLiteral("DF_ANNULEE"), QString::fromLatin1(Annulee)},
                {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}});
    };
    // One paid and one cancelled invoice: the table is not empty, yet neither qualifies, so the
    // refusal comes from their state.
    facture("FA-1", "T", "F");
    facture("FA-2", "F", "T");
    ouvrir();
    // Answers are queued before the click because the questions are asked while the click is being
    // handled.
    messages.answer(true);
    ClickButton(liste.get(), QStringLiteral("BtnNouveau"));
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Voulez-vous créer un acompte en attachement d'une facture existante ?")});
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La saisie d'un nouvel acompte est impossible, aucune facture permettant de réaliser un acompte n'existe")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTACT")).toInt(), 0);

    // Neither paid nor cancelled, so this invoice can be chosen. Its deposit AC-1 is validated but
    // unpaid, which triggers the second question.
    facture("FA-3", "F", "F");
    acompte("AC-1", "TFF", "FA-3");
    ouvrir();
    messages.clear();
    // Yes to attaching the deposit to an invoice, then no to creating another one. The handler
    // below accepts the invoice chooser that opens between the two.
    messages.answer(true);
    messages.answer(false);
    OnNextModal(QStringLiteral("FrmAideFacture_Acpt"), [](QWidget* f) { ClickButton(f, QStringLiteral("BtOk")); });
    ClickButton(liste.get(), QStringLiteral("BtnNouveau"));
    const auto questions = messages.callsOf(Kind::InfoAsk);
    ASSERT_EQ(questions.size(), 2u);
    // Only the first two texts of the call are compared; any others it carries are not checked
    // here.
    EXPECT_EQ(questions[1].texts.mid(0, 2),
        (QStringList{
            QStringLiteral("Un acompte non réglé existe déjà pour cette facture"), QStringLiteral("Voulez-vous créer un nouvel acompte ?")}));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM FACTACT")).toInt(), 1);
    EXPECT_EQ(listes(), QStringList{QStringLiteral("AC-1")});
}

// The typed text may sit anywhere in the column and case is ignored: "D'ARC" finds "Dupont d'Arc".
// The quote cases also check that an apostrophe is searched as an ordinary character, without an
// error message.
TEST_F(ListeAcomptes, SearchesFindTheTypedTextInTheirColumnWhateverItsCase)
{
    acompte("AC-2026-1", "FFF", "FA-2026-1");
    acompte("AC-2026-2", "FFF", nullptr, QStringLiteral("O'NEIL"));
    acompte("AC-2026-12", "FFF", "FA-2026-12");
    // Another year's deposit is not listed.
    acompte("AC-2025-1", "FFF", nullptr, QStringLiteral("CL00001"), {{QStringLiteral("DF_DATE_ACT"), QDate(2025, 12, 31)}});
    ouvrir();
    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Liste des factures d'acomptes"));
    // Descending text order, not numeric: "2" sorts after "12", which sorts after "1", so
    // AC-2026-2 comes first.
    const QStringList tous = {QStringLiteral("AC-2026-2"), QStringLiteral("AC-2026-12"), QStringLiteral("AC-2026-1")};
    EXPECT_EQ(listes(), tous);
    // "ac-2026-1" finds both AC-2026-1 and AC-2026-12, since the longer number contains it. A lone
    // quote matches the name of CL00001 but no deposit number, and blanks alone count as no
    // criterion and list everything.
    const struct {
        const char* boite;
        QString texte;
        QStringList trouves;
    } cas[] = {
        {"EdRechNum", QStringLiteral("ac-2026-1"), {QStringLiteral("AC-2026-12"), QStringLiteral("AC-2026-1")}},
        {"EdFactAss", QStringLiteral("fa-2026-12"), {QStringLiteral("AC-2026-12")}},
        {"EdRechClient", QStringLiteral("o'n"), {QStringLiteral("AC-2026-2")}},
        {"EdRechClient", QStringLiteral("cl0"), {QStringLiteral("AC-2026-12"), QStringLiteral("AC-2026-1")}},
        {"EdRechRaisoc", QStringLiteral("D'ARC"), {QStringLiteral("AC-2026-12"), QStringLiteral("AC-2026-1")}},
        {"EdRechRaisoc", QStringLiteral("'"), {QStringLiteral("AC-2026-12"), QStringLiteral("AC-2026-1")}},
        {"EdRechNum", QStringLiteral("'"), {}},
        {"EdRechNum", QStringLiteral("  "), tous},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.boite + (" '" + c.texte.toStdString() + "'"));
        // The boxes are emptied between cases so that the previous criterion does not narrow the
        // next result.
        for (QLineEdit* e : {liste->EdRechNum, liste->EdFactAss, liste->EdRechClient, liste->EdRechRaisoc})
            e->clear();
        TypeText(liste.get(), QString::fromLatin1(c.boite), c.texte);
        EXPECT_EQ(listes(), c.trouves);
    }
    EXPECT_TRUE(messages.calls().empty());
}

// Each state is summed up as a string of seven digits, so a failure shows the whole toolbar at
// once. The list is checked empty first, then on five deposits in different states.
TEST_F(ListeAcomptes, CommandsFollowTheStateOfTheCurrentDeposit)
{
    // Validate, delete, modify (shown), view (shown), renumber, credit note, payment, in that order;
    // the printing needs a deposit.
    const auto boutons = [this](bool Imprimable) {
        const auto actif = [](QWidget* b, QWidget* l) { return b->isEnabled() && (!l || l->isEnabled()); };
        // isVisibleTo asks whether the button would show inside the list, so the answer does not
        // depend on the list itself being on screen.
        const auto montre = [this](QPushButton* b) { return b->isVisibleTo(liste.get()) && b->isEnabled(); };
        QString a;
        // Where a button has a QAction checked beside it, both must be enabled to score 1. A
        // disagreement between the two reads as 0.
        for (bool on :
            {actif(liste->BtnConfirmer, liste->LblConfirmer), actif(liste->BtnSupprimer, liste->LblSupprimer) && liste->ActSupprimer->isEnabled(),
                montre(liste->BtnModifier) && liste->ActModifier->isEnabled(), montre(liste->BtnVisualiser) && liste->ActVisualiser->isEnabled(),
                liste->BtnModifierNumFact->isEnabled(), actif(liste->BtnAvoir, liste->LblAvoir), actif(liste->BtnEncaisser, liste->LblEncaisser)})
            a += on ? QLatin1Char('1') : QLatin1Char('0');
        for (QWidget* w : std::initializer_list<QWidget*>{liste->BtnImprimer, liste->LblImprimer})
            EXPECT_EQ(w->isEnabled(), Imprimable);
        return a;
    };
    // With no deposit, Modify keeps its place but is disabled, and View stays hidden.
    ouvrir();
    EXPECT_EQ(boutons(false), QStringLiteral("0000000"));
    EXPECT_TRUE(liste->BtnModifier->isVisibleTo(liste.get()));
    EXPECT_FALSE(liste->BtnVisualiser->isVisibleTo(liste.get()));
    EXPECT_EQ(EtatsNavigation(liste.get()), (QList<bool>{false, false, false, false}));

    acompte("AC-1", "FFF");
    acompte("AC-2", "FFT", nullptr, QStringLiteral("CL00001"), {{QStringLiteral("DF_AC_AV_ASS"), QStringLiteral("AA-1")}});
    acompte("AC-3", "TFF");
    acompte("AC-4", "TTF");
    acompte("AC-5", "TFF", nullptr, QStringLiteral("CL00001"), {{QStringLiteral("DF_AC_AV_ASS"), QStringLiteral("AA-2")}});
    // Read "0101111" for AC-3 as: no validation, deletion enabled, no Modify, View, renumbering,
    // credit note, payment. An enabled button does not mean that the operation is granted:
    // deleting or renumbering a validated deposit is still refused with a message after the click.
    const struct {
        const char* numero;
        const char* boutons;
    } cas[] = {
        {"AC-1", "1110101"}, // draft
        {"AC-2", "0001000"}, // draft cancelled by its credit note
        {"AC-3", "0101111"}, // validated
        {"AC-4", "0001110"}, // paid
        {"AC-5", "0101100"}, // validated, credited: nothing left to pay
    };
    // Opened again so that the list reads the five deposits just inserted.
    ouvrir();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.numero);
        sur(QString::fromLatin1(c.numero));
        EXPECT_EQ(boutons(true), QString::fromLatin1(c.boutons));
        // Modify or View, never both.
        EXPECT_NE(liste->BtnModifier->isVisibleTo(liste.get()), liste->BtnVisualiser->isVisibleTo(liste.get()));
    }
    EXPECT_EQ(liste->LblEncaisser->text(), QStringLiteral("Marqué Payé"));
    EXPECT_EQ(liste->BtnAvoir->toolTip(), QStringLiteral("Générer un avoir de l'acompte"));
}

// Columns 4, 5 and 6 hold the amounts before tax, the VAT and the total. Amounts take a decimal
// comma, two decimals and a thousands separator, and a zero VAT shows as a dash rather than
// "0,00".
TEST_F(ListeAcomptes, EveryAmountOfTheListIsWrittenTheFrenchWay)
{
    acompte("AC-1", "FFF", nullptr, QStringLiteral("CL00001"),
        {{QStringLiteral("DF_MONTANT"), 838.8}, {QStringLiteral("DF_MONTANT_HT"), 699.0}, {QStringLiteral("DF_MONTANT_TVA"), 139.8}});
    acompte("AC-2", "FFF", nullptr, QStringLiteral("CL00001"),
        {{QStringLiteral("DF_MONTANT"), 12345.6}, {QStringLiteral("DF_MONTANT_HT"), 12345.6}, {QStringLiteral("DF_MONTANT_TVA"), 0.0}});
    ouvrir();
    const struct {
        const char* numero;
        const char *ht, *tva, *ttc;
    } cas[] = {{"AC-1", "699,00", "139,80", "838,80"}, {"AC-2", "12 345,60", "-", "12 345,60"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.numero);
        const QString num = QString::fromLatin1(c.numero);
        EXPECT_EQ(vu(num, 4, Qt::DisplayRole).toString(), QString::fromLatin1(c.ht));
        EXPECT_EQ(vu(num, 5, Qt::DisplayRole).toString(), QString::fromLatin1(c.tva));
        EXPECT_EQ(vu(num, 6, Qt::DisplayRole).toString(), QString::fromLatin1(c.ttc));
    }
    EXPECT_EQ(MontantsNonFrancais(liste.get()), QStringList());
}

// The flags can be combined, so the expected colours also fix a priority: validated and paid
// (AC-3) takes the normal text colour, not the green of validated, and validated and cancelled
// (AC-4) takes blue with a struck-out font.
TEST_F(ListeAcomptes, RowsAreColouredByTheirState)
{
    acompte("AC-1", "FFF");
    acompte("AC-2", "TFF");
    acompte("AC-3", "TTF");
    acompte("AC-4", "TFT");
    ouvrir();
    const struct {
        const char* numero;
        QColor couleur;
        bool barre;
    } cas[] = {
        {"AC-1", QColor(255, 0, 0), false},
        {"AC-2", QColor(0, 157, 79), false},
        {"AC-3", QGuiApplication::palette().color(QPalette::WindowText), false},
        {"AC-4", QColor(0, 0, 255), true},
    };
    // Three columns spread over the row stand for the whole of it, since the colour belongs to the
    // row and not to one cell.
    for (const auto& c : cas)
        for (int colonne : {0, 3, 10}) {
            SCOPED_TRACE(std::string(c.numero) + " " + std::to_string(colonne));
            const QString num = QString::fromLatin1(c.numero);
            EXPECT_EQ(vu(num, colonne, Qt::ForegroundRole).value<QColor>(), c.couleur);
            const QVariant police = vu(num, colonne, Qt::FontRole);
            // A cancelled row must be both struck out and italic. A cell that supplies no font
            // counts as normal.
            EXPECT_EQ(police.isValid() && police.value<QFont>().strikeOut() && police.value<QFont>().italic(), c.barre);
        }
    // Column 8 is the paid box: ticked for AC-3, clear for AC-2, which is only validated.
    EXPECT_EQ(vu(QStringLiteral("AC-3"), 8, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(vu(QStringLiteral("AC-2"), 8, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(vu(QStringLiteral("AC-2"), 1, Qt::DisplayRole).toString(), QString());
}

// Runs the same click twice, refused and then accepted. On refusal neither document may move; on
// acceptance the invoice is validated and posted, then the deposit.
TEST_F(ListeAcomptes, ValidatingADepositOfADraftInvoiceValidatesAndPostsTheInvoiceFirst)
{
    assujetti(QDate(2020, 1, 1));
    // The refusal goes first: it expects DonneesModifiees to be still false, and nothing in this
    // loop puts that flag back after the accepted round has raised it.
    for (const bool oui : {false, true}) {
        SCOPED_TRACE(oui);
        // Both rounds create FA-1 and AC-1 again, so the tables are emptied to start from the same
        // state and avoid duplicate numbers.
        for (const char* table : {"FACTDEV", "FACTOPT", "LIGNE_DF", "FACTACT", "TRANSFERT_COMPTA", "LIEN_FACT_ECR_COMPTA"})
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        venteMixte(QStringLiteral("FA-1"));
        // Turns the sale into a draft, the condition that makes the deposit's validation ask about
        // its invoice.
        sql(QStringLiteral("UPDATE FACTDEV SET DF_VALIDE = 'F'"));
        acompte("AC-1", "FFF", "FA-1", QStringLiteral("CL00001"), {{QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
        ouvrir();
        messages.clear();
        messages.answer(oui);
        if (oui) {
            // The invoice's own confirmation, then its validation date and the deposit's.
            messages.answer(true);
            date(Jour);
            date(Jour);
        }
        ClickButton(liste.get(), QStringLiteral("BtnConfirmer"));
        const auto questions = messages.callsOf(Kind::InfoAsk);
        ASSERT_FALSE(questions.empty());
        EXPECT_EQ(questions[0].texts.mid(0, 2),
            (QStringList{
                QStringLiteral("La facture d'origine de l'acompte n'est pas validée, pour valider la facture d'acompte vous devez la valider"),
                QStringLiteral("Souhaitez-vous la valider ?")}));
        EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
        // The two flags are joined into one text: "TT" is validated and posted, "FF" neither.
        EXPECT_EQ(valeur(QStringLiteral("SELECT DF_VALIDE || TRANSFERT_COMPTA FROM FACTDEV WHERE DF_NUM = 'FA-1'")).toString(),
            oui ? QStringLiteral("TT") : QStringLiteral("FF"));
        EXPECT_EQ(parCompte(QStringLiteral("FA-1")).isEmpty(), !oui);
        EXPECT_EQ(stocke(QStringLiteral("AC-1")), QStringList{oui ? QStringLiteral("T F F -") : QStringLiteral("F F F -")});
        // Each entry reads account, debit, credit, in cents: 120000 is 1200.00. The two credits,
        // 100000 and 20000, balance the debit. The last figure, on the VAT line, is the amount
        // taxed, 100000, of which 20000 is 20 %; the other lines show "-".
        const QStringList acompte
            = {QStringLiteral("4110000000 120000 0 -"), QStringLiteral("4191000000 0 100000 -"), QStringLiteral("4457110000 0 20000 100000")};
        EXPECT_EQ(parCompte(QStringLiteral("AC-1")), oui ? acompte : QStringList());
        EXPECT_EQ(DonneesModifiees, oui);
        EXPECT_EQ(vu(QStringLiteral("AC-1"), 7, Qt::CheckStateRole).toInt(), int(oui ? Qt::Checked : Qt::Unchecked));
    }
}

TEST_F(ListeAcomptes, ADeletionIsRefusedOnAValidatedPaidOrCancelledDepositAndCancelsADraftByACreditNote)
{
    // "TTF" is both validated and paid and gets the validated message, so that check comes before
    // the paid one.
    const struct {
        const char* etat;
        const char* erreur;
    } refus[] = {
        {"TFF", "Vous ne pouvez pas supprimer un acompte validé"},
        {"TTF", "Vous ne pouvez pas supprimer un acompte validé"},
        {"FTF", "Vous ne pouvez pas supprimer un acompte réglé"},
        {"FFT", "Vous ne pouvez pas supprimer un acompte ayant fait l'objet d'une annulation"},
    };
    for (const auto& c : refus) {
        SCOPED_TRACE(c.etat);
        sql(QStringLiteral("DELETE FROM FACTACT"));
        acompte("AC-1", c.etat);
        ouvrir();
        messages.clear();
        // Called directly because the button is disabled in some of these states, a paid deposit
        // for instance, and the refusals must hold without it.
        liste->Supprimer();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.erreur)});
        EXPECT_TRUE(avoirs().isEmpty());
    }

    sql(QStringLiteral("DELETE FROM FACTACT"));
    assujetti(QDate(2020, 1, 1));
    // Takes number 00004, so the credit note created below must be 00005. Being tied to no
    // deposit, it does not appear in avoirs().
    document(QStringLiteral("AA-2026-00004"), QStringLiteral("AA"), {});
    acompte("AC-1", "FFF");
    // Turns on the extra confirmation, hence two answers below: one for the deletion itself, one
    // for the credit note.
    ParamGeneraux->SetOpeConfSupp(true);
    ouvrir();
    messages.clear();
    messages.answer(true);
    messages.answer(true);
    date(Jour);
    ClickButton(liste.get(), QStringLiteral("BtnSupprimer"));
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        (QStringList{QStringLiteral("Etes-vous certain de vouloir annuler cet acompte ?"), QStringLiteral("L'acompte N°AC-1 n'a pas été réglé")}));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    EXPECT_EQ(avoirs(), QStringList{QStringLiteral("AA-2026-00005 1 2026-03-10 AC-1")});
    // The deposit stays, cancelled by its credit note; never posted, it leaves nothing to post back.
    EXPECT_EQ(stocke(QStringLiteral("AC-1")), QStringList{QStringLiteral("F F T AA-2026-00005")});
    EXPECT_TRUE(parCompte(QStringLiteral("AA-2026-00005")).isEmpty());
    EXPECT_EQ(listes(), QStringList{QStringLiteral("AC-1")});
    EXPECT_TRUE(DonneesModifiees);
    // The deposit is now cancelled, so the buttons must follow without the list being reopened:
    // View replaces Modify and deletion is disabled.
    EXPECT_TRUE(liste->BtnVisualiser->isVisibleTo(liste.get()) && liste->BtnVisualiser->isEnabled());
    EXPECT_FALSE(liste->BtnSupprimer->isEnabled());
}

// The same deposit is tried twice, first with a date one day too early, then on its own date,
// which is accepted: the limit is inclusive. The first attempt must leave no trace, or the second
// would not get number 00001.
TEST_F(ListeAcomptes, ACreditNoteOnAPaidDepositIsNeverDatedBeforeItAndPostsItsDepositTheOtherWayRound)
{
    assujetti(QDate(2020, 1, 1));
    acompte("AC-1", "TTF");
    ouvrir();
    const QString question = QStringLiteral("L'acompte N°AC-1 a été réglé");
    messages.answer(true);
    date(Jour.addDays(-1));
    ClickButton(liste.get(), QStringLiteral("BtnAvoir"));
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{question});
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La date de l'avoir ne peut être antérieure à la date de la facture, création de l'avoir impossible")});
    EXPECT_TRUE(avoirs().isEmpty());
    EXPECT_FALSE(DonneesModifiees);

    messages.clear();
    messages.answer(true);
    date(Jour);
    ClickButton(liste.get(), QStringLiteral("BtnAvoir"));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    EXPECT_EQ(avoirs(), QStringList{QStringLiteral("AA-2026-00001 1 2026-03-10 AC-1")});
    // Unlike a deleted draft, which ends as "F F T", a credited paid deposit keeps its validated
    // and paid flags and is not marked cancelled; only the credit note's number is added.
    EXPECT_EQ(stocke(QStringLiteral("AC-1")), QStringList{QStringLiteral("T T F AA-2026-00001")});
    // The deposit's entry with debit and credit exchanged on each account, and the taxed amount
    // made negative.
    EXPECT_EQ(parCompte(QStringLiteral("AA-2026-00001")),
        (QStringList{
            QStringLiteral("4110000000 0 120000 -"), QStringLiteral("4191000000 100000 0 -"), QStringLiteral("4457110000 20000 0 -100000")}));
    // The customer holds the refund as a credit; the deposit takes no second credit note.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM CLI_AVOIR WHERE DF_AVOIR = 'AA-2026-00001'")).toInt(), 1);
    EXPECT_FALSE(liste->BtnAvoir->isEnabled());
    EXPECT_TRUE(DonneesModifiees);
}

// Year 1 is closed and year 2, 2027, is open. A draft can still be cancelled, but its credit note
// belongs to the open year and must be dated inside it.
TEST_F(ListeAcomptes, InAClosedYearADraftIsCancelledInTheOpenYearWithinItsDates)
{
    inserer(QStringLiteral("EXERCICES"),
        {{QStringLiteral("ID"), 2}, {QStringLiteral("DT_DEB_EX"), QDate(2027, 1, 1)}, {QStringLiteral("DT_FIN_EX"), QDate(2027, 12, 31)},
            {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")}, {QStringLiteral("EX_DEFAULT"), QStringLiteral("F")}});
    // The closure is set both in the table and in the global flag, so that the two agree as they
    // do when the closed year is the current one.
    sql(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'T' WHERE ID = 1"));
    ExerciceCourantCloture = true;
    acompte("AC-1", "FFF");
    acompte("AC-2", "TFF");
    ouvrir();
    sur(QStringLiteral("AC-2"));
    // The closed year is reported rather than the validated state, which would give another
    // message in an open year.
    liste->Supprimer();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Opération interdite sur un exercice clôturé")});

    sur(QStringLiteral("AC-1"));
    messages.clear();
    messages.answer(true);
    // The day before the open year starts, just outside the accepted range of 01/01/2027 to
    // 31/12/2027.
    date(QDate(2026, 12, 31));
    ClickButton(liste.get(), QStringLiteral("BtnSupprimer"));
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        QStringList{QStringLiteral("Attention, cet exercice est clôturé, l'avoir de cet acompte sera généré sur l'exercice en cours")});
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La date de l'avoir d'acompte doit être comprise entre le 01/01/2027 et le 31/12/2027")});
    EXPECT_TRUE(avoirs().isEmpty());

    messages.clear();
    messages.answer(true);
    date(QDate(2027, 2, 1));
    ClickButton(liste.get(), QStringLiteral("BtnSupprimer"));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    // Year 2, the 2027 prefix and a count starting at 00001: the number follows the credit note's
    // year, not the deposit's.
    EXPECT_EQ(avoirs(), QStringList{QStringLiteral("AA-2027-00001 2 2027-02-01 AC-1")});
    EXPECT_EQ(stocke(QStringLiteral("AC-1")), QStringList{QStringLiteral("F F T AA-2027-00001")});
}

TEST_F(ListeAcomptes, OnlyADraftChangesItsNumberAndNothingChangesInAClosedYear)
{
    acompte("AC-2026-1", "FFF");
    acompte("AC-2026-2", "TFF");
    ouvrir();
    sur(QStringLiteral("AC-2026-2"));
    // The button is enabled on a validated deposit, so the refusal comes from the click itself.
    ClickButton(liste.get(), QStringLiteral("BtnModifierNumFact"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Vous ne pouvez pas modifier le numéro d'un acompte validé")});

    messages.clear();
    sur(QStringLiteral("AC-2026-1"));
    // Registered before the click that opens the dialog, since that click does not return until
    // the dialog is closed.
    OnNextModal(QStringLiteral("FrmModNumFact"), [](QWidget* w) {
        TypeText(w, QStringLiteral("EdNumFact"), QStringLiteral("AC-2026-7"));
        ClickButton(w, QStringLiteral("BtnOui"));
    });
    ClickButton(liste.get(), QStringLiteral("BtnModifierNumFact"));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    // The list already shows the new number, in its sorted place, without being reopened.
    EXPECT_EQ(listes(), (QStringList{QStringLiteral("AC-2026-7"), QStringLiteral("AC-2026-2")}));

    // Raised while the list is already open: the four commands below must read the flag at each
    // click, not once at opening. The current deposit is a draft, so the closed year is the only
    // reason for the refusals.
    ExerciceCourantCloture = true;
    sur(QStringLiteral("AC-2026-7"));
    for (const char* bouton : {"BtnNouveau", "BtnConfirmer", "BtnModifierNumFact", "BtnModifier"}) {
        SCOPED_TRACE(bouton);
        messages.clear();
        ClickButton(liste.get(), QString::fromLatin1(bouton));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Opération interdite sur un exercice clôturé")});
    }
    EXPECT_EQ(stocke(QStringLiteral("AC-2026-7")), QStringList{QStringLiteral("F F F -")});
}

} // namespace

// Checks through the real View button what the first test checks on the function alone: kind, date
// and split read from the stored deposit lead to the right screen.
TEST_F(ListeAcomptes, ViewingADepositOpensTheScreenOfItsKindAndDate)
{
    assujetti(QDate(2020, 1, 1));
    // Moves the start of the current year back, because the list leaves out deposits dated before
    // it and the first two are from 2022 and 2023.
    DebutExerciceCourant = QDate(2022, 1, 1);
    acompte("AC-1", "TFF", nullptr, QStringLiteral("CL00001"), {{QStringLiteral("DF_DATE_ACT"), QDate(2022, 12, 31)}});
    acompte("AC-2", "TFF", nullptr, QStringLiteral("CL00001"), {{QStringLiteral("DF_DATE_ACT"), QDate(2023, 1, 1)}});
    acompte("AC-3", "TFF", nullptr, QStringLiteral("CL00001"), {{QStringLiteral("TYPE_ART"), QStringLiteral("Services")}});
    acompte("AC-4", "TFF", "FA-1");
    ouvrir();
    const struct {
        const char* numero;
        const char* ecran;
    } cas[] = {{"AC-1", "FrmAjoutModFacture_ACC_B"}, {"AC-2", "FrmAjoutModFacture_ACC_BT"}, {"AC-3", "FrmAjoutModFacture_ACC_S"},
        {"AC-4", "FrmAjoutModFacture_AC4"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.numero);
        sur(QString::fromLatin1(c.numero));
        QString ouvert;
        // Accepts whichever dialog opens and notes its name, so a wrong screen shows up as a plain
        // difference. Ending the dialog is required, as the click waits for it.
        OnNextModal([&](QWidget* w) {
            ouvert = w->objectName();
            static_cast<QDialog*>(w)->done(QDialog::Rejected);
        });
        ClickButton(liste.get(), QStringLiteral("BtnVisualiser"));
        EXPECT_EQ(ouvert, QString::fromLatin1(c.ecran));
        EXPECT_TRUE(liste->ModeVisualisation);
    }
}

// Validating an invoice from the deposits list must go through the same VAT period confirmation as
// any other way in. Saying no there stops the whole chain: invoice and deposit both stay drafts.
TEST_F(ListeAcomptes, ADraftInvoiceDatedInAFiledVatPeriodIsValidatedFromTheDepositsOnlyOnTheUsersYes)
{
    // A filed period covering all of March 2026, the month of the fixture's documents.
    inserer(QStringLiteral("DECLA_TVA"),
        {{QStringLiteral("ID"), 1}, {QStringLiteral("DATE_DEBUT"), QDate(2026, 3, 1)}, {QStringLiteral("DATE_FIN"), QDate(2026, 3, 31)},
            {QStringLiteral("ETAT"), QStringLiteral("Déclarée")}});
    venteMixte(QStringLiteral("FA-1"));
    sql(QStringLiteral("UPDATE FACTDEV SET DF_VALIDE = 'F'"));
    acompte("AC-1", "FFF", "FA-1", QStringLiteral("CL00001"), {{QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
    ouvrir();
    messages.answer(true); // validate the invoice first
    messages.answer(false); // the filed period's confirmation
    ClickButton(liste.get(), QStringLiteral("BtnConfirmer"));
    EXPECT_EQ(messages.callsOf(Kind::ConfValidationTVA).size(), 1u);
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_VALIDE FROM FACTDEV WHERE DF_NUM = 'FA-1'")).toString(), QStringLiteral("F"));
    EXPECT_EQ(stocke(QStringLiteral("AC-1")), QStringList{QStringLiteral("F F F -")});
}
