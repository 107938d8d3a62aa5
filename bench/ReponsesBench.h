#pragma once
// The user's answers of the timed programs: every box accepted unseen, no to a question (a log
// is not viewed), the first choice of a three-button question; the last error kept to report.

#include "Messages.h"

#include <QString>

class TReponsesBench : public MessageHandler {
public:
    bool MessageDlgInfo(const QString&) override { return true; }
    bool MessageDlgErreur(const QString& Messages) override
    {
        erreur = Messages;
        return true;
    }
    bool MessageDlgInfoAsk(const QString&, const QString&, const QString&, const QString&) override { return false; }
    int MessageDlgInfoAsk_3Btn(const QString&, const QString&, const QString&, const QString&) override { return 0; }
    bool MessageConfValidationTVA() override { return false; }
    void ShowMessage(const QString&) override { }

    QString erreur;
};
