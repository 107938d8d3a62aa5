#include "RecalculTaux.h"

#include "CodeActivite.h"
#include "DeclarationModule.h"
#include "FbClient.h"
#include "Globales.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "RegleDebutActivite.h"
#include "TransactionGuard.h"
#include "UClassesParam.h"

#include <QList>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace {

// The first year the rate tables hold.
constexpr int PremiereAnnee = 2009;

// The columns of PERIODES that the legal rates of a year give, when its figures give them.
const char* const ColonnesTaux[] = {"BIENS_COTIS", "BIENS_IMPOTS", "SERV_COTIS", "SERV_IMPOTS", "NB_EXO", "NB_TRIM_PREM_PER", "TX_COT_BIENS_PER1",
    "TX_COT_BIENS_PER2", "TX_IMP_BIENS_PER1", "TX_IMP_BIENS_PER2", "TX_COT_SERV_PER1", "TX_COT_SERV_PER2", "TX_IMP_SERV_PER1", "TX_IMP_SERV_PER2",
    "TAUX_BIENS_1_DOM", "TAUX_BIENS_2_DOM", "TAUX_BIENS_3_DOM", "TAUX_SERV_1_DOM", "TAUX_SERV_2_DOM", "TAUX_SERV_3_DOM"};
// Those that say how the year's rates were found: written empty too.
const char* const ColonnesOrigine[] = {"DATE_CHGT_TAUX", "BIENS_COTIS_CHGT", "SERV_COTIS_CHGT", "ANNEE_REPRISE"};
const char* const ColonnesDatesDom[] = {"DATE_1_DOM", "DATE_2_DOM", "DATE_3_DOM"};

// A run posts to the cached rows without writing them: its caller applies the whole run.
class TSansEcritureImmediate {
public:
    explicit TSansEcritureImmediate(TDataSet& DataSet)
        : dataSet_(DataSet)
        , apresPost_(std::exchange(DataSet.AfterPost, nullptr))
    {
    }
    ~TSansEcritureImmediate() { dataSet_.AfterPost = std::move(apresPost_); }
    TSansEcritureImmediate(const TSansEcritureImmediate&) = delete;
    TSansEcritureImmediate& operator=(const TSansEcritureImmediate&) = delete;

private:
    TDataSet& dataSet_;
    TDataSet::Event apresPost_;
};

bool verrouilleAilleurs(const std::exception& E)
{
    const auto* e = dynamic_cast<const fb::Error*>(&E);
    return e != nullptr && e->isLockConflict();
}

// Runs one write; one that meets a row locked elsewhere is undone whole by the engine, and with
// PasserVerrous the run goes on without it: false then.
bool ecrireSaufVerrou(bool PasserVerrous, const std::function<void()>& Ecrire)
{
    try {
        Ecrire();
        return true;
    } catch (const std::exception& e) {
        if (!PasserVerrous || !verrouilleAilleurs(e))
            throw;
        return false;
    }
}

// While it lives, a cached row that another workstation holds locked is left unwritten; any other
// failure goes to the dataset's own handler.
class TPasserLignesVerrouillees {
public:
    explicit TPasserLignesVerrouillees(TDataSet& DataSet)
        : dataSet_(DataSet)
        , avant_(std::exchange(DataSet.OnUpdateError, nullptr))
    {
        DataSet.OnUpdateError = [this](TDataSet& ds, const std::exception& e, TUpdateKind Kind, TUpdateAction& Action) {
            if (verrouilleAilleurs(e)) {
                Action = uaSkip;
                return;
            }
            if (avant_)
                avant_(ds, e, Kind, Action);
            echec_ = echec_ || Action == uaSkip;
        };
    }
    ~TPasserLignesVerrouillees() { dataSet_.OnUpdateError = std::move(avant_); }
    TPasserLignesVerrouillees(const TPasserLignesVerrouillees&) = delete;
    TPasserLignesVerrouillees& operator=(const TPasserLignesVerrouillees&) = delete;

