#pragma once
// The line dialog of a document with VAT: the line's VAT code and sales account, its prices in the
// document's entry mode, and its totals with VAT.

#include "FLigneDocument.h"

class TFrmAjoutLigFact_TVA : public TFrmLigneDocument {
    Q_OBJECT
public:
    explicit TFrmAjoutLigFact_TVA(QWidget* parent = nullptr);

    TSDBLookupComboBox* EdTVA;
    TSDBLookupComboBox* EdCompteCompta;

    void ListerComptesDebours(bool Debours) override;

protected:
    void PreparerTVA() override;
    bool ChoisirArticle(TArticleChoisi& Choix) override;

private:
    TSDataSource dsTVA_;
};
