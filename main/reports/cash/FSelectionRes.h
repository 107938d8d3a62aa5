#pragma once
// The period window of receipts versus expenses on the screen: "Valider" gathers the expenses and
// the receipts of the period, then shows them, or tells that there is nothing to show.

#include "FSelection.h"

#include <memory>

class TMdResultat;

class TFrmSelectionRes : public TFrmSelection {
    Q_OBJECT
public:
    explicit TFrmSelectionRes(QWidget* parent = nullptr);
    ~TFrmSelectionRes() override;

    TMdResultat& Module() { return *module_; }

protected:
    void BtnOuiClick() override;

private:
    std::unique_ptr<TMdResultat> module_;
};

void AfficherSelectionRes(QWidget* parent);
