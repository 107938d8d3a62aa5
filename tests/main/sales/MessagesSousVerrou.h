#pragma once
// The messages of a write, each with whether the connection held a transaction, and the locks of
// the series in it, while the box waited for the user.

#include "MBaseFactDev.h"
#include "ScriptedMessages.h"

#include <QList>

struct MessagesSousVerrou : ScriptedMessages {
    QList<bool> sousVerrou;
    bool MessageDlgInfo(const QString& Message) override
    {
        sousVerrou << MdBaseFactDev->VaDovuzADO.InTransaction();
        return ScriptedMessages::MessageDlgInfo(Message);
    }
    bool MessageDlgErreur(const QString& Message) override
    {
        sousVerrou << MdBaseFactDev->VaDovuzADO.InTransaction();
        return ScriptedMessages::MessageDlgErreur(Message);
    }
};
