/*
 * Prepares VMime sessions and services for the mail clients and turns VMime's failures into French
 * errors for the user. The TLS mode held in the settings drives both the protocol name and the
 * STARTTLS properties, so the two have to be derived from the same settings. A service also
 * receives its certificate verifier and its time-out handlers here, which must happen before it
 * connects. A failure then goes through an ordered series of tests, from the precise causes down
 * to a general text.
 */
#include "ServiceVmime.h"

#include "AppSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <vmime/security/cert/certificateExpiredException.hpp>
#include <vmime/security/cert/certificateIssuerVerificationException.hpp>
#include <vmime/security/cert/certificateNotTrustedException.hpp>
#include <vmime/security/cert/certificateNotYetValidException.hpp>
#include <vmime/security/cert/serverIdentityException.hpp>

#include <vector>

// The text enters runtime_error as UTF-8 and Texte() decodes it as UTF-8, so accents survive the
// passage through what().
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
        // Pending events are handled inside the network operation, so a slot they trigger runs
        // before that operation has returned. The elapsed time is in milliseconds: 60 seconds
        // become 60000.
        QCoreApplication::processEvents();
        return depuis_.elapsed() >= DelaiServeurMail * 1000;
    }
    // A reset grants the full delay again, so the limit bears on the wait since the last reset and
    // not on the whole exchange.
    void resetTimeOut() override { depuis_.restart(); }
    // False tells VMime to give up instead of waiting again; it then throws operation_timed_out,
    // which ErreurDeVmime turns into MailDelaiDepasse.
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
    // An empty name or a file that cannot be opened adds nothing and raises no error; certificates
    // already in the list stay there.
    if (Fichier.isEmpty() || !fichier.open(QIODevice::ReadOnly))
        return;
    const QByteArray contenu = fichier.readAll();
    static const QByteArray debut = "-----BEGIN CERTIFICATE-----";
    static const QByteArray fin = "-----END CERTIFICATE-----";
    // Searching again one character further finds the next opening marker, and any text between
    // two blocks is skipped. An opening marker without its closing one ends the reading.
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

// Both sources add up in one list of roots. They are read at each call, so a changed setting
// counts from the next service prepared.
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
    // GnuTLS reads this priority string from left to right: -VERS-ALL has to come before the two
    // versions added back, or it would remove them too.
    tls->setCipherSuite("SECURE128:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2");
    session->setTLSProperties(tls);
    return session;
}

// With 25 and 587 as standard ports, 587 gives StartTls and 465 gives Implicite; without Tls the
// port is not looked at.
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
    // For implicit TLS both properties stay false, since the protocol chosen by ProtocoleService
    // already encrypts from the first byte. For STARTTLS, "required" makes the connection fail
    // when the server does not offer it.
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

// The order of the tests decides the result, as one failure can satisfy several of them; a new
// case belongs before the more general ones.
ErreurMail ErreurDeVmime(const vmime::exception& Erreur)
{
    using Nature = ErreurMail::Nature;
    namespace cert = vmime::security::cert;
    const std::string texte = Erreur.what();
    const std::string nom = Erreur.name();
    // Two exception types carry a server reply; for the others it stays empty and the tests on it
    // simply fail.
    const std::string reponse = [&] {
        if (const auto* commande = dynamic_cast<const vmime::exceptions::command_error*>(&Erreur))
            return commande->response();
        if (const auto* auth = dynamic_cast<const vmime::exceptions::authentication_error*>(&Erreur))
            return auth->response();
        return std::string();
    }();
    // The kit's words are English: they stay in the log, the user reads the kind of failure.
    qWarning("Messagerie : %s (%s) %s", texte.c_str(), nom.c_str(), reponse.c_str());
    const auto autre = [](const QString& Texte) { return ErreurMail(Nature::Autre, Texte); };
    if (Contient(texte, "resolve") || Contient(texte, "Name or service not known") || Contient(texte, "getaddrinfo"))
        return ErreurMail(Nature::HoteInconnu, MailHoteInconnu);
    // A reply with 535 or -ERR counts as refused credentials when the failing command mentions
    // AUTH, PASS or USER; an -ERR to another command goes on to the tests below.
    if (dynamic_cast<const vmime::exceptions::authentication_error*>(&Erreur) || Contient(reponse, "-ERR [AUTH]")
        || (Contient(nom, "command_error") && (Contient(reponse, "535") || Contient(reponse, "-ERR"))
            && (Contient(texte, "AUTH") || Contient(texte, "PASS") || Contient(texte, "USER"))))
        return ErreurMail(Nature::AuthentificationRefusee, MailAuthentificationRefusee);
    if (dynamic_cast<const vmime::exceptions::operation_timed_out*>(&Erreur))
        return autre(MailDelaiDepasse);
    if (dynamic_cast<const cert::certificateNotTrustedException*>(&Erreur)
        || dynamic_cast<const cert::certificateIssuerVerificationException*>(&Erreur))
        return autre(MailCertificatNonReconnu);
    if (dynamic_cast<const cert::certificateExpiredException*>(&Erreur))
        return autre(MailCertificatExpire);
    if (dynamic_cast<const cert::certificateNotYetValidException*>(&Erreur))
        return autre(MailCertificatPasEncoreValide);
    if (dynamic_cast<const cert::serverIdentityException*>(&Erreur))
        return autre(MailCertificatAutreServeur);
    // The precise certificate exceptions derive from certificateException, so this test must stay
    // after them or it would hide their texts.
    if (dynamic_cast<const cert::certificateException*>(&Erreur) || Contient(nom, "certificate") || Contient(nom, "server_identity"))
        return autre(MailCertificatInvalide);
    if (Contient(nom, "tls"))
        return autre(MailTlsEchec);
    if (Contient(nom, "connection") || Contient(nom, "socket"))
        return autre(MailConnexionImpossible);
    // A server's reply begins with its code (SMTP) or its status (POP3): the code alone is shown.
    const QString ligne = QString::fromStdString(reponse).trimmed();
    // "550 No such user" gives 550; a reply starting with "-ERR" has no leading digits and leaves
    // the general text alone.
    static const QRegularExpression code(QStringLiteral("^(\\d{3})\\b"));
    const QRegularExpressionMatch trouve = code.match(ligne);
    return autre(
        trouve.hasMatch() ? MailErreurServeur + QStringLiteral(" Code de réponse : ") + trouve.captured(1) + QLatin1Char('.') : MailErreurServeur);
}
