// The closing of a fiscal year: the confirmation and its seven boxes, the check of the invoicing,
// the whole sequence on the year selected with the current year back afterwards, the next year
// proposed after the latest one, the FEC for a company liable to VAT, a failed step that leaves
// the year as it was, and a year with operations not posted yet.
#include "ClotureExercice.h"
#include "ClotureFixture.h"
#include "FMessageConfCloture.h"
#include "FVerifAvantCloture.h"
#include "Globales.h"
#include "Horloge.h"
#include "HtmlLabel.h"
#include "MCloture.h"
#include "MExercice.h"
#include "ModalDriver.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Object names of the boxes, used to find them in the confirmation window. Six have a matching
// "BtnSaisie" button; CbxVerifier goes with BtnVerifier.
const char* const Cases[] = {"CbxVerifier", "CbxSaisieInventaire", "CbxSaisieAmort", "CbxSaisieFNP", "CbxSaisieFNE", "CbxSaisieCCA", "CbxSaisiePCA"};

// The closing messages are compared whole with these texts, so a change of wording in the program
// must be made here too.
const QString Abandon = QStringLiteral("Abandon de la clôture");
const QString ClotureFaite = QStringLiteral("Votre exercice a été clôturé");
// Shown in place of ClotureFaite when the company is liable to VAT, before the FEC window opens.
const QString ClotureFEC = QStringLiteral("Votre exercice a été clôturé, vous allez être redirigé vers la génération du fichier FEC");

// Adds to the fiscal years of the base fixture the entries of 2025 and an opened list of years,
// from which a test picks the one to close.
struct Clotures : ClotureFixture {
    void SetUp() override
    {
        ClotureFixture::SetUp();
        lignesDeLAnnee();
        module = std::make_unique<TMdExercice>();
        // The program's global is pointed at the module of the test, which the fixture keeps
        // owning.
        MdExercice = module.get();
        // Reads the years, so it must follow the base SetUp that inserts them. A test that changes
        // the table afterwards has to call it again.
        module->Ouvrir();
    }
    void TearDown() override
    {
        // The module goes before the base class tears down the database setup its queries work on.
        module.reset();
        ClotureFixture::TearDown();
    }

    // Clicks rather than sets the boxes: it ticks them all only if they all start unticked, and a
    // second click on one unticks it.
    static void toutCocher(QWidget* Confirmation)
    {
        for (const char* nom : Cases)
            ClickButton(Confirmation, QString::fromLatin1(nom));
    }
    // The label's source with its markup, so the expected texts hold the tags too.
    static QString html(QWidget* Page, const char* Nom) { return Control<HtmlLabel>(Page, QString::fromLatin1(Nom))->Html(); }

    // The validation wizard left by its close box, the seven boxes ticked and "Oui".
    void jusquAuxPages()
    {
        // All answers are scripted before the closing starts, because modal windows block the
        // call; a handler runs when a window of its name opens.
        messages.answer(true);
        // Leaving the validation wizard this way does not stop the closing: the confirmation still
        // follows.
        OnNextModal(QStringLiteral("FrmMessageValider"), [](QWidget* page) { page->close(); });
        OnNextModal(QStringLiteral("FrmMessageConfCloture"), [](QWidget* confirmation) {
            toutCocher(confirmation);
            ClickButton(confirmation, QStringLiteral("BtnOui"));
        });
    }
    // Accepts both pages without checking them. Call it after jusquAuxPages, for the tests that
    // look at something else.
    void pagesAcceptees()
    {
        OnNextModal(QStringLiteral("FrmMessageCloture"), [](QWidget* page) { ClickButton(page, QStringLiteral("BtnSuivant")); });
        OnNextModal(QStringLiteral("FrmMessageCloture_2"), [](QWidget* page) { ClickButton(page, QStringLiteral("BtnSuivant")); });
    }
    void cloturer(int Id)
    {
        // CloturerExercice is given no year: it works on the row the list stands on. A failed
        // ASSERT leaves this helper alone, and the test goes on.
        ASSERT_TRUE(module->QrExercice.Locate(QStringLiteral("ID"), Id));
        CloturerExercice(nullptr, *module);
    }
    // A closing makes the closed year current while it runs; this checks that the values of the
    // fixture are back. It does not suit a test that changes them first.
    void courantInchange()
    {
        EXPECT_EQ(IdExerciceCourant, 2);
        EXPECT_EQ(DebutExerciceCourant, QDate(2026, 1, 1));
        EXPECT_EQ(FinExerciceCourant, QDate(2026, 12, 31));
    }

