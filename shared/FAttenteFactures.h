#pragma once
// The percentage wait window of the exports: a title, the bar, what is counted and the counters.
// Windows of other operations derive from it and add their own counters.

#include "AttentePourcentage.h"

class TFrmAttenteFactures : public TAttentePourcentage {
    Q_OBJECT
public:
    explicit TFrmAttenteFactures(QWidget* parent = nullptr);

    void SetAvancement(int nombre);
    void SetTotal(int nombre);

    QWidget* PnlTitre;
    QLabel* LblTitre;
    QProgressBar* PBCalcul;
    QLabel* LblAction;
    QLabel* LblAvancement;
    QLabel* LblSur;
    QLabel* LblTotal;
};
