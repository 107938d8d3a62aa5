#pragma once
// The list of the articles as a PDF file.

#include "FEArticles_tous.h"

class TFrmEArticles_TousPDF : public TFrmEArticles_Tous {
public:
    explicit TFrmEArticles_TousPDF(bool NoirEtBlanc);
};
