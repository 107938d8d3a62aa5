#pragma once
// The drill-down window of lines with their tax and their base.

#include "FDetailRubrique.h"

class TFrmDetailDeclaTVA_TVA : public TFrmDetailRubrique {
    Q_OBJECT
public:
    TFrmDetailDeclaTVA_TVA(QWidget* Owner, TDataSet& DataSet, double Montant);
    ~TFrmDetailDeclaTVA_TVA() override;
};

// The open window, if any.
inline TFrmDetailDeclaTVA_TVA* FrmDetailDeclaTVA_TVA = nullptr;
