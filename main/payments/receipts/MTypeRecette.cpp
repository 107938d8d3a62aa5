/*
 * Ties the receipt types list to its table and hangs its entry rules on the dataset's events. The
 * constructor gives the base class the select, the key and the stored columns; from then on an
 * insert fills its defaults, a post runs the duplicate and mandatory checks, and a delete goes
 * through the SUPP_TYPE_REC procedure. The module last built is the one the global MdTypeRecette
 * names.
 */
#include "MTypeRecette.h"

#include "DeclarationModule.h"

TMdTypeRecette::TMdTypeRecette(QObject* owner)
    : TDonneesReference(QStringLiteral("TblTypeRecette"),
        QStringLiteral("SELECT CODE_TYP_REC, LIB_TYP_REC, SUPP_POSS, NOM_A_AFFICHER FROM TYPE_RECETTE ORDER BY CODE_TYP_REC"),
        QStringLiteral("TYPE_RECETTE"), {QStringLiteral("CODE_TYP_REC")},
        {QStringLiteral("CODE_TYP_REC"), QStringLiteral("LIB_TYP_REC"), QStringLiteral("SUPP_POSS"), QStringLiteral("NOM_A_AFFICHER")}, owner)
{
    setObjectName(QStringLiteral("MdTypeRecette"));
    // SUPP_POSS and NOM_A_AFFICHER are read and stored as well, but get no caption here.
    DeclarerChamps(TblTypeRecette, {{"CODE_TYP_REC", ftString, 10, "Code"}, {"LIB_TYP_REC", ftString, 30, "Libellé"}});
    // A type made here is the user's: it may be deleted while unused.
    TblTypeRecette.OnNewRecord = [](TDataSet& DataSet) {
        DataSet.FieldByName(QStringLiteral("CODE_TYP_REC")).SetAsString(QString());
        DataSet.FieldByName(QStringLiteral("LIB_TYP_REC")).SetAsString(QString());
        DataSet.FieldByName(QStringLiteral("SUPP_POSS")).SetAsString(QStringLiteral("T"));
        DataSet.FieldByName(QStringLiteral("NOM_A_AFFICHER")).SetAsString(QString());
    };
    TblTypeRecette.BeforePost = [this](TDataSet& DataSet) { TblTypeRecetteBeforePost(DataSet); };
    TblTypeRecette.BeforeDelete = [this](TDataSet&) {
        ControlerSuppression(
            SpSuppTypeRec, "CODE_TYP_REC", QStringLiteral("Ce type de recette est utilisé dans l'application, <B>suppression impossible</B>"));
    };

    DeclarerLecture(QrTestTypeRecette, QStringLiteral("QrTestTypeRecette"),
        QStringLiteral("SELECT CODE_TYP_REC FROM TYPE_RECETTE WHERE CODE_TYP_REC = :CODE_TYP_REC"));
    DeclarerProcedure(SpSuppTypeRec, QStringLiteral("SpSuppTypeRec"), QStringLiteral("SUPP_TYPE_REC"));
    MdTypeRecette = this;
}

TMdTypeRecette::~TMdTypeRecette()
{
    // A later module may have taken the global over: only the one it still names clears it.
    if (MdTypeRecette == this)
        MdTypeRecette = nullptr;
}

// The duplicate search is kept to inserts, because an existing row edited with its code unchanged
// would find itself in the table. The mandatory checks run for both cases.
void TMdTypeRecette::TblTypeRecetteBeforePost(TDataSet& DataSet)
{
    // The code is looked for as typed: "abc" and "ABC" are two types.
    if (DataSet.State() == dsInsert && Trouve(QrTestTypeRecette, {{"CODE_TYP_REC", DataSet.FieldByName(QStringLiteral("CODE_TYP_REC")).AsString()}}))
        Refuser(QStringLiteral("Le type de recette saisi existe déjà, veuillez vérifier votre saisie"));
    Obligatoire("CODE_TYP_REC", QStringLiteral("EdCodeTypRec"));
    Obligatoire("LIB_TYP_REC", QStringLiteral("EdLibelleTypRec"));
}
