#pragma once
// The period window of the printed receipts versus expenses: "Valider" builds the statement lines
// and prints them, at once or through the preview ("E"), whose PDF is made from the same lines.

#include "FSelection.h"

#include <memory>

class TMdEdtResultat;

class TFrmSelEdtResultat : public TFrmSelection {
    Q_OBJECT
public:
    explicit TFrmSelEdtResultat(QWidget* parent = nullptr);
    ~TFrmSelEdtResultat() override;

    TMdEdtResultat& Module() { return *module_; }

protected:
    void BtnOuiClick() override;

private:
    std::unique_ptr<TMdEdtResultat> module_;
};

void AfficherSelEdtResultat(QWidget* parent);
