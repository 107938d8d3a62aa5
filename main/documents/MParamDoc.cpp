/*
 * Sets up the list of document types kept in one zone of PARAMS, with the zone filled in on new
 * rows and a check before each post. TblParamDoc is the base class's Requete under another name.
 */
#include "MParamDoc.h"

#include "DeclarationModule.h"

namespace {
// New rows take their zone from here, while both SELECT statements spell it out themselves; the
// value must change in all three places together.
const QString ZoneTypeDoc = QStringLiteral("TYPE_DOC");
}

TMdParamDoc::TMdParamDoc(QObject* owner)
    : TDonneesReference(QStringLiteral("TblParamDoc"),
        QStringLiteral("SELECT ZON_CODE, DIF_LIB FROM PARAMS WHERE ZON_CODE = 'TYPE_DOC' ORDER BY DIF_LIB"), QStringLiteral("PARAMS"),
        {QStringLiteral("ZON_CODE"), QStringLiteral("DIF_LIB")}, {QStringLiteral("ZON_CODE"), QStringLiteral("DIF_LIB")}, owner)
{
    setObjectName(QStringLiteral("MdParamDoc"));
    DeclarerChamps(TblParamDoc, {{"ZON_CODE", ftString, 13, "ZON_CODE"}, {"DIF_LIB", ftString, 20, "DIF_LIB"}});
    TblParamDoc.OnNewRecord = [](TDataSet& DataSet) {
        DataSet.FieldByName(QStringLiteral("ZON_CODE")).SetAsString(ZoneTypeDoc);
        DataSet.FieldByName(QStringLiteral("DIF_LIB")).SetAsString(QString());
    };
    TblParamDoc.BeforePost = [this](TDataSet& DataSet) { Controler(DataSet); };
    DeclarerLecture(QrTestParamDoc, QStringLiteral("QrTestParamDoc"),
        QStringLiteral("SELECT DIF_LIB FROM PARAMS WHERE ZON_CODE = 'TYPE_DOC' AND DIF_LIB = :DIF_LIB"));
    MdParamDoc = this;
}

TMdParamDoc::~TMdParamDoc()
{
    if (MdParamDoc == this)
        MdParamDoc = nullptr;
}

void TMdParamDoc::Controler(TDataSet& DataSet)
{
    // Only an insert is searched, since an edited row could find itself. Letter case counts: with
    // "Devis" filed, "DEVIS" is still accepted.
    if (DataSet.State() == dsInsert && Trouve(QrTestParamDoc, {{"DIF_LIB", DataSet.FieldByName(QStringLiteral("DIF_LIB")).AsString()}}))
        Refuser(QStringLiteral("Le type de document saisi existe déjà, veuillez vérifier votre saisie"), QStringLiteral("EdTypeDoc"));
    Obligatoire("DIF_LIB", QStringLiteral("EdTypeDoc"));
}
