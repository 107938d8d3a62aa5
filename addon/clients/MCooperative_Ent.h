#pragma once
// The member companies of a cooperative (COOP_ENTREPRISE), numbered by the cooperative from 1. A
// new member comes from its SIRET only: the number is checked, then the establishment is read at
// INSEE and fills the row, which is written once filled.

#include "DataSource.h"
#include "Query.h"
#include "UpdateSQL.h"

#include <QObject>
#include <QString>

class TMdCooperative_Ent : public QObject {
    Q_OBJECT
public:
    // Bound to the add-on's connection; a posted row is written at once in its own transaction.
    explicit TMdCooperative_Ent(QObject* owner = nullptr);

    TQuery TblCoopEntreprise;
    TUpdateSQL UpdCoopEntreprise;
    TDataSource DsCoopEntreprise;
    TQuery QrRechSiret;
    TQuery QrNumAdherent;

    // The member of that SIRET, filled at INSEE into the row being inserted (appended when none
    // is) and left current; false, after its message, when the number is blank or wrong, already
    // a member, the token refused, or the service answered nothing to fill. The service's
    // refusals end with a silent abort; no half-filled row remains.
    bool AjouterAdherent(const QString& Siret);
};

inline TMdCooperative_Ent* MdCooperative_Ent = nullptr;
