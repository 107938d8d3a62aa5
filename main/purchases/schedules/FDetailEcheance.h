#pragma once
// "Echéances générées dans le livre des dépenses": the expenses one schedule generated, newest
// year first.

#include "FDetailLignes.h"

class TFrmDetailEcheance : public TFrmDetailLignes {
    Q_OBJECT
public:
    explicit TFrmDetailEcheance(QWidget* AOwner);
    ~TFrmDetailEcheance() override;

protected:
    void showEvent(QShowEvent* event) override;
};

inline TFrmDetailEcheance* FrmDetailEcheance = nullptr;
