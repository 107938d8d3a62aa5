// Test programs need a QApplication for widgets and the offscreen platform, and one Firebird
// configuration folder for the whole run (the engine reads it once per process).
#include "FbClient.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A test program that starts itself again (to open one database from two processes) hands
    // its folder down: both engines must share one configuration and one lock folder.
    const char* const inherited = "BRENVO_TEST_FIREBIRD";
    QTemporaryDir firebird;
    const QString folder = qEnvironmentVariableIsEmpty(inherited) ? firebird.path() + QStringLiteral("/firebird") : qEnvironmentVariable(inherited);
    qputenv(inherited, folder.toLocal8Bit());
    fb::prepareEnvironment(folder);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