    // The opening entry of 2026: account and balance of each line.
    QStringList anouveaux()
    {
        QStringList lignes;
        const QDate debut(2026, 1, 1);
        // Walks the lines by ORDER_ID from 1 and stops at the first number without a row, where
        // the account reads as empty. A gap in the numbering would therefore cut the list short.
        for (int ordre = 1;; ++ordre) {
            const QString compte = valeur(QStringLiteral("SELECT CODE_COMPTE FROM TRANSFERT_COMPTA WHERE JOURNAL = 'AN' AND DF_NUM = 'A-NOUVEAUX' "
                                                         "AND DATE_PIECE = :D AND ORDER_ID = :O"),
                {{QStringLiteral("D"), debut.startOfDay()},
                    {QStringLiteral("O"),
                        ordre}}).toString();
            if (compte.isEmpty())
                return lignes;
            // Debit minus credit, with two decimals: a profit of 60, on the credit side, gives
            // "-60.00".
            lignes << compte + QLatin1Char(' ')
                    + QString::number(valeur(QStringLiteral("SELECT MONTANT_DEBIT - MONTANT_CREDIT FROM TRANSFERT_COMPTA WHERE JOURNAL = 'AN' "
                                                            "AND DATE_PIECE = :D AND ORDER_ID = :O"),
                                          {{QStringLiteral("D"), debut.startOfDay()}, {QStringLiteral("O"), ordre}})
                                          .toDouble(),
                        'f', 2);
        }
    }

    std::unique_ptr<TMdExercice> module;
};

TEST_F(Clotures, EveryBoxMustBeTickedBeforeOui)
{
    // The handler is registered first, since ConfirmerCloture returns only when the window has
    // closed.
    OnNextModal(QStringLiteral("FrmMessageConfCloture"), [](QWidget* confirmation) {
        EXPECT_EQ(confirmation->windowTitle(), QStringLiteral("Confirmation avant clôture"));
        // Ticks all seven; the next click unticks one again, so "Oui" is refused and the window
        // stays open. Ticked again, the same button closes it.
        toutCocher(confirmation);
        // Six of seven: refused, whichever is left.
        ClickButton(confirmation, QStringLiteral("CbxSaisieFNE"));
        ClickButton(confirmation, QStringLiteral("BtnOui"));
        EXPECT_TRUE(confirmation->isVisible());
        ClickButton(confirmation, QStringLiteral("CbxSaisieFNE"));
        ClickButton(confirmation, QStringLiteral("BtnOui"));
    });
    EXPECT_TRUE(ConfirmerCloture(nullptr));
    // Exactly one error: the refused "Oui" reports it, the accepted one adds none.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Pour effectuer la cloture, vous devez avoir coché toutes les cases")});

    // "Non" needs no box ticked.
    OnNextModal(QStringLiteral("FrmMessageConfCloture"), [](QWidget* confirmation) { ClickButton(confirmation, QStringLiteral("BtnNon")); });
    EXPECT_FALSE(ConfirmerCloture(nullptr));
}

