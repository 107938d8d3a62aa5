#pragma once
// The purchases register as a PDF file of the preview: the same layout.

#include "FEAchat.h"

class TFrmEAchatsPDF : public TFrmEAchat {
public:
    using TFrmEAchat::TFrmEAchat;
};
