/*
 * Edits the yearly rate rows of PERIODES, from the new row to the save or the deletion. The
 * constructor declares the columns and hooks the dataset events, so the new-row values, the
 * calculated date and the checks before a post run from the dataset itself. The company's activity
 * code and the row's year then choose which values are checked and which form opens, while a
 * stored procedure supplies the default rates on request. The activity codes are spelled out in
 * Controles, ContenuActivite and FormeSaisie alike, so a new code has to be added to all three.
 */
#include "MTaux.h"

#include "Abort.h"
#include "DeclarationModule.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "UClassesParam.h"

#include <QDate>

#include <algorithm>
#include <vector>

namespace {

// A range, not a temporary vector: GCC's optimiser warns of a use after free in the vector built
// for each call.
template <typename Codes> bool Parmi(int Code, const Codes& Liste)
{
    return std::ranges::find(Liste, Code) != std::ranges::end(Liste);
}

// A braced list cannot deduce the template's Codes parameter; this overload is what lets callers
// write Parmi(x, {1, 2}).
bool Parmi(int Code, std::initializer_list<int> Liste)
{
    // The explicit template argument matters: a plain Parmi(Code, Liste) would prefer this
    // non-template overload and recurse without end.
    return Parmi<std::initializer_list<int>>(Code, Liste);
}

// The per-period rates, goods then services.
const QStringList TauxPeriodes{QStringLiteral("TX_COT_BIENS_PER1"), QStringLiteral("TX_COT_BIENS_PER2"), QStringLiteral("TX_IMP_BIENS_PER1"),
    QStringLiteral("TX_IMP_BIENS_PER2"), QStringLiteral("TX_COT_SERV_PER1"), QStringLiteral("TX_COT_SERV_PER2"), QStringLiteral("TX_IMP_SERV_PER1"),
    QStringLiteral("TX_IMP_SERV_PER2")};
const QStringList TauxDOM{QStringLiteral("TAUX_BIENS_1_DOM"), QStringLiteral("TAUX_BIENS_2_DOM"), QStringLiteral("TAUX_BIENS_3_DOM"),
    QStringLiteral("TAUX_SERV_1_DOM"), QStringLiteral("TAUX_SERV_2_DOM"), QStringLiteral("TAUX_SERV_3_DOM")};
// The order counts: QrPeriodeNewRecord fills entry i from the procedure output DATE_(i+1).
const QStringList DatesDOM{QStringLiteral("DATE_1_DOM"), QStringLiteral("DATE_2_DOM"), QStringLiteral("DATE_3_DOM")};
// What a new row starts from and what the copy of the latest year takes.
const QStringList ValeursAnnee{QStringLiteral("BIENS_COTIS"), QStringLiteral("BIENS_IMPOTS"), QStringLiteral("SERV_SEUIL"),
    QStringLiteral("SERV_COTIS"), QStringLiteral("SERV_IMPOTS"), QStringLiteral("BIENS_SEUIL"), QStringLiteral("TX_CONT_FP"),
    QStringLiteral("NB_EXO"), QStringLiteral("NB_TRIM_PREM_PER")};
// The in-year change and the year whose rates were taken: the program's defaults only.
const QStringList ValeursDefautSeules{
    QStringLiteral("ANNEE_REPRISE"), QStringLiteral("DATE_CHGT_TAUX"), QStringLiteral("BIENS_COTIS_CHGT"), QStringLiteral("SERV_COTIS_CHGT")};

// The values a profile requires. A group that refuses stops at its first missing value; the
// others warn for each missing one and let the row be saved.
struct TGroupe {
    QStringList Valeurs;
    bool Refuse;
};
const TGroupe ControleBiens{{QStringLiteral("BIENS_SEUIL"), QStringLiteral("BIENS_COTIS"), QStringLiteral("BIENS_IMPOTS")}, true};
const TGroupe ControleServices{{QStringLiteral("SERV_SEUIL"), QStringLiteral("SERV_COTIS"), QStringLiteral("SERV_IMPOTS")}, true};
const TGroupe ControleExoneration{{QStringLiteral("NB_EXO")}, true};
// Here the two sub-period rates of each kind stand in for the yearly SERV_COTIS and SERV_IMPOTS.
const TGroupe ControleServicesCIPAV{{QStringLiteral("SERV_SEUIL"), QStringLiteral("NB_TRIM_PREM_PER"), QStringLiteral("TX_COT_SERV_PER1"),
                                        QStringLiteral("TX_IMP_SERV_PER1"), QStringLiteral("TX_COT_SERV_PER2"), QStringLiteral("TX_IMP_SERV_PER2")},
    true};
const TGroupe ControleBiensDOM2021{{QStringLiteral("BIENS_SEUIL"), QStringLiteral("TAUX_BIENS_1_DOM"), QStringLiteral("TAUX_BIENS_2_DOM"),
                                       QStringLiteral("TAUX_BIENS_3_DOM"), QStringLiteral("BIENS_IMPOTS")},
    false};
const TGroupe ControleServicesDOM2021{{QStringLiteral("SERV_SEUIL"), QStringLiteral("TAUX_SERV_1_DOM"), QStringLiteral("TAUX_SERV_2_DOM"),
                                          QStringLiteral("TAUX_SERV_3_DOM"), QStringLiteral("SERV_IMPOTS")},
    false};

// One line of the check table: the activity codes it covers and the groups to check, by the row's
// year. ControlerProfil takes the first line that holds the code, so a code belongs in one line
// only.
struct TControlesProfil {
    std::vector<int> Codes;
    // Groups are checked in this order, so with refusing groups the first missing value of the
    // first group is the one that blocks the save.
    std::vector<const TGroupe*> Jusqua2020;
    std::vector<const TGroupe*> Depuis2021;
};
const std::vector<TControlesProfil> Controles{
    {{0, 5, 20, 45, 65}, {&ControleBiens}, {&ControleBiens}},
    {{1, 2, 6, 21, 22, 46, 66}, {&ControleBiens, &ControleServices}, {&ControleBiens, &ControleServices}},
    {{3, 4, 7, 23, 24, 47, 67}, {&ControleServices}, {&ControleServices}},
    {{10, 30}, {&ControleExoneration, &ControleBiens}, {&ControleExoneration}},
    {{11, 12, 31, 32}, {&ControleExoneration, &ControleBiens, &ControleServices}, {&ControleBiensDOM2021, &ControleServicesDOM2021}},
    {{13, 14, 33, 34}, {&ControleExoneration, &ControleServices}, {&ControleServicesDOM2021}},
    {{15, 55}, {&ControleExoneration, &ControleBiens}, {&ControleBiensDOM2021}},
    {{16, 56}, {&ControleExoneration, &ControleBiens, &ControleServicesCIPAV}, {&ControleBiensDOM2021, &ControleServicesDOM2021}},
    // Their 2021 form shows the services sub-period rates: they are checked as those of 13 and 14.
    {{17, 57}, {&ControleExoneration, &ControleServicesCIPAV}, {&ControleServicesDOM2021}},
};

// The first year of the official figures.
constexpr int PremiereAnneeTaux = 2009;

// Day zero of the old date type: a default date output at or before it means no date.
const QDate JourZero(1899, 12, 30);

} // namespace

