#pragma once
// "Enregistrer un paiement de TVA": the payment of a declared return, or the refund of its credit
// by the Treasury, typed into the return's payment row and posted with the return's rows in one
// transaction.

#include "FReglementTVA.h"

class TMdDeclaTVA;

class TFrmPaiementTVA : public TFrmReglementTVA {
    Q_OBJECT
public:
    explicit TFrmPaiementTVA(QWidget* parent = nullptr);
    ~TFrmPaiementTVA() override;

    QLabel *LblTVAARemb, *LblTVAPayeePeriode, *LblMontantRC, *LblDateDdeRbt, *LblMntRbtDde;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BtnEnregistrerClick();
    void BtnAnnulerClick();
    void EcrireMontant();

    TMdDeclaTVA& module_;
    // The amount earlier movements paid, which this one adds to.
    double montantDejaRegle_ = 0;
};

inline TFrmPaiementTVA* FrmPaiementTVA = nullptr;
