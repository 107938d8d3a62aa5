#pragma once
// The customer history as a PDF file: the same layout.

#include "FEHistoClient.h"

class TFrmEHistoClientPDF : public TFrmEHistoClient {
public:
    using TFrmEHistoClient::TFrmEHistoClient;
};
