#pragma once
// The sheet of the current article of the article data module its caller hands it: its description,
// supplier, purchase price, eco-participation and stock in the header, one line per tariff.

#include "Query.h"
#include "QuickRep.h"

class TMdArticles;

class TFrmEArticles {
public:
    TFrmEArticles(TMdArticles& Module, bool NoirEtBlanc);
    TFrmEArticles(const TFrmEArticles&) = delete;
    TFrmEArticles& operator=(const TFrmEArticles&) = delete;
    virtual ~TFrmEArticles();

    TQuickRep QrEArticles;
    // The article's stock movements, each row carrying the same totals (parameter ART_CODE).
    TQuery TblStock;
    bool NoirEtBlanc = false;

    void QrEArticlesBeforePrint();

protected:
    // The print member and the PDF member differ by the caption of the contributions.
    TFrmEArticles(TMdArticles& Module, bool NoirEtBlanc, const char* LegendeCotisations);

private:
    void Construire(const char* LegendeCotisations);
    void Legende(const char* Nom, const QString& Texte);

    TMdArticles& md_;
    int entetes_ = 0;
};