    // A row failed for another reason than a lock.
    bool Echec() const { return echec_; }

private:
    TDataSet& dataSet_;
    TDataSet::UpdateErrorEvent avant_;
    bool echec_ = false;
};

bool identiques(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a.toDouble() == b.toDouble();
}

// Writes a column of the row in edit when its value differs, so that a row nothing changes is
// left as it was.
void ecrire(TDataSet& Ligne, const char* Colonne, const QVariant& Valeur)
{
    TField& champ = Ligne.FieldByName(QLatin1String(Colonne));
    if (!identiques(champ.Value(), Valeur))
        champ.SetValue(Valeur);
}

void terminer(TDataSet& Ligne)
{
    if (Ligne.Modified())
        Ligne.Post();
    else
        Ligne.Cancel();
}

bool nonForcee(const TDataSet& Ligne)
{
    return Ligne.FieldByName(QStringLiteral("FORCER_TAUX")).AsString() == QLatin1String("F");
}

int annee(const TDataSet& Ligne)
{
    return Ligne.FieldByName(QStringLiteral("ANNEE")).AsInteger();
}

// Appends the years after the latest one up to Derniere (from the first year on an empty table),
// each unforced and filled by Remplir.
template <class Remplir> void ajouterAnnees(TDataSet& Table, int Derniere, Remplir remplir)
{
    int derniere = PremiereAnnee - 1;
    for (Table.First(); !Table.Eof(); Table.Next())
        derniere = std::max(derniere, annee(Table));
    for (int a = derniere + 1; a <= Derniere; ++a) {
        Table.Append();
        Table.FieldByName(QStringLiteral("ANNEE")).SetAsInteger(a);
        Table.FieldByName(QStringLiteral("FORCER_TAUX")).SetAsString(QStringLiteral("F"));
        remplir(a);
        Table.Post();
    }
}

struct TFrais {
    double Biens = 0;
    double Serv = 0;
};

// A craftsman on the mainland pays the fees of its department.
TFrais fraisArtisan(const TValeursCotisations& v)
{
    if (v.EntAlsace == QLatin1String("T"))
        return {0.29, 0.65};
    if (v.EntMoselle == QLatin1String("T"))
        return {0.37, 0.83};
    return {0.22, 0.48};
}

// The fees of a craftsman or trader whose year owes them, by what it sells.
TFrais fraisDus(const TValeursCotisations& v)
{
    const int code = v.Activite;
    const bool outreMer = (code / 10) % 2 == 1;
    const TFrais taux = code >= 20 ? TFrais{0.015, 0.044} : outreMer ? TFrais{0.22, 0.48} : fraisArtisan(v);
    const bool deuxRegistres = !v.NumRCS.trimmed().isEmpty() && !v.NumRM.trimmed().isEmpty();
    switch (code % 10) {
    case 0:
        return {taux.Biens, 0};
    case 1:
        return deuxRegistres ? TFrais{0.007, 0.007} : taux;
    case 2:
        return outreMer ? taux : TFrais{taux.Biens, 0};
    default:
        return {0, taux.Serv};
    }
}

// The chamber fees of a year, whose VALEUR_CA the first years' rule may rewrite.
TFrais fraisChambre(const TValeursCotisations& v, int Annee, int& ValeurCA, TRegleDebutActivite& Regle)
{
    const int code = v.Activite;
    if (code % 10 >= 5)
        return {};
    // Liberal services of a craftsman or trader on the mainland: the craftsman's services fee, from
    // the first years' rule alone.
    if (code == 4 || code == 24)
        return Regle.RegleAnneeDebutActivite(v.DateDebAccre, Annee, ValeurCA) ? TFrais{0, fraisArtisan(v).Serv} : TFrais{};
    if (Annee < 2015 || (Annee == v.DateDebAccre.year() && ValeurCA == 1))
        return {};
    return Regle.RegleAnneeDebutActivite(v.DateDebAccre, Annee, ValeurCA) ? fraisDus(v) : TFrais{};
}

// What a year of PERIODES gets from the first years' rule.
struct TAnneeFrais {
    bool Forcee = false;
    int ValeurCA = 2;
    TFrais Frais;
};

} // namespace

