/*
 * Runs the BeforeCommit hook ahead of rollbacks as well as commits, and finds the first session
 * database marked as principal.
 */
#include "VclDeriv.h"

void TSDataBase::Commit()
{
    if (BeforeCommit)
        BeforeCommit(*this);
    TDatabase::Commit();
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
