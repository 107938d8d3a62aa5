#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <stdexcept>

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
    qputenv("HOME", oldHome_);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
        oldConfig_.isEmpty() ? QString::fromUtf8(oldHome_) + QStringLiteral("/.config") : QString::fromUtf8(oldConfig_));
    if (oldConfig_.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig_);
}

QString TestHome::installDatabase(const QString& target) const
{
    const QString dest = target.isEmpty() ? dir_.path() + QStringLiteral("/BRENVO-Zozuv-Oridurud/RAVOZEZU.GDB") : target;
    QDir().mkpath(QFileInfo(dest).absolutePath());
    QFile::remove(dest);
    if (!QFile::copy(templateDatabasePath(), dest))
        throw std::runtime_error("cannot copy the template database to " + dest.toStdString());
    QFile::setPermissions(dest, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return dest;
}

QString templateDatabasePath()
{
    return QStringLiteral(BRENVO_TEMPLATE_DB);
}
