#pragma once
// The period of the receipts book, from the main window.

#include "FSelectionLivre.h"

class TFrmSelectionDate : public TFrmSelectionLivre {
    Q_OBJECT
public:
    explicit TFrmSelectionDate(QWidget* parent = nullptr);

protected:
    void Editer(const TSelectionLivre& Selection) override;
};

// The window, modal; the book is printed from it.
void AfficherSelectionLivreRecettes(QWidget* parent = nullptr);
