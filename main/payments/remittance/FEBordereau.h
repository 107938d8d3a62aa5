#pragma once
// The printed cheque remittance slip "Bordereau de remise de chèques" (edition "RM"): one A4
// landscape page, the bank copy above the dotted line and the customer copy under it, each with
// the twenty lines at fixed places, the count, the total and the receiving account as a French
// RIB. It reads the print record MdBordereau->CdsBordereau. The layouts have no colour: the
// black-and-white flag changes nothing on them.

#include "QuickRep.h"

class TFrmEBordereau {
public:
    explicit TFrmEBordereau(bool NoirEtBlanc);
    TFrmEBordereau(const TFrmEBordereau&) = delete;
    TFrmEBordereau& operator=(const TFrmEBordereau&) = delete;
    virtual ~TFrmEBordereau();

    TQuickRep QrBordereau;
    const bool NoirEtBlanc;

protected:
    // Iban: the account as IBAN and BIC in place of the RIB.
    TFrmEBordereau(bool NoirEtBlanc, bool Iban);
};

// Gives the preview of the other editions the layouts of "RM" and "RM2". Run once at start.
void DefinirEditionsBordereauPDF();
