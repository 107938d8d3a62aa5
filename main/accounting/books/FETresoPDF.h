#pragma once
// The treasury book as a PDF file: the same layout with narrower margins and smaller fonts.

#include "FETreso.h"

class TFrmETresoPDF : public TFrmETreso {
public:
    TFrmETresoPDF(TDataSet& Lignes, const QDate& DateDebut, const QDate& DateFin, double TotalRecettes, double TotalDepenses, double SoldeFinal,
        bool NoirEtBlanc);
};
