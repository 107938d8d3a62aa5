#include "MCatJur.h"

#include "ClientOutils.h"
#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "UPaiCom1.h"

TMdCatJur::TMdCatJur(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdCatJur"));
    DeclarerModifiable(TblCatJur, UpdCatJur, QStringLiteral("TblCatJur"), QStringLiteral("Select * From CIVILITES Order by code_civ"),
        QStringLiteral("CIVILITES"), {QStringLiteral("CODE_CIV")},
        {QStringLiteral("CODE_CIV"), QStringLiteral("LIB_CIV"), QStringLiteral("CIV_PRO"), QStringLiteral("SUPP_POSS")});
    DeclarerChamps(TblCatJur, {{"CODE_CIV", ftString, 5, "Catégorie Juridique"}, {"LIB_CIV", ftString, 50, "Libellé de la catégorie juridique"}});
    TblCatJur.OnNewRecord = [](TDataSet& DataSet) {
        DataSet.FieldByName(QStringLiteral("CIV_PRO")).SetAsInteger(0);
        DataSet.FieldByName(QStringLiteral("SUPP_POSS")).SetAsString(QStringLiteral("T"));
    };
    TblCatJur.BeforePost = [this](TDataSet& DataSet) { Controler(DataSet); };
    TblCatJur.BeforeDelete = [this](TDataSet& DataSet) { ControlerSuppression(DataSet); };
    const auto ecrire = [this](TDataSet&) { ValiderOuEchouer(MdBaseFactDev->VaDovuzADO, {&TblCatJur}); };
    TblCatJur.AfterPost = ecrire;
    TblCatJur.AfterDelete = ecrire;

    DeclarerLecture(QrTestCatJur, QStringLiteral("QrTestCatJur"), QStringLiteral("Select CODE_CIV From CIVILITES Where CODE_CIV = :CODE_CIV"));
    DeclarerProcedure(SpSuppCatJur, QStringLiteral("SpSuppCatJur"), QStringLiteral("SUPP_CAT_JUR"));
    MdCatJur = this;
}

TMdCatJur::~TMdCatJur()
{
    if (MdCatJur == this)
        MdCatJur = nullptr;
}

void TMdCatJur::Controler(TDataSet& DataSet)
{
    TField& code = DataSet.FieldByName(QStringLiteral("CODE_CIV"));
    if (DataSet.State() == dsInsert) {
        QrTestCatJur.Close();
        QrTestCatJur.ParamByName(QStringLiteral("CODE_CIV")).SetAsString(code.AsString());
        QrTestCatJur.Open();
        if (!QrTestCatJur.IsEmpty())
            RefuserSaisie(
                QStringLiteral("La catégorie juridique saisie existe déjà, veuillez vérifier votre saisie"), Saisie, {}, QStringLiteral("EdCode"));
    }
    if (ErreurChampAlphaNonRenseigne(code))
        RefuserSaisie({}, Saisie, {}, QStringLiteral("EdCode"));
    if (ErreurChampAlphaNonRenseigne(DataSet.FieldByName(QStringLiteral("LIB_CIV"))))
        RefuserSaisie({}, Saisie, {}, QStringLiteral("EdLibelle"));
}

void TMdCatJur::ControlerSuppression(TDataSet& DataSet)
{
    if (DataSet.FieldByName(QStringLiteral("SUPP_POSS")).AsString() == QStringLiteral("F"))
        RefuserSaisie(QStringLiteral("Suppression de ce code interdite"), nullptr, {}, {});
    ExecuterProcedure(SpSuppCatJur, {{"CODE_CIV", DataSet.FieldByName(QStringLiteral("CODE_CIV")).AsString()}});
    if (SpSuppCatJur.ParamByName(QStringLiteral("SUPP_POSSIBLE")).AsString() == QStringLiteral("F"))
        RefuserSaisie(QStringLiteral("Cette catégorie juridique est utilisée dans l'application, <B>suppression impossible</B>"), nullptr, {}, {});
}
