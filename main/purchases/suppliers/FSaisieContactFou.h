#pragma once
// The contact window "Saisie contact fournisseur": the entry of the current contact of the supplier
// card, inserted or edited; the contact stays in the card's cache until the card is saved.

#include "FicheContact.h"

class TFrmSaisieContactFou : public TFicheContact {
    Q_OBJECT
public:
    explicit TFrmSaisieContactFou(QWidget* parent = nullptr);
    ~TFrmSaisieContactFou() override;

    // The supplier card's names of the shared controls.
    QLineEdit *EdMail, *EdPrefTel, *EdTel, *EdFax, *EdPort;
    QCheckBox* CbxEnvoiBdc;
};

// The open contact window, if any.
inline TFrmSaisieContactFou* FrmSaisieContactFou = nullptr;
