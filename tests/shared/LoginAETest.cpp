// The application password prompt driven as a user drives it: typed passwords, the buttons and
// keys, the three tries, and what the edit shows while typing.
#include "FLoginAE.h"

#include "ModalDriver.h"
#include "ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

namespace {

using Kind = ScriptedMessages::Kind;

const QString Incorrect = QStringLiteral("<B>Le mot de passe</B> saisi est incorrect");
const QString MotDePasse = QStringLiteral("Secret42");

// The password test a program hands in, with the texts it was asked about.
struct Verification {
    QString attendu = MotDePasse;
    QStringList demandes;

    TVerifMotDePasse fonction()
    {
        // The function holds a pointer to this object, so the Verification must stay alive and in
        // place for as long as the prompt can call it. Each text is noted before being compared,
        // so refused ones are listed too.
        return [this](const QString& saisie) {
            demandes << saisie;
            return saisie == attendu;
        };
    }
};

QLineEdit* Edit(QWidget* fiche)
{
    // Looks the edit up by its object name, since the modal tests receive the prompt as a plain
    // QWidget. The result is null if there is no such child.
    return fiche->findChild<QLineEdit*>(QStringLiteral("EdMdp"));
}

// Types the text into the emptied edit and clicks the check button.
void Essayer(QWidget* fiche, const QString& texte)
{
    QLineEdit* edit = Edit(fiche);
    // A failed ASSERT leaves this helper only: the test that called it goes on.
    ASSERT_NE(edit, nullptr);
    TypeText(edit, texte);
    ClickButton(fiche, QStringLiteral("BtnEnregistrer"));
}

// Records where the edit is moved to.
class Positions : public QObject {
public:
    // Recording starts when the object is built, so a test creates it once the prompt is shown and
    // laid out, or the moves of the layout would be counted too.
    explicit Positions(QWidget* cible) { cible->installEventFilter(this); }
    std::vector<QPoint> vues;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Move)
            vues.push_back(static_cast<QMoveEvent*>(event)->pos());
        // The event is only observed and goes on to the edit.
        return false;
    }
};

TEST(LoginAE, EachProgramHasItsOwnCopy)
{
    const struct {
        Programme programme;
        const char* titre;
        QSize taille;
        const char* bouton;
    } cas[] = {
        {Programme::Principal, "Identification", QSize(282, 408), "Connecter"},
        {Programme::Complement, "Connexion", QSize(789, 451), "Connexion"},
    };
    for (const auto& c : cas) {
        Verification verif;
        TFrmLoginAE fiche(c.programme, verif.fonction());
        fiche.show();
        EXPECT_EQ(fiche.windowTitle(), QString::fromUtf8(c.titre));
        EXPECT_EQ(fiche.size(), c.taille) << c.titre;
        EXPECT_FALSE(fiche.windowFlags() & Qt::WindowCloseButtonHint) << c.titre;
        EXPECT_EQ(fiche.BtnEnregistrer->text(), QString::fromUtf8(c.bouton));
        EXPECT_EQ(fiche.BtnEnregistrer->toolTip(), QStringLiteral("Connexion à l'application"));
        EXPECT_EQ(fiche.BtnAnnuler->text(), QStringLiteral("Fermer"));
        EXPECT_EQ(fiche.BtnAnnuler->toolTip(), QStringLiteral("Fermer la fenêtre"));
        QTest::keyClicks(fiche.EdMdp, QStringLiteral("abc"));
        EXPECT_EQ(fiche.EdMdp->text(), QStringLiteral("abc"));
        // The text is held as typed but shown differently. How it is masked depends on the
        // program, so only the difference is checked here.
        EXPECT_NE(fiche.EdMdp->displayText(), QStringLiteral("abc")) << c.titre;
    }
}

TEST(LoginAE, MainProgramShowsAStarForEachCharacter)
{
    Verification verif;
    TFrmLoginAE fiche(Programme::Principal, verif.fonction());
    fiche.show();
    QTest::keyClicks(fiche.EdMdp, QStringLiteral("abcdef"));
    EXPECT_EQ(fiche.EdMdp->displayText(), QStringLiteral("******"));
    EXPECT_EQ(fiche.EdMdp->toolTip(), QStringLiteral("Saisir votre mot de passe pour accéder à l'application"));
}

