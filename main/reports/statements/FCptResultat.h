#pragma once
// The profit and loss on the screen: charges on the left, products on the right, each with the
// period's column and the one of the same dates a year earlier, in whole units.

#include "FEtatAnnuel.h"

class TMdCptResultat;

class TFrmCptResultat : public TFrmEtatAnnuel {
    Q_OBJECT
public:
    TFrmCptResultat(TMdCptResultat& Module, const QDate& Debut, const QDate& Fin, QWidget* owner);

protected:
    void Calculer() override;
    void Imprimer() override;

private:
    TMdCptResultat& module_;
    // Each amount's label by the field it shows.
    QList<std::pair<QString, TLblValeur*>> valeurs_;
};

// The screen on a period of the dashboard, with its own module.
void AfficherCompteResultat(QWidget* parent, const QDate& Debut, const QDate& Fin);
