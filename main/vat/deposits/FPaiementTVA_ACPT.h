#pragma once
// "Enregistrer un paiement d'acompte de TVA": the payment of a declared deposit, or its refund,
// typed into the deposit's payment row and posted with the deposit in one transaction.

#include "FReglementTVA.h"
#include "MDeclaTVA_ACPT.h"

class TFrmPaiementTVA_ACPT : public TFrmReglementTVA, public TVueAcompteTVA {
    Q_OBJECT
public:
    explicit TFrmPaiementTVA_ACPT(QWidget* parent = nullptr);
    ~TFrmPaiementTVA_ACPT() override;

    void MontrerControle(const QString& Nom) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BtnEnregistrerClick();

    TMdDeclaTVA_ACPT& module_;
};

inline TFrmPaiementTVA_ACPT* FrmPaiementTVA_ACPT = nullptr;
