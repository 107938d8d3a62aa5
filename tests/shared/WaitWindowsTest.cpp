// The wait windows as the user sees them while a long operation reports its progress.
#include "Avancement.h"
#include "FAttenteAICI.h"
#include "FAttenteFactures.h"
#include "FAttenteValidation.h"

#include <gtest/gtest.h>

namespace {

// Progress receives the number of items, yet the bar keeps a maximum of 100: StepProgress expects
// a percentage, not an item number.
TEST(WaitWindows, PercentageWindowsRunFromZeroToHundredWhateverTheCount)
{
    TFrmAttenteFactures factures;
    TFrmAttenteAICI aici;
    for (TAttentePourcentage* window : std::initializer_list<TAttentePourcentage*>{&factures, &aici}) {
        // Found by its type, because the two windows name their bar differently (PBCalcul and
        // ProgressBar).
        auto* bar = window->findChild<QProgressBar*>();
        for (int count : {1, 3, 37, 100000}) {
            window->Progress(count);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(bar->maximum(), 100);
            // From the second count on, the bar was left at 100 by the previous turn, so 0 shows
            // that Progress rewinds it.
            EXPECT_EQ(bar->value(), 0) << count;
            window->StepProgress(50);
            EXPECT_EQ(bar->value(), 50);
            window->StepProgress(100);
            EXPECT_EQ(bar->value(), bar->maximum());
        }
    }
}

// QProgressBar ignores a value outside its range and keeps the old one, so the window has to clamp
// first: 150 must give 100 and not leave 0, and -5 must give 0 and not leave 100.
TEST(WaitWindows, PositionsOutsideTheBarStopAtItsEnds)
{
    TFrmAttenteFactures window;
    window.Progress(10);
    window.StepProgress(150);
    EXPECT_EQ(window.PBCalcul->value(), 100);
    window.StepProgress(-5);
    EXPECT_EQ(window.PBCalcul->value(), 0);
}

TEST(WaitWindows, SetupProgressRestartsWithoutShowing)
{
    TFrmAttenteFactures window;
    // Moves the bar off zero first, so that the 0 read below comes from SetupProgress.
    window.StepProgress(70);
    window.SetupProgress(5);
    EXPECT_EQ(window.PBCalcul->value(), 0);
    EXPECT_FALSE(window.isVisible());
}

TEST(WaitWindows, ExportWindowShowsItsDesign)
{
    TFrmAttenteFactures window;
    window.Progress(12);
    window.SetTotal(12);
    window.SetAvancement(3);
    EXPECT_EQ(window.size(), QSize(464, 160));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Veuillez patienter quelques instants..."));
    EXPECT_EQ(window.LblTitre->text(), QStringLiteral("Veuillez patienter quelques instants.... Export Excel en cours"));
    EXPECT_EQ(window.LblAction->text(), QStringLiteral("Nombre de lignes du fichier traitées"));
    EXPECT_EQ(window.PBCalcul->size(), QSize(267, 22));
    EXPECT_EQ(window.PnlTitre->height(), 57);
    // Reads a pixel of the rendered panel, so the colour checked is the one really painted.
    EXPECT_EQ(window.PnlTitre->grab().toImage().pixelColor(2, 2), QColor(224, 224, 224));
    // The counter is three labels side by side: "3", "/" and "12".
    EXPECT_EQ(window.LblAvancement->text() + window.LblSur->text() + window.LblTotal->text(), QStringLiteral("3/12"));
}

TEST(WaitWindows, StatusWindowShowsItsDesignAndCounters)
{
    TFrmAttenteAICI window;
    window.Progress(2500);
    EXPECT_EQ(window.size(), QSize(640, 154));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.LblTitre->text(), QStringLiteral("Obtention des informations sur le statut de mes clients..."));
    EXPECT_EQ(window.ProgressBar->size(), QSize(312, 22));
    EXPECT_TRUE(window.LblAvancement->alignment().testFlag(Qt::AlignRight));
    // Zero shows as a dash, and from a thousand up the digits are grouped by three. Both counters
    // follow the same rule.
    const std::pair<int, QString> counters[] = {{0, QStringLiteral("-")}, {7, QStringLiteral("7")}, {999, QStringLiteral("999")},
        {2500, QStringLiteral("2 500")}, {123456, QStringLiteral("123 456")}};
    for (const auto& [number, text] : counters) {
        window.SetAvancement(number);
        window.SetTotal(number);
        EXPECT_EQ(window.LblAvancement->text(), text);
        EXPECT_EQ(window.LblTotal->text(), text);
    }
}

TEST(WaitWindows, TextWindowShowsTheCurrentStep)
{
    TFrmAttenteValidation window;
    window.LblAttente->setText(QStringLiteral("Envoi du mail pour : client@exemple.fr"));
    window.show();
    EXPECT_EQ(window.size(), QSize(451, 87));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.LblAttente->x(), 25);
    EXPECT_EQ(window.LblAttente->width(), 401);
    EXPECT_TRUE(window.LblAttente->alignment().testFlag(Qt::AlignLeft));
    // Only a lower bound for the vertical position, where x and the width are exact.
    EXPECT_GE(window.LblAttente->y(), 30);
}

// One row of the rounding table: the item reached, the count, and the percentage expected.
struct Step {
    int item;
    int count;
    int percent;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Step. A
// failing row then reads as "3/8" and not as raw bytes.
void PrintTo(const Step& s, std::ostream* os)
{
    *os << s.item << "/" << s.count;
}

class Percentage : public testing::TestWithParam<Step> { };

// An exact half goes to the even neighbour: 1/8 is 12.5 and gives 12, while 3/8 is 37.5 and gives
// 38. Likewise 5/200 is 2.5 and gives 2, and 7/200 is 3.5 and gives 4.
TEST_P(Percentage, RoundsToNearestHalvesToEven)
{
    const Step s = GetParam();
    EXPECT_EQ(PourcentageAvancement(s.item, s.count), s.percent);
}

// A count of zero gives 0 instead of a division by zero. In the last row, 2000000000 times 100
// exceeds a 32-bit int, so the calculation must be done in a wider type.
INSTANTIATE_TEST_SUITE_P(Table, Percentage,
    testing::Values(Step{1, 3, 33}, Step{2, 3, 67}, Step{1, 8, 12}, Step{3, 8, 38}, Step{5, 8, 62}, Step{1, 200, 0}, Step{3, 200, 2}, Step{5, 200, 2},
        Step{7, 200, 4}, Step{1, 1, 100}, Step{37, 37, 100}, Step{0, 5, 0}, Step{1, 0, 0}, Step{2000000000, 2000000000, 100}));

} // namespace
