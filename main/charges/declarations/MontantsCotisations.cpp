#include "MontantsCotisations.h"

#include "DeclarationModule.h"
#include "MBaseFactDev.h"

#include <cmath>

double ArrondiPair(double x)
{
    // The products of the rates carry binary dust (1000 * 25.6 / 100): a half is judged on nine
    // decimals, not on the last bit.
    const double propre = std::round(x * 1e9) / 1e9;
    const double entier = std::floor(propre);
    const double reste = propre - entier;
    if (reste > 0.5)
        return entier + 1;
    if (reste < 0.5)
        return entier + 0.0;
    return std::fmod(entier, 2.0) == 0 ? entier + 0.0 : entier + 1;
}

namespace {

// One amount procedure, its two turnover outputs named as it names them, added with its sign.
void Ajouter(TMontantsCotisations& Total, TStoredProc& Procedure, const char* SortieBiens, const char* SortieServices, double Signe,
    const std::vector<std::pair<const char*, QVariant>>& Entrees)
{
    ExecuterProcedure(Procedure, Entrees);
    const auto sortie = [&Procedure](const char* Nom) { return Procedure.ParamByName(QLatin1String(Nom)).AsFloat(); };
    Total.Biens += Signe * sortie(SortieBiens);
    Total.Services += Signe * sortie(SortieServices);
    Total.ChargesBiens += Signe * sortie("MNT_CHRG_SOC_BIENS");
    Total.ChargesServices += Signe * sortie("MNT_CHRG_SOC_SERV");
    Total.ImpotBiens += Signe * sortie("MNT_IMP_BIENS");
    Total.ImpotServices += Signe * sortie("MNT_IMP_SERV");
    Total.FraisChambreBiens += Signe * sortie("MNT_FC_BIENS");
    Total.FraisChambreServices += Signe * sortie("MNT_FC_SERV");
}

} // namespace

TMontantsCotisations CalculerMontantsCotisations(TMdBaseFactDev& Base, const QDate& Debut, const QDate& Fin, const QString& Entite)
{
    Base.PurgeTmpTB();
    const std::vector<std::pair<const char*, QVariant>> entrees = {{"DATE_DEB", Debut}, {"DATE_FIN", Fin}, {"ENTITE_RAISOC", Entite}};
    TMontantsCotisations total;
    Ajouter(total, Base.SpCharges_Impots, "MNT_BIENS_REGLEE", "MNT_SERV_REGLEE", 1, entrees);
    Ajouter(total, Base.Sp_Charges_Impots_PP, "MNT_BIENS_REGLEE", "MNT_SERV_REGLEE", 1, entrees);
    Ajouter(total, Base.SpCharges_Impots_ACPT, "ACPT_PP_BIENS", "ACPT_PP_SERV", 1, entrees);
    Ajouter(total, Base.SpCharges_Impots_Rglt_NAff, "MNT_BIENS_REGLEE", "MNT_SERV_REGLEE", 1, entrees);
    Ajouter(total, Base.SpCharge_Impots_Avoir_Acpt, "AVOIR_RBT_BIENS", "AVOIR_RBT_SERV", -1, entrees);
    Ajouter(total, Base.SpCharges_Impots_avoir_fact, "AVOIR_RBT_BIENS", "AVOIR_RBT_SERV", -1, entrees);
    total.Formation = ExecuterProcedure(Base.SpFormPro, entrees).ParamByName(QStringLiteral("MNT_CONT_FORM_PRO")).AsFloat();
    return total;
}
