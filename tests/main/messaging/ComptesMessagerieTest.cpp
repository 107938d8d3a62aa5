// The account dialog: the preset a new account takes from the company's address, its checks
// with their page, the row written with protected passwords, and the account object it fills.

#include "FAccounts.h"
#include "MessagerieFixture.h"
#include "ModalDriver.h"
#include "UClassesPDF.h"
#include "UClassesParam.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

using Kind = ScriptedMessages::Kind;

// Each case is an address and the state the dialog must reach from it with no other input. The
// fields read afterwards belong to a fresh dialog, so a value cannot survive from the previous
// case.
TEST_F(MessagerieFixture, ANewAccountTakesThePresetOfTheCompanysAddress)
{
    struct Cas {
        QString adresse;
        int id, portSmtp, portPop3;
        bool tls;
    };
    // The match ignores case, as GMail.com shows, and its order matters: live-yahoo.fr contains
    // both live and yahoo yet must give preset 2, not 3. The live.fr row mixes its values, port 25
    // for sending but 995 for reception, with TLS ticked on both sides.
    const Cas cas[] = {
        {QStringLiteral("Contact@GMail.com"), 1, 465, 995, true},
        {QStringLiteral("moi@live-yahoo.fr"), 2, 465, 995, true},
        {QStringLiteral("moi@laposte.net"), 4, 25, 110, false},
        {QStringLiteral("moi@live.fr"), 3, 25, 995, true},
        {QStringLiteral("moi@orange.fr"), 5, 25, 110, false},
    };
    for (const Cas& c : cas) {
        // The address has to be in place before the dialog is built, because nothing later in the
        // loop hands it over.
        Entreprise->SetEntMail(c.adresse);
        TFrmAccounts fiche;
        fiche.show();
        EXPECT_EQ(fiche.RGMessagerie->checkedId(), c.id) << c.adresse.toStdString();
        EXPECT_EQ(fiche.edtSMTPPort->text(), QString::number(c.portSmtp));
        EXPECT_EQ(fiche.edtPOP3Port->text(), QString::number(c.portPop3));
        EXPECT_EQ(fiche.cbSMTPUseSSL->isChecked(), c.tls);
        EXPECT_EQ(fiche.cbPOP3UseSSL->isChecked(), c.tls);
        EXPECT_EQ(fiche.edtSMTPUser->text(), c.adresse);
        EXPECT_EQ(fiche.Pages->tabText(fiche.Pages->currentIndex()), QStringLiteral("Serveurs"));
        fiche.close();
    }
}

TEST_F(MessagerieFixture, TheChecksShowTheirPage)
{
    // This preset also fills the POP3 user from the address, which is what makes the first check
    // below fire.
    Entreprise->SetEntMail(QStringLiteral("moi@orange.fr"));
    TFrmAccounts fiche;
    fiche.show();
    fiche.EdtName->setText(QStringLiteral("Société Test"));
    fiche.edtSMTPServer->setText(QStringLiteral("smtp.orange.fr"));
    fiche.edtSMTPPassword->setText(QStringLiteral("x"));
    // With server and password both empty, the user name left by the preset is enough to make the
    // server mandatory.
    fiche.edtPOP3Server->clear();
    fiche.edtPOP3Password->clear();
    fiche.Enregistrer();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Le champ Serveur POP3 est obligatoire si vous renseignez le nom d'utilisateur et/ou le mot de passe")});
    EXPECT_EQ(fiche.Pages->tabText(fiche.Pages->currentIndex()), QStringLiteral("Serveurs"));
    EXPECT_TRUE(fiche.isVisible());

    messages.clear();
    // Without user or password the missing POP3 server becomes a question instead of an error, so
    // the save can go on to the port check.
    fiche.edtPOP3User->clear();
    fiche.edtSMTPPort->setText(QStringLiteral("0"));
    // Moving back to the first page lets the later assertion prove that the failed check itself
    // changed the page.
    fiche.Pages->setCurrentIndex(0);
    // The answer has to be queued before saving, since the question is asked inside Enregistrer.
    messages.answer(true);
    fiche.Enregistrer();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        QStringList{QStringLiteral("Vous n'avez pas renseigné les paramètres de réception des messages (serveur POP3)")});
    ASSERT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).first().contains(QStringLiteral("PORT_SMTP")));
    EXPECT_EQ(fiche.Pages->tabText(fiche.Pages->currentIndex()), QStringLiteral("Avancé"));
    // Neither failed attempt may leave a row behind, even the one whose question was accepted.
    EXPECT_EQ(valeur(QStringLiteral("Select Count(*) From PARAM_MAIL")).toInt(), 0);
}

