/*
 * Moves the mail account between the PARAM_MAIL row, two clear password fields held beside it, and
 * the account object the mail client uses. Ouvrir has to come first: it puts the row in edit or
 * starts a new one, and fills the password fields. Verifier, ViderCompte and CopierVersCompte then
 * work on that pending row, until Enregistrer posts and writes it or Annuler drops it. Between the
 * two the passwords live outside the row, so a value put straight into a PASSWORD column is
 * overwritten at saving.
 */
#include "MParamMessagerie.h"

#include "AppSettings.h"
#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "ProtectionSecret.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"
#include "clMailAccounts.h"

namespace {

// Trimmed so that a space typed around a host in the settings does not end up in the server name.
QString Hote(const char* Nom, const char* Defaut)
{
    return OuvrirRegistre()->value(QStringLiteral("Installation/") + QLatin1String(Nom), QLatin1String(Defaut)).toString().trimmed();
}

// Handed to DeclarerModifiable beside the key. ID is listed as well as being the key, because its
// value changes: the preset's number in Ouvrir, 0 in ViderCompte.
const QStringList Colonnes{QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("ADR_MAIL"), QStringLiteral("USER_NAME_SMTP"),
    QStringLiteral("PASSWORD_SMTP"), QStringLiteral("SMTP_SERVEUR"), QStringLiteral("LOGIN_SECURE_SMTP"), QStringLiteral("PORT_SMTP"),
    QStringLiteral("SSL_SMTP"), QStringLiteral("ENVOI_IMMEDIAT"), QStringLiteral("USER_NAME_POP3"), QStringLiteral("PASSWORD_POP3"),
    QStringLiteral("POP3_SERVEUR"), QStringLiteral("LOGIN_SECURE_POP3"), QStringLiteral("PORT_POP3"), QStringLiteral("SSL_POP3"),
    QStringLiteral("COPY_SUR_SERVEUR_POP")};

// The flag columns hold the letters T and F. Drapeau accepts the exact "T" alone, so an empty
// column or a lower-case "t" reads as false.
QString TF(bool Valeur)
{
    return Valeur ? QStringLiteral("T") : QStringLiteral("F");
}

} // namespace

// The whole address is searched, not just its domain, and the first match wins: one that holds
// both "gmail" and "live" gets type 1. The order of the tests therefore matters, and it is not the
// order of the type numbers.
TPresetMessagerie PresetPourAdresse(const QString& Adresse)
{
    const QString adresse = Adresse.toLower();
    if (adresse.contains(QLatin1String("gmail")))
        return {1, Hote("SmtpGmail", "smtp.gmail.com"), Hote("Pop3Gmail", "pop.gmail.com"), true, 465, 995, true, true};
    if (adresse.contains(QLatin1String("yahoo")))
        return {2, Hote("SmtpYahoo", "smtp.mail.yahoo.com"), Hote("Pop3Yahoo", "pop.mail.yahoo.com"), true, 465, 995, true, true};
    if (adresse.contains(QLatin1String("laposte")))
        return {4, Hote("SmtpLaPoste", "smtp.laposte.net"), Hote("Pop3LaPoste", "pop.laposte.net"), false, 25, 110, false, false};
    if (adresse.contains(QLatin1String("live")))
        return {3, Hote("SmtpLive", "smtp-mail.outlook.com"), Hote("Pop3Live", "outlook.office365.com"), true, 25, 995, true, true};
    // Also the result for an empty address. With no host here but a user name filled from the
    // address by Ouvrir, Verifier refuses the account until a server is entered.
    return {5, QString(), QString(), false, 25, 110, false, false};
}

TMdParamMessagerie::TMdParamMessagerie()
{
    DeclarerModifiable(TblParamMessagerie, UpdParamMessagerie, QStringLiteral("TblParamMessagerie"), QStringLiteral("Select * From PARAM_MAIL"),
        QStringLiteral("PARAM_MAIL"), {QStringLiteral("ID")}, Colonnes);
}

QString TMdParamMessagerie::Texte(const char* Colonne)
{
    return TblParamMessagerie.FieldByName(QLatin1String(Colonne)).AsString();
}

void TMdParamMessagerie::Ecrire(const char* Colonne, const QVariant& Valeur)
{
    TblParamMessagerie.FieldByName(QLatin1String(Colonne)).SetValue(Valeur);
}

bool TMdParamMessagerie::Drapeau(const char* Colonne)
{
    return Texte(Colonne) == QLatin1String("T");
}