TEST_F(Clotures, WithoutVATEverySaisirButtonSaysSoAndTicksNothing)
{
    OnNextModal(QStringLiteral("FrmMessageConfCloture"), [](QWidget* confirmation) {
        // The buttons of the six boxes other than CbxVerifier, which is why six messages are
        // expected below against seven boxes checked.
        for (const char* nom : {"BtnSaisieInventaire", "BtnSaisieAmort", "BtnSaisieFNP", "BtnSaisieFNE", "BtnSaisieCCA", "BtnSaisiePCA"})
            ClickButton(confirmation, QString::fromLatin1(nom));
        for (const char* nom : Cases)
            EXPECT_FALSE(Control<QCheckBox>(confirmation, QString::fromLatin1(nom))->isChecked()) << nom;
        // The window must be closed by the handler, or ConfirmerCloture would not return.
        ClickButton(confirmation, QStringLiteral("BtnNon"));
    });
    ConfirmerCloture(nullptr);
    // The same message six times, once for each button clicked.
    EXPECT_EQ(
        messages.textsOf(Kind::Info), QStringList(6, QStringLiteral("Cette fonctionnalité sera disponible lorsque vous serez redevable de la TVA")));
}

TEST_F(Clotures, WithVATSaisirOpensANewJournalEntry)
{
    // The fixture starts without VAT, so this must be set before the confirmation opens.
    Entreprise->SetAssujettiTVA(true);
    OnNextModal(QStringLiteral("FrmMessageConfCloture"), [](QWidget* confirmation) {
        // Registered inside the outer handler, before the click that opens the entry window. That
        // click returns once the entry is closed, and the confirmation is then still there to
        // answer.
        OnNextModal(QStringLiteral("FrmEcritureJournal"), [](QWidget* saisie) { saisie->close(); });
        ClickButton(confirmation, QStringLiteral("BtnSaisieAmort"));
        ClickButton(confirmation, QStringLiteral("BtnNon"));
    });
    ConfirmerCloture(nullptr);
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
}

