#pragma once
// The "Contacts" page of the customer card: the customer's contacts, entered in the contact entry
// and written with the customer; a first contact of a person is made from the customer.

#include "PageCarteClient.h"

class TMdClient;

class TPageContactsClient : public TPageListeCarte {
public:
    TPageContactsClient(QWidget* Carte, TMdClient& Module);

    void Creer();
    void Modifier();
    void Supprimer();

private:
    TMdClient& md_;
};
