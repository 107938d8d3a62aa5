#pragma once
// The goods articles of a mixed activity, one by one: ticked when the company makes them.

#include "FParamCompListe.h"

class TFrmParamComp3 : public TFrmParamCompListe {
    Q_OBJECT
public:
    explicit TFrmParamComp3(QWidget* parent = nullptr);

protected:
    void Remplir() override;
    void Ecrire() override;
};

inline TFrmParamComp3* FrmParamComp3 = nullptr;
