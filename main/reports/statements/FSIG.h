#pragma once
// The intermediate management balances on the screen: the 33 lines with the period's value, the
// one of the same dates a year earlier, their difference and the evolution in percent.

#include "FEtatAnnuel.h"

class TMdSIG;

class TFrmSIG : public TFrmEtatAnnuel {
    Q_OBJECT
public:
    TFrmSIG(TMdSIG& Module, const QDate& Debut, const QDate& Fin, QWidget* owner);

protected:
    void Calculer() override;
    void Imprimer() override;

private:
    TMdSIG& module_;
};
