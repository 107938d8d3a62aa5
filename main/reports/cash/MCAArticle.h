#pragma once
// The turnover of the sold articles and services of a period, by article (0), family (1), family
// and sub-family (2) or sub-family (3), with the quantities and each line's share of the total.
// The procedure ARTICLES_DETAIL_PERIODE leaves the sold lines in ARTICLE_DETAIL, a table each
// attachment sees alone; the lines are grouped from there.

#include "ClientDataSet.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QDate>
#include <QObject>

class TMdCAArticle : public QObject {
    Q_OBJECT
public:
    explicit TMdCAArticle(QObject* owner = nullptr);
    ~TMdCAArticle() override;

    TSStoredProc SpArticlesDetail;
    // The total amount of ARTICLE_DETAIL: MONTANT.
    TSQuery QrTotal;
    // LIBELLE, ART_CODE, FAMILLE, SOUS_FAMILLE, TYPE_ART, QTE, MONTANT, POURCENTAGE; by amount
    // descending.
    TClientDataSet CdsCAArticle;

    void Calculer(const QDate& Debut, const QDate& Fin, int Groupement);
};
