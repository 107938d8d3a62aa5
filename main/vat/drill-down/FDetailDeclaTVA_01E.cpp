/*
 * Sets up the shared detail window with four columns, leaving out account and nature, and keeps
 * the global pointer to it current.
 */
#include "FDetailDeclaTVA_01E.h"

TFrmDetailDeclaTVA_01E::TFrmDetailDeclaTVA_01E(QWidget* Owner, TDataSet& DataSet, double Montant)
    : TFrmDetailRubrique(QStringLiteral("FrmDetailDeclaTVA_01E"), Owner, DataSet, Montant,
        {QStringLiteral("DATE_PIECE"), QStringLiteral("DF_NUM"), QStringLiteral("MONTANT_CREDIT"), QStringLiteral("MONTANT_DEBIT")},
        {QStringLiteral("Date"), QStringLiteral("Pièce"), QStringLiteral("Crédit"), QStringLiteral("Débit")})
{
    FrmDetailDeclaTVA_01E = this;
}

TFrmDetailDeclaTVA_01E::~TFrmDetailDeclaTVA_01E()
{
    // A later window may have replaced the pointer, which then must stay.
    if (FrmDetailDeclaTVA_01E == this)
        FrmDetailDeclaTVA_01E = nullptr;
}
