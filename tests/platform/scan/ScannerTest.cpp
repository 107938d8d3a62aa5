// The scanners of SANE's test backend: their names, the highest resolution of a device, a page
// scanned whole at a resolution in colour or grey, whose size follows the resolution, and SANE's
// end in a program that scanned; on the tests' own backend, a page only when the device returned it
// whole in a frame the program reads.
#include "SaneTest.h"
#include "Scanner.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct Scanner : ::testing::Test {
    TSaneTest sane;
    TScanner scanner;
};

struct PagesScanner : ::testing::Test {
    TSaneTest sane{"pages"};
    TScanner scanner;
};

} // namespace

TEST_F(Scanner, TheTestBackendListsItsTwoDevices)
{
    EXPECT_EQ(scanner.Scanners(), (QStringList{QStringLiteral("test:0"), QStringLiteral("test:1")}));
    EXPECT_FALSE(scanner.Selectionne());
    EXPECT_EQ(scanner.ResolutionOptiqueX(), 0);
}

TEST_F(Scanner, AnUnknownDeviceIsRefusedWithAReason)
{
    scanner.Scanners();
    EXPECT_FALSE(scanner.Selectionner(QStringLiteral("test:9")));
    EXPECT_FALSE(scanner.Erreur.isEmpty());
    QImage image;
    EXPECT_FALSE(scanner.Numeriser(image));
}

TEST_F(Scanner, APageIsScannedWholeAtTheResolutionAndModeAsked)
{
    scanner.Scanners();
    ASSERT_TRUE(scanner.Selectionner(QStringLiteral("test:0")));
    EXPECT_EQ(scanner.ResolutionOptiqueX(), 1200);
    EXPECT_EQ(scanner.ResolutionOptiqueY(), 1200);
    struct Cas {
        int Dpi;
        bool Couleur;
        QImage::Format Format;
    };
    QSize aFaible;
    for (const Cas& cas : {Cas{50, true, QImage::Format_RGB888}, Cas{100, false, QImage::Format_Grayscale8}}) {
        SCOPED_TRACE(cas.Dpi);
        scanner.DPI = cas.Dpi;
        scanner.Couleur = cas.Couleur;
        QImage image;
        ASSERT_TRUE(scanner.Numeriser(image)) << scanner.Erreur.toStdString();
        EXPECT_EQ(image.format(), cas.Format);
        // The whole glass of the test backend, about 200 mm by 200 mm.
        EXPECT_NEAR(image.width(), cas.Dpi * 200 / 25.4, 3);
        EXPECT_NEAR(image.height(), cas.Dpi * 200 / 25.4, 3);
        if (aFaible.isEmpty())
            aFaible = image.size();
        else
            EXPECT_NEAR(image.width(), aFaible.width() * 2, 2);
    }
}

TEST_F(PagesScanner, APageEmptyBrokenOffFailedOrInFramesNotReadIsAFailureAndTheNextWholePageIsRead)
{
    EXPECT_EQ(scanner.Scanners(), (QStringList{QStringLiteral("pages:bonne"), QStringLiteral("pages:vide"), QStringLiteral("pages:coupee"),
                                      QStringLiteral("pages:panne"), QStringLiteral("pages:rouge")}));
    scanner.DPI = 50;
    scanner.Couleur = true;
    for (const char* rate : {"pages:vide", "pages:coupee", "pages:panne", "pages:rouge"}) {
        SCOPED_TRACE(rate);
        ASSERT_TRUE(scanner.Selectionner(QString::fromLatin1(rate)));
        QImage image(7, 7, QImage::Format_Mono);
        EXPECT_FALSE(scanner.Numeriser(image));
        EXPECT_FALSE(scanner.Erreur.isEmpty());
        EXPECT_EQ(image.size(), QSize(7, 7));
    }
    ASSERT_TRUE(scanner.Selectionner(QStringLiteral("pages:bonne")));
    QImage image;
    ASSERT_TRUE(scanner.Numeriser(image)) << scanner.Erreur.toStdString();
    // 80 mm by 100 mm at 50 dpi, a ramp of grey along each line's bytes.
    EXPECT_EQ(image.size(), QSize(157, 196));
    EXPECT_EQ(image.pixelColor(10, 195), QColor(30, 31, 32));
}

TEST(FinSane, SaneEndsWithTheApplicationWhileWhatTheBackendsMadeAfterItsStartIsStillThere)
{
    TSaneTest sane;
    QProcess programme;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("SANE_DEBUG_DLL"), QStringLiteral("3"));
    programme.setProcessEnvironment(environnement);
    programme.start(QStringLiteral(SORTIE_SANE), {});
    ASSERT_TRUE(programme.waitForFinished(-1));
    EXPECT_EQ(programme.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programme.exitCode(), 0);
    const QByteArray sortie = programme.readAllStandardError();
    const qsizetype finSane = sortie.indexOf("sane_exit: exiting");
    const qsizetype finTemoin = sortie.indexOf("temoin detruit");
    ASSERT_GE(finSane, 0) << sortie.right(2000).toStdString();
    ASSERT_GE(finTemoin, 0);
    EXPECT_LT(finSane, finTemoin);
}
