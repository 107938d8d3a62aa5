/*
 * Sets up the shared detail window with BASE_HT as its one amount column, and records the open
 * instance in a global pointer.
 */
#include "FDetailDeclaTVA_Base.h"

TFrmDetailDeclaTVA_Base::TFrmDetailDeclaTVA_Base(QWidget* Owner, TDataSet& DataSet, double Montant)
    : TFrmDetailRubrique(QStringLiteral("FrmDetailDeclaTVA_Base"), Owner, DataSet, Montant,
        {QStringLiteral("DATE_PIECE"), QStringLiteral("DF_NUM"), QStringLiteral("CODE_COMPTE"), QStringLiteral("NATURE"), QStringLiteral("BASE_HT")},
        {QStringLiteral("Date"), QStringLiteral("Pièce"), QStringLiteral("Compte"), QStringLiteral("Nature"), QStringLiteral("Base HT")})
{
    FrmDetailDeclaTVA_Base = this;
}

TFrmDetailDeclaTVA_Base::~TFrmDetailDeclaTVA_Base()
{
    // The test protects the pointer of another instance opened since this one.
    if (FrmDetailDeclaTVA_Base == this)
        FrmDetailDeclaTVA_Base = nullptr;
}
