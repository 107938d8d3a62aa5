// The date dialogs of the sales documents, driven as the user does: the date each one gives back,
// its refusals, and how each one may be left without a date.
#include "DialoguesDocument.h"

#include "FSelection.h"
#include "Globales.h"
#include "HtmlLabel.h"
#include "Horloge.h"
#include "ModalDriver.h"
#include "ParametersFixture.h"

#include <QLineEdit>

#include <functional>

namespace {

using Kind = ScriptedMessages::Kind;

// A fiscal year of 2024 current, and the clock of the rules on a fixed moment of it.
struct Dates : ParametersFixture {
    // Falls inside the fiscal year set below, and its time is not midnight, so a result holding
    // this moment can be told from a picked date, which comes back at 00:00.
    static inline const QDateTime Moment = QDateTime(QDate(2024, 6, 14), QTime(9, 30));

    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the clock and fiscal year set
        // here are in place only while it is up.
        ParametersFixture::SetUp();
        HorlogeProgramme = [] { return Moment; };
        DebutExerciceCourant = QDate(2024, 1, 1);
        FinExerciceCourant = QDate(2024, 12, 31);
    }
    void TearDown() override
    {
        // These are globals: left set, the fixed clock and the 2024 bounds would carry over into
        // whatever test runs next in the process.
        HorlogeProgramme = nullptr;
        DebutExerciceCourant = FinExerciceCourant = QDate();
        ParametersFixture::TearDown();
    }

    // Does not tell whether the date was accepted. A caller that needs to know looks at whether
    // the window is still visible afterwards.
    static void Valider(QWidget* fenetre, const QString& texte)
    {
        TypeText(fenetre, QStringLiteral("EdDateDebut"), texte);
        ClickButton(fenetre, QStringLiteral("BtnValider"));
    }
    // Without a focused widget the name is empty, so a comparison with the expected box fails
    // instead of dereferencing null.
    static QString Focus(QWidget* fenetre) { return fenetre->focusWidget() ? fenetre->focusWidget()->objectName() : QString(); }
    static QString Html(QWidget* fenetre, const char* label) { return Control<HtmlLabel>(fenetre, QString::fromLatin1(label))->Html(); }
};

bool Acceptation(QDate& Date, const QString& Type)
{
    // Puts the arguments in the order Ouvrir expects, date first and type second, and leaves the
    // middle one at its default value.
    return SelectDateAcceptation(Type, {}, Date);
}

// The dialog of that kind opened; whether it gave a date back.
std::function<bool()> Ouvrir(bool (*Dialogue)(QDate&, const QString&), const char* Type)
{
    // Captures by copy because the returned function outlives this call. Only the pointer of Type
    // is copied, not its characters, so it must be given a string literal or something that lives
    // as long. The date itself is dropped: only the dialog's answer comes out.
    return [=] {
        QDate date;
        return Dialogue(date, QLatin1String(Type));
    };
}

} // namespace

