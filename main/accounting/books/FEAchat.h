#pragma once
// The purchases register of a period: every expense of the base module's QrAchats, as its caller
// opened it, with what the period carries in from before the program and the totals.

#include "EditionLivre.h"

class TFrmEAchat : public TEditionLivre {
public:
    // The initial amounts come from CALCUL_CA_INIT_DEP, the totals include them. QrAchats must be open.
    TFrmEAchat(const QDate& DateDebut, const QDate& DateFin, bool NoirEtBlanc, bool HorsDebours, double InitTTC, double InitHT, double InitTVA,
        double TotalTTC, double TotalHT, double TotalTVA);

    TQuickRep QrAchats;

    void QrAchatsBeforePrint();
};
