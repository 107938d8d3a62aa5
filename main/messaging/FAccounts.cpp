/*
 * Lets the user edit the mail account settings held by the dialog's data module. Showing the
 * dialog opens the module and Afficher copies its values into the widgets; VersModule copies them
 * the other way before a change of account type or a save. The checks and the saving work on the
 * module, not on the widgets, so that copy has to come first. The two passwords travel through
 * members of the module, apart from the named fields. ParametrerCompteMail runs the dialog and
 * hands the settings to the caller's account once they are accepted.
 */
#include "FAccounts.h"

#include "BoutonVerre.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"
#include "clMailAccounts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// The object name is not decoration: Enregistrer finds the control to focus by the name a refused
// check gives.
QLineEdit* Champ(QWidget* Parent, const char* Nom, int Longueur = 60)
{
    auto* champ = new QLineEdit(Parent);
    champ->setObjectName(QLatin1String(Nom));
    champ->setMaxLength(Longueur);
    return champ;
}

QCheckBox* Case(QWidget* Parent, const char* Nom, const QString& Texte)
{
    auto* c = new QCheckBox(Texte, Parent);
    c->setObjectName(QLatin1String(Nom));
    return c;
}

QLineEdit* MotDePasse(QWidget* Parent, const char* Nom, QCheckBox* Afficher)
{
    QLineEdit* champ = Champ(Parent, Nom, 30);
    champ->setEchoMode(QLineEdit::Password);
    // The field is the context object of the connection, so the lambda is dropped with the field
    // it captures.
    QObject::connect(
        Afficher, &QCheckBox::toggled, champ, [champ](bool clair) { champ->setEchoMode(clair ? QLineEdit::Normal : QLineEdit::Password); });
    return champ;
}

} // namespace

