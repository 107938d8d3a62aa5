#pragma once
// "Ajout / Modification d'un prospect": the entry of a new prospect code.

#include "SaisieReference.h"

class QLineEdit;

class TFrmAjoutModProspect : public TSaisieReference {
    Q_OBJECT
public:
    explicit TFrmAjoutModProspect(QWidget* AOwner);

    QLineEdit* EdLibelle;

protected:
    void showEvent(QShowEvent* event) override;
};