TEST_F(Dates, AnInvoiceDateLiesInTheCurrentFiscalYearOtherDatesAnywhere)
{
    // The two dates in this text are the fiscal year bounds set in SetUp; changing one means
    // changing the other.
    const QString horsExercice
        = QStringLiteral("La date de la facture doit être comprise entre le 01/01/2024 et le 31/12/2024 veuillez vérifier votre saisie");
    using Ouverture = bool (*)(QDate&, const QString&);
    // Both bounds are accepted and the day on either side is refused, for type FA through
    // SelectDateFact only. The same 01/01/2025 passes for a DV, and for an FA when it is a
    // duplication.
    const struct {
        Ouverture ouvrir;
        const char* type;
        const char* tape;
        bool accepte;
    } cas[] = {
        {SelectDateFact, "FA", "01/01/2024", true},
        {SelectDateFact, "FA", "31/12/2024", true},
        {SelectDateFact, "FA", "31/12/2023", false},
        {SelectDateFact, "FA", "01/01/2025", false},
        {SelectDateFact, "DV", "01/01/2025", true},
        {SelectDateFact, "AV", "31/12/2023", true},
        {SelectDateFact, "BC", "01/01/2025", true},
        {SelectDateFact, "AC", "01/01/2025", true},
        {SelectDateFactDuplication, "FA", "01/01/2025", true},
    };
    for (const auto& c : cas) {
        const QString cle = QStringLiteral("%1 %2").arg(QLatin1String(c.type), QLatin1String(c.tape));
        // The recorded messages add up across the loop, so each case starts from an empty list.
        messages.clear();
        QString focus;
        // The handler is registered before the dialog is opened, since the opening call returns
        // only once the dialog has closed. The locals it captures by reference are therefore still
        // alive when it runs.
        OnNextModal([&](QWidget* fenetre) {
            Valider(fenetre, QLatin1String(c.tape));
            // A refusal leaves the dialog up, and it has to be cancelled for the opening call to
            // return. When the date is accepted this block is skipped and focus stays empty, which
            // is what the last check of the loop expects.
            if (fenetre->isVisible()) {
                focus = Focus(fenetre);
                ClickButton(fenetre, QStringLiteral("BtnAnnuler"));
            }
        });
        // Starts null, so a refused then cancelled case also shows that the date was left
        // untouched.
        QDate date;
        EXPECT_EQ(c.ouvrir(date, QLatin1String(c.type)), c.accepte) << cle.toStdString();
        EXPECT_EQ(date, c.accepte ? QDate::fromString(QLatin1String(c.tape), QStringLiteral("dd/MM/yyyy")) : QDate()) << cle.toStdString();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.accepte ? QStringList() : QStringList{horsExercice}) << cle.toStdString();
        EXPECT_EQ(focus, c.accepte ? QString() : QStringLiteral("EdDateDebut")) << cle.toStdString();
    }
}

TEST_F(Dates, AnEmptyDateKeepsTheDialogOpenWithItsMessage)
{
    // An empty message means the dialog still refuses and stays open, but shows no error box. The
    // last two functions return a value instead of a bool, hence their isValid wrappers.
    const struct {
        const char* nom;
        std::function<bool()> ouvrir;
        QString message; // none: refused without a word
    } cas[] = {
        {"acceptation DV", Ouvrir(Acceptation, "DV"),
            QStringLiteral("La date d'acceptation du devis est obligatoire, veuillez vérifier votre saisie")},
        {"acceptation RT", Ouvrir(Acceptation, "RT"),
            QStringLiteral("La date de réception des articles de la commande fournisseur est obligatoire, veuillez vérifier votre saisie")},
        {"acceptation CO", Ouvrir(Acceptation, "CO"), QString()},
        {"document FA", Ouvrir(SelectDateFact, "FA"), QStringLiteral("La date de facture est obligatoire, veuillez vérifier votre saisie")},
        {"document CO", Ouvrir(SelectDateFact, "CO"), QString()},
        {"duplication AA", Ouvrir(SelectDateFactDuplication, "AA"),
            QStringLiteral("La date de l'avoir est obligatoire, veuillez vérifier votre saisie")},
        {"acompte", Ouvrir(SelectDateFactAC, "AC"), QStringLiteral("La date de l'acompte est obligatoire, veuillez vérifier votre saisie")},
        {"validation", [] { return SelectDateValidation(QStringLiteral("FA")).isValid(); },
            QStringLiteral("La saisie de la date de validation est obligatoire, veuillez vérifier votre saisie")},
        {"nouvelle date", [] { return NouvelleDateFacture(QStringLiteral("FA"), QDate(2024, 5, 2)).isValid(); },
            QStringLiteral("La saisie de la nouvelle date est obligatoire, veuillez vérifier votre saisie")},
    };
    for (const auto& c : cas) {
        messages.clear();
        bool resteOuverte = false;
        QString focus;
        OnNextModal([&](QWidget* fenetre) {
            // Spaces alone count as no date.
            Valider(fenetre, QStringLiteral("  "));
            // Visibility and focus are read between the two attempts, because the second one, with
            // a real date, closes the dialog and lets the call return true.
            resteOuverte = fenetre->isVisible();
            focus = Focus(fenetre);
            Valider(fenetre, QStringLiteral("02/05/2024"));
        });
        EXPECT_TRUE(c.ouvrir()) << c.nom;
        EXPECT_TRUE(resteOuverte) << c.nom;
        EXPECT_EQ(focus, QStringLiteral("EdDateDebut")) << c.nom;
        // Compares the whole list, so it also proves that the second, valid attempt added no
        // message.
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.nom;
    }
}