void TMdParamMessagerie::Ouvrir()
{
    // Closed first so that a second call reads the table again instead of keeping the rows already
    // loaded.
    TblParamMessagerie.Close();
    TblParamMessagerie.Open();
    if (!TblParamMessagerie.IsEmpty()) {
        TblParamMessagerie.Edit();
        // Decoded once here; the row keeps the protected form until Enregistrer writes both
        // columns again from these fields.
        MotDePasseSmtp = DeprotegerSecret(Texte("PASSWORD_SMTP"));
        MotDePassePop3 = DeprotegerSecret(Texte("PASSWORD_POP3"));
        return;
    }
    // No account stored yet. The new row is only pending, so Annuler leaves the table as it was.
    TblParamMessagerie.Append();
    // Entreprise can be null; the address is then empty and the preset falls through to type 5.
    const QString adresse = Entreprise != nullptr ? Entreprise->WEntMail() : QString();
    const TPresetMessagerie preset = PresetPourAdresse(adresse);
    Ecrire("ID", preset.Id);
    Ecrire("SMTP_SERVEUR", preset.HoteSmtp);
    Ecrire("POP3_SERVEUR", preset.HotePop3);
    Ecrire("LOGIN_SECURE_SMTP", TF(preset.Authentification));
    Ecrire("LOGIN_SECURE_POP3", TF(preset.Authentification));
    Ecrire("PORT_SMTP", preset.PortSmtp);
    Ecrire("PORT_POP3", preset.PortPop3);
    Ecrire("SSL_SMTP", TF(preset.TlsSmtp));
    Ecrire("SSL_POP3", TF(preset.TlsPop3));
    Ecrire("NAME", Entreprise != nullptr ? Entreprise->WEntRaisoc() : QString());
    Ecrire("ADR_MAIL", adresse);
    Ecrire("USER_NAME_SMTP", adresse);
    Ecrire("USER_NAME_POP3", adresse);
    Ecrire("ENVOI_IMMEDIAT", QStringLiteral("T"));
    Ecrire("COPY_SUR_SERVEUR_POP", QStringLiteral("T"));
    // These fields outlive the row, so they could still hold the passwords of an earlier opening.
    MotDePasseSmtp.clear();
    MotDePassePop3.clear();
}

// Needs the row in edit, so Ouvrir before it, and stores nothing by itself. ID 0 is what the rest
// relies on: Verifier then asks for nothing and CopierVersCompte leaves the account without a
// name.
void TMdParamMessagerie::ViderCompte()
{
    Ecrire("ID", 0);
    for (const char* colonne : {"NAME", "ADR_MAIL", "USER_NAME_SMTP", "USER_NAME_POP3", "SMTP_SERVEUR", "POP3_SERVEUR"})
        Ecrire(colonne, QString());
    for (const char* colonne : {"LOGIN_SECURE_SMTP", "SSL_SMTP", "LOGIN_SECURE_POP3", "SSL_POP3"})
        Ecrire(colonne, QStringLiteral("F"));
    Ecrire("PORT_SMTP", 25);
    Ecrire("PORT_POP3", 110);
    Ecrire("ENVOI_IMMEDIAT", QStringLiteral("T"));
    Ecrire("COPY_SUR_SERVEUR_POP", QStringLiteral("T"));
    MotDePasseSmtp.clear();
    MotDePassePop3.clear();
}

// Stops at the first refusal, so the caller can focus one control; an empty result means the
// account may be saved.
std::optional<TRefusCompte> TMdParamMessagerie::Verifier()
{
    const int id = TblParamMessagerie.FieldByName(QStringLiteral("ID")).AsInteger();
    // Type 0 passes unchecked, and so does any number outside 1 to 5.
    if (id < 1 || id > 5)
        return std::nullopt;
    const QString general = QStringLiteral("Général"), serveurs = QStringLiteral("Serveurs"), avance = QStringLiteral("Avancé");
    if (ErreurChampAlphaNonRenseigne(TblParamMessagerie.FieldByName(QStringLiteral("NAME"))))
        return TRefusCompte{general, QStringLiteral("EdtName")};
    if (ErreurChampAlphaNonRenseigne(TblParamMessagerie.FieldByName(QStringLiteral("ADR_MAIL"))))
        return TRefusCompte{general, QStringLiteral("edtEMail")};
    // One server's three linked values with the controls that edit them. The password is carried
    // as a value and not as a column name, because its clear form is not in the row.
    struct Groupe {
        const char *serveur, *utilisateur;
        QString motDePasse;
        const char *nom, *controleServeur, *controleUtilisateur, *controleMotDePasse, *question;
    };
    const Groupe groupes[] = {
        {"POP3_SERVEUR", "USER_NAME_POP3", MotDePassePop3, "POP3", "edtPOP3Server", "edtPOP3User", "edtPOP3Password",
            "Vous n'avez pas renseigné les paramètres de réception des messages (serveur POP3)"},
        {"SMTP_SERVEUR", "USER_NAME_SMTP", MotDePasseSmtp, "SMTP", "edtSMTPServer", "edtSMTPUser", "edtSMTPPassword",
            "Vous n'avez pas renseigné les paramètres d'envoi des messages (serveur SMTP)"},
    };
    for (const Groupe& g : groupes) {
        // Trimming serves the test only: a value made of spaces counts as missing, but what is
        // stored is not trimmed here.
        const bool serveur = !Texte(g.serveur).trimmed().isEmpty(), utilisateur = !Texte(g.utilisateur).trimmed().isEmpty(),
                   motDePasse = !g.motDePasse.trimmed().isEmpty();
        const QString nom = QLatin1String(g.nom);
        // A server left wholly blank is allowed once the user confirms, which permits an account
        // that only sends or only receives. As soon as one of the three values is given, the other
        // two become compulsory: a server alone is refused at the user name.
        if (!serveur && !utilisateur && !motDePasse) {
            if (!MessageDlgInfoAsk(QString::fromUtf8(g.question), QStringLiteral("Confirmez-vous votre saisie ?")))
                return TRefusCompte{serveurs, QLatin1String(g.controleServeur)};
            continue;
        }
        if (!serveur) {
            MessageDlgErreur(
                QStringLiteral("Le champ Serveur %1 est obligatoire si vous renseignez le nom d'utilisateur et/ou le mot de passe").arg(nom));
            return TRefusCompte{serveurs, QLatin1String(g.controleServeur)};
        }
        if (!utilisateur) {
            MessageDlgErreur(
                QStringLiteral("Le champ nom d'utilisateur est obligatoire si vous renseignez le serveur %1 et/ou le mot de passe").arg(nom));
            return TRefusCompte{serveurs, QLatin1String(g.controleUtilisateur)};
        }
        if (!motDePasse) {
            MessageDlgErreur(
                QStringLiteral("Le champ mot de passe est obligatoire si vous renseignez le serveur %1 et/ou le nom d'utilisateur").arg(nom));
            return TRefusCompte{serveurs, QLatin1String(g.controleMotDePasse)};
        }
    }
    // Both ports are required even for a server whose other values were left blank.
    if (ErreurChampNumNonRenseigne(TblParamMessagerie.FieldByName(QStringLiteral("PORT_POP3"))))
        return TRefusCompte{avance, QStringLiteral("edtPOP3Port")};
    if (ErreurChampNumNonRenseigne(TblParamMessagerie.FieldByName(QStringLiteral("PORT_SMTP"))))
        return TRefusCompte{avance, QStringLiteral("edtSMTPPort")};
    return std::nullopt;
}

