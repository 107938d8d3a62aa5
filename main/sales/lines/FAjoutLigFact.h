#pragma once
// The line dialog of a document without VAT: its prices are the ones the customer pays.

#include "FLigneDocument.h"

class TFrmAjoutLigFact : public TFrmLigneDocument {
    Q_OBJECT
public:
    explicit TFrmAjoutLigFact(QWidget* parent = nullptr);
};