TEST_F(Clotures, TheCheckCountsTheDocumentsOfTheYearStillToValidateOrSettle)
{
    // All documents get the same date in 2026, F6 of year 1 included, so it is ID_EXERCICE that
    // decides the year counted.
    const auto document = [this](const char* Numero, const char* Type, int Exercice, const char* Valide, const char* Reglee, const char* Annulee) {
        inserer(QStringLiteral("FACTDEV"),
            {{QStringLiteral("DF_NUM"), QString::fromLatin1(Numero)}, {QStringLiteral("DF_TYPE"), QString::fromLatin1(Type)},
                {QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("DF_DATE"), QDate(2026, 2, 1).startOfDay()},
                {QStringLiteral("DF_VALIDE"), QString::fromLatin1(Valide)}, {QStringLiteral("DF_REGLEE"), QString::fromLatin1(Reglee)},
                {QStringLiteral("DF_ANNULEE"), QString::fromLatin1(Annulee)}});
    };
    // A deposit row is written without a year of its own; its link to the invoice in DF_FACT_ASS
    // is what places it in one.
    const auto acompte = [this](const char* Numero, const char* Facture, const char* Valide, const char* Reglee) {
        inserer(QStringLiteral("FACTACT"),
            {{QStringLiteral("DF_NUM"), QString::fromLatin1(Numero)}, {QStringLiteral("DF_FACT_ASS"), QString::fromLatin1(Facture)},
                {QStringLiteral("DF_VALIDE"), QString::fromLatin1(Valide)}, {QStringLiteral("DF_REGLEE"), QString::fromLatin1(Reglee)},
                {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}});
    };
    // Joins the eight labels in a fixed order: invoices, deposits, credit notes, then "AA"
    // documents, with the NV count before the NR count in each pair.
    const auto comptes = [](QWidget* fenetre) {
        QStringList textes;
        for (const char* nom : {"NbFactNV", "NbFactNR", "NbAcptNV", "NbAcptNR", "NbAvoirNV", "NbAvoirNR", "NbAANV", "NbAANR"})
            textes << Control<QLabel>(fenetre, QString::fromLatin1(nom))->text();
        return textes.join(QLatin1Char(' '));
    };

    // With no document the labels must read "0", not stay empty.
    OnNextModal(QStringLiteral("FrmVerifAvantCloture"), [&](QWidget* fenetre) {
        EXPECT_EQ(comptes(fenetre), QStringLiteral("0 0 0 0 0 0 0 0"));
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    CreerFicheSelect(FrmVerifAvantCloture);

    // F1 and F2 make the 2 invoices not validated and F3 the 1 not settled. F4 is settled, F5
    // cancelled, F6 of the other year. A document not validated is not counted as unsettled as
    // well, though its DF_REGLEE is "F".
    document("F1", "FA", 2, "F", "F", "F");
    document("F2", "FA", 2, "F", "F", "F");
    document("F3", "FA", 2, "T", "F", "F");
    document("F4", "FA", 2, "T", "T", "F");
    document("F5", "FA", 2, "F", "F", "T");
    document("F6", "FA", 1, "F", "F", "F");
    document("A1", "AV", 2, "F", "F", "F");
    document("A2", "AV", 2, "T", "F", "F");
    document("A3", "AV", 2, "T", "F", "F");
    document("AA1", "AA", 2, "T", "F", "F");
    // AC1 is the deposit not validated, AC2 and AC3 are the 2 not settled, AC4 is settled. AC5 is
    // left out because its invoice F6 belongs to year 1.
    acompte("AC1", "F1", "F", "F");
    acompte("AC2", "F3", "T", "F");
    acompte("AC3", "F3", "T", "F");
    acompte("AC4", "F3", "T", "T");
    acompte("AC5", "F6", "F", "F");
    // From the confirmation's "Vérifier", on the current year.
    OnNextModal(QStringLiteral("FrmMessageConfCloture"), [&](QWidget* confirmation) {
        OnNextModal(QStringLiteral("FrmVerifAvantCloture"), [&](QWidget* fenetre) {
            // In the order of the labels: invoices 2 and 1, deposits 1 and 2, credit notes 1 (A1)
            // and 2 (A2, A3), "AA" documents 0 and 1 (AA1).
            EXPECT_EQ(comptes(fenetre), QStringLiteral("2 1 1 2 1 2 0 1"));
            ClickButton(fenetre, QStringLiteral("BtnFermer"));
        });
        ClickButton(confirmation, QStringLiteral("BtnVerifier"));
        ClickButton(confirmation, QStringLiteral("BtnNon"));
    });
    ConfirmerCloture(nullptr);
}

TEST_F(Clotures, ClosingTheLatestYearValidatesClosesAndProposesTheNextYear)
{
    // Without 2026, the year 2025 is the latest, the case in which the closing proposes to create
    // the next one.
    sql(QStringLiteral("DELETE FROM EXERCICES WHERE ID = 2"));
    // The current year must be one that still exists, so the globals follow the deletion, and the
    // list is read again below.
    IdExerciceCourant = 1;
    DebutExerciceCourant = QDate(2025, 1, 1);
    FinExerciceCourant = QDate(2025, 12, 31);
    module->Ouvrir();
    jusquAuxPages();
    OnNextModal(QStringLiteral("FrmMessageCloture"), [](QWidget* page) {
        EXPECT_EQ(page->windowTitle(), QStringLiteral("Clôture et FEC"));
        EXPECT_EQ(html(page, "LblExercice"), QStringLiteral("Exercice en cours : 01/01/2025 au 31/12/2025"));
        ClickButton(page, QStringLiteral("BtnSuivant"));
    });
    OnNextModal(QStringLiteral("FrmMessageCloture_2"), [](QWidget* page) {
        EXPECT_EQ(page->windowTitle(), QStringLiteral("Cloturer vos comptes"));
        EXPECT_EQ(html(page, "LblPeriode"), QStringLiteral("L'exercice du 01/01/2025 au 31/12/2025 va être cloturé"));
        EXPECT_EQ(html(page, "LblAvertissement"),
            QStringLiteral("<FONT color=\"#3C3C3C\"><FONT size=\"10\"><B>Continuez uniquement si vous êtes certain(e) de vouloir clôturer vos "
                           "comptes pour l'exercice en cours.<BR>Cette opération est irréversible.</B></FONT></FONT>"));
        ClickButton(page, QStringLiteral("BtnSuivant"));
    });
    OnNextModal(QStringLiteral("FrmAjoutModEx2"), [](QWidget* saisie) {
        EXPECT_EQ(saisie->windowTitle(), QStringLiteral("Nouvel exercice fiscal"));
        // The proposal starts the day after 31/12/2025 and covers a full year.
        EXPECT_EQ(Control<QLineEdit>(saisie, QStringLiteral("EdDateDeb"))->text(), QStringLiteral("01/01/2026"));
        EXPECT_EQ(Control<QLineEdit>(saisie, QStringLiteral("EdDateFin"))->text(), QStringLiteral("31/12/2026"));
        // This choice is saved as PER_CALC = "T" in the new row, which is checked further down.
        ClickButton(saisie, QStringLiteral("RGPer_CalcT"));
        ClickButton(saisie, QStringLiteral("BtnEnregistrer"));
    });
    cloturer(1);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    // Not liable to VAT: no FEC to be led to.
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{ClotureFaite});
    EXPECT_EQ(cloture(1), QStringLiteral("T"));
    // The three entries carry the day of the fixture's clock, not the dates of their documents.
    EXPECT_EQ(validations(), (QList<QDate>{Jour, Jour, Jour}));
    EXPECT_GT(lignesCloture(), 0);
    // Income 100, expenses 40: a profit of 60.
    EXPECT_EQ(valeur(QStringLiteral("SELECT SUM(MONTANT_CREDIT) - SUM(MONTANT_DEBIT) FROM TRANSFERT_COMPTA WHERE JOURNAL = 'RP' "
                                    "AND CODE_COMPTE = '1200000000'"))
                  .toDouble(),
        60.0);
    // The closing entry is validated too, not just the lines that were there before it.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE JOURNAL = 'RP' AND VALIDDATE IS NULL")).toInt(), 0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT PER_CALC FROM EXERCICES WHERE DT_DEB_EX = '2026-01-01' AND DT_FIN_EX = '2026-12-31'")).toString(),
        QStringLiteral("T"));
    // The year created opens with the closed year's balance-sheet accounts, the profit included.
    EXPECT_EQ(anouveaux(), QStringList({"1200000000 -60.00", "2183000000 500.00", "4110000000 100.00", "5121000000 -540.00"}));
    // Creating 2026 does not make it the current year.
    EXPECT_EQ(IdExerciceCourant, 1);
    // The list shows the closed year as closed.
    EXPECT_EQ(module->QrExercice.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    EXPECT_EQ(module->QrExercice.FieldByName(QStringLiteral("EX_CLOTURE")).AsString(), QStringLiteral("T"));
}

TEST_F(Clotures, ClosingAnEarlierYearShowsItsDatesProposesNoYearAndLeavesTheCurrentOneInForce)
{
    // Makes the closing end in the FEC window. The check for operations not posted then applies as
    // well, and finds nothing here: the fixture writes accounting lines but no operations.
    Entreprise->SetAssujettiTVA(true);
    jusquAuxPages();
    OnNextModal(QStringLiteral("FrmMessageCloture"), [](QWidget* page) {
        EXPECT_EQ(html(page, "LblExercice"), QStringLiteral("Exercice en cours : 01/01/2025 au 31/12/2025"));
        ClickButton(page, QStringLiteral("BtnSuivant"));
    });
    OnNextModal(QStringLiteral("FrmMessageCloture_2"), [](QWidget* page) {
        // Back to the first page and forward again.
        ClickButton(page, QStringLiteral("BtnPrecedent"));
    });
    // A second pair of handlers for the second showing: first page, second page, back to the
    // first, then the second again, accepted this time. Handlers for one window name are used in
    // the order they were registered.
    pagesAcceptees();
    // The FEC window opens on the year just closed.
    OnNextModal(QStringLiteral("FrmFEC"), [](QWidget* fec) {
        // While the window is open the closed year is the current one; courantInchange at the end
        // checks that 2026 has been put back.
        EXPECT_EQ(IdExerciceCourant, 1);
        fec->close();
    });
    cloturer(1);
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{ClotureFEC});
    EXPECT_EQ(cloture(1), QStringLiteral("T"));
    EXPECT_EQ(cloture(2), QStringLiteral("F"));
    // 2026 already exists, so no year is created and no FrmAjoutModEx2 handler is needed.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM EXERCICES")).toInt(), 2);
    // The opening entry goes into the existing 2026, with the same balances as in a year just
    // created.
    EXPECT_EQ(anouveaux(), QStringList({"1200000000 -60.00", "2183000000 500.00", "4110000000 100.00", "5121000000 -540.00"}));
    courantInchange();
}