// Sorts a code by what is sold, for instance 15 to goods, 16 to both and 17 to services. A code
// outside the three lists gives Aucun.
TContenuActivite ContenuActivite(int Activite)
{
    if (Parmi(Activite, {0, 5, 10, 15, 20, 30, 45, 55, 65}))
        return TContenuActivite::Biens;
    if (Parmi(Activite, {1, 2, 6, 11, 12, 16, 21, 22, 31, 32, 46, 56, 66}))
        return TContenuActivite::BiensServices;
    if (Parmi(Activite, {3, 4, 7, 13, 14, 17, 23, 24, 33, 34, 47, 57, 67}))
        return TContenuActivite::Services;
    return TContenuActivite::Aucun;
}

TMdTaux::TMdTaux(QObject* owner)
    : TMdTableAnnuelle(
        QStringLiteral("QrPeriode"), QStringLiteral("Select * From PERIODES Order by Annee desc"), QStringLiteral("PERIODES"), {}, owner)
{
    // The year taken for a year without official rates is null on an official row.
    QrPeriode.ControlNull = false;
    // QrPeriode, UpdPeriode and DsPeriode are references to the base class's own objects, so these
    // calls rename the inherited ones.
    UpdPeriode.setObjectName(QStringLiteral("UpdPeriode"));
    DsPeriode.setObjectName(QStringLiteral("DsPeriode"));
    // The join on PERIODES means that a year without a row there counts zero invoices.
    DeclarerLecture(QrRechFactures, QStringLiteral("QrRechFactures"),
        QStringLiteral("Select COUNT(1) from factdev F, Periodes P Where P.annee =:ANNEE and P.Annee = extract(YEAR FROM DF_DATE)"));
    DeclarerProcedure(SpTauxDefaut, QStringLiteral("SpTauxDefaut"), QStringLiteral("TAUX_DEFAUT"));

    for (const char* seuil : {"BIENS_SEUIL", "SERV_SEUIL"})
        FormaterChamp(QrPeriode.AddField(QString::fromLatin1(seuil), ftFloat), QStringLiteral("### ##0.00 €"), QStringLiteral("0.00"));
    QStringList taux{QStringLiteral("BIENS_COTIS"), QStringLiteral("BIENS_IMPOTS"), QStringLiteral("SERV_COTIS"), QStringLiteral("SERV_IMPOTS"),
        QStringLiteral("BIENS_COTIS_CHGT"), QStringLiteral("SERV_COTIS_CHGT")};
    taux << TauxPeriodes << TauxDOM;
    for (const QString& nom : taux)
        FormaterChamp(QrPeriode.AddField(nom, ftFloat), QStringLiteral("0.00"), QStringLiteral("0.00"));
    // Three decimals, because chamber fees such as 0.015 or 0.044 would lose their last digit with
    // two.
    for (const char* chambre : {"TFC_BIENS_COTIS", "TFC_SERV_COTIS"})
        FormaterChamp(QrPeriode.AddField(QString::fromLatin1(chambre), ftFloat), QStringLiteral("0.000"), QStringLiteral("0.000"));
    for (const QString& date : DatesDOM)
        FormaterDate(QrPeriode.AddField(date, ftDateTime));
    FormaterDate(QrPeriode.AddField(QStringLiteral("DATE_CHGT_TAUX"), ftDateTime));
    // Not read from PERIODES: QrPeriodeCalcFields computes it from DATE_1_DOM.
    FormaterDate(QrPeriode.AddField(QStringLiteral("DATE_DOM_4"), ftDate, 0, fkCalculated));

    QrPeriode.OnNewRecord = [this](TDataSet& ds) { QrPeriodeNewRecord(ds); };
    QrPeriode.BeforePost = [this](TDataSet& ds) { QrPeriodeBeforePost(ds); };
    QrPeriode.OnCalcFields = [this](TDataSet& ds) { QrPeriodeCalcFields(ds); };
}

