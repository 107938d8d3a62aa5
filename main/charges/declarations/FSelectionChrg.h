#pragma once
// The period dialog of "Cotisations sociales / Impôts": the contributions over the chosen period,
// cut along the declaration periods, shown in the result window of the company's activity.

#include "FSelection.h"

class TMdCharges;

class TFrmSelectionChrg : public TFrmSelection {
    Q_OBJECT
public:
    explicit TFrmSelectionChrg(QWidget* parent = nullptr);
    ~TFrmSelectionChrg() override;

    TMdCharges* Md;

protected:
    void BtnOuiClick() override;
};

inline TFrmSelectionChrg* FrmSelectionChrg = nullptr;
