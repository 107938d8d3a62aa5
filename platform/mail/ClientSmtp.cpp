#include "ClientSmtp.h"

#include "ServiceVmime.h"

struct ClientSmtp::Donnees {
    vmime::shared_ptr<vmime::net::session> session = NouvelleSessionMail();
    vmime::shared_ptr<vmime::net::transport> transport;
};

ClientSmtp::ClientSmtp()
    : d_(std::make_unique<Donnees>())
{
}

ClientSmtp::~ClientSmtp()
{
    Deconnecter();
}

void ClientSmtp::Connecter(const TParametresServeur& Parametres)
{
    try {
        const std::string protocole = ProtocoleService(Parametres, "smtp", "smtps");
        d_->transport = d_->session->getTransport(vmime::utility::url(protocole, Parametres.Hote.toStdString()));
        PreparerService(*d_->transport, Parametres);
        const bool authentifier = !Parametres.Utilisateur.isEmpty();
        d_->transport->setProperty("options.need-authentication", authentifier);
        d_->transport->setProperty("options.sasl", authentifier);
        d_->transport->setProperty("options.sasl.fallback", false);
        if (authentifier)
            d_->transport->setAuthenticator(vmime::make_shared<vmime::security::sasl::defaultSASLAuthenticator>());
        d_->transport->connect();
    } catch (const vmime::exception& erreur) {
        d_->transport.reset();
        throw ErreurDeVmime(erreur);
    }
}

bool ClientSmtp::Connecte() const
{
    return d_->transport && d_->transport->isConnected();
}

void ClientSmtp::Envoyer(const QString& Expediteur, const QStringList& Destinataires, const QStringList& Lignes)
{
    try {
        vmime::mailbox expediteur;
        expediteur.parse(Expediteur.toStdString());
        vmime::mailboxList destinataires;
        for (const QString& destinataire : Destinataires) {
            auto boite = vmime::make_shared<vmime::mailbox>();
            boite->parse(destinataire.toStdString());
            destinataires.appendMailbox(boite);
        }
        const std::string donnees = (LignesSansCopieCachee(Lignes).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1().toStdString();
        vmime::utility::inputStreamStringAdapter entree(donnees);
        d_->transport->send(expediteur, destinataires, entree, donnees.size());
    } catch (const vmime::exception& erreur) {
        throw ErreurDeVmime(erreur);
    }
}

void ClientSmtp::Deconnecter()
{
    try {
        if (Connecte())
            d_->transport->disconnect();
    } catch (const vmime::exception&) {
        // The server may have closed first; there is nothing left to undo.
    }
    d_->transport.reset();
}

QStringList LignesSansCopieCachee(const QStringList& Lignes)
{
    QStringList lignes;
    bool entete = true;
    bool dansCci = false;
    for (const QString& ligne : Lignes) {
        if (entete && ligne.isEmpty())
            entete = false;
        if (entete) {
            const bool suite = ligne.startsWith(QLatin1Char(' ')) || ligne.startsWith(QLatin1Char('\t'));
            if (!suite)
                dansCci = ligne.startsWith(QLatin1String("bcc:"), Qt::CaseInsensitive);
            if (dansCci)
                continue;
        }
        lignes << ligne;
    }
    return lignes;
}
