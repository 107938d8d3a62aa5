#pragma once
// The start-up notice of the personal services about the immediate advance of the tax credit.

#include "FAvisDemarrage.h"

class TFrmMessageInfoSAP : public TFrmAvisDemarrage {
    Q_OBJECT
public:
    explicit TFrmMessageInfoSAP(QWidget* parent = nullptr);
};

inline TFrmMessageInfoSAP* FrmMessageInfoSAP = nullptr;
