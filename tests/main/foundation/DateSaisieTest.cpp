/*
 * Drives the entry of dates and times at three levels: key filters fed by simulated key presses,
 * exit checks called on finished texts, and the helpers that split, complete and format them. The
 * typing tests send each character through an edit whose filter sees the key before the edit does.
 * Refusals share one helper that expects an exception, one exact error message and one call to the
 * focus callback. The separators are global settings, so a test that changes them does it through
 * an object that puts the old ones back.
 */
#include "UClassesDates.h"

#include "DbError.h"
#include "FiltreSaisie.h"
#include "ScriptedMessages.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

const QString DateIncorrecte = QStringLiteral("La date saisie est incorrecte, veuillez vérifier votre saisie");
const QString HeureIncorrecte = QStringLiteral("L'heure saisie est incorrecte, veuillez vérifier votre saisie");

int AnneeCourante()
{
    return QDate::currentDate().year();
}

// An edit wired to a key filter the way the screens wire their date and time fields.
class EditSaisie : public QLineEdit {
public:
    using Filtre = TFiltreTouche;
    explicit EditSaisie(Filtre filtre)
        : filtre_(filtre)
    {
    }

protected:
    // FiltrerTouche returns true when it has dealt with the key itself, by swallowing it or by
    // rewriting the text; passing such a key on to QLineEdit would insert it after all.
    void keyPressEvent(QKeyEvent* evenement) override
    {
        if (!FiltrerTouche(*this, *evenement, filtre_))
            QLineEdit::keyPressEvent(evenement);
    }

private:
    Filtre filtre_;
};

// Keys go in one by one, so each meets the text left by the ones before: 12305 becomes 12, then
// 12/3, 12/30 and 12/30/5.
QString Taper(EditSaisie::Filtre filtre, const QString& touches)
{
    EditSaisie edit(filtre);
    QTest::keyClicks(&edit, touches);
    return edit.text();
}

// The user's separators for one test.
class Separateurs {
public:
    // The initialiser list copies the settings before the body overwrites them; the destructor
    // restores them even when a failed assertion leaves the test early.
    Separateurs(QChar date, QChar heure)
        : avant_(ReglagesRegionaux)
    {
        ReglagesRegionaux.DateSeparator = date;
        ReglagesRegionaux.TimeSeparator = heure;
    }
    ~Separateurs() { ReglagesRegionaux = avant_; }

private:
    TFormatSettings avant_;
};

// A digit that would make a part too long opens the next part (1/12 then 3 gives 1/12/3), until
// the year is full: the 5 after 12/03/2024 is dropped. A separator with no digits before it is
// dropped too, as in 12//.
TEST(DateSaisie, DateKeyTypesTheSeparatorsAndSwallowsImplausibleKeys)
{
    const struct {
        const char* touches;
        const char* texte;
    } cas[] = {
        {"123", "12/3"},
        {"12305", "12/30/5"}, // month 30 passes here; the exit check refuses it
        {"12032024", "12/03/2024"},
        {"12/03/20245", "12/03/2024"},
        {"1/3/24", "1/3/24"},
        {"/", ""},
        {"a", ""},
        {"12a3", "12/3"},
        {"12//", "12/"},
        {"1/123", "1/12/3"},
        {"123/", "12/3/"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Taper(DateKey, QString::fromLatin1(c.touches)).toStdString(), c.texte) << c.touches;
}

TEST(DateSaisie, DateKeyWorksOnTheSelectionAndAtTheCaret)
{
    EditSaisie edit(DateKey2);
    edit.setText(QStringLiteral("12/03/2024"));
    // The selection covers 03. The filter has to judge the text without it: 12/1/2024 is
    // plausible, while 12/103/2024 would not be.
    edit.setSelection(3, 2);
    QTest::keyClicks(&edit, QStringLiteral("1"));
    EXPECT_EQ(edit.text(), QStringLiteral("12/1/2024"));

    edit.setText(QStringLiteral("2/03"));
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, QStringLiteral("1"));
    EXPECT_EQ(edit.text(), QStringLiteral("12/03"));

    // A separator typed for the user puts the caret at the end.
    TChampSaisie champ{QStringLiteral("12"), 1, 1, 0};
    // With the caret after the 1, the 3 would make 132, so the filter writes 13/2 itself and nulls
    // the key to keep the edit from inserting it again. Position 4 is the end of the new text.
    QChar key = QLatin1Char('3');
    DateKey(key, champ);
    EXPECT_TRUE(key.isNull());
    EXPECT_EQ(champ.Texte, QStringLiteral("13/2"));
    EXPECT_EQ(champ.Curseur, 4);

    // A plausible key goes through untouched and the field is left to the edit.
    champ = {QStringLiteral("12/0"), 4, 4, 0};
    key = QLatin1Char('3');
    DateKey(key, champ);
    EXPECT_EQ(key, QLatin1Char('3'));
    EXPECT_EQ(champ.Texte, QStringLiteral("12/0"));
}

