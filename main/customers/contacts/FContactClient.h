#pragma once
// "Liste des contacts clients": the contacts of every customer, found by the customer state and six
// search boxes; their creation, modification and deletion, a mail to the current contact and the
// contact export. The list owns the contacts data module while it is open.

#include "ListeReference.h"
#include "VueContactClient.h"

class QButtonGroup;
class QLineEdit;
class TMDContactClient;

class TFrmContactClient : public TFrmListeReference, public TVueListeContacts {
    Q_OBJECT
public:
    explicit TFrmContactClient(QWidget* parent = nullptr);
    ~TFrmContactClient() override;

    TMDContactClient* const Module;
    // 0 "Tous les clients", 1 "Clients actifs", 2 "Clients inactifs".
    QButtonGroup* RgClient;
    QLineEdit *EdRechClient, *EdRechRaisoc, *EdRechInter, *EdRechTelephone, *EdRechFax, *EdRechPortable;
    QPushButton *BtnMailing, *BtnExport;

    // Selects again with the state and the texts of the search boxes.
    void Rechercher();
    void MajBoutons() override;
    void MajBoutonsNavigation();
    void MajBoutonsActions();
    // A mail to the current contact, in the user's mail program.
    void Mailing();

protected:
    void showEvent(QShowEvent* event) override;
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;
};

inline TFrmContactClient* FrmContactClient = nullptr;