TValeursCotisations ValeursCotisations(const TDataSet& e)
{
    const auto texte = [&e](const char* colonne) { return e.FieldByName(QLatin1String(colonne)).AsString(); };
    TValeursCotisations v;
    v.Activite = e.FieldByName(QStringLiteral("ACTIVITE")).AsInteger();
    v.EntCipavPrinc = texte("ENT_CIPAV_PRINC");
    v.EntAlsace = texte("ENT_ALSACE");
    v.DateDebAccre = e.FieldByName(QStringLiteral("DATE_DEB_ACCRE")).AsDateTime().date();
    v.EntMoselle = texte("ENT_MOSELLE");
    v.EntCaisse = texte("ENT_CAISSE");
    v.NumRCS = texte("NUM_RCS");
    v.NumRM = texte("NUM_RM");
    v.SSI = texte("SSI");
    v.AnneeSSI = e.FieldByName(QStringLiteral("ANNEE_SSI")).AsInteger();
    return v;
}

TRecalculTaux::TRecalculTaux(TMdBaseFactDev& Base, bool PasserVerrous)
    : base_(Base)
    , passerVerrous_(PasserVerrous)
{
}

void TRecalculTaux::RecalculTauxCotisations(const TValeursCotisations& v)
{
    // The procedures of a run write together, in the caller's transaction or in one of the run.
    std::optional<TTransactionGuard> transaction;
    if (!base_.VaDovuzADO.InTransaction())
        transaction.emplace(base_.VaDovuzADO);
    Recalculer(v);
    if (transaction)
        transaction->Commit();
}

