#pragma once
// The entry of a new follow-up type, from the list or from a follow-up being entered.

#include "SaisieReference.h"

class QLineEdit;

class TFrmAjoutModTypeSuivi : public TSaisieReference {
    Q_OBJECT
public:
    // Mode has no effect: a type is only ever created.
    TFrmAjoutModTypeSuivi(QWidget* AOwner, int Mode);

    QLineEdit* EdLibelle;

protected:
    void showEvent(QShowEvent* event) override;
};

// The button beside a follow-up's type: a data module of its own for the time of one new type,
// entered and saved; the caller reads its own list of types again.
void AjouterTypeSuivi(QWidget* Appelant);
