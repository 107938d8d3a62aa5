#pragma once
// What the SMTP and POP3 clients share: the server's settings, the TLS every secured connection
// takes (1.2 or later, the certificate verified against the system's store and the extra CA file
// the setting "Installation/CertificatsMail" names, never skipped) and the 60 seconds a server
// has to connect and to answer.

#include <QString>

#include <initializer_list>
#include <stdexcept>

// StartTls starts in clear and must switch to TLS (no fall-back to clear); Implicite is TLS
// from the first byte.
enum class TModeTls { Aucun, StartTls, Implicite };

// The automatic mode of an account that asks TLS: STARTTLS on the protocol's standard ports
// (PortsStandard: 25 and 587 for SMTP, 110 for POP3), implicit TLS on any other.
TModeTls ModeTlsAutomatique(bool Tls, int Port, std::initializer_list<int> PortsStandard);

struct TParametresServeur {
    QString Hote;
    int Port = 0;
    QString Utilisateur;
    QString MotDePasse;
    TModeTls Tls = TModeTls::Aucun;
};

// A failure of the mail layer, its text in French for the user. HoteInconnu is the host that
// the name service does not know; AuthentificationRefusee the user name or password that the
// server refused.
class ErreurMail : public std::runtime_error {
public:
    enum class Nature { Autre, HoteInconnu, AuthentificationRefusee };
    ErreurMail(Nature Type, const QString& Texte);
    Nature Type() const { return type_; }
    QString Texte() const { return QString::fromUtf8(what()); }

private:
    Nature type_;
};

// The seconds a server has for the connection and for each answer.
constexpr int DelaiServeurMail = 60;

// What the user reads for each kind of failure; the mail kit's own words (English) go to the log.
inline const QString MailHoteInconnu = QStringLiteral("Hôte inconnu.");
inline const QString MailAuthentificationRefusee
    = QStringLiteral("Authentification refusée par le serveur : vérifiez le nom d'utilisateur et le mot de passe du compte de messagerie.");
inline const QString MailDelaiDepasse = QStringLiteral("Le serveur n'a pas répondu dans le délai de %1 secondes.").arg(DelaiServeurMail);
inline const QString MailCertificatNonReconnu
    = QStringLiteral("Le certificat du serveur de messagerie n'est pas reconnu : aucune autorité de confiance ne l'a signé.");
inline const QString MailCertificatExpire = QStringLiteral("Le certificat du serveur de messagerie a expiré.");
inline const QString MailCertificatPasEncoreValide = QStringLiteral("Le certificat du serveur de messagerie n'est pas encore valide.");
inline const QString MailCertificatAutreServeur
    = QStringLiteral("Le certificat du serveur de messagerie a été établi pour un autre nom que celui du serveur.");
inline const QString MailCertificatInvalide = QStringLiteral("Le certificat du serveur de messagerie n'a pas pu être vérifié.");
inline const QString MailTlsEchec = QStringLiteral("La connexion sécurisée (TLS) au serveur de messagerie a échoué.");
inline const QString MailConnexionImpossible = QStringLiteral("Connexion au serveur impossible.");
// Any other failure; the server's reply code follows when it gave one.
inline const QString MailErreurServeur = QStringLiteral("Erreur du serveur de messagerie.");
