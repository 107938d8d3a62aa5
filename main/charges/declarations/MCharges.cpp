/*
 * Fills the in-memory list CdsChrgImp over a chosen period, with a row per declaration period or
 * per calendar month. Both calculations first build a list of date ranges, pass it whole to
 * CalculerMontantsPeriodes, then append a row for each range from the amounts returned in the same
 * order. ViderLignes must run before them, since they append to a dataset that has to be open. The
 * module takes a reference to MdBaseFactDev when constructed, so that object must exist first and
 * live longer.
 */
#include "MCharges.h"

#include "Abort.h"
#include "DeclarationModule.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "MontantsCotisations.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <algorithm>

using namespace donnees;

// The procedures give the first period and then each following end; a start is the day after the
// previous end, so the periods touch without overlapping. The result is empty when the first
// period has no valid dates.
std::vector<std::pair<QDate, QDate>> CalculChargesExercice(TMdBaseFactDev& Base, const QDate& D)
{
    std::vector<std::pair<QDate, QDate>> periodes;
    TStoredProc& premiere = ExecuterProcedure(Base.SpDatePremRglt, {{"EXERCICE", IdExerciceCourant}});
    QDate du = premiere.ParamByName(QStringLiteral("DATE_DEB")).AsDateTime().date();
    QDate au = premiere.ParamByName(QStringLiteral("DATE_FIN")).AsDateTime().date();
    if (!du.isValid() || !au.isValid())
        return periodes;
    periodes.emplace_back(du, au);
    while (au < D) {
        // Tested before each new period, so the list holds 400 at most; with monthly periods that
        // is a little over 33 years.
        if (periodes.size() >= 400) {
            MessageDlgErreur(QStringLiteral("La période demandée dépasse 400 périodes de déclaration"));
            Abort();
        }
        du = au.addDays(1);
        au = ExecuterProcedure(Base.SpDateSuivRglt, {{"EXERCICE", IdExerciceCourant}, {"DATE_DEBUT", du}})
                 .ParamByName(QStringLiteral("DATE_FIN"))
                 .AsDateTime()
                 .date();
        // An end before its start would send the loop backwards. The periods found so far are
        // kept, so the list may then stop short of D.
        if (!au.isValid() || au < du)
            break;
        periodes.emplace_back(du, au);
    }
    return periodes;
}

QString EntiteCotisations()
{
    // Without general parameters the company counts as having a single entity.
    return ParamGeneraux && ParamGeneraux->WMultiEntites() ? EntitePrincipale : QStringLiteral("TOUTES");
}

TMdCharges::TMdCharges(QObject* owner)
    : QObject(owner)
    , base_(*MdBaseFactDev)
{
    setObjectName(QStringLiteral("MdCharges"));
    // One field list serves both calculations: contribution rows leave MOIS_ANNEE and MNT_TOTAL_CA
    // unset, month rows leave the period dates and the contribution amounts unset.
    DeclarerChamps(CdsChrgImp,
        {{"MNT_BIENS_REGLEE", ftFloat}, {"MNT_SERV_REGLEE", ftFloat}, {"MNT_TOT_BIENS", ftFloat}, {"MNT_TOT_SERV", ftFloat},
            {"MNT_FACT_VAL", ftFloat}, {"MNT_TOT_BIENS_R", ftFloat}, {"MNT_TOT_SERV_R", ftFloat}, {"ACPT_PP_BIENS", ftFloat},
            {"ACPT_PP_SERV", ftFloat}, {"MOIS_ANNEE", ftString, 7}, {"MNT_CHRG_SOC_BIENS", ftFloat}, {"MNT_CHRG_SOC_SERV", ftFloat},
            {"MNT_IMP_BIENS", ftFloat}, {"MNT_IMP_SERV", ftFloat}, {"MNT_TOT_CHRG_BIENS", ftFloat}, {"MNT_TOT_CHRG_SERV", ftFloat},
            {"ANNEE", ftInteger}, {"MOIS", ftInteger}, {"MNT_TOTAL_CA", ftFloat}, {"MNT_CFORM_BIENS", ftFloat}, {"MNT_CFORM_SERV", ftFloat},
            {"PERIODE_DU", ftDate}, {"PERIODE_AU", ftDate}, {"MNT_CHRG_FORM_PRO", ftFloat}, {"MNT_FRAIS_CHAMBRE", ftFloat}});
    DeclarerLecture(QrEntreprise, QStringLiteral("QrEntreprise"),
        QStringLiteral("SELECT PREV_LIB, ACCRE, ACTIVITE, ENT_DOM, ENT_CAISSE, DATE_DEB_ACCRE, ENT_CIPAV_PRINC FROM ENTREPRISE"));
    DsEntreprise.SetDataSet(&QrEntreprise);
}

TMdCharges::~TMdCharges()
{
    if (MdCharges == this)
        MdCharges = nullptr;
}

