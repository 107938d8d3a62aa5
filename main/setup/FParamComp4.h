#pragma once
// The invoice lines of goods still without account, one by one: ticked when the company made the
// product.

#include "FParamCompListe.h"

class TFrmParamComp4 : public TFrmParamCompListe {
    Q_OBJECT
public:
    explicit TFrmParamComp4(QWidget* parent = nullptr);

protected:
    void Remplir() override;
    void Ecrire() override;
};

inline TFrmParamComp4* FrmParamComp4 = nullptr;
