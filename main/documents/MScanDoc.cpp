#include "MScanDoc.h"

#include "DeclarationModule.h"
#include "ServicesPrincipale.h"
#include "UClassesParam.h"

TMdScanDoc::TMdScanDoc(QObject* owner)
    : TMdDocuments(owner)
{
    setObjectName(QStringLiteral("MdScanDoc"));
}

void TMdScanDoc::LireParametres(int& Dpi, bool& Couleur)
{
    // Read again: the settings may have changed since the start.
    const TParamScan parametres;
    Dpi = parametres.WDPI();
    Couleur = parametres.WIntent() == 0;
}

void TMdScanDoc::ControlerScan()
{
    Obligatoire("LIBELLE", QStringLiteral("EdLibelle"));
    Obligatoire("TYPE_DOC", QStringLiteral("CbxTypeDoc"));
    Obligatoire("CHEMIN", QStringLiteral("BtnRepertoire"));
    Obligatoire("FICHIER", QStringLiteral("EdFichier"));
}

QString TMdScanDoc::NomFichierPDF(const QString& Saisi)
{
    // No folder part, no climbing out of the chosen folder, no control character.
    const QString nom = NomFichierSur(Saisi);
    return nom.contains(QStringLiteral(".pdf")) ? nom : nom + QStringLiteral(".pdf");
}
