#pragma once
// The add-on's settings for the URSSAF service: the personal-services row (SERV_PERS, all its
// columns written back, CLIENT_SECRET in its protected form), the add-on's options (SAP_PARAM,
// found by the old values of its four columns) and the bank accounts to choose from (BANQUE, read
// only). A posted row is written at once, each dataset in its own transaction.

#include "DataSource.h"
#include "Query.h"
#include "UpdateSQL.h"

#include <QObject>

class TMdParametrage : public QObject {
    Q_OBJECT
public:
    // Bound to the add-on's connection.
    explicit TMdParametrage(QObject* owner = nullptr);

    TQuery QrServPers;
    TUpdateSQL UpdServPers;
    TDataSource DsServPers;
    TQuery QrSAPParam;
    TUpdateSQL UpdSAPParam;
    TDataSource DsSAPParam;
    TQuery QrBanque;

    void Ouvrir();
    // Each row into edit mode, or a new one on an empty table.
    void EditerServPers();
    void EditerSAPParam();
};
