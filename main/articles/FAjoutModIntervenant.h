#pragma once
// The worker entry window "Ajout / Modification d'un intervenant".

#include "SaisieReference.h"

class QLineEdit;

class TFrmAjoutModIntervenant : public TSaisieReference {
    Q_OBJECT
public:
    // Mode 1 creates the worker the caller inserted; another mode modifies the
    // current one.
    TFrmAjoutModIntervenant(QWidget* Owner, int Mode);
    QLineEdit* EdCode;
    QLineEdit* EdCivilite;
    QLineEdit* EdNom;
    QLineEdit* EdPrenom;
    QLineEdit* EdTel;
    QLineEdit* EdPortable;
    QLineEdit* EdMail;
    QLineEdit* EdSiren;

protected:
    void showEvent(QShowEvent* event) override;
};
