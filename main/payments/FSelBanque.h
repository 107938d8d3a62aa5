#pragma once
// The picker of a bank account by its French bank details.

#include "FListeSelection.h"

class TFrmSelBanque : public TFrmListeSelection {
    Q_OBJECT
public:
    explicit TFrmSelBanque(QWidget* parent = nullptr);
};
