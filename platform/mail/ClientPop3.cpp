#include "ClientPop3.h"

#include "ServiceVmime.h"

#include <vector>

struct ClientPop3::Donnees {
    vmime::shared_ptr<vmime::net::session> session = NouvelleSessionMail();
    vmime::shared_ptr<vmime::net::store> store;
    vmime::shared_ptr<vmime::net::folder> dossier;
    std::vector<vmime::shared_ptr<vmime::net::message>> messages;
};

ClientPop3::ClientPop3()
    : d_(std::make_unique<Donnees>())
{
}

ClientPop3::~ClientPop3()
{
    Deconnecter();
}

void ClientPop3::Connecter(const TParametresServeur& Parametres)
{
    try {
        d_->store = d_->session->getStore(vmime::utility::url(ProtocoleService(Parametres, "pop3", "pop3s"), Parametres.Hote.toStdString()));
        PreparerService(*d_->store, Parametres);
        d_->store->setProperty("options.apop", false);
        d_->store->setProperty("options.sasl", false);
        d_->store->setAuthenticator(vmime::make_shared<vmime::security::defaultAuthenticator>());
        d_->store->connect();
        d_->dossier = d_->store->getDefaultFolder();
        d_->dossier->open(vmime::net::folder::MODE_READ_WRITE);
        d_->messages = d_->dossier->getMessages(vmime::net::messageSet::byNumber(1, -1));
    } catch (const vmime::exception& erreur) {
        Deconnecter();
        throw ErreurDeVmime(erreur);
    }
}

bool ClientPop3::Connecte() const
{
    return d_->store && d_->store->isConnected();
}

QStringList ClientPop3::Identifiants()
{
    try {
        d_->dossier->fetchMessages(d_->messages, vmime::net::fetchAttributes(vmime::net::fetchAttributes::UID));
        QStringList identifiants;
        for (const auto& message : d_->messages)
            identifiants << QString::fromStdString(message->getUID());
        return identifiants;
    } catch (const vmime::exception& erreur) {
        throw ErreurDeVmime(erreur);
    }
}

QStringList ClientPop3::Telecharger(int Numero)
{
    try {
        std::string brut;
        vmime::utility::outputStreamStringAdapter sortie(brut);
        d_->messages.at(static_cast<size_t>(Numero - 1))->extract(sortie);
        QStringList lignes = QString::fromLatin1(QByteArray::fromStdString(brut)).split(QStringLiteral("\r\n"));
        if (!lignes.isEmpty() && lignes.last().isEmpty())
            lignes.removeLast();
        return lignes;
    } catch (const vmime::exception& erreur) {
        throw ErreurDeVmime(erreur);
    }
}

void ClientPop3::MarquerSuppression(int Numero)
{
    try {
        d_->dossier->deleteMessages(vmime::net::messageSet::byNumber(static_cast<size_t>(Numero)));
    } catch (const vmime::exception& erreur) {
        throw ErreurDeVmime(erreur);
    }
}

void ClientPop3::Deconnecter(bool Supprimer)
{
    try {
        if (d_->dossier && d_->dossier->isOpen())
            d_->dossier->close(Supprimer);
        if (Connecte())
            d_->store->disconnect();
    } catch (const vmime::exception&) {
        // A server already gone keeps its messages: nothing here can change that.
    }
    d_->messages.clear();
    d_->dossier.reset();
    d_->store.reset();
}
