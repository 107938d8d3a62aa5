#pragma once
// The drill-down window of bases excluding VAT.

#include "FDetailRubrique.h"

class TFrmDetailDeclaTVA_Base : public TFrmDetailRubrique {
    Q_OBJECT
public:
    TFrmDetailDeclaTVA_Base(QWidget* Owner, TDataSet& DataSet, double Montant);
    ~TFrmDetailDeclaTVA_Base() override;
};

// The open window, if any.
inline TFrmDetailDeclaTVA_Base* FrmDetailDeclaTVA_Base = nullptr;
