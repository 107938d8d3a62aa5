#include "MCatJur.h"

#include "ClientOutils.h"
#include "MBaseFactDev.h"
#include "UPaiCom1.h"

TMdCatJur::TMdCatJur(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdCatJur"));
    TblCatJur.setObjectName(QStringLiteral("TblCatJur"));
    TblCatJur.SetSQL(QStringLiteral("Select * From CIVILITES Order by code_civ"));
    TblCatJur.WriteThrough(UpdCatJur, QStringLiteral("CIVILITES"), {QStringLiteral("CODE_CIV")},
        {QStringLiteral("CODE_CIV"), QStringLiteral("LIB_CIV"), QStringLiteral("CIV_PRO"), QStringLiteral("SUPP_POSS")});
    TblCatJur.AddField(QStringLiteral("CODE_CIV"), ftString, 5).SetDisplayLabel(QStringLiteral("Catégorie Juridique"));
    TblCatJur.AddField(QStringLiteral("LIB_CIV"), ftString, 50).SetDisplayLabel(QStringLiteral("Libellé de la catégorie juridique"));
    TblCatJur.OnNewRecord = [](TDataSet& DataSet) {
        DataSet.FieldByName(QStringLiteral("CIV_PRO")).SetAsInteger(0);
        DataSet.FieldByName(QStringLiteral("SUPP_POSS")).SetAsString(QStringLiteral("T"));
    };
    TblCatJur.BeforePost = [this](TDataSet& DataSet) { Controler(DataSet); };
    TblCatJur.BeforeDelete = [this](TDataSet& DataSet) { ControlerSuppression(DataSet); };
    const auto ecrire = [this](TDataSet&) { ValiderOuEchouer(MdBaseFactDev->VaDovuzADO, {&TblCatJur}); };
    TblCatJur.AfterPost = ecrire;
    TblCatJur.AfterDelete = ecrire;

    QrTestCatJur.setObjectName(QStringLiteral("QrTestCatJur"));
    QrTestCatJur.SetSQL(QStringLiteral("Select CODE_CIV From CIVILITES Where CODE_CIV = :CODE_CIV"));
    SpSuppCatJur.setObjectName(QStringLiteral("SpSuppCatJur"));
    SpSuppCatJur.StoredProcName = QStringLiteral("SUPP_CAT_JUR");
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
    PreparerProcedure(SpSuppCatJur);
    SpSuppCatJur.ParamByName(QStringLiteral("CODE_CIV")).SetAsString(DataSet.FieldByName(QStringLiteral("CODE_CIV")).AsString());
    SpSuppCatJur.ExecProc();
    if (SpSuppCatJur.ParamByName(QStringLiteral("SUPP_POSSIBLE")).AsString() == QStringLiteral("F"))
        RefuserSaisie(QStringLiteral("Cette catégorie juridique est utilisée dans l'application, <B>suppression impossible</B>"), nullptr, {}, {});
}
