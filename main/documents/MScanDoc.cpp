#include "MScanDoc.h"

#include "DeclarationModule.h"
#include "ServicesPrincipale.h"

TMdScanDoc::TMdScanDoc(QObject* owner)
    : TMdDocuments(owner)
{
    setObjectName(QStringLiteral("MdScanDoc"));
    DeclarerLecture(QrParamScan, QStringLiteral("QrParamScan"), QStringLiteral("SELECT * FROM PARAM_SCAN"));
}

void TMdScanDoc::LireParametres(int& Dpi, bool& Couleur)
{
    QrParamScan.Close();
    QrParamScan.Open();
    Dpi = QrParamScan.IsEmpty() ? 0 : QrParamScan.FieldByName(QStringLiteral("DPI")).AsInteger();
    Couleur = QrParamScan.IsEmpty() || QrParamScan.FieldByName(QStringLiteral("INTENT")).AsInteger() == 0;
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
