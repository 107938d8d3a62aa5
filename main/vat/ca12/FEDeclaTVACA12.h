#pragma once
// The printed CA12 recapitulative: its three pages, the return's boxes, the assimilated taxes
// and the recapitulation with the refund request, as one document of the other editions.

#include "ClientDataSet.h"
#include "QuickRep.h"

class TMdDeclaTVACA12;

class TFrmEDeclaTVACA12 {
public:
    // The pages of the return of that ID.
    TFrmEDeclaTVACA12(TMdDeclaTVACA12& Module, int IdDeclaration);

    TQuickRep QrERapportTVACA12;
    // One row per box, with its page.
    TClientDataSet CdsRecapCA12;

private:
    void Remplir(TMdDeclaTVACA12& Module, int IdDeclaration);
    void QrBandTitreBeforePrint();

    QString periode_;
    int page_ = 0;
};

// The pages of return IdDeclaration in the preview of the other editions: the slot of the VAT
// returns window.
void ImprimerRecapitulatifCA12(QWidget* Appelant, TMdDeclaTVACA12& ModuleCA12, int IdDeclaration);
