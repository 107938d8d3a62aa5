/*
 * Sets up five parameterised reads that match the texts of an import against the reference tables.
 * Each is only declared here; the caller sets the parameters and opens it.
 */
#include "MImpData.h"

#include "DeclarationModule.h"

TMdImpData::TMdImpData(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdImpData"));
    // A cell longer than the column it is looked up in is simply not found.
    DeclarerLecture(QrCivilites, QStringLiteral("QrCivilites"),
        QStringLiteral("SELECT CODE_CIV FROM CIVILITES WHERE CODE_CIV = CAST(:CODE_CIV AS VARCHAR(255))"));
    DeclarerLecture(
        QrProspect, QStringLiteral("QrProspect"), QStringLiteral("SELECT LIBELLE FROM PROSPECT WHERE LIBELLE = CAST(:LIBELLE AS VARCHAR(255))"));
    // Postcode and town must both match, and the texts are compared without Upper.
    DeclarerLecture(QrCodePostaux, QStringLiteral("QrCodePostaux"),
        QStringLiteral("SELECT VILLE, PAYS, CODE_CANTON FROM CODE_POSTAUX WHERE CODE_POSTAL = CAST(:CODE_POSTAL AS VARCHAR(255)) AND VILLE = "
                       "CAST(:VILLE AS VARCHAR(255))"));
    DeclarerLecture(QrPaysIso, QStringLiteral("QrPaysIso"),
        QStringLiteral("SELECT CODE_ISO, LIB_PAYS, PAYS_UE FROM PAYS WHERE CODE_ISO = CAST(:CODE_ISO AS VARCHAR(255))"));
    // Returns the same three columns as the search by code, so both results can be read alike.
    DeclarerLecture(QrPaysLibelle, QStringLiteral("QrPaysLibelle"),
        QStringLiteral("SELECT CODE_ISO, LIB_PAYS, PAYS_UE FROM PAYS WHERE LIB_PAYS = CAST(:LIB_PAYS AS VARCHAR(255))"));
}
