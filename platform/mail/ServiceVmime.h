#pragma once
// The VMime side of the two clients: a session, a service set up from the server's settings,
// and the French text of a VMime failure.

#include "ServeurMail.h"

#include <vmime/vmime.hpp>

// A session whose TLS refuses anything older than TLS 1.2.
vmime::shared_ptr<vmime::net::session> NouvelleSessionMail();

// The service's protocol: Securise for implicit TLS, Clair otherwise.
std::string ProtocoleService(const TParametresServeur& Parametres, const char* Clair, const char* Securise);

// Server, port, credentials, required STARTTLS when asked, the certificate verifier and the
// time-outs.
void PreparerService(vmime::net::service& Service, const TParametresServeur& Parametres);

// The failure as the user reads it.
ErreurMail ErreurDeVmime(const vmime::exception& Erreur);