TEST_F(Clotures, AYearIsClosedOnlyFromTheDayAfterItsEndWhateverTheRoad)
{
    // One hour before midnight on the last day: the end date itself is still too early, whatever
    // the time.
    HorlogeProgramme = [] { return QDateTime(QDate(2025, 12, 31), QTime(23, 0)); };
    const QString tot = QStringLiteral("L'exercice ne peut être clôturé qu'après sa date de fin, le 31/12/2025");
    // From the window: refused before the validation, which would be lost.
    cloturer(1);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{tot});
    // Straight to the closing run, the database refuses it.
    messages.clear();
    TMdCloture cloturage;
    // The last argument is the day of the closing, here equal to the end date of the year, hence
    // refused.
    EXPECT_FALSE(cloturage.Cloturer(1, QDate(2025, 1, 1), QDate(2025, 12, 31), QDate(2025, 12, 31)));
    EXPECT_EQ(
        messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Une erreur s'est produite lors de la clôture de l'exercice, message : ") + tot});
    // The refused run leaves nothing behind: year open, no validation date, no closing line.
    EXPECT_EQ(cloture(1), QStringLiteral("F"));
    EXPECT_EQ(validations(), (QList<QDate>{QDate(), QDate(), QDate()}));
    EXPECT_EQ(lignesCloture(), 0);
    courantInchange();

    // The next day it closes, and its closing entry is validated on the program's day.
    messages.clear();
    // One day later is enough. HorlogeProgramme still says 31 December, so the day used is the one
    // passed in.
    EXPECT_TRUE(cloturage.Cloturer(1, QDate(2025, 1, 1), QDate(2025, 12, 31), QDate(2026, 1, 1)));
    EXPECT_EQ(cloture(1), QStringLiteral("T"));
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT MIN(VALIDDATE) FROM TRANSFERT_COMPTA WHERE JOURNAL = 'RP'")).toDateTime(), QDate(2026, 1, 1).startOfDay());
}

