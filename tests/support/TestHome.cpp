/*
 * Gives a test a temporary home by changing the process's environment and the QSettings folder,
 * then puts both back. Databases copied in by installDatabase are remembered, and the destructor
 * checks their accounting entries while the files still exist. The environment belongs to the
 * whole process, so homes that overlap must be destroyed in the reverse order of their creation.
 */
#include "TestHome.h"

#include "AppSettings.h"
#include "EcrituresControle.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The entries of a database a test leaves, checked on a connection of their own once the test's
// connections are gone. A file the test removed or broke on purpose holds nothing to check.
void VerifierEcritures(const QString& Chemin)
{
    if (!QFile::exists(Chemin))
        return;
    QStringList defauts;
    // Covers the reading as well as the connection. The fault itself is reported outside the try,
    // through ADD_FAILURE, which records it without leaving the destructor that called.
    try {
        fb::ConnectParams params;
        params.location = Chemin;
        std::unique_ptr<fb::Attachment> base = fb::Attachment::attach(params);
        defauts = defautsEcritures(*base);
    } catch (const std::exception&) {
        return;
    }
    if (!defauts.isEmpty())
        ADD_FAILURE() << "Écritures comptables fautives dans " << Chemin.toStdString() << " :\n" << defauts.join(QLatin1Char('\n')).toStdString();
}

} // namespace

TestHome::TestHome()
    : oldHome_(qgetenv("HOME"))
    , oldConfig_(qgetenv("XDG_CONFIG_HOME"))
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary HOME");
    qputenv("HOME", dir_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir_.path() + QStringLiteral("/.config")).toUtf8());
    // QSettings fixes its folder at first use: point it at this HOME explicitly.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path() + QStringLiteral("/.config"));
}

TestHome::~TestHome()
{
    // Outside a running test, googletest has no test to charge with a fault, so nothing is
    // checked. The body of the destructor runs before dir_ is destroyed, so the copies are still
    // on disk.
    if (faultyEntriesReason_.isEmpty() && ::testing::UnitTest::GetInstance()->current_test_info() != nullptr)
        for (const QString& chemin : std::as_const(databases_))
            VerifierEcritures(chemin);
    qputenv("HOME", oldHome_);
    // Without XDG_CONFIG_HOME, the settings folder goes back to .config under the former HOME, the
    // usual default.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
        oldConfig_.isEmpty() ? QString::fromUtf8(oldHome_) + QStringLiteral("/.config") : QString::fromUtf8(oldConfig_));
    // An unset variable was saved as an empty array, so it is removed here; setting it to an empty
    // value would not restore the former state.
    if (oldConfig_.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig_);
}

void TestHome::reglerAttenteVerrou(int secondes) const
{
    OuvrirRegistre()->setValue(QStringLiteral("Installation/AttenteVerrou"), secondes);
}

QString TestHome::installDatabase(const QString& target) const
{
    const QString dest = target.isEmpty() ? dir_.path() + QStringLiteral("/BRENVO-Zozuv-Oridurud/RAVOZEZU.GDB") : target;
    QDir().mkpath(QFileInfo(dest).absolutePath());
    // QFile::copy refuses to overwrite, so a second installation at the same path needs the old
    // file gone.
    QFile::remove(dest);
    if (!QFile::copy(templateDatabasePath(), dest))
        throw std::runtime_error("cannot copy the template database to " + dest.toStdString());
    // The copy takes the permissions of the template, which may be read-only, while the tests must
    // write to it.
    QFile::setPermissions(dest, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A path installed twice is checked only once. The list is mutable because this method is
    // const.
    if (!databases_.contains(dest))
        databases_ << dest;
    return dest;
}

QString templateDatabasePath()
{
    return QStringLiteral(BRENVO_TEMPLATE_DB);
}
