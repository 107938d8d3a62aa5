#pragma once
// Sending over SMTP in the TLS mode of the settings; authentication (SASL PLAIN or LOGIN) whenever a user name is
// given. Every failure is an ErreurMail.

#include "ServeurMail.h"

#include <QStringList>

#include <memory>

class ClientSmtp {
public:
    ClientSmtp();
    ~ClientSmtp();

    void Connecter(const TParametresServeur& Parametres);
    bool Connecte() const;
    // The raw lines go out as they are, but for the Bcc header, which no recipient may read.
    void Envoyer(const QString& Expediteur, const QStringList& Destinataires, const QStringList& Lignes);
    // Never throws.
    void Deconnecter();

private:
    struct Donnees;
    std::unique_ptr<Donnees> d_;
};

// The raw lines without their Bcc header field.
QStringList LignesSansCopieCachee(const QStringList& Lignes);