TEST_F(Dates, KindsWithoutTextsOfTheirOwnShowTheDefaultOnes)
{
    QString entete, libelle;
    // Kept in a variable because each registration serves one dialog; the second run overwrites
    // the texts read by the first.
    const auto lire = [&](QWidget* fenetre) {
        entete = Html(fenetre, "LblEntete");
        libelle = Html(fenetre, "LblDate");
        ClickButton(fenetre, QStringLiteral("BtnAnnuler"));
    };
    QDate date;
    OnNextModal(lire);
    // The answer is ignored: the dialog is cancelled and only its labels matter here.
    SelectDateFact(date, QStringLiteral("CO"));
    EXPECT_EQ(entete, QStringLiteral("Sélection <B>de la date de la facture</B><P align=\"center\"></P>"));
    EXPECT_EQ(libelle, QStringLiteral("Date de la facture"));
    OnNextModal(lire);
    SelectDateAcceptation(QStringLiteral("FA"), {}, date);
    EXPECT_EQ(entete, QStringLiteral("Sélection de la date <B>d'acceptation du devis</B><P align=\"center\"></P>"));
    EXPECT_EQ(libelle, QStringLiteral("Date d'acceptation du devis *"));
}

TEST_F(Dates, TheTypedDateIsCompletedAndCheckedOnce)
{
    const QString incorrecte = QStringLiteral("La date saisie est incorrecte, veuillez vérifier votre saisie");
    std::vector<int> erreurs;
    OnNextModal([&](QWidget* fenetre) {
        // Left with a date that is none: refused on leaving, and "Valider" adds no second box.
        TypeText(fenetre, QStringLiteral("EdDateDebut"), QStringLiteral("31/02/2024"), AfterTyping::Leave);
        // Expected counts are 1 after leaving the box, still 1 after the click, then 2 after Enter
        // on a thirteenth month.
        erreurs.push_back(int(messages.textsOf(Kind::Erreur).size()));
        ClickButton(fenetre, QStringLiteral("BtnValider"));
        erreurs.push_back(int(messages.textsOf(Kind::Erreur).size()));
        // Enter checks the date being typed, which has not left the box.
        TypeText(fenetre, QStringLiteral("EdDateDebut"), QStringLiteral("30/13/2024"), AfterTyping::Enter);
        erreurs.push_back(int(messages.textsOf(Kind::Erreur).size()));
        // Day and month may be typed with one digit, day first: 5/3/2024 gives 5 March. Enter on a
        // valid date also confirms the dialog, as no click follows.
        TypeText(fenetre, QStringLiteral("EdDateDebut"), QStringLiteral("5/3/2024"), AfterTyping::Enter);
    });
    QDate date;
    EXPECT_TRUE(SelectDateFactAC(date, QStringLiteral("AC")));
    EXPECT_EQ(date, QDate(2024, 3, 5));
    EXPECT_EQ(erreurs, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), (QStringList{incorrecte, incorrecte}));
}

TEST_F(Dates, ValidationStartsOnTodayAndGivesTheMomentOfTheCallWhenClosed)
{
    QString montre;
    OnNextModal([&](QWidget* fenetre) {
        // Read before the click, while the box still holds the date the dialog proposed.
        montre = Control<QLineEdit>(fenetre, QStringLiteral("EdDateDebut"))->text();
        ClickButton(fenetre, QStringLiteral("BtnValider"));
    });
    // A confirmed date comes back at midnight, not at the 09:30 of the clock.
    EXPECT_EQ(SelectDateValidation(QStringLiteral("FA")), QDateTime(QDate(2024, 6, 14), QTime(0, 0)));
    EXPECT_EQ(montre, QStringLiteral("14/06/2024"));

    bool resteOuverte = false;
    OnNextModal([&](QWidget* fenetre) {
        // Escape has no effect on this dialog, whereas closing the window below does end it.
        PressKey(fenetre, Qt::Key_Escape);
        resteOuverte = fenetre->isVisible();
        // Time passes while the dialog is up; it is closed otherwise than by its button.
        HorlogeProgramme = [] { return Moment.addSecs(600); };
        fenetre->close();
    });
    // The clock reads 09:40 by the time the window closes, yet 09:30 is expected: the moment is
    // taken when the call starts, not when it ends.
    EXPECT_EQ(SelectDateValidation(QStringLiteral("FA")), Moment);
    EXPECT_TRUE(resteOuverte);
}

