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
    QTemporaryDir firebird;
    fb::prepareEnvironment(firebird.path() + QStringLiteral("/firebird"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