TEST(LoginAE, AddOnRevealsOnDemandAndTakesAtMostAHundredCharacters)
{
    Verification verif;
    TFrmLoginAE fiche(Programme::Complement, verif.fonction());
    fiche.show();
    // 120 characters are typed and the last 20 are dropped by the limit.
    QTest::keyClicks(fiche.EdMdp, QString(120, QLatin1Char('x')));
    EXPECT_EQ(fiche.EdMdp->text().size(), 100);
    auto* reveler = fiche.EdMdp->findChild<QAction*>(QStringLiteral("ActAfficherMdp"));
    ASSERT_NE(reveler, nullptr);
    reveler->trigger();
    EXPECT_EQ(fiche.EdMdp->displayText(), QString(100, QLatin1Char('x')));
    // The same action works as a switch: the first trigger reveals the text and the second hides
    // it again.
    reveler->trigger();
    EXPECT_NE(fiche.EdMdp->displayText(), QString(100, QLatin1Char('x')));
}

TEST(LoginAE, RightPasswordOnTheFirstTryOpens)
{
    ScriptedMessages messages;
    Verification verif;
    // Connexion does not return while the prompt is open, so what the user does is registered
    // beforehand and runs once the prompt appears.
    OnNextModal([](QWidget* fiche) { Essayer(fiche, MotDePasse); });
    EXPECT_TRUE(Connexion(Programme::Principal, verif.fonction()));
    EXPECT_EQ(verif.demandes, QStringList{MotDePasse});
    EXPECT_TRUE(messages.calls().empty());
}

TEST(LoginAE, EnterInTheEditIsOneTry)
{
    ScriptedMessages messages;
    const struct {
        const char* texte;
        bool ouvert;
        int erreurs;
    } cas[] = {{"Secret42", true, 0}, {"secret42", false, 1}};
    // The second text differs from the password only by its first letter, which shows that case
    // counts.
    for (const auto& c : cas) {
        messages.clear();
        Verification verif;
        // Becomes null if the prompt is destroyed, which may happen once Enter has been accepted.
        // The raw pointer could not tell.
        QPointer<QWidget> prompt;
        OnNextModal([&](QWidget* fiche) {
            prompt = fiche;
            QTest::keyClicks(Edit(fiche), QString::fromUtf8(c.texte));
            QTest::keyClick(Edit(fiche), Qt::Key_Return);
            // After a wrong password the prompt is still open and has to be closed here, or
            // Connexion would not return.
            if (prompt && prompt->isVisible())
                ClickButton(fiche, QStringLiteral("BtnAnnuler"));
        });
        EXPECT_EQ(Connexion(Programme::Complement, verif.fonction()), c.ouvert) << c.texte;
        // Exactly one request: Enter must not be handled both by the edit and by a default button,
        // which would use up two tries.
        EXPECT_EQ(verif.demandes, QStringList{QString::fromUtf8(c.texte)});
        EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), c.erreurs) << c.texte;
    }
}

TEST(LoginAE, TwoWrongPasswordsThenTheRightOne)
{
    ScriptedMessages messages;
    Verification verif;
    QStringList apresEssai;
    OnNextModal([&](QWidget* fiche) {
        for (const QString& texte : {QStringLiteral("faux1"), QStringLiteral("secret42")}) {
            Essayer(fiche, texte);
            // Read after each wrong try to show that the edit has been emptied. It is not read
            // after the right password, as the prompt is then closing.
            apresEssai << Edit(fiche)->text();
        }
        Essayer(fiche, MotDePasse);
    });
    EXPECT_TRUE(Connexion(Programme::Principal, verif.fonction()));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList({Incorrect, Incorrect}));
    EXPECT_EQ(apresEssai, QStringList({QString(), QString()}));
    EXPECT_EQ(verif.demandes.size(), 3);
}

