#pragma once
// "Initialisation du stock": the first entry of an active, stock-managed good without movement.

#include "FSaisieMouvement.h"

class QComboBox;

class TFrmInitStock : public TFrmSaisieMouvement {
    Q_OBJECT
public:
    explicit TFrmInitStock(QWidget* parent = nullptr);
    ~TFrmInitStock() override;

    // The articles of QrArticle, code then label; none chosen at opening.
    QComboBox* EdArtCode;

    // Gives the row up, after the confirmation CONF_ANNULATION asks for.
    void reject() override;

protected:
    void EcrireControles() override;
};

inline TFrmInitStock* FrmInitStock = nullptr;

// Starts the initial entry and opens the window on it; the article initialised, empty when the
// window was closed without it.
QString OuvrirInitialisationStock(TMdStock& Module);