TEST_F(MessagerieFixture, ASavedAccountIsTheRowAndTheAccountObject)
{
    Entreprise->SetEntMail(QStringLiteral("moi@gmail.com"));
    TclMailAccounts compte;
    // The handler is registered first because ParametrerCompteMail opens the dialog modally; the
    // test can act on it from this callback alone.
    OnNextModal(QStringLiteral("FrmAccounts"), [](QWidget* w) {
        auto* fiche = static_cast<TFrmAccounts*>(w);
        fiche->EdtName->setText(QStringLiteral("Société Test"));
        fiche->edtSMTPPassword->setText(QStringLiteral("motsmtp"));
        fiche->edtPOP3Password->setText(QStringLiteral("motpop"));
        fiche->cbSendImmediately->setChecked(false);
        fiche->Enregistrer();
    });
    ParametrerCompteMail(compte);
    EXPECT_EQ(compte.Name, QStringLiteral("Société Test"));
    EXPECT_EQ(compte.SMTPPassword, QStringLiteral("motsmtp"));
    // The port was not typed in the handler: 465 comes from the gmail preset, so this also checks
    // that preset values reach the account object.
    EXPECT_EQ(compte.SMTPPort, 465);
    EXPECT_TRUE(compte.POP3UseSSL);
    EXPECT_FALSE(compte.SendImmediately);
    // The row's ID is the number of the chosen preset, 1 for gmail, and TypeCompteMail below gives
    // the same number.
    EXPECT_EQ(valeur(QStringLiteral("Select ID From PARAM_MAIL")).toInt(), 1);
    const QString stocke = valeur(QStringLiteral("Select PASSWORD_SMTP From PARAM_MAIL")).toString();
    EXPECT_FALSE(stocke.isEmpty());
    EXPECT_NE(stocke, QStringLiteral("motsmtp"));
    EXPECT_EQ(TypeCompteMail(), 1);

    // Type 0 empties the account: the built-in client is no longer configured.
    OnNextModal(QStringLiteral("FrmAccounts"), [](QWidget* w) {
        auto* fiche = static_cast<TFrmAccounts*>(w);
        // The reopened dialog shows the typed password although the column holds another text, so
        // the protection has to be reversible.
        EXPECT_EQ(fiche->edtSMTPPassword->text(), QStringLiteral("motsmtp"));
        // QButtonGroup::button looks up by id, not by position. A click is used because it emits
        // the signals a user's click would.
        fiche->RGMessagerie->button(0)->click();
        EXPECT_FALSE(fiche->EdtName->isEnabled());
        fiche->Enregistrer();
    });
    ParametrerCompteMail(compte);
    EXPECT_TRUE(compte.Name.isEmpty());
    EXPECT_EQ(TypeCompteMail(), 0);

    // Closed without saving, the account object keeps its values.
    compte.Name = QStringLiteral("Gardé");
    // The name is changed in memory alone and the saved type is 0, so a reload or a copy of the
    // edited field would both replace it.
    OnNextModal(QStringLiteral("FrmAccounts"), [](QWidget* w) {
        static_cast<TFrmAccounts*>(w)->EdtName->setText(QStringLiteral("Autre"));
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    ParametrerCompteMail(compte);
    EXPECT_EQ(compte.Name, QStringLiteral("Gardé"));
}
