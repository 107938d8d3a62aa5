#pragma once
// What the supplier data module asks of the screens open on it, without seeing their widgets: the
// card, the contact window and the supplier list. Each hands itself to the module while it is
// open (members Vue, VueSaisie and VueListe); the module holds none otherwise.

#include "VueClient.h"

// The supplier card; its checks focus its controls (MontrerControle with an empty page), as the
// contact window's do.
class TVueFicheFournisseur : public TVueSaisieClient {
public:
    // Modifier and Supprimer Contact follow whether the supplier has contacts.
    virtual void ActiverBoutons() = 0;
};

// The supplier list.
class TVueListeFournisseurs {
public:
    virtual ~TVueListeFournisseurs() = default;
    // Modifier and the delete button follow whether the list is empty.
    virtual void ActiverBoutons() = 0;
};
