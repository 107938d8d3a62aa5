#pragma once
// The article import shown in the shared import progress window, with its own captions and no
// information lines.

#include "FAttenteImport.h"
#include "ImportArticles.h"

#include <QPointer>

class TAttenteImportArticles : public TVueImportArticles {
public:
    // The log is shown over Origine.
    explicit TAttenteImportArticles(QWidget* Origine);

    void Avancer(int Pourcent) override;
    void Compter(const TCompteursImport& Compteurs, int Total) override;
    void MontrerLog(const QString& Log) override;

    TFrmAttenteImport Fenetre;

private:
    QPointer<QWidget> origine_;
};
