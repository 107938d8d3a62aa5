/*
 * Checks the start-up notice's box against the flag stored in the settings: absent at first, the
 * flag is written by each click and read again by the next notice built on the same key. The steps
 * must stay in this order, since the second window starts from what the first one stored.
 */
#include "AppSettings.h"
#include "FAvisDemarrage.h"
#include "TestHome.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

TEST(AvisDemarrage, TheBoxShowsAndWritesItsFlagAtEachClick)
{
    TestHome home;
    // Opens the settings afresh at each call, so it reads what was stored, not what the window
    // holds.
    const auto stocke = [] { return OuvrirRegistre()->value(QStringLiteral("product_installation/Nouveautes")); };
    {
        TFrmAvisDemarrage avis(QStringLiteral("Nouveautés"), QStringLiteral("Texte"), QStringLiteral("Nouveautes"));
        avis.show();
        EXPECT_FALSE(avis.CbxAfficher->isChecked());
        EXPECT_FALSE(stocke().isValid()); // nothing written before a click
        // The click lands five pixels from the left edge, on the box itself; the middle of a wide
        // check box can fall outside the area that reacts.
        QTest::mouseClick(avis.CbxAfficher, Qt::LeftButton, {}, QPoint(5, avis.CbxAfficher->height() / 2));
        EXPECT_TRUE(stocke().toBool());
    }
    TFrmAvisDemarrage ensuite(QStringLiteral("Nouveautés"), QStringLiteral("Texte"), QStringLiteral("Nouveautes"));
    ensuite.show();
    EXPECT_TRUE(ensuite.CbxAfficher->isChecked());
    QTest::mouseClick(ensuite.CbxAfficher, Qt::LeftButton, {}, QPoint(5, ensuite.CbxAfficher->height() / 2));
    EXPECT_FALSE(stocke().toBool());
}
