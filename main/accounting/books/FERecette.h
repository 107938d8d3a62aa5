#pragma once
// The receipts book of a period: every row of the base module's QrERecette (receipts and refunds
// of credit notes, as their caller opened it), with what the period carries in from before the
// program and the totals.

#include "EditionLivre.h"

class TFrmERecette : public TEditionLivre {
public:
    // The initial amounts come from CALCUL_CA_INIT, the totals include them. QrERecette must be open.
    TFrmERecette(const QDate& DateDebut, const QDate& DateFin, bool NoirEtBlanc, bool HorsDebours, double InitTTC, double InitHT, double InitTVA,
        double TotalTTC, double TotalHT, double TotalTVA);

    TQuickRep QrRecette;

    void QrRecetteBeforePrint();
};