TEST(DateSaisie, AnotherDateSeparatorIsTypedForTheSlash)
{
    // Lives to the end of the test, since both the filter and ControleDate read the separator: the
    // typed slash and the automatic one become a dash, and 5-3-2024 is split at its dashes.
    Separateurs separateurs(QLatin1Char('-'), QLatin1Char(':'));
    EXPECT_EQ(Taper(DateKey, QStringLiteral("12/03/2024")), QStringLiteral("12-03-2024"));
    EXPECT_EQ(Taper(DateKey, QStringLiteral("1203")), QStringLiteral("12-03"));
    // Dates are still written through the program's format, with its "/".
    EXPECT_EQ(ControleDate(QStringLiteral("5-3-2024"), {}), QStringLiteral("05/03/2024"));
}

TEST(DateSaisie, HeureKey)
{
    EXPECT_EQ(Taper(HeureKey, QStringLiteral("0930")), QStringLiteral("09:30"));
    EXPECT_EQ(Taper(HeureKey, QStringLiteral("9:5")), QStringLiteral("9:5"));
    EXPECT_EQ(Taper(HeureKey, QStringLiteral("12:345")), QStringLiteral("12:34"));
    EXPECT_EQ(Taper(HeureKey, QStringLiteral(":30")), QStringLiteral("30"));
    EXPECT_EQ(Taper(HeureKey, QStringLiteral("1h")), QStringLiteral("1"));

    Separateurs separateurs(QLatin1Char('/'), QLatin1Char('h'));
    EXPECT_EQ(Taper(HeureKey, QStringLiteral("12:30")), QStringLiteral("12h30"));
}

// Runs an exit check that must refuse, and tells what the user saw.
template <typename Controle> void ExpectRefus(Controle controle, const QString& texte, const QString& message)
{
    // A new script for each call, so the list compared below holds this text's messages only;
    // comparing it whole catches a missing message as well as a second one.
    ScriptedMessages messages;
    int focus = 0;
    EXPECT_THROW(controle(texte, [&focus] { ++focus; }), EAbort) << texte.toStdString();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{message}) << texte.toStdString();
    EXPECT_EQ(focus, 1) << texte.toStdString();
}

TEST(DateSaisie, ControleDateCompletesAndRewritesTheDate)
{
    const QString annee = QString::number(AnneeCourante());
    const struct {
        const char* saisi;
        QString affiche;
    } cas[] = {
        {"5/3", "05/03/" + annee},
        {"1/1/5", QStringLiteral("01/01/2005")},
        {"5/3/24", QStringLiteral("05/03/2024")},
        {"29/02/2024", QStringLiteral("29/02/2024")},
        {"31/12/2024", QStringLiteral("31/12/2024")},
        {" 5/3/2024", QStringLiteral("05/03/2024")},
        {"5/3/", "05/03/" + annee},
    };
    ScriptedMessages messages;
    for (const auto& c : cas)
        EXPECT_EQ(ControleDate(QString::fromLatin1(c.saisi), {}), c.affiche) << c.saisi;
    EXPECT_TRUE(messages.calls().empty());
}

TEST(DateSaisie, ControleDateRefusesWhatIsNoDate)
{
    // Among them are a day that its month lacks (31/02, or 29/02 in 2023, which is no leap year),
    // a part of three digits, an empty day and the year 0000.
    for (const char* saisi : {"31/02/2024", "123/4", "5", "/5/3", "5/123", "32/1", "5/13", "0/3", "a/3", "1/1/0000", "29/02/2023"})
        ExpectRefus(ControleDate, QString::fromLatin1(saisi), DateIncorrecte);
}

TEST(DateSaisie, ControleHeure)
{
    EXPECT_EQ(ControleHeure(QStringLiteral("9:5"), {}), QStringLiteral("09:05"));
    EXPECT_EQ(ControleHeure(QStringLiteral("23:59"), {}), QStringLiteral("23:59"));
    EXPECT_EQ(ControleHeure(QStringLiteral("0:0"), {}), QStringLiteral("00:00"));
    for (const char* saisi : {"930", "24:00", "12:60", "123:4", "1:234", ":30", "ab:cd", "12:"})
        ExpectRefus(ControleHeure, QString::fromLatin1(saisi), HeureIncorrecte);
}

TEST(DateSaisie, ControleMoisAnnee)
{
    const QString annee = QString::number(AnneeCourante());
    EXPECT_EQ(ControleMoisAnnee(QStringLiteral("3"), {}), "03/" + annee);
    EXPECT_EQ(ControleMoisAnnee(QStringLiteral("3/2025"), {}), QStringLiteral("03/2025"));
    EXPECT_EQ(ControleMoisAnnee(QStringLiteral("03/25"), {}), QStringLiteral("03/2025"));
    EXPECT_EQ(ControleMoisAnnee(QStringLiteral("12/2024"), {}), QStringLiteral("12/2024"));
    for (const char* saisi : {"13/2025", "0/2025", "3/abc", "123/2025", "a", "/2025", "3/0000"})
        ExpectRefus(ControleMoisAnnee, QString::fromLatin1(saisi), DateIncorrecte);
}