void TRecalculTaux::Recalculer(const TValeursCotisations& v)
{
    TRegleDebutActivite regle(base_);
    TSStoredProc& dom = base_.SpDateDom;
    ExecuterProcedure(dom, {});
    const QVariant datesDom[] = {dom.ParamByName(QStringLiteral("DATE_1")).Value(), dom.ParamByName(QStringLiteral("DATE_2")).Value(),
        dom.ParamByName(QStringLiteral("DATE_3")).Value()};
    const bool accre2020 = !(v.DateDebAccre.isValid() && v.DateDebAccre < QDate(2020, 4, 1));
    ecrireSaufVerrou(passerVerrous_, [&] {
        ExecuterProcedure(accre2020 ? base_.SpTauxACCRE_2020 : base_.SpTauxAccre,
            {{"ACTIVITE", v.Activite}, {"ENT_CIPAV_PRINC", v.EntCipavPrinc}, {"ENT_CAISSE", v.EntCaisse}});
    });
    QString caisse;
    LettreActivite(v.Activite, caisse);
    if (caisse.isEmpty())
        return;
    const int derniere = std::max(Maintenant().date().year(), FinExerciceCourant.isValid() ? FinExerciceCourant.year() : 0);

    // Training contribution: the rule of the fund and of the SSI attachment, year by year.
    TQuery& formation = base_.QrContFormPro;
    const TSansEcritureImmediate formationEnCache(formation);
    formation.Close();
    formation.Open();
    ajouterAnnees(formation, derniere, [&formation](int) { formation.FieldByName(QStringLiteral("TX_CONT_FORM")).SetAsFloat(0); });
    TSStoredProc& regleFormation = base_.SpContFormSSI;
    regleFormation.UnPrepare();
    regleFormation.Prepare();
    const std::pair<const char*, QVariant> entrees[] = {{"ACTIVITE", v.Activite}, {"WDT_DEBUT_ACT", v.DateDebAccre.startOfDay()}, {"WSSI", v.SSI},
        {"WANNEE_SSI", v.AnneeSSI}, {"ENT_ALSACE", v.EntAlsace}};
    for (const auto& [nom, valeur] : entrees)
        regleFormation.ParamByName(QLatin1String(nom)).SetValue(valeur);
    std::map<int, double> tauxFormation;
    for (formation.First(); !formation.Eof(); formation.Next()) {
        regleFormation.ParamByName(QStringLiteral("ANNEE")).SetAsInteger(annee(formation));
        regleFormation.ExecProc();
        const TParam& taux = regleFormation.ParamByName(QStringLiteral("TX_CONT_FORM"));
        if (taux.IsNull())
            continue;
        tauxFormation[annee(formation)] = taux.AsFloat();
        if (!nonForcee(formation))
            continue;
        formation.Edit();
        ecrire(formation, "TX_CONT_FORM", taux.AsFloat());
        terminer(formation);
    }

    // Chamber fees: the first years' rule may ask about the first year's turnover and store the
    // answer on that year's row, so the rows are read again to be written after it.
    std::map<int, TAnneeFrais> annees;
    {
        TQuery lignes;
        DeclarerLecture(lignes, QStringLiteral("QrAnneesTaux"), QStringLiteral("SELECT ANNEE, FORCER_TAUX, VALEUR_CA FROM PERIODES ORDER BY ANNEE"));
        lignes.Open();
        for (; !lignes.Eof(); lignes.Next())
            annees[annee(lignes)] = {!nonForcee(lignes), lignes.FieldByName(QStringLiteral("VALEUR_CA")).AsInteger(), {}};
    }
    for (int a = annees.empty() ? PremiereAnnee : annees.rbegin()->first + 1; a <= derniere; ++a)
        annees[a] = {};
    for (auto& [a, ligne] : annees)
        if (!ligne.Forcee)
            ligne.Frais = fraisChambre(v, a, ligne.ValeurCA, regle);
    for (const auto& [k, valeur] : regle.ValeursCAStockees())
        if (const auto ligne = annees.find(k); ligne != annees.end())
            ligne->second.ValeurCA = valeur;

    // Contribution rates: the legal rates of each year and the overseas sub-periods.
    TQuery legaux;
    DeclarerLecture(legaux, QStringLiteral("QrTauxAnnees"), QStringLiteral("SELECT * FROM TAUX_ANNEES(:ACTIVITE, :ENT_CIPAV_PRINC, :DEBUT, :FIN)"));
    legaux.ParamByName(QStringLiteral("ACTIVITE")).SetAsInteger(v.Activite);
    legaux.ParamByName(QStringLiteral("ENT_CIPAV_PRINC")).SetAsString(v.EntCipavPrinc);
    legaux.ParamByName(QStringLiteral("DEBUT")).SetAsInteger(annees.begin()->first);
    legaux.ParamByName(QStringLiteral("FIN")).SetAsInteger(annees.rbegin()->first);
    legaux.Open();
    const auto legal = [&legaux](int a, const char* colonne) {
        return legaux.Locate(QStringLiteral("ANNEE"), a) ? legaux.FieldByName(QLatin1String(colonne)).Value() : QVariant();
    };
    TQuery& periodes = base_.QrPeriodes;
    const TSansEcritureImmediate periodesEnCache(periodes);
    periodes.Close();
    periodes.Open();
    ajouterAnnees(periodes, derniere, [&](int a) {
        periodes.FieldByName(QStringLiteral("VALEUR_CA")).SetAsInteger(2);
        periodes.FieldByName(QStringLiteral("BIENS_SEUIL")).SetValue(legal(a, "BIENS_SEUIL"));
        periodes.FieldByName(QStringLiteral("SERV_SEUIL")).SetValue(legal(a, "SERV_SEUIL"));
        const auto taux = tauxFormation.find(a);
        periodes.FieldByName(QStringLiteral("TX_CONT_FP")).SetAsFloat(taux == tauxFormation.end() ? 0 : taux->second);
    });
    for (periodes.First(); !periodes.Eof(); periodes.Next()) {
        const int a = annee(periodes);
        const auto ligne = annees.find(a);
        if (!nonForcee(periodes) || ligne == annees.end())
            continue;
        periodes.Edit();
        if (legaux.Locate(QStringLiteral("ANNEE"), a)) {
            for (const char* colonne : ColonnesTaux) {
                const QVariant valeur = legaux.FieldByName(QLatin1String(colonne)).Value();
                if (!valeur.isNull())
                    ecrire(periodes, colonne, valeur);
            }
            for (const char* colonne : ColonnesOrigine)
                ecrire(periodes, colonne, legaux.FieldByName(QLatin1String(colonne)).Value());
            const bool outreMer = legaux.FieldByName(QStringLiteral("DOM")).AsString() == QLatin1String("T");
            for (int i = 0; i < 3; ++i)
                ecrire(periodes, ColonnesDatesDom[i], outreMer ? datesDom[i] : QVariant());
        }
        ecrire(periodes, "TFC_BIENS_COTIS", ligne->second.Frais.Biens);
        ecrire(periodes, "TFC_SERV_COTIS", ligne->second.Frais.Serv);
        ecrire(periodes, "VALEUR_CA", ligne->second.ValeurCA);
        terminer(periodes);
    }
}

