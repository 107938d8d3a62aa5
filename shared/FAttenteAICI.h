#pragma once
// The wait window of the clients' status update: a title, the percentage bar and the counters of
// file lines processed.

#include "AttentePourcentage.h"

class TFrmAttenteAICI : public TAttentePourcentage {
    Q_OBJECT
public:
    explicit TFrmAttenteAICI(QWidget* parent = nullptr);

    // The counters read "### ##0", zero as "-".
    void SetAvancement(int nombre);
    void SetTotal(int nombre);

    QLabel* LblTitre;
    QProgressBar* ProgressBar;
    QLabel* LblAvancement;
    QLabel* LblTotal;
};
