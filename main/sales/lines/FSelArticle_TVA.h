#pragma once
// The picker of an article and its tariff for a line with VAT: it also gives the tariff's VAT
// code, its price with VAT and the sales account of the line.

#include "FSelArticles.h"

class TFrmSelArticles_TVA : public TFrmSelArticlesBase {
    Q_OBJECT
public:
    explicit TFrmSelArticles_TVA(int Option = 0, QWidget* parent = nullptr);

    QLineEdit* EdRechFamille;
    QLineEdit* EdRechSousFamille;
};

// The sales account of goods whose kind of product the article does not tell: empty when the
// box is not confirmed.
QString ChoisirTypeProduit(const QString& TypeTVA);

bool SelectArticle_TVA(int Option, TArticleChoisi& Choix);
