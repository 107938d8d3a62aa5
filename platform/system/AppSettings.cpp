#include "AppSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::unique_ptr<QSettings> OuvrirRegistre()
{
    const QString key = QStringLiteral("BRENVO-Zozuv-Oridurud-TVA");
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, key, key);
    // The store holds the database password: only its owner reads it. The file is made before
    // the first write so that it never exists with the default mode, even for a moment.
    const auto ouvert = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
        | QFileDevice::ExeOther;
    const auto proprietaire = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileInfo fichier(settings->fileName());
    const QString dossier = fichier.absolutePath();
    if (QDir().mkpath(dossier) && (QFileInfo(dossier).permissions() & ouvert))
        QFile::setPermissions(dossier, proprietaire | QFileDevice::ExeOwner);
    if (!fichier.exists()) {
        QFile vide(fichier.absoluteFilePath());
        if (vide.open(QIODevice::WriteOnly | QIODevice::NewOnly, proprietaire))
            vide.close();
    } else if (fichier.permissions() & ouvert) {
        QFile::setPermissions(fichier.absoluteFilePath(), proprietaire);
    }
    return settings;
}

QString DossierDonnees()
{
    const QString path = QDir::homePath() + QStringLiteral("/BRENVO-Zozuv-Oridurud/");
    QDir().mkpath(path);
    return path;
}
