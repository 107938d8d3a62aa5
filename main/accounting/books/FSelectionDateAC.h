#pragma once
// The period of the purchases register, from the main window.

#include "FSelectionLivre.h"

class TFrmSelectionDateAC : public TFrmSelectionLivre {
    Q_OBJECT
public:
    explicit TFrmSelectionDateAC(QWidget* parent = nullptr);

protected:
    void Editer(const TSelectionLivre& Selection) override;
};

// The window, modal; the book is printed from it.
void AfficherSelectionLivreAchats(QWidget* parent = nullptr);
