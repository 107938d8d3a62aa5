#pragma once
// The picker of a trade name (entity) of the company.

#include "FListeSelection.h"

class TFrmSelEntite : public TFrmListeSelection {
    Q_OBJECT
public:
    explicit TFrmSelEntite(QWidget* parent = nullptr);
};

// Shows the picker; on confirmation gives the name chosen (empty on an empty list) and returns
// true.
bool SelectEntite(QString& EntiteRaisoc);
