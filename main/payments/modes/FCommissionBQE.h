#pragma once
// The bank commissions of one payment mode "Paramétrage des commissions bancaires": the fixed part,
// the scale of variable commissions by amount interval, and the supplier and expense type the
// commission is recorded under. It works on the list's data module.

#include "VueReference.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFieldBinder;
class TGrille;
class TMdModePaiement;
class TNavigation;
class TSQuery;
class TSDBLookupComboBox;

class TFrmCommissionBQE : public QDialog, public TVueSaisieReference {
    Q_OBJECT
public:
    explicit TFrmCommissionBQE(QWidget* parent = nullptr);
    ~TFrmCommissionBQE() override;

    TMdModePaiement* const Module;
    QCheckBox* CbxCommFixe;
    QLineEdit* EdMntCommFixe;
    TSDBLookupComboBox* EdUniteCommFixe;
    QLabel* LblUniteCommFixe;
    QCheckBox* CbxCommVariable;
    TGrille* DbgCommissionVar;
    TNavigation* Navigation;
    QPushButton* BtnCreer;
    QPushButton* BtnModifier;
    QPushButton* BtnSupprimer;
    TSDBLookupComboBox* EdFournisseur;
    QLabel* LblFournisseur;
    // "+" beside the supplier: the supplier entry.
    QPushButton* BtnAjoutFournisseur;
    TSDBLookupComboBox* EdTypeDepense;
    QLabel* LblTypeDepense;
    // "+" beside the expense type: the expense-type entry.
    QPushButton* BtnAjoutTypeDepense;
    QPushButton* BtnEnregistrer;
    QPushButton* BtnAnnuler;
    QPushButton* BtnFermer;

    void Montrer(const QString& Controle) override;
    // Escape and the window's button close as "Fermer" does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void MajControles();
    void CbxCommFixeClick(bool Coche);
    void CbxCommVariableClick(bool Coche);
    void BtnCreerClick();
    void BtnModifierClick();
    void BtnSupprimerClick();
    void BtnEnregistrerClick();
    void BtnAnnulerClick();
    void BtnFermerClick();
    void BtnAjoutFournisseurClick();
    void BtnAjoutTypeDepenseClick();
    void Relire(TSQuery& Liste, QWidget* Choix);
    // The gap check of the intervals, which keeps the screen open when it fails.
    bool IntervallesContinus();

    TFieldBinder* Binder;
};

inline TFrmCommissionBQE* FrmCommissionBQE = nullptr;
