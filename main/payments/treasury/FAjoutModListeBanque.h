#pragma once
// The entry of a new bank name "Ajout d'une banque", in upper case. Opened from the bank-name
// list on the row it inserted, or from the account entry, where it inserts the row itself.

#include "SaisieReference.h"

class QLineEdit;

class TFrmAjoutModListeBanque : public TSaisieReference {
    Q_OBJECT
public:
    explicit TFrmAjoutModListeBanque(QWidget* parent = nullptr);
    ~TFrmAjoutModListeBanque() override;

    QLineEdit* EdCode;
};

inline TFrmAjoutModListeBanque* FrmAjoutModListeBanque = nullptr;
