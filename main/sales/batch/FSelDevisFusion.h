#pragma once
// The merge of several quotes of one customer into one invoice.

#include "FSelFusion.h"

class TFrmSelDevisFusion : public TFrmSelFusion {
    Q_OBJECT
public:
    explicit TFrmSelDevisFusion(QWidget* parent = nullptr);
    ~TFrmSelDevisFusion() override;
};

// The open screen, if any.
inline TFrmSelDevisFusion* FrmSelDevisFusion = nullptr;