TMdTaux::~TMdTaux()
{
    // The global is cleared only if it points at this instance, so destroying another one leaves
    // it usable.
    if (MdTaux == this)
        MdTaux = nullptr;
}

// Works in two passes: zeros and the procedure's dates first, then the previous year's values over
// them when there is a year to copy. Without one, the first pass is what the user sees.
void TMdTaux::QrPeriodeNewRecord(TDataSet&)
{
    Champ(QStringLiteral("ANNEE")).SetAsInteger(0);
    for (const QString& nom : ValeursAnnee + TauxPeriodes + TauxDOM)
        Champ(nom).SetAsFloat(0);
    TSStoredProc& dates = MdBaseFactDev->SpDateDom;
    ExecuterProcedure(dates, {});
    for (int i = 0; i < DatesDOM.size(); ++i)
        Champ(DatesDOM[i]).SetValue(dates.ParamByName(QStringLiteral("DATE_%1").arg(i + 1)).Value());
    // The same starting values as the rows TRecalculTaux adds. "F" leaves the row open to that
    // recalculation, which skips forced rows. Neither column is in the lists copied below, so a
    // forced previous year does not make the new one forced.
    Champ(QStringLiteral("VALEUR_CA")).SetAsInteger(2);
    Champ(QStringLiteral("FORCER_TAUX")).SetAsString(QStringLiteral("F"));
    if (!CopierAnneePrecedente())
        return;
    // The new row proposes the year after the copied one: 2024 gives 2025.
    Champ(QStringLiteral("ANNEE")).SetAsInteger(QrRechPeriode.FieldByName(QStringLiteral("ANNEE")).AsInteger() + 1);
    // DatesDOM is part of this copy, so the previous row's dates replace those just read from the
    // procedure.
    for (const QString& nom : ValeursAnnee + TauxPeriodes + DatesDOM + TauxDOM)
        Champ(nom).SetValue(QrRechPeriode.FieldByName(nom).Value());
}

