#pragma once
// The list of the treasury accounts "Postes de trésorerie / banques", with the default account
// ticked.

#include "ListeReference.h"

class TMdBanque;

class TFrmBanque : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmBanque(QWidget* parent = nullptr);
    ~TFrmBanque() override;

    TMdBanque* const Module;

protected:
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;
};

inline TFrmBanque* FrmBanque = nullptr;
