/*
 * Holds the two editable settings rows and the list of banks offered beside them. The constructor
 * gives each query its SQL and its write-back, Ouvrir reads the three tables, and the two Editer
 * methods then make a row ready for typing. A post goes through AfterPost to the base module's
 * AppliquerCache, so that module must exist first.
 */
#include "MParametrage.h"

#include "LigneUnique.h"
#include "MBaseFactDevComplement.h"
#include "UComponents.h"

TMdParametrage::TMdParametrage(QObject* owner)
    : QObject(owner)
    , QrServPers(this)
    , UpdServPers(this)
    , DsServPers(this)
    , QrSAPParam(this)
    , UpdSAPParam(this)
    , DsSAPParam(this)
    , QrBanque(this)
{
    QrServPers.setObjectName(QStringLiteral("QrServPers"));
    QrServPers.SetSQL(QStringLiteral("SELECT * FROM SERV_PERS"));
    // ID finds the row to update, which is why EditerServPers gives a new row its ID.
    QrServPers.WriteThrough(UpdServPers, QStringLiteral("SERV_PERS"), {QStringLiteral("ID")});
    QrSAPParam.setObjectName(QStringLiteral("QrSAPParam"));
    QrSAPParam.SetSQL(QStringLiteral("SELECT SAP_AUTORISER_ACCES, SAP_CALCUL_AUTO, SAP_COMPTE_KO, RBA_NOM FROM SAP_PARAM"));
    // No key: the row is found by the values read of its four columns, RBA_NOM being empty at first.
    QrSAPParam.WriteThrough(UpdSAPParam, QStringLiteral("SAP_PARAM"), {});
    QrBanque.setObjectName(QStringLiteral("QrBanque"));
    QrBanque.SetSQL(QStringLiteral("SELECT RBA_NOM, RBA_LIB FROM BANQUE ORDER BY RBA_NOM"));
    // QrBanque is left out: it has no write-back, so there is nothing to apply after a post.
    for (TQuery* table : {&QrServPers, &QrSAPParam})
        table->AfterPost = [](TDataSet& DataSet) { Complement::MdBaseFactDev->AppliquerCache(DataSet); };
    DsServPers.SetDataSet(&QrServPers);
    DsSAPParam.SetDataSet(&QrSAPParam);
    InitDataModule(*this, Complement::MdBaseFactDev->VaDovuzADO);
}

void TMdParametrage::Ouvrir()
{
    // Closing first makes a repeated call read the tables afresh, so that changes made elsewhere
    // since the last call are seen.
    for (TQuery* table : {&QrServPers, &QrBanque, &QrSAPParam}) {
        table->Close();
        table->Open();
    }
}

void TMdParametrage::EditerServPers()
{
    // The function fills a row only when the table was empty; that single row takes ID 1.
    EditerLigneUnique(QrServPers, [](TDataSet& Nouvelle) { Nouvelle.FieldByName(QStringLiteral("ID")).SetAsInteger(1); });
}

void TMdParametrage::EditerSAPParam()
{
    // A new row starts with its three options at "F", so each is off until the user turns it on;
    // RBA_NOM is left unset until a bank is chosen.
    EditerLigneUnique(QrSAPParam, [](TDataSet& Nouvelle) {
        for (const char* option : {"SAP_AUTORISER_ACCES", "SAP_CALCUL_AUTO", "SAP_COMPTE_KO"})
            Nouvelle.FieldByName(QLatin1StringView(option)).SetAsString(QStringLiteral("F"));
    });
}
