#pragma once
// "Paramétrage Messagerie": the account type and the sender, the SMTP and POP3 servers with
// their credentials and options, saved as the row of PARAM_MAIL.

#include "MParamMessagerie.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TclMailAccounts;

class TFrmAccounts : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAccounts(QWidget* parent = nullptr);

    TMdParamMessagerie Module;
    QTabWidget* Pages;
    QButtonGroup* RGMessagerie;
    QLineEdit *EdtName, *edtEMail, *edtSMTPServer, *edtSMTPUser, *edtSMTPPassword, *edtPOP3Server, *edtPOP3User, *edtPOP3Password, *edtSMTPPort,
        *edtPOP3Port;
    QCheckBox *CbxAfficherMotDePasse, *CbxAfficheMdPPOP, *cbSMTPSPA, *cbPOP3SPA, *cbSMTPUseSSL, *cbSendImmediately, *cbPOP3UseSSL, *cbLeaveMessage;
    QPushButton *BtnEnregistrer, *BtnAnnuler, *BtnFermer;

    void Enregistrer();
    void Annuler();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Afficher();
    void VersModule();
    void ChoisirType(int Id);
};

// The dialog on the account; on a save, the account takes the screen's values. Any other close
// leaves it as it was.
void ParametrerCompteMail(TclMailAccounts& Compte);
