#pragma once
// What the customer data module asks of the screens open on it, without seeing their widgets: the
// card, and the entry window of a contact, a follow-up or a note. Each hands itself to the module
// while it is open (its members Vue and VueSaisie); the module holds none otherwise and then
// leaves these steps out.

#include <QString>

// The entry window of a contact, a follow-up or a note: its checks focus its edits.
class TVueSaisieClient {
public:
    virtual ~TVueSaisieClient() = default;
    // Makes the page of the pager current (an empty page leaves it) and focuses the control.
    virtual void MontrerControle(const QString& Page, const QString& Controle) = 0;
    // The buttons that depend on the current follow-up, on the screens that show them.
    virtual void MajBoutonsSuivis() { }
    // A refused check keeps the window open: the result its button would give is cleared.
    virtual void AnnulerResultat() { }
};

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
