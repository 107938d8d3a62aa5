#pragma once
// The printed turnover by article, family and sub-family: the heading and the group columns of
// the grouping (0 to 3), then "Type Art.", "Quantité", "Montant", "Pourcentage".

#include "FEditionCaisse.h"

class TDataSet;

class TFrmECAArticle : public TFrmEditionCaisse {
public:
    TFrmECAArticle(TDataSet& Lignes, int Groupement, const QString& Debut, const QString& Fin, bool NoirEtBlanc);

    const int Groupement;
};

// The heading of the layout of the grouping.
QString EnteteCAArticle(int Groupement);
