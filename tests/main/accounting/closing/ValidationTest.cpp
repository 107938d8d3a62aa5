// The validation wizard on the current fiscal year: the end of the period checked against the
// year's end, the period carried to the second page and back, the validation date of the lines
// and a failure of the procedure that leaves the second page open.
#include "ClotureExercice.h"
#include "ClotureFixture.h"
#include "Globales.h"
#include "HtmlLabel.h"
#include "MCloture.h"
#include "ModalDriver.h"

#include <QLineEdit>
#include <QVariant>

namespace {

// Drives the validation wizard through ValiderEcritures, and calls TMdCloture::ValiderPeriode
// directly where a test needs its own validation day. The wizard's pages are modal, so a test
// queues one handler per page with OnNextModal, in the order the pages will open, before it starts
// the wizard. SetUp writes the lines of the year and points the current-year globals at 2025. The
// outcome is then read from the recorded messages and from VALIDDATE in TRANSFERT_COMPTA.
struct Validation : ClotureFixture {
    void SetUp() override
    {
        ClotureFixture::SetUp();
        lignesDeLAnnee();
        // The wizard works on the current year: 2025 here.
        IdExerciceCourant = 1;
        // The first page shows these two bounds, and the end date is checked against the second:
        // 31/12/2025 passes, 01/01/2026 is refused.
        DebutExerciceCourant = QDate(2025, 1, 1);
        FinExerciceCourant = QDate(2025, 12, 31);
    }