TEST(LoginAE, ThreeWrongPasswordsEndTheProgram)
{
    ScriptedMessages messages;
    Verification verif;
    int essais = 0;
    OnNextModal([&](QWidget* fiche) {
        // The third failure closes the prompt from inside the loop, so each turn checks that it
        // still exists and is visible before using it.
        QPointer<QWidget> prompt(fiche);
        // A fourth try would be offered if the prompt stayed open.
        for (int i = 0; i < 4 && prompt && prompt->isVisible(); ++i) {
            Essayer(fiche, QStringLiteral("mauvais%1").arg(i));
            ++essais;
        }
    });
    EXPECT_FALSE(Connexion(Programme::Complement, verif.fonction()));
    // The loop would go up to 4, so 3 shows that the prompt closed by itself after the third
    // failure.
    EXPECT_EQ(essais, 3);
    EXPECT_EQ(verif.demandes.size(), 3);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList({Incorrect, Incorrect, Incorrect}));
}

TEST(LoginAE, AWrongPasswordShakesTheEditThenPutsItBack)
{
    ScriptedMessages messages;
    Verification verif;
    TFrmLoginAE fiche(Programme::Principal, verif.fonction());
    fiche.show();
    // Taken after the prompt is shown, when the layout has put the edit in its final place.
    const QPoint origine = fiche.EdMdp->pos();
    Positions positions(fiche.EdMdp);
    QTest::keyClicks(fiche.EdMdp, QStringLiteral("mauvais"));
    QElapsedTimer duree;
    duree.start();
    QTest::mouseClick(fiche.BtnEnregistrer, Qt::LeftButton);
    // The shake is played while the click is being handled, so the time measured around the click
    // covers it: 50 moves in at least 500 ms, or 10 ms each on average.
    EXPECT_GE(duree.elapsed(), 500);
    // 50 moves of the shake and one back to the start. The loop below indexes the list, so a wrong
    // count has to stop the test here.
    ASSERT_EQ(positions.vues.size(), 51u);
    // Odd steps are 7 pixels to the right of the start and even ones 7 to the left. Each is
    // measured from the start and not from the step before, so the offsets do not add up.
    for (int pas = 1; pas <= 50; ++pas)
        EXPECT_EQ(positions.vues[pas - 1], origine + QPoint(pas % 2 == 1 ? 7 : -7, 0)) << pas;
    EXPECT_EQ(positions.vues.back(), origine);
    EXPECT_EQ(fiche.EdMdp->pos(), origine);
    EXPECT_TRUE(fiche.isVisible());
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{Incorrect});
}

TEST(LoginAE, FermerEscapeAndClosingEndTheProgramWithoutATry)
{
    ScriptedMessages messages;
    const std::function<void(QWidget*)> fins[] = {
        [](QWidget* fiche) { ClickButton(fiche, QStringLiteral("BtnAnnuler")); },
        [](QWidget* fiche) {
            // The right password is typed before Escape, to show that leaving does not check it or
            // let the user in.
            QTest::keyClicks(Edit(fiche), MotDePasse);
            QTest::keyClick(Edit(fiche), Qt::Key_Escape);
        },
        [](QWidget* fiche) { fiche->close(); },
    };
    for (const auto& fin : fins) {
        Verification verif;
        OnNextModal(fin);
        EXPECT_FALSE(Connexion(Programme::Principal, verif.fonction()));
        // No text reached the check, so none of the three ways out counts as a try.
        EXPECT_TRUE(verif.demandes.isEmpty());
    }
    EXPECT_TRUE(messages.calls().empty());
}

