#pragma once
// The balance sheet on the screen: the assets of N (gross, depreciation, net) and their net of
// N-1 on the left, the liabilities of N and N-1 on the right, in whole units. The debts at the
// bank show net of the cash at bank on this screen only.

#include "FEtatAnnuel.h"

class TMdBilan;

class TFrmBilan : public TFrmEtatAnnuel {
    Q_OBJECT
public:
    TFrmBilan(TMdBilan& Module, const QDate& Debut, const QDate& Fin, QWidget* owner);

protected:
    void Calculer() override;
    void Imprimer() override;

private:
    TMdBilan& module_;
    QList<std::pair<QString, TLblValeur*>> valeurs_;
};
