#pragma once
// The picker of a bank account by its French bank details, and what both bank-account pickers share.

#include "FListeSelection.h"

#include <utility>
#include <vector>

class TFrmSelBanque : public TFrmListeSelection {
    Q_OBJECT
public:
    explicit TFrmSelBanque(QWidget* parent = nullptr);
};

// The text above the grid of both bank-account pickers.
void TexteSelBanque(TFrmListeSelection& Fiche);
// Shows the picker; on "Valider" stores each column of the current row (empty texts on an empty
// list) and returns true; otherwise leaves them and returns false.
bool ChoisirBanque(TFrmListeSelection& Fiche, const std::vector<std::pair<const char*, QString*>>& Valeurs);
