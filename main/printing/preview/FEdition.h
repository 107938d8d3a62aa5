#pragma once
// The preview of sales documents: a prepared layout shown in the preview window, whose PDF button
// follows the PDF route of sales documents for the current kind (TypeDFCourant).

#include "FApercu.h"
#include "RoutePDFVente.h"

class TFrmEdition : public TFrmApercu {
    Q_OBJECT
public:
    explicit TFrmEdition(const TQuickRep& Rapport, QWidget* parent = nullptr);

    void BtnPDFClick() override;

private:
    TChoixPDFVente choix_;
};

// Prepares the report behind the wait window, twice with its page count in NombrePagesDocument so
// that every page prints its total, then shows it until the user closes the window. Always true;
// the caller owns the report and frees its layout afterwards.
bool Previsualiser(TQuickRep& Report);
