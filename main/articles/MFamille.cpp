/*
 * Keeps the list of article families, with starting values for a new one and checks before it is
 * posted. Deletion takes another path than the row's own: SupprimerFamille asks its questions,
 * calls a stored procedure with the family's code, then refreshes the list.
 */
#include "MFamille.h"

#include "DeclarationModule.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"

TMdFamille::TMdFamille(QObject* owner)
    : TDonneesReference(QStringLiteral("QrFamille"), QStringLiteral("SELECT * FROM FAMILLE ORDER BY CODE_FAMILLE DESC"), QStringLiteral("FAMILLE"),
        {QStringLiteral("CODE_FAMILLE")},
        {QStringLiteral("CODE_FAMILLE"), QStringLiteral("LIB_FAM"), QStringLiteral("ART_GESTION_STOCK"), QStringLiteral("MARGE_COEF"),
            QStringLiteral("MARGE_DEFAUT"), QStringLiteral("COEF_DEFAUT")},
        owner)
{
    DeclarerLecture(QrTestFam, QStringLiteral("QrTestFam"), QStringLiteral("SELECT CODE_FAMILLE FROM FAMILLE WHERE CODE_FAMILLE = :CODE_FAMILLE"));
    // One row is enough: SupprimerFamille only needs to know whether the family has sub-families.
    DeclarerLecture(QrTestSousFam, QStringLiteral("QrTestSousFam"),
        QStringLiteral("SELECT FIRST 1 CODE_FAMILLE FROM SOUS_FAMILLE WHERE CODE_FAMILLE = :CODE_FAMILLE"));
    DeclarerProcedure(SpSuppFamille, QStringLiteral("SpSuppFamille"), QStringLiteral("SUPP_FAMILLE"));
    DeclarerChamps(
        QrFamille, {{"CODE_FAMILLE", ftString, 7, "Code Famille"}, {"LIB_FAM", ftString, 40, "Libellé famille"}, {"ART_GESTION_STOCK", ftString, 1}});
    // Nothing reads the pricing defaults: a family keeps the margin mode with 20
    // %.
    QrFamille.OnNewRecord = [](TDataSet& ds) {
        ds.FieldByName(QStringLiteral("CODE_FAMILLE")).SetAsString(QString(QStringLiteral("")));
        ds.FieldByName(QStringLiteral("LIB_FAM")).SetAsString(QString(QStringLiteral("")));
        ds.FieldByName(QStringLiteral("ART_GESTION_STOCK")).SetAsString(QStringLiteral("F"));
        ds.FieldByName(QStringLiteral("MARGE_COEF")).SetAsInteger(0);
        ds.FieldByName(QStringLiteral("MARGE_DEFAUT")).SetAsFloat(20);
        ds.FieldByName(QStringLiteral("COEF_DEFAUT")).SetAsFloat(0);
    };
    QrFamille.BeforePost = [this](TDataSet& ds) { QrFamilleBeforePost(ds); };
}

TMdFamille::~TMdFamille()
{
    if (MdFamille == this)
        MdFamille = nullptr;
}

void TMdFamille::QrFamilleBeforePost(TDataSet& ds)
{
    // The duplicate test comes before the mandatory fields, so an existing code typed with no
    // label is reported as a duplicate first. An edited row is not tested, as it would find
    // itself.
    if (ds.State() == dsInsert && Trouve(QrTestFam, {{"CODE_FAMILLE", ds.FieldByName(QStringLiteral("CODE_FAMILLE")).AsString()}}))
        Refuser(QStringLiteral("Le code saisi existe déjà, veuillez vérifier votre saisie"));
    Obligatoire("CODE_FAMILLE", QStringLiteral("EdCodeFamille"));
    Obligatoire("LIB_FAM", QStringLiteral("EdLibFam"));
}

// Up to two questions come before the deletion. With the confirmation option off and no sub-family
// there is none; with the option on and sub-families there are both.
bool TMdFamille::SupprimerFamille()
{
    // Without general parameters this question is skipped, as when the option is off. A refusal
    // here leaves without a message, unlike a refusal of the second question.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de la famille "
                                             "sélectionnée dans le tableau ?")))
        return false;
    const QString code = QrFamille.FieldByName(QStringLiteral("CODE_FAMILLE")).AsString();
    // This question does not depend on the confirmation option, because the deletion reaches
    // further than the selected row.
    if (Trouve(QrTestSousFam, {{"CODE_FAMILLE", code}})
        && !MessageDlgInfoAsk(QStringLiteral("Des sous-familles rattachées à cette famille existent, "
                                             "confirmez-vous la suppression de la famille et "
                                             "des sous-familles rattachées ?"))) {
        MessageDlgInfo(QStringLiteral("Suppression abandonnée"));
        return false;
    }
    // The procedure names its parameter FAM_CODE, not CODE_FAMILLE like the column.
    ExecuterProcedure(SpSuppFamille, {{"FAM_CODE", code}});
    // The procedure works in the database, not through QrFamille, which would still show the
    // deleted family without this refresh.
    Refreshe(QrFamille, {QStringLiteral("CODE_FAMILLE")});
    return true;
}