TEST_F(Dates, ANewDateStartsOnTheCurrentOneAndCannotBeClosedEmpty)
{
    // Closing without touching the box gives back the proposed date, with no message.
    OnNextModal([](QWidget* fenetre) { fenetre->close(); });
    EXPECT_EQ(NouvelleDateFacture(QStringLiteral("FA"), QDate(2024, 5, 2)), QDate(2024, 5, 2));
    EXPECT_TRUE(messages.calls().empty());

    std::vector<bool> ouverte;
    OnNextModal([&](QWidget* fenetre) {
        // With the box emptied, both closing and Escape are refused, each with one error message,
        // which makes the two counted at the end.
        TypeText(fenetre, QStringLiteral("EdDateDebut"), QString());
        fenetre->close();
        ouverte.push_back(fenetre->isVisible());
        PressKey(fenetre, Qt::Key_Escape);
        ouverte.push_back(fenetre->isVisible());
        TypeText(fenetre, QStringLiteral("EdDateDebut"), QStringLiteral("20/05/2024"));
        // Once a date is there, Escape closes the dialog and keeps what was typed: the result is
        // 20 May, not the initial 2 May.
        PressKey(fenetre, Qt::Key_Escape);
    });
    EXPECT_EQ(NouvelleDateFacture(QStringLiteral("FA"), QDate(2024, 5, 2)), QDate(2024, 5, 20));
    EXPECT_EQ(ouverte, (std::vector<bool>{true, true}));
    EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 2);
}

TEST_F(Dates, OnlyTheDialogsWithAnnulerCanBeLeftWithoutADate)
{
    // Returns false only if the dialog answered false and also left the caller's date as it was. A
    // start value other than null is needed to see that a cancelled dialog does not clear it.
    const auto inchangee = [] {
        QDate d = QDate(2020, 1, 1);
        return SelectDateFact(d, QStringLiteral("FA")) || d != QDate(2020, 1, 1);
    };
    // For the validation, Moment is what comes back when no date was given, so any other value
    // counts as a date.
    const struct {
        const char* nom;
        std::function<bool()> ouvrir; // true when a date came back
        bool annulable;
    } cas[] = {
        {"acceptation", Ouvrir(Acceptation, "DV"), true},
        {"document", inchangee, true},
        {"duplication", Ouvrir(SelectDateFactDuplication, "DV"), true},
        {"acompte", Ouvrir(SelectDateFactAC, "AC"), false},
        {"validation", [] { return SelectDateValidation(QStringLiteral("FA")) != Moment; }, false},
    };
    for (const auto& c : cas) {
        bool boutonAnnuler = false, boutonFermer = false, resteOuverte = false;
        OnNextModal([&](QWidget* fenetre) {
            boutonAnnuler = fenetre->findChild<QWidget*>(QStringLiteral("BtnAnnuler")) != nullptr;
            boutonFermer = fenetre->windowFlags().testFlag(Qt::WindowCloseButtonHint);
            PressKey(fenetre, Qt::Key_Escape);
            resteOuverte = fenetre->isVisible();
            // Where Escape is ignored, a date must be given or the opening call would never
            // return. That is why the expected answer is the opposite of annulable: acompte ends
            // with 02/05/2024 and true, duplication ends on Escape with false.
            if (resteOuverte)
                Valider(fenetre, QStringLiteral("02/05/2024"));
        });
        EXPECT_EQ(c.ouvrir(), !c.annulable) << c.nom;
        EXPECT_EQ(resteOuverte, !c.annulable) << c.nom;
        EXPECT_EQ(boutonAnnuler, c.annulable) << c.nom;
        EXPECT_EQ(boutonFermer, c.annulable) << c.nom;
    }
}
