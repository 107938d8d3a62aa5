#pragma once
// The list of the payment modes "Mode de paiement", with the access to the bank commissions of
// the current mode.

#include "ListeReference.h"

class TMdModePaiement;

class TFrmModePaiement : public TListeReference {
    Q_OBJECT
public:
    explicit TFrmModePaiement(QWidget* parent = nullptr);
    ~TFrmModePaiement() override;

    TMdModePaiement* const Module;
    QPushButton* BtnCommission;

    // "Commission bancaire" only for a current mode.
    void MajBoutonsActions() override;

protected:
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;

private:
    void BtnCommissionClick();
};

inline TFrmModePaiement* FrmModePaiement = nullptr;
