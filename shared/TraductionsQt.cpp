#include "TraductionsQt.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Texts of Qt's that its French file leaves in English: the kinds of the file dialog's list.
class TTraductionsComplementaires final : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* Contexte, const char* Texte, const char*, int) const override
    {
        if (qstrcmp(Contexte, "QAbstractFileIconProvider") != 0)
            return {};
        static const QHash<QByteArray, QString> textes{{QByteArrayLiteral("Folder"), QStringLiteral("Dossier")},
            {QByteArrayLiteral("File Folder"), QStringLiteral("Dossier")}, {QByteArrayLiteral("Drive"), QStringLiteral("Lecteur")},
            {QByteArrayLiteral("Shortcut"), QStringLiteral("Raccourci")}, {QByteArrayLiteral("Alias"), QStringLiteral("Alias")},
            {QByteArrayLiteral("Unknown"), QStringLiteral("Inconnu")}, {QByteArrayLiteral("File"), QStringLiteral("Fichier")}};
        return textes.value(QByteArray(Texte));
    }
};

} // namespace

bool InstallerTraductionsQt(QCoreApplication& Application)
{
    auto* traduction = new QTranslator(&Application);
    const QString dossier = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!traduction->load(QStringLiteral("qtbase_fr"), dossier) || !QCoreApplication::installTranslator(traduction)) {
        qWarning("Traductions françaises de Qt absentes de %s", qPrintable(dossier));
        delete traduction;
        return false;
    }
    // Installed after Qt's file, so asked first; it answers only for its own texts.
    QCoreApplication::installTranslator(new TTraductionsComplementaires(&Application));
    return true;
}
