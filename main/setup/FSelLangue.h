#pragma once
// The language picker of the printed documents: every row of LANGUAGE, in the database's order.

#include "FListeSelection.h"

class TFrmSelLangue : public TFrmListeSelection {
    Q_OBJECT
public:
    explicit TFrmSelLangue(QWidget* parent = nullptr);
};

// On "Valider" stores the current row's code (empty for an empty list) and gives true; otherwise
// false with the code left as it was.
bool ChoisirLangue(QString& CodeLangue);