void TMdCharges::ViderLignes()
{
    // CreateDataSet sets up the structure and opens the list; once it is open, removing the rows
    // is enough.
    if (CdsChrgImp.Active())
        CdsChrgImp.EmptyDataSet();
    else
        CdsChrgImp.CreateDataSet();
}

void TMdCharges::CalculerCotisationsPeriode(const QDate& D1, const QDate& D2)
{
    const std::vector<std::pair<QDate, QDate>> periodes = CalculChargesExercice(base_, D2);
    if (periodes.empty())
        return;
    std::vector<std::pair<QDate, QDate>> lignes;
    const QDate premier = periodes.front().first;
    // Days before the first declaration period belong to none, so they form a single row ending
    // the day before it, or at D2 if that is sooner. With quarters from 1 January 2024, asking for
    // 15 December 2023 to 10 May 2024 gives three rows: 15 to 31 December, 1 January to 31 March,
    // and 1 April to 10 May.
    if (D1 < premier)
        lignes.emplace_back(D1, std::min(D2, premier.addDays(-1)));
    if (D2 >= premier)
        for (const auto& [du, au] : periodes)
            if (du <= D2 && au >= D1)
                lignes.emplace_back(std::max(D1, du), std::min(D2, au));
    const std::vector<TMontantsCotisations> montants = CalculerMontantsPeriodes(base_, lignes, EntiteCotisations());
    for (std::size_t i = 0; i < lignes.size(); ++i)
        AjouterCotisations(lignes[i].first, lignes[i].second, montants[i]);
}

void TMdCharges::AjouterCotisations(const QDate& Du, const QDate& Au, const TMontantsCotisations& m)
{
    CdsChrgImp.Append();
    Champ(CdsChrgImp, "PERIODE_DU").SetValue(Du);
    Champ(CdsChrgImp, "PERIODE_AU").SetValue(Au);
    Champ(CdsChrgImp, "MNT_TOT_BIENS_R").SetAsFloat(m.BiensArrondis());
    Champ(CdsChrgImp, "MNT_TOT_SERV_R").SetAsFloat(m.ServicesArrondis());
    // Contributions and tax are rounded separately, halves to even, then added: 10.5 and 2.5 give
    // 10 + 2 = 12, not 13. The fields named for social charges therefore include the tax.
    const double biens = ArrondiPair(m.ChargesBiens) + ArrondiPair(m.ImpotBiens);
    const double services = ArrondiPair(m.ChargesServices) + ArrondiPair(m.ImpotServices);
    Champ(CdsChrgImp, "MNT_CHRG_SOC_BIENS").SetAsFloat(biens);
    Champ(CdsChrgImp, "MNT_CHRG_SOC_SERV").SetAsFloat(services);
    Champ(CdsChrgImp, "MNT_TOT_CHRG_BIENS").SetAsFloat(biens);
    Champ(CdsChrgImp, "MNT_TOT_CHRG_SERV").SetAsFloat(services);
    Champ(CdsChrgImp, "MNT_CHRG_FORM_PRO").SetAsFloat(m.FormationArrondie());
    Champ(CdsChrgImp, "MNT_FRAIS_CHAMBRE").SetAsFloat(m.FraisChambre());
    CdsChrgImp.Post();
}

void TMdCharges::CalculerCAPeriode(const QDate& D1, const QDate& D2)
{
    std::vector<std::pair<QDate, QDate>> mois;
    // Starting on the first of the month keeps addMonths from shortening a date such as the 31st.
    // From 15 January to 3 March 2024 the ranges are all of January, February (29 days) and March.
    for (QDate debut(D1.year(), D1.month(), 1); debut <= D2; debut = debut.addMonths(1))
        mois.emplace_back(debut, QDate(debut.year(), debut.month(), debut.daysInMonth()));
    const std::vector<TMontantsCotisations> montants = CalculerMontantsPeriodes(base_, mois, EntiteCotisations());
    // The label has to fit the seven characters declared for MOIS_ANNEE, as in 03/2024.
    for (std::size_t i = 0; i < mois.size(); ++i)
        AjouterCAMois(StrFillEntier(mois[i].first.month(), 2) + QLatin1Char('/') + QString::number(mois[i].first.year()), montants[i]);
}

void TMdCharges::AjouterCAMois(const QString& Mois, const TMontantsCotisations& m)
{
    CdsChrgImp.Append();
    Champ(CdsChrgImp, "MOIS_ANNEE").SetAsString(Mois);
    Champ(CdsChrgImp, "MNT_TOT_BIENS_R").SetAsFloat(m.BiensArrondis());
    Champ(CdsChrgImp, "MNT_TOT_SERV_R").SetAsFloat(m.ServicesArrondis());
    // Adds the two rounded amounts, so each row's total equals the sum of the two columns beside
    // it.
    Champ(CdsChrgImp, "MNT_TOTAL_CA").SetAsFloat(m.BiensArrondis() + m.ServicesArrondis());
    CdsChrgImp.Post();
}
