#pragma once
// The messages of a write, each with whether the connection held a transaction, and the locks of
// the series in it, while the box waited for the user.

#include "MBaseFactDev.h"
#include "ModalDriver.h"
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

// The manual number dialog, when it next opens, given Numero; SousVerrou tells whether the
// connection held a transaction while it waited.
inline void SaisirNumero(bool& SousVerrou, const QString& Numero)
{
    SousVerrou = true;
    OnNextModal(QStringLiteral("FrmNumFact"), [&SousVerrou, Numero](QWidget* fenetre) {
        SousVerrou = MdBaseFactDev->VaDovuzADO.InTransaction();
        TypeText(fenetre, QStringLiteral("EdNumFact"), Numero);
        ClickButton(fenetre, QStringLiteral("BtnOk"));
    });
}