// Builds the widgets without any data; the values come when the dialog is shown. Qt parents own
// the widgets, so nothing is deleted by hand.
TFrmAccounts::TFrmAccounts(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAccounts"));
    setWindowTitle(QStringLiteral("Paramétrage Messagerie"));
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));

    auto* general = new QWidget(Pages);
    auto* types = new QGroupBox(QStringLiteral("Type de messagerie *"), general);
    auto* grilleTypes = new QGridLayout(types);
    RGMessagerie = new QButtonGroup(this);
    const QString libelles[] = {QStringLiteral("MS-Outlook / Windows Mail / Thunderbird"), QStringLiteral("GMail"), QStringLiteral("Yahoo"),
        QStringLiteral("Live"), QStringLiteral("La Poste (laposte.net)"), QStringLiteral("Autre (orange.fr, free.fr, sfr.fr...)")};
    // The button's id is its rank in the labels and also the value stored in ID, so reordering the
    // labels would change the meaning of saved accounts.
    for (int id = 0; id < 6; ++id) {
        auto* bouton = new QRadioButton(libelles[id], types);
        bouton->setObjectName(QStringLiteral("RGMessagerie%1").arg(id));
        RGMessagerie->addButton(bouton, id);
        // Fills the grid by columns of three: id 4 lands in row 1, column 1.
        grilleTypes->addWidget(bouton, id % 3, id / 3);
    }
    // idClicked answers to a click and not to setChecked, so Afficher can check a button without
    // coming back into ChoisirType.
    connect(RGMessagerie, &QButtonGroup::idClicked, this, &TFrmAccounts::ChoisirType);
    EdtName = Champ(general, "EdtName");
    edtEMail = Champ(general, "edtEMail");
    auto* utilisateur = new QGroupBox(QStringLiteral("Informations utilisateur"), general);
    auto* formeUtilisateur = new QFormLayout(utilisateur);
    // Adding the edit to this form moves it under the group box, whatever parent it was created
    // with.
    formeUtilisateur->addRow(QStringLiteral("Nom *"), EdtName);
    formeUtilisateur->addRow(QStringLiteral("Adresse de messagerie *"), edtEMail);
    auto* pageGeneral = new QVBoxLayout(general);
    pageGeneral->addWidget(types);
    pageGeneral->addWidget(utilisateur);
    // Enregistrer compares the tab titles with the page named by a refused check, so renaming a
    // tab means renaming it in the checks too.
    Pages->addTab(general, QStringLiteral("Général"));

    auto* serveurs = new QWidget(Pages);
    edtSMTPServer = Champ(serveurs, "edtSMTPServer");
    edtSMTPServer->setToolTip(QStringLiteral("Saisir le nom du serveur pour l'envoi de vos messages\nexemple : smtp.gmail.com"));
    edtSMTPUser = Champ(serveurs, "edtSMTPUser");
    edtSMTPUser->setToolTip(QStringLiteral("Saisir le nom utilisateur de votre compte de messagerie\nexemple : dupont@gmail.com"));
    // Created before the password edit, because MotDePasse connects to this box at once.
    CbxAfficherMotDePasse = Case(serveurs, "CbxAfficherMotDePasse", QStringLiteral("Afficher le mot de passe"));
    edtSMTPPassword = MotDePasse(serveurs, "edtSMTPPassword", CbxAfficherMotDePasse);
    cbSMTPSPA = Case(serveurs, "cbSMTPSPA", QStringLiteral("Connexion avec authenfication par mot de passe"));
    edtPOP3Server = Champ(serveurs, "edtPOP3Server");
    edtPOP3Server->setToolTip(QStringLiteral("Saisir le nom du serveur pour réception de vos messages\nexemple : pop.gmail.com"));
    edtPOP3User = Champ(serveurs, "edtPOP3User");
    // Copies the tip of the SMTP user, which therefore has to be set before this point.
    edtPOP3User->setToolTip(edtSMTPUser->toolTip());
    CbxAfficheMdPPOP = Case(serveurs, "CbxAfficheMdPPOP", QStringLiteral("Afficher le mot de passe"));
    edtPOP3Password = MotDePasse(serveurs, "edtPOP3Password", CbxAfficheMdPPOP);
    cbPOP3SPA = Case(serveurs, "cbPOP3SPA", QStringLiteral("Connexion avec authenfication par mot de passe"));
    auto* smtp = new QGroupBox(QStringLiteral("Envoi des messages (SMTP)"), serveurs);
    auto* formeSmtp = new QFormLayout(smtp);
    formeSmtp->addRow(QStringLiteral("Serveur SMTP"), edtSMTPServer);
    formeSmtp->addRow(QStringLiteral("Nom d'utilisateur"), edtSMTPUser);
    formeSmtp->addRow(QStringLiteral("Mot de passe"), edtSMTPPassword);
    formeSmtp->addRow(CbxAfficherMotDePasse);
    formeSmtp->addRow(cbSMTPSPA);
    auto* pop3 = new QGroupBox(QStringLiteral("Réception des messages (POP3)"), serveurs);
    auto* formePop3 = new QFormLayout(pop3);
    formePop3->addRow(QStringLiteral("Serveur POP"), edtPOP3Server);
    formePop3->addRow(QStringLiteral("Nom d'utilisateur"), edtPOP3User);
    formePop3->addRow(QStringLiteral("Mot de passe"), edtPOP3Password);
    formePop3->addRow(CbxAfficheMdPPOP);
    formePop3->addRow(cbPOP3SPA);
    auto* pageServeurs = new QVBoxLayout(serveurs);
    pageServeurs->addWidget(smtp);
    pageServeurs->addWidget(pop3);
    Pages->addTab(serveurs, QStringLiteral("Serveurs"));

    auto* avance = new QWidget(Pages);
    edtSMTPPort = Champ(avance, "edtSMTPPort", 5);
    edtPOP3Port = Champ(avance, "edtPOP3Port", 5);
    // Keeps letters out of the ports. An empty edit stays possible and is saved as a null value by
    // VersModule.
    for (QLineEdit* port : {edtSMTPPort, edtPOP3Port})
        port->setValidator(new QIntValidator(0, 65535, port));
    cbSMTPUseSSL = Case(avance, "cbSMTPUseSSL", QStringLiteral("Utiliser une connexion sécurisée (TLS/SSL)"));
    cbSendImmediately = Case(avance, "cbSendImmediately", QStringLiteral("Envoi immédiat des messages"));
    cbPOP3UseSSL = Case(avance, "cbPOP3UseSSL", QStringLiteral("Utiliser une connexion sécurisée (SSL)"));
    cbLeaveMessage = Case(avance, "cbLeaveMessage", QStringLiteral("Conserver une copie du message sur le serveur"));
    auto* formeAvance = new QFormLayout(avance);
    formeAvance->addRow(QStringLiteral("Port SMTP"), edtSMTPPort);
    formeAvance->addRow(cbSMTPUseSSL);
    formeAvance->addRow(cbSendImmediately);
    formeAvance->addRow(QStringLiteral("Port POP3"), edtPOP3Port);
    formeAvance->addRow(cbPOP3UseSSL);
    formeAvance->addRow(cbLeaveMessage);
    Pages->addTab(avance, QStringLiteral("Avancé"));

    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmAccounts::Enregistrer);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmAccounts::Annuler);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnEnregistrer);
    bas->addWidget(BtnAnnuler);
    bas->addWidget(BtnFermer);
    auto* racine = new QVBoxLayout(this);
    racine->addWidget(Pages);
    racine->addLayout(bas);
}

