#pragma once
// The progress window of an article import: the bar on a 0 to 100 scale, the articles created
// and updated, the errors, and the rows done out of the rows of the file.

#include "AttentePourcentage.h"
#include "ImportArticles.h"

#include <QPointer>

class TFrmAttenteImportProduit : public TAttentePourcentage, public TVueImportArticles {
    Q_OBJECT
public:
    // The log is shown over Origine.
    explicit TFrmAttenteImportProduit(QWidget* Origine);

    void Avancer(int Pourcent) override;
    void Compter(const TCompteursImport& Compteurs, int Total) override;
    void MontrerLog(const QString& Log) override;

    QLabel* LblTitre;
    QProgressBar* ProgressBar;
    QLabel* LblInsert;
    QLabel* LblUpdate;
    QLabel* LblErrors;
    QLabel* LblAvancement;
    QLabel* LblTotal;
    QLabel* SLabel5;
    QLabel* LblInfos;

private:
    QPointer<QWidget> origine_;
};