void TMdTaux::QrPeriodeCalcFields(TDataSet&)
{
    // The calculated date is the day after DATE_1_DOM, so 31/12/2020 gives 01/01/2021. It is not
    // set when that date is null or not later than JourZero.
    const TField& debut = Champ(QStringLiteral("DATE_1_DOM"));
    if (!debut.IsNull() && debut.AsDateTime().date() > JourZero)
        Champ(QStringLiteral("DATE_DOM_4")).SetAsDateTime(debut.AsDateTime().addDays(1));
}

// The year comes first because ControlerProfil picks its groups by it. Clearing the default-only
// columns comes last, so a row refused by a check keeps them.
void TMdTaux::QrPeriodeBeforePost(TDataSet&)
{
    Exiger(QStringLiteral("ANNEE"));
    RefuserAnneeExistante(TexteAnneeExistante);
    ControlerProfil();
    // A forced row holds its rates all year, its own ones.
    if (Champ(QStringLiteral("FORCER_TAUX")).AsString() == QStringLiteral("T"))
        for (const QString& nom : ValeursDefautSeules)
            Champ(nom).Clear();
}

void TMdTaux::ControlerProfil()
{
    // Without a company the code is -1, which is in no line of Controles, so nothing is checked.
    const int code = Entreprise ? Entreprise->WActivite() : -1;
    const auto profil = std::find_if(Controles.begin(), Controles.end(), [code](const TControlesProfil& p) { return Parmi(code, p.Codes); });
    if (profil == Controles.end())
        return;
    // The year 2020 still takes the first list and 2021 the second. With code 16, a 2020 row is
    // refused at its first missing value, whereas a 2021 row can give up to ten warnings and still
    // be saved. The loop has no exit of its own: a refusal leaves it through Exiger.
    for (const TGroupe* groupe : Annee() <= 2020 ? profil->Jusqua2020 : profil->Depuis2021)
        for (const QString& valeur : groupe->Valeurs)
            if (groupe->Refuse)
                Exiger(valeur);
            else
                Manque(valeur);
}

void TMdTaux::ChargerTauxDefaut()
{
    try {
        // The row is left in edit, not posted; the checks of QrPeriodeBeforePost apply only once
        // it is saved.
        QrPeriode.Edit();
        ChargerValeurs();
    } catch (const EAbort&) {
        // An abort is passed on as it is, so that it does not bring up the error box below.
        throw;
    } catch (const std::exception&) {
        MessageDlgErreur(QStringLiteral("Une erreur s'est produite lors du re-calcul des taux"));
        Abort();
    }
}

