/*
 * Sets up the shared detail window with the widest column set, credit, debit and base together,
 * and records the open instance globally. Field names and titles are paired by position, so both
 * lists must change together.
 */
#include "FDetailDeclaTVA_TVA.h"

TFrmDetailDeclaTVA_TVA::TFrmDetailDeclaTVA_TVA(QWidget* Owner, TDataSet& DataSet, double Montant)
    : TFrmDetailRubrique(QStringLiteral("FrmDetailDeclaTVA_TVA"), Owner, DataSet, Montant,
        {QStringLiteral("DATE_PIECE"), QStringLiteral("DF_NUM"), QStringLiteral("CODE_COMPTE"), QStringLiteral("NATURE"),
            QStringLiteral("MONTANT_CREDIT"), QStringLiteral("MONTANT_DEBIT"), QStringLiteral("BASE_HT")},
        {QStringLiteral("Date"), QStringLiteral("Pièce"), QStringLiteral("Compte"), QStringLiteral("Nature"), QStringLiteral("Crédit"),
            QStringLiteral("Débit"), QStringLiteral("Base HT")})
{
    FrmDetailDeclaTVA_TVA = this;
}

TFrmDetailDeclaTVA_TVA::~TFrmDetailDeclaTVA_TVA()
{
    // Left alone when another instance has taken the pointer over.
    if (FrmDetailDeclaTVA_TVA == this)
        FrmDetailDeclaTVA_TVA = nullptr;
}
