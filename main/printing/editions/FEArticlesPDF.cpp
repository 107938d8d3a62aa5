/*
 * Passes the text "Cotis. soc." to TFrmEArticles and adds nothing else.
 */
#include "FEArticlesPDF.h"

TFrmEArticlesPDF::TFrmEArticlesPDF(bool NoirEtBlanc)
    : TFrmEArticles(NoirEtBlanc, "Cotis. soc.")
{
}
