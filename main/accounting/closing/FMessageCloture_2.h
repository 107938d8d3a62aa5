#pragma once
// Page 2 of the closing wizard ("Cloturer vos comptes"): the last confirmation, then the closing
// of the current fiscal year.

#include "FPageAssistant.h"

class TMdCloture;

class TFrmMessageCloture_2 : public TPageAssistant {
    Q_OBJECT
public:
    explicit TFrmMessageCloture_2(TMdCloture& Module, QWidget* parent = nullptr);

    HtmlLabel* LblPeriode;

protected:
    void showEvent(QShowEvent* event) override;
    // The closing run; the page stays open when it failed.
    void Suivant() override;

private:
    TMdCloture& module_;
};
