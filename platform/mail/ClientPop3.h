#pragma once
// Receiving over POP3 in the TLS mode of the settings (STLS for StartTls). Deletions marked during the session take effect when it ends normally.
// Every failure is an ErreurMail.

#include "ServeurMail.h"

#include <QStringList>

#include <memory>

class ClientPop3 {
public:
    ClientPop3();
    ~ClientPop3();

    void Connecter(const TParametresServeur& Parametres);
    bool Connecte() const;
    // The unique id of every message, in message-number order.
    QStringList Identifiants();
    // Message Numero (from 1) as raw lines.
    QStringList Telecharger(int Numero);
    void MarquerSuppression(int Numero);
    // QUIT: the marked messages leave the server, unless Supprimer is false (RSET first, for a
    // mailbox that could not be saved). Never throws.
    void Deconnecter(bool Supprimer = true);

private:
    struct Donnees;
    std::unique_ptr<Donnees> d_;
};