TEST_F(Clotures, AYearWaitsForTheEarlierOnesBeforeAnythingIsValidated)
{
    // After the end of both years, so that the refusal can come only from 2025 being still open.
    HorlogeProgramme = [] { return QDateTime(QDate(2027, 1, 15), QTime(10, 30)); };
    // A balanced entry of 70 in year 2. It may reuse Id 1, as the last argument puts it in another
    // year.
    ligne(1, 1, QDate(2026, 3, 1), QStringLiteral("5121000000"), 70, 0, 2);
    ligne(1, 2, QDate(2026, 3, 1), QStringLiteral("7060000000"), 0, 70, 2);
    cloturer(2);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("L'exercice précédent doit être clôturé avant celui-ci")});
    EXPECT_EQ(cloture(2), QStringLiteral("F"));
    // Covers the lines of both years: the refusal must come before the validation, which is also
    // why no window is scripted.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_COMPTA WHERE VALIDDATE IS NOT NULL")).toInt(), 0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM EXERCICE_VALIDATION")).toInt(), 0);
    courantInchange();
}

TEST_F(Clotures, ClosingTwiceInOneRunShowsTheSecondYearsDates)
{
    // Both years ended.
    HorlogeProgramme = [] { return QDateTime(QDate(2027, 1, 15), QTime(10, 30)); };
    // Both years are closed without entries; this test looks at the dates shown and at the state
    // of the years.
    sql(QStringLiteral("DELETE FROM TRANSFERT_COMPTA"));
    // In this order, since 2026 cannot be closed before 2025.
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        const QString periode = id == 1 ? QStringLiteral("01/01/2025 au 31/12/2025") : QStringLiteral("01/01/2026 au 31/12/2026");
        jusquAuxPages();
        // The label must follow the year selected at this turn; dates kept from the first closing
        // would fail the second one.
        OnNextModal(QStringLiteral("FrmMessageCloture"), [=](QWidget* page) {
            EXPECT_EQ(html(page, "LblExercice"), QStringLiteral("Exercice en cours : ") + periode);
            ClickButton(page, QStringLiteral("BtnSuivant"));
        });
        OnNextModal(QStringLiteral("FrmMessageCloture_2"), [=](QWidget* page) {
            EXPECT_EQ(html(page, "LblPeriode"), QStringLiteral("L'exercice du ") + periode + QStringLiteral(" va être cloturé"));
            ClickButton(page, QStringLiteral("BtnSuivant"));
        });
        // 2026 is the latest year, so its closing proposes a new one; closing 2025 does not, as
        // 2026 follows it.
        if (id == 2)
            // Left without saving: no open year remains.
            OnNextModal(QStringLiteral("FrmAjoutModEx2"), [](QWidget* saisie) { saisie->close(); });
        cloturer(id);
        EXPECT_EQ(cloture(id), QStringLiteral("T"));
        // 2026 stays the current year even after being closed itself.
        courantInchange();
    }
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM EXERCICES WHERE EX_CLOTURE = 'F'")).toInt(), 0);
}

