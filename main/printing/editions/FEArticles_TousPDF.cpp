/*
 * Passes the texts "Achat HT" and "Vente HT" to TFrmEArticles_Tous unchanged.
 */
#include "FEArticles_TousPDF.h"

TFrmEArticles_TousPDF::TFrmEArticles_TousPDF(bool NoirEtBlanc)
    : TFrmEArticles_Tous(NoirEtBlanc, "Achat HT", "Vente HT")
{
}
