#pragma once
// The profit and loss of a period beside the same dates one year earlier: the charge rubrics A1
// to A14 and the product rubrics P1 to P7 and P13, their totals, the result and the general
// totals, written to the print record (A1N … TOTAL_GEN_PN1). Every account of classes 6 and 7
// counts in one rubric, so that the result is class 7 − class 6 as the closing entry counts it.

#include "MEtatAnnuel.h"

struct TRubriqueCptResultat {
    TRubrique Rubrique;
    const char* Libelle;
    const char* LabelN; // the N label; the N-1 label adds "1"
    bool Charge;
};

// A1 … A14, then P1 … P7 and P13.
std::span<const TRubriqueCptResultat> RubriquesCptResultat();
// Every account of classes 6 and 7, as the result's detail lists them.
const TRubrique& RubriqueResultat();

class TMdCptResultat : public TMdEtatAnnuel {
    Q_OBJECT
public:
    explicit TMdCptResultat(QObject* owner = nullptr);
    ~TMdCptResultat() override;

    // Both columns computed into the print record.
    void Calculer(const QDate& Debut, const QDate& Fin);
};

// The module of the statement open, for the preview's PDF.
inline TMdCptResultat* MdCptResultat = nullptr;

// The same over the sums of a period.
double ResultatSoldes(bool AvecCharges, const TSoldesPeriode& Soldes);
// The result of the period (products − charges, the "BENEFICE OU PERTE" of the statement) or,
// AvecCharges clear, its products; each rubric rounded to 2 decimals before the sum.
double CalculResultatPeriode(bool AvecCharges, const QDate& Debut, const QDate& Fin);
