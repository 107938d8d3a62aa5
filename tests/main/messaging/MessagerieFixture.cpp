/*
 * Sets up a messaging module and its wait window on top of the parameters fixture, with TMPDIR
 * moved under the test's home. SetUp wires the two objects to each other and TearDown takes them
 * apart window first. The helpers then fill the account, the outbox or the customer tables a test
 * starts from.
 */
#include "MessagerieFixture.h"

#include "MessageMail.h"

void MessagerieFixture::SetUp()
{
    ParametersFixture::SetUp();
    // TMPDIR belongs to the whole process, so its value is kept here for TearDown to put back for
    // later tests.
    ancienTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", home.path().toLocal8Bit());
    AutoriteMail();
    md = std::make_unique<TMdMessagerie>();
    attente = std::make_unique<TFrmAttEnvoiMessage>();
    // The callback reads md when the window stops a sending, while md keeps a plain pointer to the
    // window. That is why TearDown destroys the window before the module.
    attente->OnArreter = [this] { md->ArreterEnvoi(); };
    md->Attente = attente.get();
}

void MessagerieFixture::TearDown()
{
    attente.reset();
    md.reset();
    qputenv("TMPDIR", ancienTmp);
    ParametersFixture::TearDown();
}

void MessagerieFixture::compte(int PortSmtp, int PortPop3, const QString& MotDePasse)
{
    TclMailAccounts& c = md->Comptes;
    c.Name = QStringLiteral("Société Test");
    c.EMail = QStringLiteral("moi@exemple.fr");
    c.SMTPServer = c.POP3Server = QStringLiteral("localhost");
    c.SMTPUser = c.POP3User = QStringLiteral("compte");
    c.SMTPPassword = c.POP3Password = MotDePasse;
    c.SMTPPort = PortSmtp;
    c.POP3Port = PortPop3;
    c.SMTPUseSSL = c.POP3UseSSL = true;
}

TclMailMessageItem* MessagerieFixture::enAttente(const QString& A, const QString& Sujet, const QString& Cc)
{
    TMessageMail mail;
    // The sender is taken from the account as it stands now, so compte() has to run first.
    mail.DefinirExpediteur(FormeAffichee(md->Comptes.Name, md->Comptes.EMail));
    mail.DefinirA(A);
    mail.DefinirCc(Cc);
    mail.DefinirSujet(Sujet);
    mail.Construire(QStringLiteral("Bonjour"), QStringLiteral("<p>Bonjour</p>"), {}, {});
    TclMailMessageItem* item = md->Messages.Ajouter();
    item->SetMailMessage(mail.Lignes());
    item->SetStatus(msOutbox);
    return item;
}

void MessagerieFixture::contact(const QString& CliCode, const QString& Nom, const QString& Mail)
{
    // A customer already there is kept, so a second call with the same code adds a contact to it.
    if (valeur(QStringLiteral("Select Count(*) From CLIENT Where CLI_CODE = :C"), {{QStringLiteral("C"), CliCode}}).toInt() == 0)
        inserer(QStringLiteral("CLIENT"), {{QStringLiteral("CLI_CODE"), CliCode}, {QStringLiteral("CLI_RAISOC"), Nom}});
    inserer(QStringLiteral("CONTACT_CLIENT"),
        {{QStringLiteral("CLI_CODE"), CliCode}, {QStringLiteral("CLI_INTERLOCUTEUR"), Nom}, {QStringLiteral("CLI_MAIL"), Mail},
            {QStringLiteral("ENVOI_FACT"), QStringLiteral("F")}});
}

int MessagerieFixture::lignesJournal(const char* Recept)
{
    return valeur(QStringLiteral("Select Count(*) From MAIL_CLIENT Where RECEPT = :R"), {{QStringLiteral("R"), QString::fromLatin1(Recept)}}).toInt();
}