void TMdTaux::ChargerValeurs()
{
    // The database gives the rates and ceilings of any year from its figures, a year without
    // official ones taking the latest known; a year before them (a new row's 0) has none.
    const int annee = Annee();
    // Returns before touching any column, so the row keeps the values it had.
    if (annee < PremiereAnneeTaux)
        return;
    ExecuterProcedure(SpTauxDefaut, {{"ANNEE", annee}, {"ACTIVITE", Entreprise ? Entreprise->WActivite() : -1}});
    // Every output goes into the column of its name.
    for (const TParam& sortie : SpTauxDefaut.Params().All()) {
        // Params also holds the inputs ANNEE and ACTIVITE, which must not be written back to the
        // row.
        if (sortie.ParamType() != ptOutput)
            continue;
        // Ties the procedure to the table: an output added to TAUX_DEFAUT needs a PERIODES column
        // of the same name.
        TField& champ = Champ(sortie.Name());
        const bool date = champ.DataType() == ftDate || champ.DataType() == ftDateTime;
        // Only date columns get this treatment: 30/12/1899 or earlier is stored as null,
        // 31/12/1899 is kept. A null rate goes through SetValue like any other value.
        if (date && (sortie.IsNull() || sortie.AsDateTime().date() <= JourZero))
            champ.Clear();
        else
            champ.SetValue(sortie.Value());
    }
}

TFormeTaux TMdTaux::FormeSaisie() const
{
    const int code = Entreprise ? Entreprise->WActivite() : -1;
    // The overseas flag is tested before the code, so code 10 in a company without that flag gets
    // no form, and neither does code 0 in a company with it.
    if (!Entreprise || !Entreprise->WEntDom()) {
        if (Parmi(code, {0, 5, 20, 45, 65}))
            return TFormeTaux::TauxBiens;
        if (Parmi(code, {1, 2, 6, 21, 22, 46, 66}))
            return TFormeTaux::Taux;
        if (Parmi(code, {3, 4, 7, 23, 24, 47, 67}))
            return TFormeTaux::TauxServices;
        return TFormeTaux::Aucune;
    }
    // A row being added opens the older form whatever its year; the 2021 forms serve only for
    // modifying rows of 2021 or later.
    const bool depuis2021 = !Ajout && Annee() >= 2021;
    if (Parmi(code, {10, 30}))
        return depuis2021 ? TFormeTaux::DOMBiens_2021 : TFormeTaux::DOMBiens;
    if (Parmi(code, {11, 12, 31, 32}))
        return depuis2021 ? TFormeTaux::Dom_2021 : TFormeTaux::DOM;
    if (Parmi(code, {13, 14, 33, 34}))
        return depuis2021 ? TFormeTaux::DOMServices_2021 : TFormeTaux::DOMServices;
    // Codes 15, 16 and 17 have forms of their own up to 2020, then share the 2021 forms of 10, 11
    // and 13.
    if (Parmi(code, {15, 55}))
        return depuis2021 ? TFormeTaux::DOMBiens_2021 : TFormeTaux::DOM_CIPAVBiens;
    if (Parmi(code, {16, 56}))
        return depuis2021 ? TFormeTaux::Dom_2021 : TFormeTaux::DOM_CIPAV;
    if (Parmi(code, {17, 57}))
        return depuis2021 ? TFormeTaux::DOMServices_2021 : TFormeTaux::DOM_CIPAVServices;
    return TFormeTaux::Aucune;
}

bool TMdTaux::Supprimer()
{
    // Tested before the confirmation, so the user is not asked about a deletion that would be
    // refused.
    if (DocumentsDansAnnee(QrRechFactures))
        return false;
    return SupprimerApresConfirmation(QuestionSuppressionTaux());
}
