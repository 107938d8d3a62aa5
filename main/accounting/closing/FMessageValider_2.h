#pragma once
// Page 2 of the validation of entries: the period of page 1 confirmed, then validated.

#include "FPageAssistant.h"

class HtmlLabel;
class TFrmMessageValider;
class TMdCloture;

class TFrmMessageValider_2 : public TPageAssistant {
    Q_OBJECT
public:
    TFrmMessageValider_2(const TFrmMessageValider& Page1, TMdCloture& Module, QWidget* parent = nullptr);

    HtmlLabel* LblPeriode;

protected:
    void showEvent(QShowEvent* event) override;
    void Suivant() override;

private:
    const TFrmMessageValider& page1_;
    TMdCloture& module_;
};
