#pragma once
// The one mail account of the built-in client and its file accounts.dat. The two passwords are
// clear in memory; the file holds them protected (ProtegerSecret), and a value read without the
// protection's tag is an older clear one, used as it is and protected at the next save.

#include <QString>

class TclMailAccounts {
public:
    QString Name; // empty: no account is configured
    QString EMail;
    QString POP3Server;
    QString POP3User;
    QString POP3Password;
    QString SMTPServer;
    QString SMTPUser;
    QString SMTPPassword;
    bool POP3Sasl = false;
    bool SMTPSasl = false;
    int POP3Port = 110;
    int SMTPPort = 25;
    bool POP3UseSSL = false;
    bool SMTPUseSSL = false;
    bool LeaveMessage = false;
    int TimeOut = 60; // stored only
    bool SendImmediately = true;

    // A missing file changes nothing. A damaged one keeps what was read before the damage and
    // throws the error.
    void LoadFromFile(const QString& Chemin);
    // The file is written anew; an error is thrown.
    void SaveToFile(const QString& Chemin) const;
};