TEST(DateSaisie, ComplementAnnee)
{
    // An empty text means the current year, while 0 stands for no usable year, whether from
    // letters or from 0000, whose four digits are not completed.
    EXPECT_EQ(ComplementAnnee(QString()), AnneeCourante());
    EXPECT_EQ(ComplementAnnee(QStringLiteral("abc")), 0);
    EXPECT_EQ(ComplementAnnee(QStringLiteral("5")), 2005);
    EXPECT_EQ(ComplementAnnee(QStringLiteral("2025")), 2025);
    EXPECT_EQ(ComplementAnnee(QStringLiteral("0000")), 0);
    // One or two digits fall in the hundred years around now.
    for (int aa = 0; aa < 100; ++aa) {
        // The last two digits and a window of exactly one hundred years leave a single answer: in
        // 2024 the window runs from 1974 to 2073, so 73 gives 2073 and 74 gives 1974.
        const int annee = ComplementAnnee(QString::number(aa));
        EXPECT_EQ(annee % 100, aa);
        EXPECT_GE(annee, AnneeCourante() - 50);
        EXPECT_LT(annee, AnneeCourante() + 50);
    }
}

TEST(DateSaisie, FormatMoisAnneeKeepsWhatFollowsTheFirstSeparator)
{
    EXPECT_EQ(FormatMoisAnnee(QStringLiteral("dd/MM/yyyy"), QDate(2025, 3, 14)), QStringLiteral("03/2025"));
    EXPECT_EQ(FormatMoisAnnee(QStringLiteral("MM/yyyy"), QDate(2025, 3, 14)), QStringLiteral("2025"));
    EXPECT_EQ(FormatMoisAnnee(QStringLiteral("yyyyMM"), QDate(2025, 3, 14)), QStringLiteral("202503"));
}

TEST(DateSaisie, SplittingTypedTexts)
{
    const struct {
        const char* texte;
        const char* jour;
        const char* mois;
        const char* annee;
        int pos1;
        int pos2;
    } cas[] = {
        {"12/03/2024", "12", "03", "2024", 3, 6},
        {"12/", "12", "", "", 3, 0},
        {"12", "12", "", "", 0, 0},
        {"1/2", "1", "2", "", 2, 0},
        {"1//", "1", "", "", 2, 3},
        {"1/2/3/4", "1", "2", "3/4", 2, 4},
    };
    for (const auto& c : cas) {
        QString jour, mois, annee;
        // Positions count from 1, and 0 means no separator. Starting from -1 shows that both are
        // written even when nothing is found.
        int pos1 = -1, pos2 = -1;
        CalculPosition(QString::fromLatin1(c.texte), jour, mois, annee, pos1, pos2);
        EXPECT_EQ(jour.toStdString(), c.jour) << c.texte;
        EXPECT_EQ(mois.toStdString(), c.mois) << c.texte;
        EXPECT_EQ(annee.toStdString(), c.annee) << c.texte;
        EXPECT_EQ(pos1, c.pos1) << c.texte;
        EXPECT_EQ(pos2, c.pos2) << c.texte;
    }

    QString heures, minutes;
    int pos = -1;
    CalculPositionHeure(QStringLiteral("12:30"), heures, minutes, pos);
    EXPECT_EQ(heures, QStringLiteral("12"));
    EXPECT_EQ(minutes, QStringLiteral("30"));
    EXPECT_EQ(pos, 3);
    // The same variables are passed again, so the empty minutes and the 0 show that the values of
    // 12:30 are cleared.
    CalculPositionHeure(QStringLiteral("930"), heures, minutes, pos);
    EXPECT_EQ(heures, QStringLiteral("930"));
    EXPECT_EQ(minutes, QString());
    EXPECT_EQ(pos, 0);
}

TEST(DateSaisie, PlausiblePartialEntries)
{
    const struct {
        const char* texte;
        bool date;
        bool heure;
    } cas[] = {
        {"", true, true},
        {"1", true, true},
        {"12/30/5", true, false},
        {"1/1", true, false},
        {"123", false, false},
        {"12/03/20245", false, false},
        {"12/3/", true, false},
        {"12/3//", false, false},
        {" 1", true, true},
        {"-1", true, true}, // a whole number; the exit check refuses it
        {"+", false, false},
        {"12/ab", false, false},
        {"12:30", false, true},
        {"12:345", false, false},
        {"1:", false, true},
        {":", false, false},
    };
    // Only the shape counts here, not the calendar: 12/30/5 can begin a date, 123 cannot since its
    // first part has three digits, and 1 can begin a date as well as a time.
    for (const auto& c : cas) {
        EXPECT_EQ(DebutDateSaisie(QString::fromLatin1(c.texte)), c.date) << c.texte;
        EXPECT_EQ(DebutHeureSaisie(QString::fromLatin1(c.texte)), c.heure) << c.texte;
    }
}

} // namespace
