#pragma once
// The printed profit and loss ("CR"), one landscape page: charges on the left, products on the
// right, N and N-1 in whole units, from the print record the screen filled.

#include "FESynthese.h"

class TMdCptResultat;

class TFrmECptResultat : public TFrmESynthese {
public:
    TFrmECptResultat(TMdCptResultat& Module, const QDate& Debut, const QDate& Fin);

    void Imprimer() { TFrmESynthese::Imprimer(QStringLiteral("CR")); }
};
