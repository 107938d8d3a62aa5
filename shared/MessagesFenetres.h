#pragma once
// The message routines shown as the programs' own boxes: each call creates its box, shows it
// modally in front of the application, reads the answer and destroys the box.

#include "Messages.h"
#include "Programme.h"

class MessagesFenetres : public MessageHandler {
public:
    explicit MessagesFenetres(Programme programme);
    ~MessagesFenetres() override;

    bool MessageDlgInfo(const QString& Messages) override;
    bool MessageDlgErreur(const QString& Messages) override;
    bool MessageDlgInfoAsk(const QString& Ligne1, const QString& Ligne2, const QString& Btn1, const QString& Btn2) override;
    int MessageDlgInfoAsk_3Btn(const QString& Ligne1, const QString& Ligne2, const QString& Btn1, const QString& Btn2) override;
    bool MessageConfValidationTVA() override;
    void ShowMessage(const QString& text) override;

private:
    Programme programme_;
};

// Installs the boxes of that program for the rest of the run; each program calls it at start-up.
void InstallerMessagesApplication(Programme programme);
