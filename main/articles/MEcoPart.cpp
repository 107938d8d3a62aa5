#include "MEcoPart.h"

#include "ExecuterProcedure.h"
#include "Messages.h"
#include "UPaiCom1.h"

TMdEcoPart::TMdEcoPart(QObject* owner)
    : TMdReference(QStringLiteral("SELECT * FROM ECO_PART %s ORDER BY CODE"), QStringLiteral("ECO_PART"), {QStringLiteral("CODE")},
        {QStringLiteral("CODE"), QStringLiteral("LIBELLE"), QStringLiteral("MONTANT"), QStringLiteral("FAMILLE")}, owner)
    , modele_(TblEcoPart.SQLText())
{
    TblEcoPart.SetSQL(QString(modele_).replace(QStringLiteral("%s"), QString()));
    DsEcoPart.AutoEdit = false;
    QrTestEP.SetSQL(QStringLiteral("SELECT CODE FROM ECO_PART WHERE CODE = :CODE"));
    SpSuppEP.SetDatabase(&MdBaseFactDev->VaDovuzADO);
    SpSuppEP.StoredProcName = QStringLiteral("SUPP_ECO_PART");
    TblEcoPart.AddField(QStringLiteral("CODE"), ftString, 15).SetDisplayLabel(QStringLiteral("Code"));
    TblEcoPart.AddField(QStringLiteral("LIBELLE"), ftString, 50).SetDisplayLabel(QStringLiteral("Libellé"));
    TblEcoPart.AddField(QStringLiteral("MONTANT"), ftFloat).SetDisplayLabel(QStringLiteral("Montant éco participation"));
    TblEcoPart.AddField(QStringLiteral("FAMILLE"), ftString, 50).SetDisplayLabel(QStringLiteral("Famille"));
    TblEcoPart.OnNewRecord = [](TDataSet& ds) {
        ds.FieldByName(QStringLiteral("CODE")).SetAsString(QString(QStringLiteral("")));
        ds.FieldByName(QStringLiteral("LIBELLE")).SetAsString(QString(QStringLiteral("")));
        ds.FieldByName(QStringLiteral("MONTANT")).SetAsFloat(0);
    };
    TblEcoPart.BeforePost = [this](TDataSet& ds) { TblEcoPartBeforePost(ds); };
    TblEcoPart.BeforeDelete = [this](TDataSet& ds) { TblEcoPartBeforeDelete(ds); };
}

TMdEcoPart::~TMdEcoPart()
{
    if (MdEcoPart == this)
        MdEcoPart = nullptr;
}

bool TMdEcoPart::CodeReserve(const QString& Code)
{
    return Code.toUpper() == QStringLiteral("AUCUN");
}

void TMdEcoPart::Rechercher(const QString& Code, const QString& Libelle)
{
    QStringList conditions;
    std::vector<std::pair<QString, QString>> valeurs;
    if (!Code.trimmed().isEmpty()) {
        conditions << QStringLiteral("UPPER(CODE) LIKE :RECH_CODE");
        valeurs.emplace_back(QStringLiteral("RECH_CODE"), QLatin1Char('%') + Code.toUpper() + QLatin1Char('%'));
    }
    if (!Libelle.trimmed().isEmpty()) {
        conditions << QStringLiteral("LOWER(LIBELLE) LIKE :RECH_LIBELLE");
        valeurs.emplace_back(QStringLiteral("RECH_LIBELLE"), QLatin1Char('%') + Libelle.toLower() + QLatin1Char('%'));
    }
    TblEcoPart.Close();
    TblEcoPart.SetSQL(QString(modele_).replace(
        QStringLiteral("%s"), conditions.isEmpty() ? QString() : QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "))));
    for (const auto& [nom, valeur] : valeurs)
        TblEcoPart.ParamByName(nom).SetAsString(valeur);
    Ouvrir();
}

void TMdEcoPart::TblEcoPartBeforePost(TDataSet& ds)
{
    Obligatoire("CODE", QStringLiteral("EdCode"));
    Obligatoire("LIBELLE", QStringLiteral("EdLibelle"));
    if (ErreurChampNumNonRenseigne(ds.FieldByName(QStringLiteral("MONTANT")))) {
        Focus(QStringLiteral("EdMontant"));
        Abort();
    }
    if (ds.State() == dsInsert && Trouve(QrTestEP, {{"CODE", ds.FieldByName(QStringLiteral("CODE")).AsString()}}))
        Refuser(QStringLiteral("Le code existe déjà, veuillez vérifier votre saisie"));
}

void TMdEcoPart::TblEcoPartBeforeDelete(TDataSet& ds)
{
    const QString code = ds.FieldByName(QStringLiteral("CODE")).AsString();
    if (CodeReserve(code))
        Refuser(QStringLiteral("Il vous est impossible de supprimer ce code"));
    ExecuterProcedure(SpSuppEP, {{"CODE", code}});
    if (SpSuppEP.ParamByName(QStringLiteral("SUPP_POSSIBLE")).AsString() == QStringLiteral("F"))
        Refuser(QStringLiteral("Cette éco-participation est utilisée dans "
                               "l'application, <B>suppression impossible</B>"));
}
