/*
 * Computes the amounts of one period from the rates in force on its first day, and sorts activity
 * codes into the groups the windows are built on. The variant, chosen from the activity start,
 * carries the rounding rule into the calculation and the number of ACRE lines into the detail
 * window.
 */
#include "DetailCotisations.h"

#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "MontantsCotisations.h"
#include "UPaiCom1.h"

#include <algorithm>

bool CodeParmi(int Code, std::initializer_list<int> Codes)
{
    return std::find(Codes.begin(), Codes.end(), Code) != Codes.end();
}

int GroupeActivite(int Activite)
{
    // The three lists share no code, so the order of the tests does not matter.
    if (CodeParmi(Activite, {0, 5, 10, 15, 20, 30, 45, 55, 65}))
        return 0;
    if (CodeParmi(Activite, {1, 2, 6, 11, 12, 16, 21, 22, 31, 32, 46, 56, 66}))
        return 1;
    if (CodeParmi(Activite, {3, 4, 7, 13, 14, 17, 23, 24, 33, 34, 47, 57, 67}))
        return 2;
    return -1;
}

const TVarianteDetail DetailCot{3, false};
const TVarianteDetail DetailCot2020{1, true};

const TVarianteDetail& VarianteDetail(const QDate& DebutActivite)
{
    // A start on 31/03/2020 gives DetailCot, one on 01/04/2020 gives DetailCot2020, and so does an
    // invalid date. The result refers to one of the two globals, which lets callers compare
    // addresses.
    return DebutActivite.isValid() && DebutActivite < QDate(2020, 4, 1) ? DetailCot : DetailCot2020;
}

TDetailCotisations CalculerDetail(
    TMdBaseFactDev& Base, const TVarianteDetail& Variante, const QDate& Debut, double Biens, double Services, bool PrevLib)
{
    // In the older variant a services income tax of 12.5 is shown as 13 but enters the total as
    // 12.
    const auto arrondir = [&Variante](double x) { return Variante.ArrondiPairPartout ? ArrondiPair(x) : arrondi(x, 0); };
    TStoredProc& taux = ExecuterProcedure(Base.SpTaux, {{"DATE_FACT", Debut}});
    const auto sortie = [&taux](const char* Nom) { return taux.ParamByName(QLatin1String(Nom)).AsFloat(); };
    TDetailCotisations d;
    d.TauxCotBiens = sortie("TAUX_COT_B");
    d.TauxCotServices = sortie("TAUX_COT_S");
    d.TauxFCBiens = sortie("TAUX_BIENS_FC");
    d.TauxFCServices = sortie("TAUX_SERV_FC");
    // Without the option the income tax rates keep their initial 0, so both tax amounts below come
    // out as 0.
    if (PrevLib) {
        d.TauxImpBiens = sortie("TAUX_IMP_B");
        d.TauxImpServices = sortie("TAUX_IMP_S");
    }
    d.TauxCFP = ExecuterProcedure(Base.SpTauxFP, {{"DATE_FACT", Debut}}).ParamByName(QStringLiteral("TX_CFP")).AsFloat();
    d.CotBiens = arrondir(Biens * d.TauxCotBiens / 100);
    d.CotServices = arrondir(Services * d.TauxCotServices / 100);
    d.ImpBiens = arrondir(Biens * d.TauxImpBiens / 100);
    d.ImpServices = arrondir(Services * d.TauxImpServices / 100);
    d.FCBiens = arrondir(Biens * d.TauxFCBiens / 100);
    d.FCServices = arrondir(Services * d.TauxFCServices / 100);
    d.CFP = arrondir(d.TauxCFP * (Biens + Services) / 100);
    // The total of the older variant takes the services income tax to the even euro.
    d.Total = d.CotBiens + d.CotServices + d.ImpBiens + ArrondiPair(Services * d.TauxImpServices / 100) + d.FCBiens + d.FCServices + d.CFP;
    return d;
}
