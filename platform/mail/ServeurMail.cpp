#include "ServiceVmime.h"

#include "AppSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <vector>

ErreurMail::ErreurMail(Nature Type, const QString& Texte)
    : std::runtime_error(Texte.toStdString())
    , type_(Type)
{
}

namespace {

// The network waits keep the window messages flowing, so that a Stop button stays live.
class DelaiMail : public vmime::net::timeoutHandler {
public:
    DelaiMail() { depuis_.start(); }
    bool isTimeOut() override
    {
        QCoreApplication::processEvents();
        return depuis_.elapsed() >= DelaiServeurMail * 1000;
    }
    void resetTimeOut() override { depuis_.restart(); }
    bool handleTimeOut() override { return false; }

private:
    QElapsedTimer depuis_;
};

class FabriqueDelaiMail : public vmime::net::timeoutHandlerFactory {
public:
    vmime::shared_ptr<vmime::net::timeoutHandler> create() override { return vmime::make_shared<DelaiMail>(); }
};

// Each certificate of a PEM file.
void LireCertificats(const QString& Fichier, std::vector<vmime::shared_ptr<vmime::security::cert::X509Certificate>>& Certificats)
{
    QFile fichier(Fichier);
    if (Fichier.isEmpty() || !fichier.open(QIODevice::ReadOnly))
        return;
    const QByteArray contenu = fichier.readAll();
    static const QByteArray debut = "-----BEGIN CERTIFICATE-----";
    static const QByteArray fin = "-----END CERTIFICATE-----";
    for (qsizetype position = contenu.indexOf(debut); position >= 0; position = contenu.indexOf(debut, position + 1)) {
        const qsizetype bout = contenu.indexOf(fin, position);
        if (bout < 0)
            break;
        const QByteArray pem = contenu.mid(position, bout + fin.size() - position);
        auto certificat = vmime::security::cert::X509Certificate::import(reinterpret_cast<const vmime::byte_t*>(pem.constData()), pem.size());
        if (certificat)
            Certificats.push_back(certificat);
    }
}

vmime::shared_ptr<vmime::security::cert::certificateVerifier> Verificateur()
{
    std::vector<vmime::shared_ptr<vmime::security::cert::X509Certificate>> autorites;
    LireCertificats(QStringLiteral("/etc/ssl/certs/ca-certificates.crt"), autorites);
    LireCertificats(OuvrirRegistre()->value(QStringLiteral("Installation/CertificatsMail")).toString(), autorites);
    auto verificateur = vmime::make_shared<vmime::security::cert::defaultCertificateVerifier>();
    verificateur->setX509RootCAs(autorites);
    return verificateur;
}

bool Contient(const std::string& Texte, const char* Morceau)
{
    return Texte.find(Morceau) != std::string::npos;
}

} // namespace

vmime::shared_ptr<vmime::net::session> NouvelleSessionMail()
{
    auto session = vmime::net::session::create();
    auto tls = vmime::make_shared<vmime::net::tls::TLSProperties>();
    tls->setCipherSuite("SECURE128:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2");
    session->setTLSProperties(tls);
    return session;
}

TModeTls ModeTlsAutomatique(bool Tls, int Port, std::initializer_list<int> PortsStandard)
{
    if (!Tls)
        return TModeTls::Aucun;
    for (const int standard : PortsStandard)
        if (Port == standard)
            return TModeTls::StartTls;
    return TModeTls::Implicite;
}

std::string ProtocoleService(const TParametresServeur& Parametres, const char* Clair, const char* Securise)
{
    return Parametres.Tls == TModeTls::Implicite ? Securise : Clair;
}

void PreparerService(vmime::net::service& Service, const TParametresServeur& Parametres)
{
    Service.setProperty("server.address", Parametres.Hote.toStdString());
    Service.setProperty("server.port", static_cast<vmime::port_t>(Parametres.Port));
    const bool starttls = Parametres.Tls == TModeTls::StartTls;
    Service.setProperty("connection.tls", starttls);
    Service.setProperty("connection.tls.required", starttls);
    if (!Parametres.Utilisateur.isEmpty()) {
        Service.setProperty("auth.username", Parametres.Utilisateur.toStdString());
        Service.setProperty("auth.password", Parametres.MotDePasse.toStdString());
    }
    Service.setCertificateVerifier(Verificateur());
    Service.setTimeoutHandlerFactory(vmime::make_shared<FabriqueDelaiMail>());
}

ErreurMail ErreurDeVmime(const vmime::exception& Erreur)
{
    using Nature = ErreurMail::Nature;
    const std::string texte = Erreur.what();
    const std::string nom = Erreur.name();
    const std::string reponse = [&] {
        if (const auto* commande = dynamic_cast<const vmime::exceptions::command_error*>(&Erreur))
            return commande->response();
        if (const auto* auth = dynamic_cast<const vmime::exceptions::authentication_error*>(&Erreur))
            return auth->response();
        return std::string();
    }();
    if (Contient(texte, "resolve") || Contient(texte, "Name or service not known") || Contient(texte, "getaddrinfo"))
        return ErreurMail(Nature::HoteInconnu, QStringLiteral("Hôte inconnu."));
    if (dynamic_cast<const vmime::exceptions::authentication_error*>(&Erreur) || Contient(reponse, "-ERR [AUTH]")
        || (Contient(nom, "command_error") && (Contient(reponse, "535") || Contient(reponse, "-ERR"))
            && (Contient(texte, "AUTH") || Contient(texte, "PASS") || Contient(texte, "USER"))))
        return ErreurMail(Nature::AuthentificationRefusee,
            QStringLiteral("Authentification refusée par le serveur : ") + QString::fromStdString(reponse).trimmed());
    if (dynamic_cast<const vmime::exceptions::operation_timed_out*>(&Erreur))
        return ErreurMail(Nature::Autre, QStringLiteral("Le serveur n'a pas répondu dans le délai de %1 secondes.").arg(DelaiServeurMail));
    if (Contient(nom, "certificate") || Contient(nom, "tls") || Contient(nom, "server_identity"))
        return ErreurMail(Nature::Autre, QStringLiteral("La connexion sécurisée au serveur a échoué (certificat non reconnu ou TLS refusé)."));
    if (Contient(nom, "connection") || Contient(nom, "socket"))
        return ErreurMail(Nature::Autre, QStringLiteral("Connexion au serveur impossible."));
    return ErreurMail(Nature::Autre,
        QStringLiteral("Erreur du serveur de messagerie : ") + QString::fromStdString(texte)
            + (reponse.empty() ? QString() : QStringLiteral(" (") + QString::fromStdString(reponse).trimmed() + QStringLiteral(")")));
}
