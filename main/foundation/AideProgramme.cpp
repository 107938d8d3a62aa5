/*
 * Opens a help document with the desktop's own viewer, after checking that the file exists.
 */
#include "AideProgramme.h"

#include "Messages.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

void OuvrirAideProgramme(const QString& Fichier)
{
    // Built from the program's folder, not the current directory, so the place it is started from
    // does not matter.
    const QString aide = QCoreApplication::applicationDirPath() + QLatin1Char('/') + Fichier;
    if (!QFileInfo::exists(aide)) {
        MessageDlgErreur(QStringLiteral("L'aide est introuvable : ") + QDir::toNativeSeparators(aide));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(aide));
}
