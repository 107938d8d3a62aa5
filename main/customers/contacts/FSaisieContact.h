#pragma once
// "Saisie / Modification d'un contact": the entry of the current contact of the customer card,
// on the customer data module; the contact stays in the card's cache until the card is saved.

#include "FicheContact.h"

class TFrmSaisieContact : public TFicheContact {
    Q_OBJECT
public:
    explicit TFrmSaisieContact(QWidget* parent = nullptr);
    ~TFrmSaisieContact() override;

    void AnnulerResultat() override;
};

inline TFrmSaisieContact* FrmSaisieContact = nullptr;
