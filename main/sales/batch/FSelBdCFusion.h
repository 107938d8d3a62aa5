#pragma once
// The merge of several customer orders of one customer into one invoice.

#include "FSelFusion.h"

class TFrmSelBdCFusion : public TFrmSelFusion {
    Q_OBJECT
public:
    explicit TFrmSelBdCFusion(QWidget* parent = nullptr);
    ~TFrmSelBdCFusion() override;
};

// The open screen, if any.
inline TFrmSelBdCFusion* FrmSelBdCFusion = nullptr;
