#pragma once
// The drill-down window of tax amounts: credit and debit of each line.

#include "FDetailRubrique.h"

class TFrmDetailDeclaTVA : public TFrmDetailRubrique {
    Q_OBJECT
public:
    TFrmDetailDeclaTVA(QWidget* Owner, TDataSet& DataSet, double Montant);
    ~TFrmDetailDeclaTVA() override;
};

// The open window, if any.
inline TFrmDetailDeclaTVA* FrmDetailDeclaTVA = nullptr;