TEST_F(Clotures, NonOnTheConfirmationAbandonsTheClosing)
{
    messages.answer(true);
    OnNextModal(QStringLiteral("FrmMessageValider"), [](QWidget* page) { page->close(); });
    // Uses the close box instead of BtnNon, which counts as the same refusal.
    OnNextModal(QStringLiteral("FrmMessageConfCloture"), [](QWidget* confirmation) { confirmation->close(); });
    cloturer(1);
    // The abandonment is told as information, and the message of a successful closing does not
    // appear.
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{Abandon});
    EXPECT_EQ(cloture(1), QStringLiteral("F"));
    courantInchange();
}

TEST_F(Clotures, AFailedSecondStepLeavesTheYearOpenUnvalidatedAndWithoutItsClosingEntry)
{
    // Makes the database itself refuse to mark a year as closed, with a text recognisable in the
    // error. What the closing wrote before that point must then be undone.
    sql(QStringLiteral("CREATE TRIGGER CLOTURE_REFUSEE FOR EXERCICES BEFORE UPDATE AS BEGIN "
                       "IF (NEW.EX_CLOTURE = 'T') THEN EXCEPTION E_CLOTURE_EXERCICE 'Disque plein'; END"));
    jusquAuxPages();
    OnNextModal(QStringLiteral("FrmMessageCloture"), [](QWidget* page) { ClickButton(page, QStringLiteral("BtnSuivant")); });
    OnNextModal(QStringLiteral("FrmMessageCloture_2"), [](QWidget* page) {
        ClickButton(page, QStringLiteral("BtnSuivant"));
        // After the failure the click returns with the page still open, so the handler has to
        // close it. That is why pagesAcceptees is not used here.
        EXPECT_TRUE(page->isVisible());
        page->close();
    });
    cloturer(1);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Une erreur s'est produite lors de la cloture de l'exercice, message : Disque plein")});
    // Neither the success message nor the one for an abandoned closing follows the error.
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
    EXPECT_EQ(cloture(1), QStringLiteral("F"));
    // The validation dates are gone along with the closing lines, so the year can be closed again
    // from the start.
    EXPECT_EQ(validations(), (QList<QDate>{QDate(), QDate(), QDate()}));
    EXPECT_EQ(lignesCloture(), 0);
    courantInchange();
}

