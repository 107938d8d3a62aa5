#pragma once
// The entry of one payment mode "Mode de paiement", from the list or from the "+" beside the
// payment-mode drop-down of another screen.

#include "SaisieReference.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class TSDBLookupComboBox;

class TFrmAjoutModPai : public TSaisieReference {
    Q_OBJECT
public:
    // Creation 1 enters a new mode, 0 modifies the current row of the list.
    explicit TFrmAjoutModPai(QWidget* parent = nullptr, int Creation = 1);
    ~TFrmAjoutModPai() override;

    QLineEdit* EdCode;
    QLineEdit* EdLibelle;
    TSDBLookupComboBox* EdPaiement;
    // The terms, their id the stored CHOIX: RbReception, Rb30, Rb60, Rb90, RbJours.
    QButtonGroup* RgEcheance;
    QLineEdit* EdJours;
    QCheckBox* CbxFinMois;
    QCheckBox* CbxFinMois2;
    // The uses, their id the stored RECETTE: RbAchat, RbRecette, RbAchatRecette.
    QButtonGroup* RgRecette;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RgEcheanceClick(int Choix);
    void RgRecetteClick(int Usage);
    void MajEcheance();
};

inline TFrmAjoutModPai* FrmAjoutModPai = nullptr;

// The "+" beside a payment-mode drop-down: a data module of its own, owned by the calling screen,
// the entry of a new mode, then the module freed. The caller reopens its own list of modes and
// gives its drop-down the focus; the new mode is offered, not selected.
void AjouterModePaiement(QWidget* Appelant);
