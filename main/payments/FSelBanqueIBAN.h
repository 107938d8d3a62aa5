#pragma once
// The picker of a bank account by its IBAN and BIC.

#include "FListeSelection.h"

class TFrmSelBanqueIBAN : public TFrmListeSelection {
    Q_OBJECT
public:
    explicit TFrmSelBanqueIBAN(QWidget* parent = nullptr);
};
