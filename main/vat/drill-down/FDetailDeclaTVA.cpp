/*
 * Gives the shared detail window the columns of tax lines, from date to debit, without the base,
 * and publishes itself through a global pointer while it exists.
 */
#include "FDetailDeclaTVA.h"

TFrmDetailDeclaTVA::TFrmDetailDeclaTVA(QWidget* Owner, TDataSet& DataSet, double Montant)
    : TFrmDetailRubrique(QStringLiteral("FrmDetailDeclaTVA"), Owner, DataSet, Montant,
        {QStringLiteral("DATE_PIECE"), QStringLiteral("DF_NUM"), QStringLiteral("CODE_COMPTE"), QStringLiteral("NATURE"),
            QStringLiteral("MONTANT_CREDIT"), QStringLiteral("MONTANT_DEBIT")},
        {QStringLiteral("Date"), QStringLiteral("Pièce"), QStringLiteral("Compte"), QStringLiteral("Nature"), QStringLiteral("Crédit"),
            QStringLiteral("Débit")})
{
    FrmDetailDeclaTVA = this;
}

TFrmDetailDeclaTVA::~TFrmDetailDeclaTVA()
{
    // Cleared only if it still points here, so closing an older window does not erase a newer one.
    if (FrmDetailDeclaTVA == this)
        FrmDetailDeclaTVA = nullptr;
}
