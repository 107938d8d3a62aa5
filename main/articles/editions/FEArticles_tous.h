#pragma once
// The list of the articles with their tariffs that the article list chose (TblArticlesEdition of
// the article data module its caller hands it), one line per tariff.

#include "QuickRep.h"

class TMdArticles;

class TFrmEArticles_Tous {
public:
    TFrmEArticles_Tous(TMdArticles& Module, bool NoirEtBlanc);
    TFrmEArticles_Tous(const TFrmEArticles_Tous&) = delete;
    TFrmEArticles_Tous& operator=(const TFrmEArticles_Tous&) = delete;
    virtual ~TFrmEArticles_Tous();

    TQuickRep QrEArticles;
    bool NoirEtBlanc = false;

    void QrEArticlesBeforePrint();

protected:
    // The PDF member names the two prices more shortly.
    TFrmEArticles_Tous(TMdArticles& Module, bool NoirEtBlanc, const char* LegendeAchat, const char* LegendeVente);
};
