#pragma once
// The printed receipts versus expenses ("E"), A4 landscape: the statement lines of its module
// under "Libellé", "Dépenses" and "Recettes", the two totals at the end.

#include "FEditionCaisse.h"

#include <QDate>

class TMdEdtResultat;

class TFrmEdtResultat : public TFrmEditionCaisse {
public:
    TFrmEdtResultat(TMdEdtResultat& Module, const QDate& Debut, const QDate& Fin, bool NoirEtBlanc);

protected:
    void AvantImpression() override;

private:
    TMdEdtResultat& module_;
};

// The PDF member: the same in larger type.
class TFrmEdtResultatPDF : public TFrmEdtResultat {
public:
    TFrmEdtResultatPDF(TMdEdtResultat& Module, const QDate& Debut, const QDate& Fin, bool NoirEtBlanc);
};