void TFrmAccounts::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The module has to be open before Afficher reads its fields.
    Module.Ouvrir();
    Afficher();
    // Index 1 is the "Serveurs" page, from the order in which the tabs were added.
    Pages->setCurrentIndex(1);
}

void TFrmAccounts::Afficher()
{
    TMdParamMessagerie& m = Module;
    const int id = m.TblParamMessagerie.FieldByName(QStringLiteral("ID")).AsInteger();
    // ID must be one of the six button ids, 0 to 5: button() returns null for any other value.
    RGMessagerie->button(id)->setChecked(true);
    EdtName->setText(m.Texte("NAME"));
    edtEMail->setText(m.Texte("ADR_MAIL"));
    edtSMTPServer->setText(m.Texte("SMTP_SERVEUR"));
    edtSMTPUser->setText(m.Texte("USER_NAME_SMTP"));
    // The password comes from a member of the module instead of a field, and VersModule gives it
    // back to the same member.
    edtSMTPPassword->setText(m.MotDePasseSmtp);
    edtPOP3Server->setText(m.Texte("POP3_SERVEUR"));
    edtPOP3User->setText(m.Texte("USER_NAME_POP3"));
    edtPOP3Password->setText(m.MotDePassePop3);
    edtSMTPPort->setText(m.Texte("PORT_SMTP"));
    edtPOP3Port->setText(m.Texte("PORT_POP3"));
    cbSMTPSPA->setChecked(m.Drapeau("LOGIN_SECURE_SMTP"));
    cbPOP3SPA->setChecked(m.Drapeau("LOGIN_SECURE_POP3"));
    cbSMTPUseSSL->setChecked(m.Drapeau("SSL_SMTP"));
    cbPOP3UseSSL->setChecked(m.Drapeau("SSL_POP3"));
    cbSendImmediately->setChecked(m.Drapeau("ENVOI_IMMEDIAT"));
    cbLeaveMessage->setChecked(m.Drapeau("COPY_SUR_SERVEUR_POP"));
    // Type 0, the mail programs installed on the computer, leaves nothing to enter here: the edits
    // and check boxes are greyed, while the type buttons stay usable to choose another.
    const bool actif = id != 0;
    // findChildren searches the whole tree, so the edits of the three pages are reached, and one
    // added later would follow the same rule.
    for (QWidget* w : findChildren<QLineEdit*>())
        w->setEnabled(actif);
    for (QCheckBox* c : findChildren<QCheckBox*>()) {
        c->setEnabled(actif);
        // Unchecking a box that was checked fires toggled, which masks its password again; each
        // refresh thus ends with both passwords hidden.
        if (c == CbxAfficherMotDePasse || c == CbxAfficheMdPPOP)
            c->setChecked(false);
    }
}

void TFrmAccounts::ChoisirType(int Id)
{
    // What has been typed goes to the module first, otherwise the Afficher below would overwrite
    // it with the older values.
    VersModule();
    if (Id == 0)
        Module.ViderCompte();
    else
        Module.Ecrire("ID", Id);
    // Needed for both branches: it shows what the module now holds and greys or enables the
    // controls for the new type.
    Afficher();
}

