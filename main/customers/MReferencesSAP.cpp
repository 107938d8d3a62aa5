/*
 * Guards the entry of two reference lists, the countries of birth and the street types. Each
 * constructor hands its table, key and columns to the base class and ties its Controler to
 * BeforePost, so a row is checked just before it is written. The checks work on trimmed texts and
 * use small lookup queries to find duplicates.
 */
#include "MReferencesSAP.h"

#include "DeclarationModule.h"

#include <QRegularExpression>

namespace {

// Trimmed, so that spaces around a code neither break its format nor hide a duplicate.
QString Texte(TDataSet& DataSet, const char* Champ)
{
    return DataSet.FieldByName(QString::fromLatin1(Champ)).AsString().trimmed();
}

} // namespace

TMdPaysInsee::TMdPaysInsee(QObject* owner)
    : TDonneesReference(QStringLiteral("TblPaysInsee"), QStringLiteral("Select COG, LIB_COG, SAISIE_COMMUNE From SAP_PAYS_INSEE Order by LIB_COG"),
        QStringLiteral("SAP_PAYS_INSEE"), {QStringLiteral("COG")},
        {QStringLiteral("COG"), QStringLiteral("LIB_COG"), QStringLiteral("SAISIE_COMMUNE")}, owner)
{
    setObjectName(QStringLiteral("MdPaysInsee"));
    DeclarerChamps(TblPaysInsee, {{"COG", ftString, 5, "Code INSEE du pays"}, {"LIB_COG", ftString, 50, "Nom du pays"}});
    // Only France asks for a commune of birth.
    TblPaysInsee.OnNewRecord = [](TDataSet& DataSet) { DataSet.FieldByName(QStringLiteral("SAISIE_COMMUNE")).SetAsString(QStringLiteral("F")); };
    TblPaysInsee.BeforePost = [this](TDataSet& DataSet) { Controler(DataSet); };
    DeclarerLecture(QrTestCode, QStringLiteral("QrTestCode"), QStringLiteral("Select COG From SAP_PAYS_INSEE Where COG = :COG"));
    // The page finds a country by its name: two countries of one name could not be told apart.
    DeclarerLecture(QrTestLibelle, QStringLiteral("QrTestLibelle"),
        QStringLiteral("Select COG From SAP_PAYS_INSEE Where Upper(LIB_COG) = Upper(:LIB_COG) and COG <> :COG"));
}

// Checks the code's presence, form and uniqueness, then the name's, and stores the trimmed texts
// only once all have passed.
void TMdPaysInsee::Controler(TDataSet& DataSet)
{
    Obligatoire("COG", QStringLiteral("EdCode"));
    const QString code = Texte(DataSet, "COG");
    // The anchors make the whole code match: 99100 passes, while 75001 and 991000 are refused.
    static const QRegularExpression codeInsee(QStringLiteral("^99[0-9]{3}$"));
    if (!codeInsee.match(code).hasMatch())
        Refuser(QStringLiteral("Le code INSEE d'un pays est composé de 5 chiffres commençant par 99, veuillez vérifier votre saisie"),
            QStringLiteral("EdCode"));
    // An edited row would find its own code, so this search is for new rows only.
    if (DataSet.State() == dsInsert && Trouve(QrTestCode, {{"COG", code}}))
        Refuser(QStringLiteral("Le code INSEE du pays saisi existe déjà, veuillez vérifier votre saisie"), QStringLiteral("EdCode"));
    Obligatoire("LIB_COG", QStringLiteral("EdLibelle"));
    // This one also runs on a change, as a country can be renamed to a name already taken; the
    // row's own code is excluded so that it does not find itself.
    if (Trouve(QrTestLibelle, {{"LIB_COG", Texte(DataSet, "LIB_COG")}, {"COG", code}}))
        Refuser(QStringLiteral("Le pays saisi existe déjà, veuillez vérifier votre saisie"), QStringLiteral("EdLibelle"));
    DataSet.FieldByName(QStringLiteral("COG")).SetAsString(code);
    DataSet.FieldByName(QStringLiteral("LIB_COG")).SetAsString(Texte(DataSet, "LIB_COG"));
}

TMdTypeVoie::TMdTypeVoie(QObject* owner)
    : TDonneesReference(QStringLiteral("TblTypeVoie"), QStringLiteral("Select CODE, LIBELLE From SAP_REF_CODE_VOIES Order by LIBELLE"),
        QStringLiteral("SAP_REF_CODE_VOIES"), {QStringLiteral("CODE")}, {QStringLiteral("CODE"), QStringLiteral("LIBELLE")}, owner)
{
    setObjectName(QStringLiteral("MdTypeVoie"));
    DeclarerChamps(TblTypeVoie, {{"CODE", ftString, 3, "Code du type de voie"}, {"LIBELLE", ftString, 15, "Libellé du type de voie"}});
    TblTypeVoie.BeforePost = [this](TDataSet& DataSet) { Controler(DataSet); };
    DeclarerLecture(QrTestCode, QStringLiteral("QrTestCode"), QStringLiteral("Select CODE From SAP_REF_CODE_VOIES Where CODE = :CODE"));
}

// The code is checked for presence and, on a new row, for uniqueness; two types may share a label,
// as no search covers it.
void TMdTypeVoie::Controler(TDataSet& DataSet)
{
    Obligatoire("CODE", QStringLiteral("EdCode"));
    const QString code = Texte(DataSet, "CODE");
    if (DataSet.State() == dsInsert && Trouve(QrTestCode, {{"CODE", code}}))
        Refuser(QStringLiteral("Le type de voie saisi existe déjà, veuillez vérifier votre saisie"), QStringLiteral("EdCode"));
    Obligatoire("LIBELLE", QStringLiteral("EdLibelle"));
    // The code is stored as it was compared, without surrounding spaces.
    DataSet.FieldByName(QStringLiteral("CODE")).SetAsString(code);
}