TEST_F(Clotures, WithVATAYearWithOperationsNotPostedIsNotClosed)
{
    const QString refus
        = QStringLiteral("La clôture est impossible, des opérations de l'exercice ne sont pas comptabilisées : lancez un calcul de comptabilité");
    // A table and one row for it that stands for an operation of 2025 not posted yet.
    struct Operation {
        const char* Table;
        ParametresSql Colonnes;
    };
    const QDateTime mars = QDate(2025, 3, 1).startOfDay();
    // Each row holds what its table needs to be found: most give the year by ID_EXERCICE, the
    // FACTACT row by its date alone. Where the row leaves out the posting column, as for VIREMENT
    // and ACHAT, it counts as not posted.
    const Operation operations[] = {
        {"FACTDEV",
            {{QStringLiteral("DF_NUM"), QStringLiteral("F1")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("ID_EXERCICE"), 1},
                {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")},
                {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}}},
        {"FACTACT",
            {{QStringLiteral("DF_NUM"), QStringLiteral("AC1")}, {QStringLiteral("DF_DATE_ACT"), QDate(2025, 3, 1)},
                {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")},
                {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}}},
        {"RECETTE",
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1},
                {QStringLiteral("TYPE_DF"), QStringLiteral("FA")}, {QStringLiteral("RC_DATE"), mars},
                {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}}},
        {"VIREMENT", {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID_VIREMENT"), 1}, {QStringLiteral("DATE_VIR"), mars}}},
        {"ECRITURES_DETAIL", {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1}}},
        {"ACHAT",
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID"), 1}, {QStringLiteral("ORDER_ID"), 1}, {QStringLiteral("AC_DATE"), mars}}},
        {"TRANSFERT_VENTES_ERREUR", {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("DF_NUM"), QStringLiteral("F1")}}},
    };
    TMdCloture cloturage;
    // The check applies to companies liable to VAT; the fixture starts without it.
    Entreprise->SetAssujettiTVA(true);
    for (const Operation& o : operations) {
        SCOPED_TRACE(o.Table);
        messages.clear();
        // Added after the rows of the earlier turns have been neutralised, so the refusal below is
        // due to this table alone.
        inserer(QString::fromLatin1(o.Table), o.Colonnes);
        EXPECT_FALSE(cloturage.Cloturer(1, QDate(2025, 1, 1), QDate(2025, 12, 31), Jour));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{refus});
        EXPECT_EQ(cloture(1), QStringLiteral("F"));
        EXPECT_EQ(validations(), (QList<QDate>{QDate(), QDate(), QDate()}));
        // Of another year, or posted: no obstacle.
        sql(QStringLiteral("UPDATE %1 SET %2")
                .arg(QString::fromLatin1(o.Table),
                    o.Table == QStringLiteral("ACHAT")                         ? QStringLiteral("BASCULE_COMPTA = 'T'")
                        : o.Table == QStringLiteral("TRANSFERT_VENTES_ERREUR") ? QStringLiteral("ID_EXERCICE = 2")
                                                                               : QStringLiteral("TRANSFERT_COMPTA = 'T'")));
    }
    // Drops the refusal of the last turn, so that the final check can expect no error at all.
    messages.clear();
    // A cancelled sale and a sale not validated are nothing to post.
    inserer(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("F2")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("ID_EXERCICE"), 1},
            {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("T")},
            {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
    // Not validated, whereas F2 above is validated but cancelled; both have TRANSFERT_COMPTA at
    // "F".
    inserer(QStringLiteral("FACTDEV"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("F3")}, {QStringLiteral("DF_TYPE"), QStringLiteral("FA")}, {QStringLiteral("ID_EXERCICE"), 1},
            {QStringLiteral("DF_VALIDE"), QStringLiteral("F")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")},
            {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
    // Succeeds with the seven rows still in their tables, now posted or of another year, and with
    // F2 and F3 beside them.
    EXPECT_TRUE(cloturage.Cloturer(1, QDate(2025, 1, 1), QDate(2025, 12, 31), Jour));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    EXPECT_EQ(cloture(1), QStringLiteral("T"));
}

TEST_F(Clotures, WithoutVATOperationsNotPostedDoNotStopTheClosing)
{
    // A transfer of year 1 with no posting mark, the kind of row that stops the closing when the
    // company is liable to VAT. The fixture leaves VAT off, so the check does not apply.
    inserer(QStringLiteral("VIREMENT"), {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("ID_VIREMENT"), 1}});
    TMdCloture cloturage;
    EXPECT_TRUE(cloturage.Cloturer(1, QDate(2025, 1, 1), QDate(2025, 12, 31), Jour));
    EXPECT_EQ(cloture(1), QStringLiteral("T"));
}

} // namespace
