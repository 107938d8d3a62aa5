// The add-on's date field as the user types in it: separators, dropped keys, a selection typed over.

#include "ChampDate.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>

namespace {

struct ChampDateTest : ::testing::Test {
    void SetUp() override
    {
        champ = new TChampDate(&fenetre);
        (new QVBoxLayout(&fenetre))->addWidget(champ);
        fenetre.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
        champ->setFocus(Qt::OtherFocusReason);
    }

    void taper(const QString& Texte)
    {
        for (const QChar c : Texte)
            QTest::keyClick(champ, c.toLatin1());
    }

    QWidget fenetre;
    TChampDate* champ = nullptr;
};

TEST_F(ChampDateTest, TypingInsertsTheSeparatorsAndDropsWhatMakesNoDate)
{
    const struct {
        const char* touches;
        const char* texte;
    } cas[] = {
        {"1205", "12/05"},
        {"12052024", "12/05/2024"},
        {"120520245", "12/05/2024"}, // a fifth digit of the year
        {"5/", "5/"},
        {"/", ""},
        {"1a2 ", "12"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.touches);
        champ->clear();
        taper(QString::fromLatin1(c.touches));
        EXPECT_EQ(champ->text(), QString::fromLatin1(c.texte));
    }
    // Over a selection the key replaces it: "12/05/2024" with "05" selected and 0 typed.
    champ->setText(QStringLiteral("12/05/2024"));
    champ->setSelection(3, 2);
    taper(QStringLiteral("0"));
    EXPECT_EQ(champ->text(), QStringLiteral("12/0/2024"));
}

} // namespace