void TFrmAccounts::VersModule()
{
    TMdParamMessagerie& m = Module;
    // The flags are stored as the letters "T" and "F", not as booleans.
    const auto tf = [](QCheckBox* c) { return c->isChecked() ? QStringLiteral("T") : QStringLiteral("F"); };
    // An empty port becomes a null value and not 0, so "no port given" stays distinct from a
    // number; "587" becomes 587.
    const auto port = [](QLineEdit* e) { return e->text().trimmed().isEmpty() ? QVariant() : QVariant(e->text().toInt()); };
    // checkedId() is -1 when no button is checked; Afficher checks one before the user can act.
    m.Ecrire("ID", RGMessagerie->checkedId());
    m.Ecrire("NAME", EdtName->text());
    m.Ecrire("ADR_MAIL", edtEMail->text());
    m.Ecrire("SMTP_SERVEUR", edtSMTPServer->text());
    m.Ecrire("USER_NAME_SMTP", edtSMTPUser->text());
    m.MotDePasseSmtp = edtSMTPPassword->text();
    m.Ecrire("POP3_SERVEUR", edtPOP3Server->text());
    m.Ecrire("USER_NAME_POP3", edtPOP3User->text());
    m.MotDePassePop3 = edtPOP3Password->text();
    m.Ecrire("PORT_SMTP", port(edtSMTPPort));
    m.Ecrire("PORT_POP3", port(edtPOP3Port));
    m.Ecrire("LOGIN_SECURE_SMTP", tf(cbSMTPSPA));
    m.Ecrire("LOGIN_SECURE_POP3", tf(cbPOP3SPA));
    m.Ecrire("SSL_SMTP", tf(cbSMTPUseSSL));
    m.Ecrire("SSL_POP3", tf(cbPOP3UseSSL));
    m.Ecrire("ENVOI_IMMEDIAT", tf(cbSendImmediately));
    m.Ecrire("COPY_SUR_SERVEUR_POP", tf(cbLeaveMessage));
}

void TFrmAccounts::Enregistrer()
{
    // Verifier takes no argument and sees the module alone, so the widgets are copied before it is
    // called.
    VersModule();
    if (const std::optional<TRefusCompte> refus = Module.Verifier()) {
        // A title that matches no tab leaves the current page as it is.
        for (int i = 0; i < Pages->count(); ++i)
            if (Pages->tabText(i) == refus->Page)
                Pages->setCurrentIndex(i);
        // Focus comes after the change of page, since a control on a hidden page would not receive
        // the keyboard.
        if (auto* controle = findChild<QWidget*>(refus->Controle))
            controle->setFocus();
        // Returning without done() keeps the dialog open with the entry intact.
        return;
    }
    // The dialog closes as accepted only when ExecuterCommande returns true; otherwise it stays
    // open and the user can try again or cancel.
    if (ExecuterCommande([this] { Module.Enregistrer(); }))
        done(QDialog::Accepted);
}

void TFrmAccounts::Annuler()
{
    // The pointer is tested first because the settings may not exist; in that case, or with the
    // confirmation turned off, the cancel goes ahead without a question. Answering no leaves both
    // the module and the dialog as they were.
    if (ParamGeneraux != nullptr && ParamGeneraux->WConfAnnulation() && !MessageDlgInfoAsk(QStringLiteral("Voulez-vous annuler votre saisie ?")))
        return;
    // The module drops its changes before the dialog closes with a rejected result, so
    // ParametrerCompteMail copies nothing.
    Module.Annuler();
    reject();
}

// Compte is written only after a successful save; any other way out of the dialog leaves it
// unchanged.
void ParametrerCompteMail(TclMailAccounts& Compte)
{
    // The dialog lives until the end of the function, so its module can still be read once exec()
    // has returned.
    const auto fiche = std::make_unique<TFrmAccounts>();
    if (fiche->exec() == QDialog::Accepted)
        CopierVersCompte(fiche->Module, Compte);
}
