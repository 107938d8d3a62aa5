#pragma once
// What the detail window explains for one period: each rate in force on the period's first day
// and the amount it gives on the period's goods and services turnover, in the two variants of the
// window. The variant of a company follows its activity start: the three-year ACRE of a start
// before 01/04/2020 rounds halves away from zero (the services income tax of the total to the even
// euro); the one-period ACRE from that day rounds every amount to the even euro.

#include <QDate>

#include <initializer_list>

class TMdBaseFactDev;

// The activity codes by what they sell: 0 goods only, 1 goods and services, 2 services only, -1 a
// code of none of the three.
int GroupeActivite(int Activite);
bool CodeParmi(int Code, std::initializer_list<int> Codes);

struct TVarianteDetail {
    // ACRE lines: three yearly periods or one.
    int PeriodesAccre;
    bool ArrondiPairPartout;
};
extern const TVarianteDetail DetailCot;
extern const TVarianteDetail DetailCot2020;
const TVarianteDetail& VarianteDetail(const QDate& DebutActivite);

struct TDetailCotisations {
    double TauxCotBiens = 0, TauxCotServices = 0, TauxImpBiens = 0, TauxImpServices = 0, TauxFCBiens = 0, TauxFCServices = 0, TauxCFP = 0;
    // A1 to A7 as shown.
    double CotBiens = 0, CotServices = 0, ImpBiens = 0, ImpServices = 0, FCBiens = 0, FCServices = 0, CFP = 0;
    double Total = 0;
};

// The rates of the period's first day (ACCRE_TX, CONT_FORM_TX) on G and S; the income tax only
// under the withholding option.
TDetailCotisations CalculerDetail(
    TMdBaseFactDev& Base, const TVarianteDetail& Variante, const QDate& Debut, double Biens, double Services, bool PrevLib);
