#pragma once
// What a data module asks of the entry window of a contact, a follow-up or a note, without seeing
// its widgets: the customer card, the supplier card and the sales documents share it.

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
