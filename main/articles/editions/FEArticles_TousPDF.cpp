/*
 * Builds the article list with shorter captions for both prices.
 */
#include "FEArticles_TousPDF.h"

TFrmEArticles_TousPDF::TFrmEArticles_TousPDF(TMdArticles& Module, bool NoirEtBlanc)
    : TFrmEArticles_Tous(Module, NoirEtBlanc, "Achat HT", "Vente HT")
{
}
