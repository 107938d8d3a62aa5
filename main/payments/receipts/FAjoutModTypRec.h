#pragma once
// The entry of one receipt type "Recettes", from the list or from the "+" beside the type of a
// receipt entered by hand.

#include "SaisieReference.h"

class QLineEdit;

class TFrmAjoutModTypRec : public TSaisieReference {
    Q_OBJECT
public:
    // On the current row of MdTypeRecette, which the opener has put in insert (Creation) or edit
    // state.
    TFrmAjoutModTypRec(QWidget* AOwner, bool Creation);

    QLineEdit* EdCodeTypRec;
    QLineEdit* EdLibelleTypRec;

protected:
    void showEvent(QShowEvent* event) override;
};

// The "+" of a screen that offers the receipt types: a data module of its own, owned by the
// caller, a new row entered in this form, shown modally, and the module freed before the return.
// The caller then reads its own list of types again and focuses it: the new type is offered, not
// chosen.
void AjouterTypeRecette(QWidget* Appelant);
