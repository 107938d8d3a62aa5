// The boxes grow to the length of their texts, tags included, as the user sees on show.
#include "FMessageConfValidation.h"
#include "FMessageInfoAsk.h"
#include "FMessageInfoAsk_3btn.h"
#include "FMessagesError.h"
#include "FMessagesInfo.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// A text of exactly n characters.
QString Text(int n)
{
    return QString(n, QLatin1Char('x'));
}

// One row of expectations: length is the input, the label values are its top and height inside the
// box, clientHeight is the window's height and areaHeight that of TailleZoneMessage.
struct Sizing {
    int length;
    int labelTop;
    int labelHeight;
    int clientHeight;
    int areaHeight;
};

void PrintTo(const Sizing& s, std::ostream* os)
{
    *os << "length " << s.length;
}

class InformationSizing : public testing::TestWithParam<Sizing> { };

// Left edge and widths are the same for every length; only vertical values vary. The box is shown
// first because the sizes under test are those the user sees on show.
TEST_P(InformationSizing, LabelAndWindowFollowTheLength)
{
    const Sizing s = GetParam();
    TFrmMessageInfo box(Text(s.length), Programme::Complement);
    box.show();
    const auto* label = box.findChild<QLabel*>(QStringLiteral("LblMessage"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), QRect(70, s.labelTop, 418, s.labelHeight));
    EXPECT_EQ(box.size(), QSize(542, s.clientHeight));
    EXPECT_EQ(box.TailleZoneMessage(), QSize(492, s.areaHeight));
}

// Rows sit on both sides of a step: 40 characters keep the 30 pixel label, 41 double it and add 30
// to window and area. From 251 the window grows once more while the label stays at 150. Past 300
// everything returns to the smallest size. Window height minus area height is 97 in every row.
INSTANTIATE_TEST_SUITE_P(Table, InformationSizing,
    testing::Values(Sizing{0, 20, 30, 181, 84}, Sizing{40, 20, 30, 181, 84}, Sizing{41, 12, 60, 211, 114}, Sizing{75, 12, 60, 211, 114},
        Sizing{76, 12, 90, 241, 144}, Sizing{155, 12, 120, 271, 174}, Sizing{185, 12, 120, 271, 174}, Sizing{186, 12, 150, 301, 204},
        Sizing{251, 12, 150, 331, 234}, Sizing{300, 12, 150, 331, 234}, Sizing{301, 20, 30, 181, 84}, Sizing{1000, 20, 30, 181, 84}));

class ErrorSizing : public testing::TestWithParam<Sizing> { };

TEST_P(ErrorSizing, LabelAndWindowFollowTheLength)
{
    const Sizing s = GetParam();
    TFrmMessagesErreur box(Text(s.length), Programme::Complement);
    box.show();
    const auto* label = box.findChild<QLabel*>(QStringLiteral("HTMLabel1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), QRect(70, s.labelTop, 418, s.labelHeight));
    EXPECT_EQ(box.size(), QSize(544, s.clientHeight));
    EXPECT_EQ(box.TailleZoneMessage(), QSize(494, s.areaHeight));
}

// The error box steps at other lengths, and its label grows in multiples of 54. Past 310
// characters it does not fall back to the small size: the label goes on to 378 while the window
// stays at 316.
INSTANTIATE_TEST_SUITE_P(Table, ErrorSizing,
    testing::Values(Sizing{45, 24, 54, 196, 100}, Sizing{46, 12, 108, 226, 130}, Sizing{120, 12, 162, 256, 160}, Sizing{121, 12, 216, 286, 190},
        Sizing{156, 12, 270, 316, 220}, Sizing{310, 12, 270, 316, 220}, Sizing{311, 12, 378, 316, 220}, Sizing{2000, 12, 378, 316, 220}));

// The length of 41 lies just past the 40 limit in the table above; counting only the visible 34
// would give a height of 30 and a window of 181.
TEST(MessageBoxSizing, TagsCountInTheLength)
{
    // 34 visible characters, 41 with the bold tags: the label doubles.
    TFrmMessageInfo box(QStringLiteral("<B>") + Text(34) + QStringLiteral("</B>"), Programme::Principal);
    box.show();
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("LblMessage"))->height(), 60);
    EXPECT_EQ(box.height(), 211);
}

// Holds two input lines and the sizes expected of the two-button box; the three-button test
// derives its own window and area heights from the same row.
struct Question {
    QString ligne1;
    QString ligne2;
    int label1Height;
    int label2Top;
    int label2Height;
    int clientHeight;
    int areaHeight;
};

void PrintTo(const Question& q, std::ostream* os)
{
    *os << "lengths " << q.ligne1.length() << " and " << q.ligne2.length();
}

class QuestionSizing : public testing::TestWithParam<Question> { };

TEST_P(QuestionSizing, TwoLineBoxGrowsByBothLines)
{
    const Question q = GetParam();
    TFrmMessageInfoAsk box(q.ligne1, q.ligne2, QString(), QString(), Programme::Complement);
    box.show();
    const auto* label1 = box.findChild<QLabel*>(QStringLiteral("LblMessage1"));
    const auto* label2 = box.findChild<QLabel*>(QStringLiteral("LblMessage2"));
    EXPECT_EQ(label1->geometry(), QRect(70, 13, 431, q.label1Height));
    EXPECT_EQ(label2->geometry(), QRect(70, q.label2Top, 431, q.label2Height));
    EXPECT_EQ(box.size(), QSize(545, q.clientHeight));
    EXPECT_EQ(box.TailleZoneMessage().height(), q.areaHeight);
}

