#pragma once
// The article sheet as a PDF file.

#include "FEArticles.h"

class TFrmEArticlesPDF : public TFrmEArticles {
public:
    TFrmEArticlesPDF(TMdArticles& Module, bool NoirEtBlanc);
};