TEST(LoginAE, TypingGivesNoSignOfAMatch)
{
    // The edit looks the same whether the typed text is the password or not: a colour that
    // changed on a match would give the password away whatever the number of tries.
    const int clignotement = QApplication::cursorFlashTime();
    // Stops the text cursor from blinking: two pictures taken at different moments of the blink
    // would differ for a reason unrelated to the password. The setting belongs to the whole
    // application, so the former value is put back at the end.
    QApplication::setCursorFlashTime(0);
    for (Programme programme : {Programme::Principal, Programme::Complement}) {
        Verification verif;
        TFrmLoginAE fiche(programme, verif.fonction());
        fiche.show();
        // The edit is drawn differently with and without the focus, so the window has to be active
        // before the pictures are compared.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fiche));
        fiche.EdMdp->setFocus();
        // Retypes the text from an empty edit and returns its picture, its text colour and its
        // style sheet, so that a sign given by any of the three is noticed.
        const auto apparence = [&](const QString& texte) {
            fiche.EdMdp->clear();
            QTest::keyClicks(fiche.EdMdp, texte);
            return std::make_tuple(fiche.EdMdp->grab().toImage(), fiche.EdMdp->palette().color(QPalette::Text), fiche.EdMdp->styleSheet());
        };
        const auto juste = apparence(MotDePasse);
        // Same length as the password and different only in its last character, so the masked text
        // takes the same room in both pictures.
        const auto faux = apparence(QStringLiteral("Secret43"));
        EXPECT_EQ(std::get<0>(juste), std::get<0>(faux));
        EXPECT_EQ(std::get<1>(juste), std::get<1>(faux));
        EXPECT_EQ(std::get<2>(juste), std::get<2>(faux));
        EXPECT_TRUE(verif.demandes.isEmpty()) << "the password was checked while typing";
    }
    QApplication::setCursorFlashTime(clignotement);
}

TEST(LoginAE, TheTypedTextIsCheckedAsTyped)
{
    ScriptedMessages messages;
    // An empty text is passed to the check like any other, and accents, spaces and the euro sign
    // must arrive unchanged.
    const QString cas[] = {QString(), QStringLiteral("été à Noël €")};
    for (const QString& texte : cas) {
        Verification verif;
        verif.attendu = texte;
        OnNextModal([&](QWidget* fiche) { Essayer(fiche, texte); });
        EXPECT_TRUE(Connexion(Programme::Complement, verif.fonction()));
        EXPECT_EQ(verif.demandes, QStringList{texte});
    }
    EXPECT_TRUE(messages.calls().empty());
}

TEST(LoginAE, AFailedReadingIsToldAndCostsNoTry)
{
    ScriptedMessages messages;
    int appels = 0;
    const TVerifMotDePasse verif = [&](const QString&) -> bool {
        // Only the first call fails. The later ones answer that the password is wrong.
        if (++appels == 1)
            throw std::runtime_error("Base de données indisponible");
        return false;
    };
    int essais = 0;
    OnNextModal([&](QWidget* fiche) {
        QPointer<QWidget> prompt(fiche);
        // The limit is one more than the four tries expected, so a prompt that stayed open too
        // long would show in the count.
        for (int i = 0; i < 5 && prompt && prompt->isVisible(); ++i) {
            Essayer(fiche, QStringLiteral("mauvais"));
            ++essais;
        }
    });
    EXPECT_FALSE(Connexion(Programme::Principal, verif));
    // One failed reading, which is not counted, then the three wrong passwords that end the
    // program.
    EXPECT_EQ(essais, 4);
    // The first message is the text of the exception itself, and the usual one follows for each
    // real refusal.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList({QStringLiteral("Base de données indisponible"), Incorrect, Incorrect, Incorrect}));
}

TEST(LoginAE, TheProgramStylesThePromptWhenShown)
{
    ScriptedMessages messages;
    Verification verif;
    QStringList vus;
    const THabillage habillage = [&](QDialog& fiche) {
        // Notes whether the prompt was already visible at the time of the call, since the styling
        // is expected after it is shown and not before.
        vus << fiche.objectName() + (fiche.isVisible() ? QStringLiteral(" visible") : QStringLiteral(" cachée"));
        fiche.findChild<QPushButton*>(QStringLiteral("BtnAnnuler"))->setToolTip(QString());
    };
    // Starts at true, so the last check also fails if the prompt never ran the steps below.
    bool bulle = true;
    OnNextModal([&](QWidget* fiche) {
        bulle = !fiche->findChild<QPushButton*>(QStringLiteral("BtnAnnuler"))->toolTip().isEmpty();
        ClickButton(fiche, QStringLiteral("BtnAnnuler"));
    });
    EXPECT_FALSE(Connexion(Programme::Principal, verif.fonction(), habillage));
    // A single entry: the styling is applied once, to the visible prompt.
    EXPECT_EQ(vus, QStringList{QStringLiteral("FrmLoginAE visible")});
    EXPECT_FALSE(bulle);
}

} // namespace
