/*
 * Builds the article sheet with the PDF's own contributions caption.
 */
#include "FEArticlesPDF.h"

TFrmEArticlesPDF::TFrmEArticlesPDF(TMdArticles& Module, bool NoirEtBlanc)
    : TFrmEArticles(Module, NoirEtBlanc, "Cotis. soc.")
{
}
