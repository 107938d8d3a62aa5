#pragma once
// The what's-new window, shown at start until the user asks not to see it again.

#include "FAvisDemarrage.h"

class TFrmNews : public TFrmAvisDemarrage {
    Q_OBJECT
public:
    explicit TFrmNews(QWidget* parent = nullptr);
};

inline TFrmNews* FrmNews = nullptr;
