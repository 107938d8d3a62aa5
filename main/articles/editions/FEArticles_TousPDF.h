#pragma once
// The list of the articles as a PDF file.

#include "FEArticles_tous.h"

class TFrmEArticles_TousPDF : public TFrmEArticles_Tous {
public:
    TFrmEArticles_TousPDF(TMdArticles& Module, bool NoirEtBlanc);
};
