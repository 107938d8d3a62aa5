// Test programs need a QApplication for widgets and the offscreen platform, on the smallest screen
// the program accepts, the snapshot of what each report's pass printed, and one Firebird
// configuration folder for the whole run (the engine reads it once per process).
#include "FbClient.h"
#include "LocaleNumerique.h"
#include "PetitEcran.h"
#include "Releve.h"

#include <QApplication>
#include <QTemporaryDir>

#include <firebird/Interface.h>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Test programs run side by side: none reads or writes the settings and data of the real
    // HOME, nor another's. A program started again by a test keeps the HOME it was given.
    const char* const ownHome = "BRENVO_TEST_HOME";
    const QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty(ownHome)) {
        qputenv(ownHome, "1");
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    }
    const QTemporaryDir ecran;
    ChoisirPetitEcran(ecran.path());
    QApplication app(argc, argv);
    NombresSansLocale();
    // The tests of the layouts read what each pass printed.
    GarderReleve(true);
    SurveillerFenetres(app);
    // A test program that starts itself again (to open one database from two processes) hands
    // its folder down: both engines must share one configuration and one lock folder.
    const char* const inherited = "BRENVO_TEST_FIREBIRD";
    QTemporaryDir firebird;
    const QString folder = qEnvironmentVariableIsEmpty(inherited) ? firebird.path() + QStringLiteral("/firebird") : qEnvironmentVariable(inherited);
    qputenv(inherited, folder.toLocal8Bit());
    fb::prepareEnvironment(folder);
    ::testing::InitGoogleTest(&argc, argv);
    const int code = RUN_ALL_TESTS();
    // The engine's lock files live in the temporary folder: the engine stops before it goes.
    Firebird::IMaster* master = Firebird::fb_get_master_interface();
    Firebird::IStatus* status = master->getStatus();
    Firebird::CheckStatusWrapper wrapper(status);
    Firebird::IProvider* provider = master->getDispatcher();
    provider->shutdown(&wrapper, 0, fb_shutrsn_app_stopped);
    provider->release();
    status->dispose();
    return code;
}
