#pragma once
// Page 1 of the closing wizard ("Clôture et FEC"): the year about to be closed, the current
// fiscal year for the length of the closing.

#include "FPageAssistant.h"

class TFrmMessageCloture : public TPageAssistant {
    Q_OBJECT
public:
    explicit TFrmMessageCloture(QWidget* parent = nullptr);

    HtmlLabel* LblExercice;

protected:
    void showEvent(QShowEvent* event) override;
    void Suivant() override;
};
