#pragma once
// The wait window of the ledger and the trial balances while their rows are computed.

#include "AttentePourcentage.h"

class TFrmAttenteCR : public TAttentePourcentage {
    Q_OBJECT
public:
    explicit TFrmAttenteCR(QWidget* parent = nullptr);

    QProgressBar* PBCalcul;
};
