#pragma once
// The confirmation asked before an invoice is validated in a VAT period already declared. The
// add-on shows it in its confirmation frame with the actions "OUI" and "NON"; the main program's
// copy is a plain box captioned "Veuillez confirmer" with "Oui" and "Non". Accepted means yes.

#include "BoiteMessage.h"
#include "FMessage_Confirmation_Spe.h"

class TFrmMessageConfValidation : public TFrmMessage_Confirmation_Spe {
    Q_OBJECT
public:
    explicit TFrmMessageConfValidation(QWidget* parent = nullptr);
};

class TFrmMessageConfValidationPrincipal : public TBoiteMessage {
    Q_OBJECT
public:
    explicit TFrmMessageConfValidationPrincipal(QWidget* parent = nullptr);

protected:
    void Dimensionner() override;

private:
    HtmlLabel* LblMessage;
};