    // Returns the label's markup as it stands, so the expected texts must match to the character,
    // down to the two spaces before the colon in "Période à valider  :".
    static QString html(QWidget* Page, const char* Nom) { return Control<HtmlLabel>(Page, QString::fromLatin1(Nom))->Html(); }
};

const QString Refus
    = QStringLiteral("Impossible de sélectionner une date de fin postérieure à la date de fin de votre exercice, veuillez vérifier votre saisie");

TEST_F(Validation, TheYearsEndIsAcceptedOneDayLaterIsRefusedAndTheLinesTakeTodaysDate)
{
    // One handler covers both the refused and the accepted attempt, because a refusal keeps the
    // same page open.
    OnNextModal(QStringLiteral("FrmMessageValider"), [](QWidget* page) {
        EXPECT_EQ(page->windowTitle(), QStringLiteral("Valider la période"));
        EXPECT_EQ(html(page, "LblExercice"), QStringLiteral("Exercice fiscal : 01/01/2025 au 31/12/2025"));
        EXPECT_EQ(Control<QLineEdit>(page, QStringLiteral("EdDateDebut"))->text(), QStringLiteral("01/01/2025"));
        EXPECT_FALSE(Control<QLineEdit>(page, QStringLiteral("EdDateDebut"))->isEnabled());
        EXPECT_EQ(Control<QLineEdit>(page, QStringLiteral("EdDateFin"))->text(), QStringLiteral("31/12/2025"));
        TypeText(page, QStringLiteral("EdDateFin"), QStringLiteral("01/01/2026"), AfterTyping::Leave);
        ClickButton(page, QStringLiteral("BtnSuivant"));
        // The refusal must leave the user on this page with the focus back in the end date, ready
        // to correct it.
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(page->focusWidget()->objectName(), QStringLiteral("EdDateFin"));
        TypeText(page, QStringLiteral("EdDateFin"), QStringLiteral("31/12/2025"));
        // Enter works as "Suivant".
        PressKey(page, Qt::Key_Return);
    });
    OnNextModal(QStringLiteral("FrmMessageValider_2"), [](QWidget* page) {
        EXPECT_EQ(html(page, "LblPeriode"), QStringLiteral("Période à valider  : 01/01/2025 au 31/12/2025"));
        ClickButton(page, QStringLiteral("BtnSuivant"));
    });
    ValiderEcritures(nullptr);
    // Whole lists are compared: one refusal for 01/01/2026 and none for the second attempt with
    // 31/12/2025.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{Refus});
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Vos opérations sont validées")});
    EXPECT_EQ(validations(), (QList<QDate>{Jour, Jour, Jour}));
}

TEST_F(Validation, EachEntryWithALineInThePeriodIsValidatedWholeAndAValidatedLineKeepsItsDate)
{
    // An entry of which a line was validated already.
    ligne(4, 1, QDate(2025, 2, 1), QStringLiteral("6061000000"), 10, 0);
    // Both lines of entry 4 fall on the same day, so the period covers them alike and the earlier
    // mark is the one difference between them.
    ligne(4, 2, QDate(2025, 2, 1), QStringLiteral("5121000000"), 0, 10);
    // 2 January differs from both validation days used below, so an overwritten date would show.
    sql(QStringLiteral("UPDATE TRANSFERT_COMPTA SET VALIDDATE = '2026-01-02' WHERE ID = 4 AND ORDER_ID = 1"));
    const auto dates = [this] {
        QStringList texte;
        for (int id = 1; id <= 4; ++id)
            for (int ordre : {1, 2})
                texte << valeur(QStringLiteral("SELECT VALIDDATE FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 1 AND ID = :ID AND ORDER_ID = :O"),
                    {{QStringLiteral("ID"), id}, {QStringLiteral("O"), ordre}})
                             .toDate()
                             .toString(Qt::ISODate);
        return texte;
    };
    // The steps build on one another. Up to 31 March, entry 1 and the second line of entry 4 take
    // 15 January; the full year then gives 16 January to entries 2 and 3. The second period starts
    // again on 1 January, so it covers lines already validated and shows that their dates hold.
    const struct {
        QDate fin, jour;
        QStringList attendu;
    } etapes[] = {
        {QDate(2025, 3, 31), Jour,
            {QStringLiteral("2026-01-15"), QStringLiteral("2026-01-15"), QString(), QString(), QString(), QString(), QStringLiteral("2026-01-02"),
                QStringLiteral("2026-01-15")}},
        // The rest of the year later: what was validated keeps its day.
        {QDate(2025, 12, 31), Jour.addDays(1),
            {QStringLiteral("2026-01-15"), QStringLiteral("2026-01-15"), QStringLiteral("2026-01-16"), QStringLiteral("2026-01-16"),
                QStringLiteral("2026-01-16"), QStringLiteral("2026-01-16"), QStringLiteral("2026-01-02"), QStringLiteral("2026-01-15")}},
    };
    TMdCloture module;
    for (const auto& e : etapes) {
        SCOPED_TRACE(e.fin.toString(Qt::ISODate).toStdString());
        // A failed step ends the test, since the dates expected next depend on it.
        ASSERT_TRUE(module.ValiderPeriode(QDate(2025, 1, 1), e.fin, e.jour));
        EXPECT_EQ(dates(), e.attendu);
    }
}

TEST_F(Validation, GoingBackAndChangingTheEndValidatesTheNewPeriodOnly)
{
    // Four handlers follow the path taken: first page, second page, back to the first, then the
    // second again.
    OnNextModal(QStringLiteral("FrmMessageValider"), [](QWidget* page) {
        TypeText(page, QStringLiteral("EdDateFin"), QStringLiteral("30/06/2025"), AfterTyping::Leave);
        ClickButton(page, QStringLiteral("BtnSuivant"));
    });
    OnNextModal(QStringLiteral("FrmMessageValider_2"), [](QWidget* page) {
        EXPECT_EQ(html(page, "LblPeriode"), QStringLiteral("Période à valider  : 01/01/2025 au 30/06/2025"));
        ClickButton(page, QStringLiteral("BtnPrecedent"));
    });
    // The reopened page must show the 30 June typed earlier, not the year's end it proposes at
    // first.
    OnNextModal(QStringLiteral("FrmMessageValider"), [](QWidget* page) {
        EXPECT_EQ(Control<QLineEdit>(page, QStringLiteral("EdDateFin"))->text(), QStringLiteral("30/06/2025"));
        TypeText(page, QStringLiteral("EdDateFin"), QStringLiteral("31/03/2025"), AfterTyping::Leave);
        ClickButton(page, QStringLiteral("BtnSuivant"));
    });
    OnNextModal(QStringLiteral("FrmMessageValider_2"), [](QWidget* page) {
        EXPECT_EQ(html(page, "LblPeriode"), QStringLiteral("Période à valider  : 01/01/2025 au 31/03/2025"));
        ClickButton(page, QStringLiteral("BtnSuivant"));
    });
    ValiderEcritures(nullptr);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    EXPECT_EQ(validations(), (QList<QDate>{Jour, QDate(), QDate()}));
}

TEST_F(Validation, EscapeAsksBeforeLeavingAndNothingIsValidated)
{
    // The answers are used in order: no to the first Escape, which keeps the page open, then yes
    // to the second, which ends the wizard.
    messages.answer(false);
    messages.answer(true);
    OnNextModal(QStringLiteral("FrmMessageValider"), [](QWidget* page) {
        PressKey(page, Qt::Key_Escape);
        EXPECT_TRUE(page->isVisible());
        PressKey(page, Qt::Key_Escape);
    });
    ValiderEcritures(nullptr);
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList(2, QStringLiteral("Etes-vous sur de vouloir quitter la validation de vos comptes ?")));
    EXPECT_EQ(validations(), (QList<QDate>{QDate(), QDate(), QDate()}));
}

TEST_F(Validation, AFailureOfTheProcedureIsShownWithItsTextAndLeavesTheSecondPageOpen)
{
    // Makes any update of a line fail with a known text. It comes after SetUp and reacts to
    // updates, so the lines themselves are already in place.
    sql(QStringLiteral("CREATE TRIGGER VALIDATION_REFUSEE FOR TRANSFERT_COMPTA BEFORE UPDATE AS BEGIN "
                       "EXCEPTION E_TRANSFERT_COMPTA 'Lignes verrouillées'; END"));
    OnNextModal(QStringLiteral("FrmMessageValider"), [](QWidget* page) { ClickButton(page, QStringLiteral("BtnSuivant")); });
    OnNextModal(QStringLiteral("FrmMessageValider_2"), [](QWidget* page) {
        ClickButton(page, QStringLiteral("BtnSuivant"));
        EXPECT_TRUE(page->isVisible());
        // The failure keeps the page open, so the handler has to close it for ValiderEcritures to
        // return.
        page->close();
    });
    ValiderEcritures(nullptr);
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Une erreur s'est produite lors de la validation des vos opérations, message : Lignes verrouillées")});
    EXPECT_TRUE(messages.textsOf(Kind::Info).isEmpty());
}

} // namespace
