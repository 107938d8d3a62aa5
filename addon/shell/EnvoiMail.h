#pragma once
// One mail with one attached file (a tax attestation) to a client, through the add-on's SMTP
// relay in the business's name: From, Reply-To and the read receipt are the company's address
// (ENT_MAIL). The relay is an installation setting: "Installation/RelaisSmtp" (host),
// "Installation/PortRelaisSmtp" (587), "Installation/CompteRelaisSmtp" and
// "Installation/MotDePasseRelaisSmtp", the password kept protected. The relay must switch to TLS
// (STARTTLS, 1.2 or later, its certificate verified): one that does not gets neither the
// credentials nor the mail.

#include <QString>

#include <functional>

inline const QString ErreurConnexionSmtp = QStringLiteral("Erreur de connexion au serveur SMTP :");
inline const QString ErreurEnvoiCourriel = QStringLiteral("Erreur lors de l'envoi du courriel :");
inline const QString MotDePasseRelaisIllisible = QStringLiteral("Le mot de passe du relais SMTP enregistré ne peut pas être déchiffré sur ce poste.<br>"
                                                               "Veuillez l'enregistrer à nouveau dans les réglages de l'installation.");

// The origins of the HTML body: the tax-attestation screen and the list of attestations to mail.
enum TOrigineMail { OrigineAttestationFiscale = 0, OrigineMailsAEnvoyer = 1 };

// The HTML of the rich-text mail editor of a calling screen, by origin; the screens of those
// origins set it while they are open. Unset, or any other origin: an empty HTML part.
inline std::function<QString(int Origine)> CorpsMailOrigine;

struct TRelaisSmtp {
    QString Hote;
    int Port = 587;
    QString Compte;
    QString MotDePasse; // in clear, for the sending only
};

TRelaisSmtp RelaisSmtp();
// Writes the relay into the settings, the password protected; throws ErreurProtectionSecret when
// it cannot be, and then nothing is written.
void EnregistrerRelaisSmtp(const TRelaisSmtp& Relais);

// True once the relay accepted the mail. A connection or a login refused is told after
// ErreurConnexionSmtp, a sending refused or a file that cannot be read after ErreurEnvoiCourriel,
// and both end with a silent abort.
bool EnvoiMail(const QString& recipient, const QString& subject, const QString& file_path, bool add_copy, int origin);
