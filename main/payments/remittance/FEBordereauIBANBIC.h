#pragma once
// The remittance slip with the receiving account as IBAN and BIC (edition "RM2"), otherwise the
// layout of "RM".

#include "FEBordereau.h"

class TFrmEBordereauIBANBIC : public TFrmEBordereau {
public:
    explicit TFrmEBordereauIBANBIC(bool NoirEtBlanc)
        : TFrmEBordereau(NoirEtBlanc, true)
    {
    }
};
