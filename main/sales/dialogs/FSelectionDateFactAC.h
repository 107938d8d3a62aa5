#pragma once
// The date of a deposit invoice: no way out but a date.

#include "FDateDocument.h"

class TFrmSelectionDateFactAC : public TFrmDateDocument {
    Q_OBJECT
public:
    explicit TFrmSelectionDateFactAC(const QString& TypeDF, QWidget* parent = nullptr);
};
