#pragma once
// What the customer data module asks of the screens open on it, without seeing their widgets: the
// card, and the entry window of a contact, a follow-up or a note. Each hands itself to the module
// while it is open (its members Vue and VueSaisie); the module holds none otherwise and then
// leaves these steps out.

#include "VueSaisieClient.h"

#include <QString>

// The customer card.
class TVueClient : public TVueSaisieClient {
public:
    // The personal-services civility chosen on the card: 0 "Mme", 1 "M.", -1 none.
    virtual int CiviliteSAP() const = 0;
    // The birth-commune label, edit and help button.
    virtual void ActiverCommuneNaissance(bool Actif) = 0;
    // The SIRET and intra-EU VAT number edits.
    virtual void ActiverSiretTva(bool Actif) = 0;
    // The buttons that depend on the current contact, on the screens that show them.
    virtual void MajBoutonsContacts() { }
};
