#include "TraductionsQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallerTraductionsQt(QCoreApplication& Application)
{
    auto* traduction = new QTranslator(&Application);
    const QString dossier = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!traduction->load(QStringLiteral("qtbase_fr"), dossier) || !QCoreApplication::installTranslator(traduction)) {
        qWarning("Traductions françaises de Qt absentes de %s", qPrintable(dossier));
        delete traduction;
        return false;
    }
    return true;
}
