#include "VclDeriv.h"

#include "Globales.h"

void TSDataBase::Commit()
{
    if (BeforeCommit)
        BeforeCommit(*this);
    const bool ecriture = InTransaction() && !InReadOnlyTransaction();
    TDatabase::Commit();
    // Every change written in a transaction passes here: the one place the figures learn of it.
    if (ecriture)
        DonneesModifiees = true;
}

void TSDataBase::Rollback()
{
    if (BeforeCommit)
        BeforeCommit(*this);
    TDatabase::Rollback();
}

TSDataBase* BasePrincipale()
{
    for (TDatabase* db : Session::Databases())
        if (auto* s = qobject_cast<TSDataBase*>(db); s && s->DatabasePrincipal)
            return s;
    return nullptr;
}
