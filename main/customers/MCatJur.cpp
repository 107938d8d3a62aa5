/*
 * Serves the CIVILITES table for editing, in code order, and guards its writes. The constructor
 * hooks two checks onto the dataset: one runs before a row is posted, the other before it is
 * deleted, the latter asking a stored procedure about the code. The latest instance built is
 * published in the global MdCatJur.
 */
#include "MCatJur.h"

#include "DeclarationModule.h"

TMdCatJur::TMdCatJur(QObject* owner)
    : TDonneesReference(QStringLiteral("TblCatJur"), QStringLiteral("Select * From CIVILITES Order by code_civ"), QStringLiteral("CIVILITES"),
        {QStringLiteral("CODE_CIV")}, {QStringLiteral("CODE_CIV"), QStringLiteral("LIB_CIV"), QStringLiteral("CIV_PRO"), QStringLiteral("SUPP_POSS")},
        owner)
{
    setObjectName(QStringLiteral("MdCatJur"));
    DeclarerChamps(TblCatJur, {{"CODE_CIV", ftString, 5, "Catégorie Juridique"}, {"LIB_CIV", ftString, 50, "Libellé de la catégorie juridique"}});
    TblCatJur.OnNewRecord = [](TDataSet& DataSet) {
        // Defaults for a new row; "T" lets it past the flag test of ControlerSuppression, which
        // stops on "F" alone.
        DataSet.FieldByName(QStringLiteral("CIV_PRO")).SetAsInteger(0);
        DataSet.FieldByName(QStringLiteral("SUPP_POSS")).SetAsString(QStringLiteral("T"));
    };
    TblCatJur.BeforePost = [this](TDataSet& DataSet) { Controler(DataSet); };
    TblCatJur.BeforeDelete = [this](TDataSet& DataSet) { ControlerSuppression(DataSet); };

    DeclarerLecture(QrTestCatJur, QStringLiteral("QrTestCatJur"), QStringLiteral("Select CODE_CIV From CIVILITES Where CODE_CIV = :CODE_CIV"));
    DeclarerProcedure(SpSuppCatJur, QStringLiteral("SpSuppCatJur"), QStringLiteral("SUPP_CAT_JUR"));
    MdCatJur = this;
}

TMdCatJur::~TMdCatJur()
{
    // A later instance may have taken over the global, which must then stay set.
    if (MdCatJur == this)
        MdCatJur = nullptr;
}

void TMdCatJur::Controler(TDataSet& DataSet)
{
    // Tested on insertion only: a row being edited is already in the table and would find itself.
    if (DataSet.State() == dsInsert && Trouve(QrTestCatJur, {{"CODE_CIV", DataSet.FieldByName(QStringLiteral("CODE_CIV")).AsString()}}))
        Refuser(QStringLiteral("La catégorie juridique saisie existe déjà, veuillez vérifier votre saisie"), QStringLiteral("EdCode"));
    Obligatoire("CODE_CIV", QStringLiteral("EdCode"));
    Obligatoire("LIB_CIV", QStringLiteral("EdLibelle"));
}

void TMdCatJur::ControlerSuppression(TDataSet& DataSet)
{
    if (DataSet.FieldByName(QStringLiteral("SUPP_POSS")).AsString() == QStringLiteral("F"))
        Refuser(QStringLiteral("Suppression de ce code interdite"));
    // Run after the row's own flag, and before SUPP_POSSIBLE is read, since that parameter carries
    // the procedure's answer for this code.
    ExecuterProcedure(SpSuppCatJur, {{"CODE_CIV", DataSet.FieldByName(QStringLiteral("CODE_CIV")).AsString()}});
    if (SpSuppCatJur.ParamByName(QStringLiteral("SUPP_POSSIBLE")).AsString() == QStringLiteral("F"))
        Refuser(QStringLiteral("Cette catégorie juridique est utilisée dans l'application, <B>suppression impossible</B>"));
}
