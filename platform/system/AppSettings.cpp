#include "AppSettings.h"

#include <QDir>

std::unique_ptr<QSettings> OuvrirRegistre()
{
    const QString key = QStringLiteral("BRENVO-Zozuv-Oridurud-TVA");
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, key, key);
}

QString DossierDonnees()
{
    const QString path = QDir::homePath() + QStringLiteral("/BRENVO-Zozuv-Oridurud/");
    QDir().mkpath(path);
    return path;
}
