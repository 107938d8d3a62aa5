#pragma once
// The add-on's mail templates (MODELES_MAIL, one row), as the template window edits them. Only
// the two bodies and two copy flags that window changes are written back, so the bodies the main
// program keeps in the same row stay as they are.

#include "DataSource.h"
#include "Query.h"
#include "UpdateSQL.h"

#include <QObject>

class TMdModeleMail : public QObject {
    Q_OBJECT
public:
    // Bound to the add-on's connection; a posted row is written at once in its own transaction.
    explicit TMdModeleMail(QObject* owner = nullptr);

    TQuery TblModelesMail;
    TUpdateSQL UpdModelesMail;
    TDataSource DsModelesMail;

    void TblModelesMailAfterPost(TDataSet& DataSet);
};

inline TMdModeleMail* MdModeleMail = nullptr;
