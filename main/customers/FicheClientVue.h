#pragma once
// What the customer data modules ask of their open screens, without seeing their widgets: the
// card, the entry windows of contacts, follow-ups and notes, and the entry dialogs of the
// reference lists implement it while they are open and clear the reference when they close.

#include <QString>

class TFicheClientVue {
public:
    virtual ~TFicheClientVue() = default;

    // Makes the page of the pager current (an empty page leaves it) and focuses the control.
    virtual void MontrerControle(const QString& Page, const QString& Controle) = 0;
    // The rest concerns the card and the lists that show contacts and follow-ups.
    // The personal-services civility chosen on the card: 0 "Mme", 1 "M.", -1 none.
    virtual int CiviliteSAP() const { return -1; }
    // The birth-commune label, edit and help button.
    virtual void ActiverCommuneNaissance(bool) { }
    // The SIRET and intra-EU VAT number edits.
    virtual void ActiverSiretTva(bool) { }
    // The buttons that depend on the current contact or follow-up.
    virtual void MajBoutonsContacts() { }
    virtual void MajBoutonsSuivis() { }
};

// The open customer card, if any.
inline TFicheClientVue* FrmAjoutModClient_2 = nullptr;
// The open entry window of a contact, a follow-up or a note, if any: its checks focus its edits.
inline TFicheClientVue* FenetreSaisieClient = nullptr;