void OuvertureTauxCotisations()
{
    TMdBaseFactDev& base = *MdBaseFactDev;
    TSQuery& entreprise = base.QrEntreprise;
    entreprise.Close();
    entreprise.Open();
    if (entreprise.IsEmpty())
        return;
    TValeursCotisations valeurs = ValeursCotisations(entreprise);
    if (Entreprise != nullptr)
        valeurs.Activite = Entreprise->WActivite();
    QList<std::pair<int, int>> reprises;
    {
        TTransactionGuard transaction(base.VaDovuzADO);
        // Each run of ACCRE_DEF writes the rows of the former ACRE scheme whole: once is enough.
        TQuery& accre = base.QrAccre;
        accre.Close();
        accre.Open();
        if (!accre.IsEmpty())
            ecrireSaufVerrou(true, [&] {
                ExecuterProcedure(base.SpTauxAccre,
                    {{"ACTIVITE", valeurs.Activite}, {"ENT_CIPAV_PRINC", valeurs.EntCipavPrinc}, {"ENT_CAISSE", valeurs.EntCaisse}});
            });
        TRecalculTaux(base, true).RecalculTauxCotisations(valeurs);
        {
            const TPasserLignesVerrouillees formation(base.QrContFormPro);
            const TPasserLignesVerrouillees periodes(base.QrPeriodes);
            if (!transaction.ApplyUpdates({&base.QrContFormPro, &base.QrPeriodes}) && (formation.Echec() || periodes.Echec()))
                return;
        }
        const QString nouvelles
            = QStringLiteral("FORCER_TAUX = 'F' AND ANNEE_REPRISE IS NOT NULL AND REPRISE_SIGNALEE IS DISTINCT FROM ANNEE_REPRISE");
        TQuery annonces;
        DeclarerLecture(annonces, QStringLiteral("QrReprisesNouvelles"),
            QStringLiteral("SELECT ANNEE, ANNEE_REPRISE FROM PERIODES WHERE ") + nouvelles + QStringLiteral(" ORDER BY ANNEE"));
        annonces.Open();
        for (; !annonces.Eof(); annonces.Next())
            reprises << std::pair{annee(annonces), annonces.FieldByName(QStringLiteral("ANNEE_REPRISE")).AsInteger()};
        // Said at a later start, once the rows are free.
        if (!ecrireSaufVerrou(
                true, [&] { base.VaDovuzADO.ExecSQL(QStringLiteral("UPDATE PERIODES SET REPRISE_SIGNALEE = ANNEE_REPRISE WHERE ") + nouvelles); }))
            reprises.clear();
        transaction.Commit();
    }
    // The rows passed over stay as their holder writes them.
    base.QrContFormPro.CancelUpdates();
    base.QrPeriodes.CancelUpdates();
    for (const auto& [a, reprise] : reprises)
        MessageDlgInfo(QStringLiteral("Les taux officiels de %1 ne sont pas connus de cette version : ceux de %2 ont été repris. Vérifiez-les dans "
                                      "« Taux de cotisations sociales et d'imposition ».")
                           .arg(a)
                           .arg(reprise));
}