void TMdParamMessagerie::Enregistrer()
{
    // The passwords go into the row before Post, while it can still be edited. Unlike the six text
    // columns below, they are not cut to 60 characters, since a shortened protected value could
    // not be decoded.
    Ecrire("PASSWORD_SMTP", ProtegerSecret(MotDePasseSmtp));
    Ecrire("PASSWORD_POP3", ProtegerSecret(MotDePassePop3));
    for (const char* colonne : {"NAME", "ADR_MAIL", "USER_NAME_SMTP", "SMTP_SERVEUR", "USER_NAME_POP3", "POP3_SERVEUR"})
        Ecrire(colonne, Texte(colonne).left(60));
    TblParamMessagerie.Post();
    ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&TblParamMessagerie});
}

// The :: is needed: the bare name would find this method, which takes no argument, instead of the
// global function.
void TMdParamMessagerie::Annuler()
{
    ::Annuler({&TblParamMessagerie});
}

void CopierVersCompte(TMdParamMessagerie& Module, TclMailAccounts& Compte)
{
    // An empty Name is how the mail client recognises that no account is set up, so type 0 drops
    // the name even if the row still holds one. The other values are copied all the same.
    const bool integre = Module.TblParamMessagerie.FieldByName(QStringLiteral("ID")).AsInteger() != 0;
    Compte.Name = integre ? Module.Texte("NAME") : QString();
    Compte.EMail = Module.Texte("ADR_MAIL");
    Compte.POP3Server = Module.Texte("POP3_SERVEUR");
    Compte.POP3User = Module.Texte("USER_NAME_POP3");
    Compte.POP3Password = Module.MotDePassePop3;
    Compte.SMTPServer = Module.Texte("SMTP_SERVEUR");
    Compte.SMTPUser = Module.Texte("USER_NAME_SMTP");
    Compte.SMTPPassword = Module.MotDePasseSmtp;
    Compte.POP3Sasl = Module.Drapeau("LOGIN_SECURE_POP3");
    Compte.SMTPSasl = Module.Drapeau("LOGIN_SECURE_SMTP");
    bool nombre = false;
    // The text is converted here so that an empty or unreadable port can be told from a real one:
    // "995" gives 995, while "" clears nombre and the standard port 110 is used. SMTP does the
    // same with 25.
    Compte.POP3Port = Module.Texte("PORT_POP3").toInt(&nombre);
    if (!nombre)
        Compte.POP3Port = 110;
    Compte.SMTPPort = Module.Texte("PORT_SMTP").toInt(&nombre);
    if (!nombre)
        Compte.SMTPPort = 25;
    Compte.POP3UseSSL = Module.Drapeau("SSL_POP3");
    Compte.SMTPUseSSL = Module.Drapeau("SSL_SMTP");
    Compte.LeaveMessage = Module.Drapeau("COPY_SUR_SERVEUR_POP");
    // Fixed here, as the row has no column for it.
    Compte.TimeOut = 60;
    Compte.SendImmediately = Module.Drapeau("ENVOI_IMMEDIAT");
}
