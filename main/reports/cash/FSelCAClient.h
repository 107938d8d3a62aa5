#pragma once
// The period windows of the turnover by customer and by payment mode: "Valider" builds the lines
// of the period and prints them, at once or through the preview ("CL", "MO"), whose PDF is made
// from the same lines. The window closes once the run is over.

#include "FSelection.h"

#include <memory>

class TMdCAClient;

class TFrmSelCA : public TFrmSelection {
    Q_OBJECT
public:
    ~TFrmSelCA() override;

    TMdCAClient& Module() { return *module_; }

protected:
    // ParModes: the payment-mode member.
    TFrmSelCA(bool ParModes, QWidget* parent);

    void BtnOuiClick() override;

private:
    const bool parModes_;
    std::unique_ptr<TMdCAClient> module_;
};

class TFrmSelCAClient : public TFrmSelCA {
    Q_OBJECT
public:
    explicit TFrmSelCAClient(QWidget* parent = nullptr);
};

class TFrmSelCAModPai : public TFrmSelCA {
    Q_OBJECT
public:
    explicit TFrmSelCAModPai(QWidget* parent = nullptr);
};

void AfficherSelCAClient(QWidget* parent);
void AfficherSelCAModPai(QWidget* parent);
