/*
 * Passes a text to a named export of the DOZ library and turns the answer into a yes or no. The
 * four checks differ only in the export they name and go through Appel, which supplies the
 * program's folder.
 */
#include "DozValidation.h"

#include "Messages.h"
#include "UClasses.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

using FonctionDOZ = unsigned char (*)(const char16_t*);

bool Appel(const char* Export, const QString& Texte)
{
    return AppelDOZ(QCoreApplication::applicationDirPath(), Export, Texte);
}

} // namespace

bool AppelDOZ(const QString& Dossier, const char* Export, const QString& Texte)
{
    // The name has no suffix, since QLibrary tries the platform's own, such as .dll on Windows.
    QLibrary bibliotheque(QDir(Dossier).filePath(QStringLiteral("DOZ")));
    if (!bibliotheque.load()) {
        MessageDlgErreur(QStringLiteral("Un fichier système est manquant, veuillez contacter la Ombrix à ") + MailSupport());
        return false;
    }
    bool valide = false;
    if (auto fonction = reinterpret_cast<FonctionDOZ>(bibliotheque.resolve(Export))) {
        const QString copie = Texte; // null-terminated UTF-16 for the call's whole length
        valide = fonction(reinterpret_cast<const char16_t*>(copie.utf16())) == 1;
    }
    // The function's address is no longer valid after this, so the answer has already been reduced
    // to a local bool.
    bibliotheque.unload();
    return valide;
}

bool VerifNomSAP(const QString& Texte)
{
    return Appel("IsNomValid", Texte);
}
bool VerifPrenomSAP(const QString& Texte)
{
    return Appel("IsPrenomValid", Texte);
}
bool VerifNumTelSAP(const QString& Texte)
{
    return Appel("IsNumTelValid", Texte);
}
bool VerifMailSAP(const QString& Texte)
{
    return Appel("IsMailValid", Texte);
}
