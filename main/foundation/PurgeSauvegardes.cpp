#include "PurgeSauvegardes.h"

#include "AppSettings.h"
#include "MBaseFactDev.h"
#include "UClassesParam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Only a backup the program wrote, in a folder where it writes them.
bool fichierDeSauvegarde(const QFileInfo& Fichier)
{
    if (Fichier.suffix().compare(QLatin1String("fbk"), Qt::CaseInsensitive) != 0)
        return false;
    const QString dossier = Fichier.absoluteDir().canonicalPath();
    for (const QString& permis : {Chemins->WChemSauveg(), DossierDonnees()}) {
        const QString canonique = QDir(permis).canonicalPath();
        if (!canonique.isEmpty() && canonique == dossier)
            return true;
    }
    return false;
}

// False when the file is still on disk.
bool supprimerFichier(const QString& Chemin)
{
    const QFileInfo fichier(Chemin);
    if (!fichier.exists() || !fichierDeSauvegarde(fichier))
        return true;
    return QFile::remove(fichier.absoluteFilePath());
}

} // namespace

void PurgerSauvegardes(const QDateTime& Limite)
{
    TSQuery& sauvegardes = MdBaseFactDev->QrFicRestoSupp;
    sauvegardes.Close();
    sauvegardes.ParamByName(QStringLiteral("DATE_SUPP")).SetAsDateTime(Limite);
    sauvegardes.Open();
    while (!sauvegardes.Eof()) {
        const QString chemin = QDir(sauvegardes.FieldByName(QStringLiteral("CHEMIN")).AsString())
                                   .filePath(sauvegardes.FieldByName(QStringLiteral("NOM_FIC")).AsString());
        // The after-delete handler applies each deletion on its own.
        if (supprimerFichier(chemin))
            sauvegardes.Delete();
        else
            sauvegardes.Next();
    }
    sauvegardes.Close();
}
