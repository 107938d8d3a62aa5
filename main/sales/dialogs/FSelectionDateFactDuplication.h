#pragma once
// The date of a duplicated document, in any fiscal year: the list then looks for the open fiscal
// year of that date.

#include "FDateDocument.h"

class TFrmSelectionDateFactDuplication : public TFrmDateDocument {
    Q_OBJECT
public:
    explicit TFrmSelectionDateFactDuplication(const QString& TypeDF, QWidget* parent = nullptr);
};
