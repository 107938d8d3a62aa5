#pragma once
// The one way every part of both programs speaks to the user. The routines forward to the installed
// handler: the screens install the boxes, a test installs a script. No widget header here, so the
// data modules can use it.

#include <QString>

// Answer of the last three-button question (0 first button, 1 second, 2 "Abandonner").
extern int Choix;

class MessageHandler {
public:
    virtual ~MessageHandler() = default;

    virtual bool MessageDlgInfo(const QString& Messages) = 0;
    virtual bool MessageDlgErreur(const QString& Messages) = 0;
    virtual bool MessageDlgInfoAsk(const QString& Ligne1, const QString& Ligne2, const QString& Btn1, const QString& Btn2) = 0;
    virtual int MessageDlgInfoAsk_3Btn(const QString& Ligne1, const QString& Ligne2, const QString& Btn1, const QString& Btn2) = 0;
    virtual bool MessageConfValidationTVA() = 0;
    virtual void ShowMessage(const QString& text) = 0;
};

// The handler stays owned by the caller; nullptr removes it.
void SetMessageHandler(MessageHandler* handler);
MessageHandler* CurrentMessageHandler();

// Without a handler nothing may wait for an answer: the text goes to stderr and the answer is the
// negative one (false, or 2 for the three-button question).
bool MessageDlgInfo(const QString& Messages);
bool MessageDlgErreur(const QString& Messages);
bool MessageDlgInfoAsk(const QString& Ligne1, const QString& Ligne2 = QString(), const QString& Btn1 = QString(), const QString& Btn2 = QString());
int MessageDlgInfoAsk_3Btn(const QString& Ligne1, const QString& Ligne2, const QString& Btn1, const QString& Btn2);
bool MessageConfValidationTVA();
void ShowMessage(const QString& text);
