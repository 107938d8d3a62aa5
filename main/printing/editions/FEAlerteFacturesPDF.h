#pragma once
// The overdue quotes and invoices as a PDF file: the same layout.

#include "FEAlerteFactures.h"

class TFrmEAlerteFacturesPDF : public TFrmEAlerteFactures {
public:
    using TFrmEAlerteFactures::TFrmEAlerteFactures;
};
