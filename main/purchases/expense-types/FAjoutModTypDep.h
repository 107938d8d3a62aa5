#pragma once
// The entry of one expense type "Dépenses": its code on creation only, its label and the expense
// account it books to. Opened by the list, or by the "+" of the screens where a type is chosen.

#include "SaisieReference.h"

class QLineEdit;
class TMdTypeDepense;
class TSDBLookupComboBox;

class TFrmAjoutModTypDep : public TSaisieReference {
    Q_OBJECT
public:
    // On the row the list has put in insert (Creation) or edit state; with no list open, the
    // window enters a new type of its own.
    TFrmAjoutModTypDep(QWidget* AOwner, bool Creation);
    ~TFrmAjoutModTypDep() override;

    QLineEdit* EdCodeTypDep;
    QLineEdit* EdLibelleTypDep;
    // The expense accounts by display name; chosen, never typed.
    TSDBLookupComboBox* EdCodeCompta;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void EdCodeComptaChange();

    TMdTypeDepense* const md_;
};

inline TFrmAjoutModTypDep* FrmAjoutModTypDep = nullptr;

// The "+" beside a type box: a new type entered on a data module of its own, freed on return.
// The caller then reads its list of types again and gives the focus back to its box.
void AjouterTypeDepense(QWidget* Appelant);
