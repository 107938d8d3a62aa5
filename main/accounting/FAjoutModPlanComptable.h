#pragma once
// The renaming of one account of the chart "Modification Plan Comptable": its name and display
// name, beside what the account is.

#include "SaisieReference.h"

class QLabel;
class QLineEdit;

class TFrmAjoutModPlanComptable : public TSaisieReference {
    Q_OBJECT
public:
    // On the row the list has put in edit state; accounts are never created here.
    TFrmAjoutModPlanComptable(int Creation, QWidget* parent = nullptr);
    ~TFrmAjoutModPlanComptable() override;

    QLabel* LblNumero;
    QLabel* LblLieuOperation;
    QLabel* LblTypeCompte;
    QLabel* LblTypeCompteDetaille;
    QLabel* LblCodeJournaux;
    QLabel* LblTauxTva;
    QLabel* LblSolde;
    QLineEdit* EdNom;
    QLineEdit* EdNomAfficher;

protected:
    void showEvent(QShowEvent* event) override;
};

inline TFrmAjoutModPlanComptable* FrmAjoutModPlanComptable = nullptr;
