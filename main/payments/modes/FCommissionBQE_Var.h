#pragma once
// The entry of one interval of variable bank commission "Paramétrage des commissions bancaires":
// its bounds (only while creating), its commission in euros or percent and the complementary
// fixed amount of each transaction. It works on the intervals of the list's data module.

#include "VueReference.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFieldBinder;
class TMdModePaiement;
class TSDBLookupComboBox;

class TFrmCommissionBQEVar : public QDialog, public TVueSaisieReference {
    Q_OBJECT
public:
    explicit TFrmCommissionBQEVar(QWidget* parent = nullptr);
    ~TFrmCommissionBQEVar() override;

    TMdModePaiement* const Module;
    QLineEdit* EdCommVarDe;
    QLineEdit* EdCommVarA;
    QLineEdit* EdCommVarValeur;
    TSDBLookupComboBox* EdCommVarUnite;
    QLabel* LblCommVarUnite;
    QCheckBox* CbxCommFixe;
    QLineEdit* EdCommFixeValeur;
    QPushButton* BtnEnregistrer;
    QPushButton* BtnNouveauTarif;
    QPushButton* BtnFermer;

    void Montrer(const QString& Controle) override;
    // Escape and the window's button close as "Fermer" does.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void MajControles();
    // False when the interval was refused: the window keeps it.
    bool Enregistrer();
    void BtnNouveauTarifClick();
    void BtnFermerClick();

    TFieldBinder* Binder;
};

inline TFrmCommissionBQEVar* FrmCommissionBQEVar = nullptr;
