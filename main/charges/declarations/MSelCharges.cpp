/*
 * Builds the list of declaration periods in CdsPeriode, setting the calculated amounts beside
 * those recorded as paid. ConstruireListe gets the bounds and due dates from two stored
 * procedures, has the amounts of all periods calculated together, then appends a row for each. The
 * declared flag and the paid amounts come from four small queries reopened for every row.
 * MdBaseFactDev must exist before the module is constructed, and IdExerciceCourant and
 * FinExerciceCourant must describe the current year before the list is built.
 */
#include "MSelCharges.h"

#include "DeclarationModule.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "MontantsCotisations.h"
#include "OutilsDonnees.h"

using namespace donnees;

namespace {

// A paid amount is the expense row of the declaration, of its year, dated on its payment date.
QString RequeteRegle(const char* Colonne)
{
    // A column name cannot be bound as a query parameter, so it is written into the text; the
    // callers pass constants. The period dates remain parameters, set at each reopening.
    return QStringLiteral("Select Ac_montant From Achat ac, rglt_charges r Where ac.id_exercice = r.id_exercice and ac.id = r.%1 "
                          "and periode_du =:periode_du and periode_au =:periode_au and ac_date = date_rglt")
        .arg(QLatin1String(Colonne));
}

} // namespace

TMdSelCharges::TMdSelCharges(QObject* owner)
    : QObject(owner)
    , base_(*MdBaseFactDev)
{
    setObjectName(QStringLiteral("MdSelCharges"));
    // The window looks these fields up by name, so a renaming has to be made on both sides,
    // PREV_LIV_RGLT as spelled included.
    DeclarerChamps(CdsPeriode,
        {{"PERIODE_DU", ftDate}, {"PERIODE_AU", ftDate}, {"CHARGES_SOC", ftFloat}, {"PREV_LIB", ftFloat}, {"DECLAREE", ftString, 1},
            {"CHARGES_SOC_RGLT", ftFloat}, {"PREV_LIV_RGLT", ftFloat}, {"CONT_FORM_PRO", ftFloat}, {"CONT_FORM_PRO_RGLT", ftFloat},
            {"DATE_RGLT", ftDate}, {"MNT_FRAIS_CHAMBRE", ftFloat}, {"MNT_FRAIS_CHAMBRE_RGLT", ftFloat}, {"MNT_TOT_BIENS_R", ftFloat},
            {"MNT_TOT_SERV_R", ftFloat}});
    DsPeriode.SetDataSet(&CdsPeriode);
    // Selects a constant because the existence of a row is all that matters.
    DeclarerLecture(QrDeclPeriode, QStringLiteral("QrDeclPeriode"),
        QStringLiteral("Select 'X' From rglt_charges where periode_du =:periode_du and periode_au =:periode_au"));
    DeclarerLecture(QrChargesRgltSoc, QStringLiteral("QrChargesRgltSoc"), RequeteRegle("id_ac_chrg"));
    DeclarerLecture(QrContformrglt, QStringLiteral("QrContformrglt"), RequeteRegle("ID_AC_CONT_FORM"));
    DeclarerLecture(QrFraisChambreRglt, QStringLiteral("QrFraisChambreRglt"), RequeteRegle("ID_AC_FRAIS_CHAMBRE"));
}

TMdSelCharges::~TMdSelCharges()
{
    if (MdSelCharges == this)
        MdSelCharges = nullptr;
}

void TMdSelCharges::ConstruireListe(const QDate& Reference)
{
    // A second call replaces the list instead of adding to it.
    if (CdsPeriode.Active())
        CdsPeriode.EmptyDataSet();
    else
        CdsPeriode.CreateDataSet();
    const std::vector<TPeriodeCotisations> periodes = Periodes(Reference);
    std::vector<std::pair<QDate, QDate>> bornes;
    for (const TPeriodeCotisations& periode : periodes)
        bornes.emplace_back(periode.Du, periode.Au);
    // One reading of the receipts for the whole list.
    const std::vector<TMontantsCotisations> montants = CalculerMontantsPeriodes(base_, bornes, QStringLiteral("TOUTES"));
    // The amounts come back in the order of the bounds, so one index serves both lists.
    for (std::size_t i = 0; i < periodes.size(); ++i)
        AjouterPeriode(periodes[i], montants[i]);
}

