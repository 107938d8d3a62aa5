#pragma once
// The contacts data module: every contact of every customer, joined to its customer's name, state
// and URSSAF registration, searched by the contacts list; a contact entered or deleted is checked
// and written at once, in its own transaction.

#include "QrSigma.h"
#include "VclDeriv.h"
#include "VueClient.h"
#include "VueContactClient.h"

#include <QObject>

class TConditionsRecherche;

class TMDContactClient : public QObject {
    Q_OBJECT
public:
    explicit TMDContactClient(QObject* owner = nullptr);
    ~TMDContactClient() override;

    TSQuery TblContactCli;
    TSUpdateSQL UpdContactCli;
    TSDataSource DsContactCli;

    TVueListeContacts* VueListe = nullptr;
    TVueSaisieClient* VueSaisie = nullptr;

    // Reopens the contacts with the conditions (each joined with " And "), on the first row.
    void Rechercher(const TConditionsRecherche& Conditions);

private:
    void Appliquer();
};

// The instance of the open contacts list, or of the note entry that adds a contact.
inline TMDContactClient* MDContactClient = nullptr;
