#pragma once
// The drill-down window of box 01 on the receipts basis: the documents and their receipts.

#include "FDetailRubrique.h"

class TFrmDetailDeclaTVA_01E : public TFrmDetailRubrique {
    Q_OBJECT
public:
    TFrmDetailDeclaTVA_01E(QWidget* Owner, TDataSet& DataSet, double Montant);
    ~TFrmDetailDeclaTVA_01E() override;
};

// The open window, if any.
inline TFrmDetailDeclaTVA_01E* FrmDetailDeclaTVA_01E = nullptr;