TEST_P(QuestionSizing, ThreeButtonBoxFollowsTheSameRules)
{
    const Question q = GetParam();
    TFrmMessageInfoAsk_3btn box(q.ligne1, q.ligne2, QString(), QString());
    box.show();
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("LblMessage1"))->height(), q.label1Height);
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("LblMessage2"))->geometry(), QRect(70, q.label2Top, 431, q.label2Height));
    EXPECT_EQ(box.size(), QSize(562, q.clientHeight - 187 + 225));
    // The three-button box starts 38 pixels taller, in window and area alike, and grows by the
    // same amounts. For lengths 41 and 10 the window is 217 - 187 + 225 = 255 and the area 120 -
    // 90 + 128 = 158.
    EXPECT_EQ(box.TailleZoneMessage().height(), q.areaHeight - 90 + 128);
}

// Each step of the first line adds 24 to its label but 30 to the second label's top, the window
// and the area. The growth of both lines adds up: lengths 76 and 200 give a window of 187 + 60 +
// 150 = 397 and an area of 90 + 60 + 120 = 270. A line of 301 characters counts as the smallest
// size again.
INSTANTIATE_TEST_SUITE_P(Table, QuestionSizing,
    testing::Values(Question{Text(40), Text(40), 24, 42, 24, 187, 90}, Question{Text(41), Text(10), 48, 72, 24, 217, 120},
        Question{Text(120), Text(10), 72, 102, 24, 247, 150}, Question{Text(185), Text(10), 96, 132, 24, 277, 180},
        Question{Text(300), Text(10), 120, 162, 24, 307, 210}, Question{Text(301), Text(10), 24, 42, 24, 187, 90},
        Question{Text(10), Text(41), 24, 42, 48, 217, 120}, Question{Text(10), Text(186), 24, 42, 144, 337, 210},
        Question{Text(10), Text(300), 24, 42, 144, 337, 210}, Question{Text(10), Text(301), 24, 42, 24, 187, 90},
        Question{Text(76), Text(200), 72, 102, 144, 397, 270}));

class BlankSecondLine : public testing::TestWithParam<QString> { };

// A second line made only of spaces must behave like a missing one. The case of 60 spaces matters
// most: by length alone it would pass the 40 limit and make the box grow.
TEST_P(BlankSecondLine, ShowsOneLabelInArialWithoutGrowing)
{
    TFrmMessageInfoAsk box(Text(20), GetParam(), QString(), QString(), Programme::Complement);
    box.show();
    const auto* label1 = box.findChild<QLabel*>(QStringLiteral("LblMessage1"));
    EXPECT_TRUE(box.findChild<QLabel*>(QStringLiteral("LblMessage2"))->isHidden());
    EXPECT_TRUE(label1->isVisible());
    EXPECT_EQ(label1->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(box.size(), QSize(545, 187));
}

// The number of blanks makes each name unique: Blanks0, Blanks3 and Blanks60.
INSTANTIATE_TEST_SUITE_P(Table, BlankSecondLine, testing::Values(QString(), QStringLiteral("   "), QString(60, QLatin1Char(' '))),
    [](const testing::TestParamInfo<QString>& info) { return "Blanks" + std::to_string(info.param.length()); });

TEST(MessageBoxSizing, MainProgramSetsArialTenPointsForOneLine)
{
    TFrmMessageInfoAsk box(Text(20), QString(), QString(), QString(), Programme::Principal);
    box.show();
    const QFont font = box.findChild<QLabel*>(QStringLiteral("LblMessage1"))->font();
    // family() returns the requested name, so the check does not depend on Arial being installed.
    EXPECT_EQ(font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(font.pointSize(), 10);
}

// Counterpart of the blank line test: with text in both lines, the switch to Arial must not
// happen.
TEST(MessageBoxSizing, TwoLinesKeepTheirDesignFont)
{
    TFrmMessageInfoAsk box(Text(20), Text(20), QString(), QString(), Programme::Complement);
    box.show();
    EXPECT_NE(box.findChild<QLabel*>(QStringLiteral("LblMessage1"))->font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(box.findChild<QLabel*>(QStringLiteral("LblMessage2"))->isVisible());
}

TEST(MessageBoxSizing, QuestionTextWrapsInsideTheMessageArea)
{
    TFrmMessageInfoAsk box(Text(20), Text(20), QString(), QString(), Programme::Complement);
    box.show();
    for (const QString& name : {QStringLiteral("LblMessage1"), QStringLiteral("LblMessage2")}) {
        const auto* label = box.findChild<QLabel*>(name);
        EXPECT_EQ(label->width(), 431);
        // Measures where the text may reach, not the label's outer edge: contentsRect() leaves out
        // the margins, so the label itself may be wider than the area as long as its contents end
        // inside it.
        EXPECT_LT(label->x() + label->contentsRect().right(), box.TailleZoneMessage().width()) << name.toStdString();
    }
}

TEST(MessageBoxSizing, MainVatConfirmationHoldsItsWholeText)
{
    TFrmMessageConfValidationPrincipal box;
    box.show();
    const auto* label = box.findChild<QLabel*>(QStringLiteral("LblMessage"));
    // heightForWidth() gives the height the wrapped text needs at the label's present width, so a
    // shorter label would cut off its last lines.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_LE(label->geometry().bottom(), box.TailleZoneMessage().height());
}

} // namespace
