/*
 * Sends one HTML mail with an attached file through the configured SMTP relay, and reads and
 * stores that relay's settings. EnvoiMail loads them with RelaisSmtp, connects, builds the message
 * and sends it. Connection and sending have separate try blocks so that each failure is told under
 * its own heading by Echec, which then aborts.
 */
#include "EnvoiMail.h"

#include "AppSettings.h"
#include "ClientSmtp.h"
#include "DbError.h"
#include "Horloge.h"
#include "MBaseFactDevComplement.h"
#include "MessageMail.h"
#include "Messages.h"
#include "ProtectionSecret.h"

namespace {

const QString ReglageHote = QStringLiteral("Installation/RelaisSmtp");
const QString ReglagePort = QStringLiteral("Installation/PortRelaisSmtp");
const QString ReglageCompte = QStringLiteral("Installation/CompteRelaisSmtp");
const QString ReglageMotDePasse = QStringLiteral("Installation/MotDePasseRelaisSmtp");

// Abort leaves by an exception, so callers need no return after this call.
[[noreturn]] void Echec(const QString& Entete, const ErreurMail& Erreur)
{
    MessageDlgErreur(Entete + QLatin1Char(' ') + Erreur.Texte());
    Abort();
}

QString AdresseEntreprise()
{
    TQuery& entreprise = Complement::MdBaseFactDev->QrEntreprise;
    // The company query is shared with the rest of the module: it is opened only if needed and
    // left open.
    if (!entreprise.Active())
        entreprise.Open();
    return entreprise.FieldByName(QLatin1StringView("ENT_MAIL")).AsString().trimmed();
}

} // namespace

TRelaisSmtp RelaisSmtp()
{
    const auto reglages = OuvrirRegistre();
    TRelaisSmtp relais;
    relais.Hote = reglages->value(ReglageHote).toString().trimmed();
    // Port 587 applies when the setting is absent; a text that is not a number gives 0.
    relais.Port = reglages->value(ReglagePort, 587).toInt();
    relais.Compte = reglages->value(ReglageCompte).toString().trimmed();
    relais.MotDePasse = DeprotegerSecret(reglages->value(ReglageMotDePasse).toString(), MotDePasseRelaisIllisible);
    return relais;
}

void EnregistrerRelaisSmtp(const TRelaisSmtp& Relais)
{
    // Done before any setting is written, so an exception here leaves the stored relay as it was.
    const QString protege = ProtegerSecret(Relais.MotDePasse);
    const auto reglages = OuvrirRegistre();
    reglages->setValue(ReglageHote, Relais.Hote);
    reglages->setValue(ReglagePort, Relais.Port);
    reglages->setValue(ReglageCompte, Relais.Compte);
    reglages->setValue(ReglageMotDePasse, protege);
}

bool EnvoiMail(const QString& recipient, const QString& subject, const QString& file_path, bool add_copy, int origin)
{
    const TRelaisSmtp relais = RelaisSmtp();
    TParametresServeur parametres;
    parametres.Hote = relais.Hote;
    parametres.Port = relais.Port;
    parametres.Utilisateur = relais.Compte;
    parametres.MotDePasse = relais.MotDePasse;
    // STARTTLS is asked for whatever the port configured.
    parametres.Tls = TModeTls::StartTls;

    ClientSmtp client;
    try {
        client.Connecter(parametres);
    } catch (const ErreurMail& erreur) {
        Echec(ErreurConnexionSmtp, erreur);
    }
    try {
        const QString expediteur = AdresseEntreprise();
        // Thrown inside the block so that a missing sender address ends like any sending error:
        // disconnection, message, abort.
        if (expediteur.isEmpty())
            throw ErreurMail(ErreurMail::Nature::Autre, QStringLiteral("l'adresse e-mail de l'entreprise n'est pas renseignée."));
        TMessageMail mail;
        mail.Vider();
        mail.DefinirExpediteur(expediteur);
        mail.DefinirRepondreA(expediteur);
        mail.DefinirA(recipient);
        if (add_copy)
            mail.DefinirCc(expediteur);
        mail.DefinirSujet(subject);
        mail.DefinirDate(Maintenant());
        mail.DefinirPriorite(TMessageMail::Priorite::Normale);
        mail.DemanderAccuseLecture(expediteur);
        // CorpsMailOrigine is tested because it may not be set; without it, or for another origin,
        // the HTML body is empty.
        const bool editeur = (origin == OrigineAttestationFiscale || origin == OrigineMailsAEnvoyer) && CorpsMailOrigine;
        mail.ConstruireJointsPuisHtml(QStringLiteral("Message"), {file_path}, editeur ? CorpsMailOrigine(origin) : QString());
        // The envelope has to list the copy's address as well, since a Cc header alone delivers
        // nothing.
        client.Envoyer(expediteur, mail.AdressesA() + mail.AdressesCc(), mail.Lignes());
    } catch (const ErreurMail& erreur) {
        // Closed before the message is shown, so the connection is not held while the user reads
        // it.
        client.Deconnecter();
        Echec(ErreurEnvoiCourriel, erreur);
    } catch (const std::exception& erreur) {
        // The message library's own refusal of a header value (an address it cannot write).
        client.Deconnecter();
        Echec(ErreurEnvoiCourriel, ErreurMail(ErreurMail::Nature::Autre, QString::fromUtf8(erreur.what())));
    }
    client.Deconnecter();
    // True is the only value returned; a failure leaves through Echec.
    return true;
}
