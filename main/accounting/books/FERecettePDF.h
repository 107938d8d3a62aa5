#pragma once
// The receipts book as a PDF file of the preview: the same layout.

#include "FERecette.h"

class TFrmERecettePDF : public TFrmERecette {
public:
    using TFrmERecette::TFrmERecette;
};
