/*
 * Reads and writes the mail account as a stream of named properties. The table Proprietes ties
 * each stored name to the member that holds its value, and both directions go through it, so a new
 * row is saved and loaded without other code. The stream is the signature, two short names, the
 * name and value pairs, then two end marks. Loading takes the properties in any order, and a
 * member that the file does not name keeps its current value.
 */
#include "clMailAccounts.h"

#include "ComposantsFlux.h"
#include "ProtectionSecret.h"

#include <QFile>

namespace {

// The account's properties in the order of the file, each with what it holds.
struct Propriete {
    const char* nom;
    // Each row sets exactly one of the three member pointers, and the one set also decides how the
    // value is read and written.
    QString TclMailAccounts::*texte = nullptr;
    bool TclMailAccounts::*booleen = nullptr;
    int TclMailAccounts::*entier = nullptr;
    bool protege = false;
};

const Propriete Proprietes[] = {
    {"Name", &TclMailAccounts::Name},
    {"EMail", &TclMailAccounts::EMail},
    {"POP3Server", &TclMailAccounts::POP3Server},
    {"POP3User", &TclMailAccounts::POP3User},
    {"POP3Password", &TclMailAccounts::POP3Password, nullptr, nullptr, true},
    {"SMTPServer", &TclMailAccounts::SMTPServer},
    {"SMTPUser", &TclMailAccounts::SMTPUser},
    {"SMTPPassword", &TclMailAccounts::SMTPPassword, nullptr, nullptr, true},
    {"POP3Sasl", nullptr, &TclMailAccounts::POP3Sasl},
    {"SMTPSasl", nullptr, &TclMailAccounts::SMTPSasl},
    {"POP3Port", nullptr, nullptr, &TclMailAccounts::POP3Port},
    {"SMTPPort", nullptr, nullptr, &TclMailAccounts::SMTPPort},
    {"POP3UseSSL", nullptr, &TclMailAccounts::POP3UseSSL},
    {"SMTPUseSSL", nullptr, &TclMailAccounts::SMTPUseSSL},
    {"LeaveMessage", nullptr, &TclMailAccounts::LeaveMessage},
    {"TimeOut", nullptr, nullptr, &TclMailAccounts::TimeOut},
    {"SendImmediately", nullptr, &TclMailAccounts::SendImmediately},
};

const QByteArray Signature = "TPF0";

} // namespace

void TclMailAccounts::LoadFromFile(const QString& Chemin)
{
    QFile fichier(Chemin);
    if (!OuvrirFichierFlux(fichier, QIODevice::ReadOnly))
        return;
    TLectureFlux flux(fichier);
    if (flux.Octets(Signature.size()) != Signature)
        throw ErreurFluxComposants(QStringLiteral("Fichier de compte invalide : ") + Chemin);
    // The two names of the header, saved as the class name and an empty one, are read only to get
    // past them.
    flux.NomCourt();
    flux.NomCourt();
    while (flux.Suivant() != FluxComposants::Fin) {
        const QByteArray nom = flux.NomCourt();
        const Propriete* propriete = nullptr;
        for (const Propriete& p : Proprietes)
            if (nom == p.nom)
                propriete = &p;
        // A name outside the table gives neither a member nor a type to read the value with, so
        // the load stops here.
        if (propriete == nullptr)
            throw ErreurFluxComposants(QStringLiteral("Propriété inconnue : ") + QString::fromLatin1(nom));
        if (propriete->texte != nullptr) {
            const QString valeur = flux.Texte();
            this->*propriete->texte = propriete->protege ? DeprotegerSecret(valeur) : valeur;
        } else if (propriete->booleen != nullptr)
            this->*propriete->booleen = flux.Booleen();
        else
            this->*propriete->entier = flux.Entier();
    }
    // Suivant only looks at the end mark that stops the loop, so it is still to be read, followed
    // by the second one that SaveToFile writes.
    flux.Octet();
    flux.Octet();
}

void TclMailAccounts::SaveToFile(const QString& Chemin) const
{
    QFile fichier(Chemin);
    OuvrirFichierFlux(fichier, QIODevice::WriteOnly);
    TEcritureFlux flux(fichier);
    for (const char c : Signature)
        flux.Octet(static_cast<std::uint8_t>(c));
    flux.NomCourt("TclMailAccounts");
    flux.NomCourt(QByteArray());
    for (const Propriete& p : Proprietes) {
        if (p.texte != nullptr) {
            const QString& valeur = this->*p.texte;
            // An empty text is left out: when the file is loaded into a new account, the member
            // simply keeps its empty default.
            if (valeur.isEmpty())
                continue;
            flux.NomCourt(p.nom);
            flux.Texte(p.protege ? ProtegerSecret(valeur) : valeur);
        } else if (p.booleen != nullptr) {
            // Only a false SendImmediately is written: a file without it reads true.
            if (p.booleen == &TclMailAccounts::SendImmediately && SendImmediately)
                continue;
            flux.NomCourt(p.nom);
            flux.Booleen(this->*p.booleen);
        } else {
            flux.NomCourt(p.nom);
            flux.Entier(this->*p.entier);
        }
    }
    flux.Octet(FluxComposants::Fin);
    flux.Octet(FluxComposants::Fin);
    flux.Vider();
}