std::vector<TMdSelCharges::TPeriodeCotisations> TMdSelCharges::Periodes(const QDate& Reference)
{
    std::vector<TPeriodeCotisations> periodes;
    TStoredProc& premiere = ExecuterProcedure(base_.SpDatePremRglt, {{"EXERCICE", IdExerciceCourant}});
    QDate du = premiere.ParamByName(QStringLiteral("DATE_DEB")).AsDateTime().date();
    QDate au = premiere.ParamByName(QStringLiteral("DATE_FIN")).AsDateTime().date();
    // Without a valid first period there is nothing to start from, and the list stays empty.
    if (!du.isValid() || !au.isValid())
        return periodes;
    periodes.push_back({du, au, premiere.ParamByName(QStringLiteral("DATE_RGLT")).AsDateTime().date()});
    // The list stops at the period holding the year's last day, whatever the reference day.
    bool suite = Reference >= au;
    while (suite && au < FinExerciceCourant) {
        du = au.addDays(1);
        // The same procedure object is executed again on the next turn, so both its results are
        // read before going on.
        TStoredProc& suivante = ExecuterProcedure(base_.SpDateSuivRglt, {{"EXERCICE", IdExerciceCourant}, {"DATE_DEBUT", du}});
        au = suivante.ParamByName(QStringLiteral("DATE_FIN")).AsDateTime().date();
        const QDate echeance = suivante.ParamByName(QStringLiteral("DATE_RGLT")).AsDateTime().date();
        // An end missing or before its start ends the list, keeping the periods already found;
        // going on from it could loop without end.
        if (!au.isValid() || au < du)
            break;
        periodes.push_back({du, au, echeance});
        // A period is added before its due date is tested, so the first one not yet due is still
        // listed. Take quarters due a month after they end and a reference of 31 May: the first
        // quarter ended on 31 March, so the second is read and added; it is due on 31 July, and
        // the list stops at two. The first period is judged on its end, not on its due date.
        suite = Reference >= echeance;
    }
    return periodes;
}

void TMdSelCharges::AjouterPeriode(const TPeriodeCotisations& Periode, const TMontantsCotisations& Montants)
{
    const QDate& Du = Periode.Du;
    const QDate& Au = Periode.Au;
    CdsPeriode.Append();
    Champ(CdsPeriode, "PERIODE_DU").SetValue(Du);
    Champ(CdsPeriode, "PERIODE_AU").SetValue(Au);
    // This is the due date given by the procedure, not the day a payment was made.
    Champ(CdsPeriode, "DATE_RGLT").SetValue(Periode.Echeance);
    // The two turnover amounts have no column in the grid; they are kept in the row for the detail
    // window.
    Champ(CdsPeriode, "MNT_TOT_BIENS_R").SetAsFloat(Montants.BiensArrondis());
    Champ(CdsPeriode, "MNT_TOT_SERV_R").SetAsFloat(Montants.ServicesArrondis());
    Champ(CdsPeriode, "PREV_LIB").SetAsFloat(Montants.PrevLib());
    Champ(CdsPeriode, "CHARGES_SOC").SetAsFloat(Montants.ChargesSoc());
    Champ(CdsPeriode, "CONT_FORM_PRO").SetAsFloat(Montants.FormationArrondie());
    Champ(CdsPeriode, "MNT_FRAIS_CHAMBRE").SetAsFloat(Montants.FraisChambre());
    // A period counts as declared when a record has exactly the same two bounds; a record with
    // other bounds, even overlapping ones, does not count.
    Rouvrir(QrDeclPeriode, {{"PERIODE_DU", Du}, {"PERIODE_AU", Au}});
    Champ(CdsPeriode, "DECLAREE").SetAsString(QrDeclPeriode.IsEmpty() ? non : oui);
    Champ(CdsPeriode, "CHARGES_SOC_RGLT").SetAsFloat(Regle(QrChargesRgltSoc, Du, Au));
    Champ(CdsPeriode, "CONT_FORM_PRO_RGLT").SetAsFloat(Regle(QrContformrglt, Du, Au));
    Champ(CdsPeriode, "MNT_FRAIS_CHAMBRE_RGLT").SetAsFloat(Regle(QrFraisChambreRglt, Du, Au));
    CdsPeriode.Post();
}

double TMdSelCharges::Regle(TSQuery& Requete, const QDate& Du, const QDate& Au)
{
    Rouvrir(Requete, {{"PERIODE_DU", Du}, {"PERIODE_AU", Au}});
    // No matching expense counts as 0, so an undeclared period shows zero amounts paid. When
    // several match, the first row alone is read.
    return Requete.IsEmpty() ? 0 : Requete.Fields(0).AsFloat();
}
