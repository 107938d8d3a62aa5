#pragma once
// "Saisie manuelle de stock": one entry or exit of the stock list's current article, on the new
// row its opener started.

#include "FSaisieMouvement.h"

class QComboBox;

class TFrmSaisieStock : public TFrmSaisieMouvement {
    Q_OBJECT
public:
    explicit TFrmSaisieStock(QWidget* parent = nullptr);
    ~TFrmSaisieStock() override;

    QComboBox* EdTypeStock;

    // Asks whether to record the movement being written before closing.
    void reject() override;

protected:
    void EcrireControles() override;
};

inline TFrmSaisieStock* FrmSaisieStock = nullptr;
