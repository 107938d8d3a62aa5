/*
 * Computes the dashboard's figures and keeps them in the single row of CdsTablBord.
 * CalculerTableauBord resets that row and writes the turnover side; CalculChargesSociales must
 * come after it, since it derives the result and margin from the turnover found there. While a
 * TMemoireTableauBord lives, receipts, account balances, procedure results and contribution totals
 * are kept in a shared memory, so the steps of one refresh do not repeat the same readings. Shared
 * readings may be wider than requested, and their users filter by date. The top lists and the
 * payment due dates are computed apart and returned directly.
 */
#include "TableauBord.h"

#include "DeclarationCotisations.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "MCharges.h"
#include "MTdbFact.h"
#include "MontantsCotisations.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UStdDate.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

using namespace donnees;

namespace {

TClientDataSet& Enregistrement()
{
    return MdBaseFactDev->CdsTablBord;
}

// The dataset must already be in edit mode: callers put Edit before a series of writes and Post
// after it.
void Ecrire(const char* Nom, double Valeur)
{
    Champ(Enregistrement(), Nom).SetAsFloat(Valeur);
}

// Sees the values written earlier in the same edit, which lets one figure be built from another.
double Lire(const char* Nom)
{
    return Champ(Enregistrement(), Nom).AsFloat();
}

// The counted receipts of one entity over [Debut, Fin].
struct TJoursLus {
    // The span actually read, which JoursRafraichissement compares with each new request before
    // reusing Jours.
    QDate Debut, Fin;
    std::vector<TJourCotisations> Jours;
};

// What the current refresh has already read, while a TMemoireTableauBord lives.
struct TMemoire {
    // Keyed by entity, since the receipts of one entity cannot serve another.
    std::map<QString, TJoursLus> Jours;
    // A single reading for all accounts, replaced by a wider one when a request goes beyond it.
    std::optional<TSoldesComptes> Soldes;
    // Results by exact start, end and entity; a different range is computed anew, even if it lies
    // inside a known one.
    std::map<std::tuple<QDate, QDate, QString>, TSortiesTableauBord> Runs;
    std::map<std::tuple<QDate, QDate, QString>, TPeriodeCharges> Cotisations;
};
// Null outside a refresh; the functions below then read the database on every call.
std::unique_ptr<TMemoire> memoire;

// The record exists with its one row.
void AssurerEnregistrement()
{
    if (!Enregistrement().Active() || Enregistrement().IsEmpty())
        InitTableauBordVide();
}

// The recorded declaration of exactly [A, B], when the figures cover every entity.
bool LireDeclaration(TPeriodeCharges& Piece, const QDate& A, const QDate& B)
{
    // A recorded declaration is not split by entity, so with one entity selected the caller has to
    // compute its share from the receipts.
    if (ParamGeneraux && ParamGeneraux->WMultiEntites() && EntiteCourante() != QLatin1String("TOUTES"))
        return false;
    TQuery& declaration = MdBaseFactDev->QrRgltCharges;
    Rouvrir(declaration, {{"PERIODE_DU", A.startOfDay()}, {"PERIODE_AU", B.startOfDay()}});
    const bool trouvee = !declaration.IsEmpty();
    // MntImpot is not touched here: a recorded declaration supplies the contributions, the
    // training contribution and the chamber fees.
    if (trouvee) {
        Piece.MntChrgSoc = Champ(declaration, "MNT_CHARGES").AsFloat();
        Piece.MntContFormPro = Champ(declaration, "MNT_CONT_FP").AsFloat();
        Piece.MntFraisChambre = Champ(declaration, "MNT_FRAIS_CHAMBRE").AsFloat();
        Piece.Enregistre = true;
    }
    declaration.Close();
    return trouvee;
}

TPeriodeCharges Montants(const TMontantsCotisations& m)
{
    TPeriodeCharges p;
    // Goods and services are rounded separately before being added, so the total is the sum of two
    // rounded amounts and may differ from the rounded sum.
    p.MntChrgSoc = ArrondiPair(m.ChargesBiens) + ArrondiPair(m.ChargesServices);
    p.MntImpot = m.PrevLib();
    p.MntContFormPro = m.FormationArrondie();
    p.MntFraisChambre = m.FraisChambre();
    return p;
}

// The declaration periods cut at D and F: each piece inside [D, F] or outside it.
std::vector<TPeriodeCharges> Decouper(const std::vector<std::pair<QDate, QDate>>& Periodes, const QDate& D0, const QDate& F)
{
    std::vector<TPeriodeCharges> pieces;
    const auto ajouter = [&pieces](const QDate& Du, const QDate& Au) {
        TPeriodeCharges p;
        p.DateDeb = Du;
        p.DateFin = Au;
        pieces.push_back(p);
    };
    QDate d = D0;
    for (const auto& [s, e] : Periodes) {
        // The period starts exactly at the cursor: it is taken whole if it ends by F, otherwise
        // cut after F.
        if (d == s) {
            if (F >= e) {
                ajouter(s, e);
            } else {
                ajouter(s, F);
                ajouter(F.addDays(1), e);
            }
            d = e.addDays(1);
        } else if (d < s && s < F) {
            // Days before the period form a piece of their own. The period itself is added whole
            // even if it ends after F; CalculChargesPeriodes then counts it up to F.
            ajouter(d, s.addDays(-1));
            ajouter(s, e);
            d = e.addDays(1);
        } else if (s < d && F < e) {
            // The range lies strictly inside one period, which gives three pieces: for February
            // within a January to March quarter, they are January, February and March.
            ajouter(s, d.addDays(-1));
            ajouter(d, F);
            ajouter(F.addDays(1), e);
            d = e.addDays(1);
        } else if (s < d && F == e) {
            // The range ends with the period, so nothing remains after F and the cursor need not
            // move.
            ajouter(s, d.addDays(-1));
            ajouter(d, F);
        } else if (d < s && F <= s) {
            // The rest of the range falls before this period and belongs to no declaration.
            ajouter(d, F);
        } else if (s < d && d < e) {
            // The range starts inside this period and goes on after it: the part from d is kept
            // and the walk resumes the day after e.
            ajouter(d, e);
            d = e.addDays(1);
        }
    }
    return pieces;
}

} // namespace

QString EntiteCourante()
{
    // TOUTES is the value the readings take for all entities, used when no main entity is set.
    return EntitePrincipale.isEmpty() ? QStringLiteral("TOUTES") : EntitePrincipale;
}

void TSortiesTableauBord::Lire(TStoredProc& Procedure)
{
    // The values are copied by name, so the result stays valid after the shared procedure is run
    // again with other parameters.
    for (const TParam& p : Procedure.Params().All())
        valeurs_.insert(p.Name(), p.AsFloat());
}

// An optional step before the readings: it is skipped without a connection or inside a
// transaction, so that it never joins work in progress, and a failure leaves the readings to add
// up the sums as they are.
void TasserSommesRecettes()
{
    if (MdBaseFactDev == nullptr)
        return;
    TSDataBase& base = MdBaseFactDev->VaDovuzADO;
    if (!base.Connected() || base.InTransaction())
        return;
    // Folding changes no figure: the notice of written data stays as it was.
    const bool modifiees = DonneesModifiees;
    try {
        base.ExecSQL(QStringLiteral("EXECUTE PROCEDURE TASSER_SOMMES_RECETTES"));
    } catch (const std::exception&) {
        // Another workstation folds them: the readings add what is left.
    }
    DonneesModifiees = modifiees;
}

// Only the outermost object creates the memory and folds the sums; one built inside it finds the
// memory in place and shares it.
TMemoireTableauBord::TMemoireTableauBord()
    : premiere_(!memoire)
{
    if (premiere_) {
        memoire = std::make_unique<TMemoire>();
        TasserSommesRecettes();
    }
}

TMemoireTableauBord::~TMemoireTableauBord()
{
    // The owner alone clears the memory, so the end of a nested object does not empty it in the
    // middle of a refresh. The next refresh starts with nothing kept and sees new data.
    if (premiere_)
        memoire.reset();
}

namespace {

// The span one refresh reads: the fiscal year, the calendar year and the sales chart's two
// windows of 13 months, the earlier one starting two years before the current month.
std::pair<QDate, QDate> PeriodeRafraichissement(const QDate& Debut, const QDate& Fin)
{
    const QDate jour = Aujourdhui();
    // On 15 May 2024, with a fiscal year equal to the calendar year and a request inside it, the
    // span runs from 1 May 2022 to 31 December 2024.
    QDate debut = std::min({Debut, QDate(jour.year(), 1, 1), QDate(jour.year() - 2, jour.month(), 1)});
    QDate fin = std::max(Fin, QDate(jour.year(), 12, 31));
    if (DebutExerciceCourant.isValid() && FinExerciceCourant.isValid()) {
        debut = std::min(debut, DebutExerciceCourant);
        fin = std::max(fin, FinExerciceCourant);
    }
    return {debut, fin};
}

} // namespace

// Outside a refresh the days are read for the requested span. During one, the result can start
// earlier and end later, so callers must test each day against their own bounds.
std::vector<TJourCotisations> JoursRafraichissement(const QDate& Debut, const QDate& Fin, const QString& Entite)
{
    if (!memoire)
        return LireJoursCotisations(*MdBaseFactDev, Debut, Fin, Entite);
    TJoursLus& lus = memoire->Jours[Entite];
    // An empty list counts as not read, so an entity without receipts is queried at each call.
    if (lus.Jours.empty() || Debut < lus.Debut || lus.Fin < Fin) {
        // The new span includes the former one, so a request served before can still be served
        // after the replacement.
        const auto [debut, fin]
            = PeriodeRafraichissement(lus.Jours.empty() ? Debut : std::min(Debut, lus.Debut), lus.Jours.empty() ? Fin : std::max(Fin, lus.Fin));
        lus.Debut = debut;
        lus.Fin = fin;
        lus.Jours = LireJoursCotisations(*MdBaseFactDev, debut, fin, Entite);
    }
    return lus.Jours;
}

namespace {

// The opening sums and the daily balances are cut at the same Debut. The two must stay paired: a
// balance is the opening sum plus the days from Debut, and a different cut would count postings
// twice or lose them.
TSoldesComptes LireSoldes(const QDate& Debut, const QDate& Fin)
{
    TSoldesComptes s;
    s.Debut = Debut;
    s.Fin = Fin;
    TMdTdbFact& md = *MdTdbFact;
    s.AvantBqe = TMdTdbFact::Somme(md.QrTresoBQE_Ant, QStringLiteral("MNT_BQE"), Debut, {});
    s.AvantCcp = TMdTdbFact::Somme(md.QrTresoCCP_ANT, QStringLiteral("MNT_CCP"), Debut, {});
    s.AvantCai = TMdTdbFact::Somme(md.QrTresoCAI_ANT, QStringLiteral("MNT_CAI"), Debut, {});
    TQuery& jours = md.QrSoldesJours;
    Rouvrir(jours, {{"DATE_DEB", Debut.startOfDay()}, {"DATE_FIN", Fin.startOfDay()}});
    for (jours.First(); !jours.Eof(); jours.Next())
        s.Jours.push_back({Champ(jours, "CODE_COMPTE").AsString(), Champ(jours, "NOM_A_AFFICHER").AsString(),
            Champ(jours, "JOUR").AsDateTime().date(), Champ(jours, "SOLDE").AsFloat()});
    jours.Close();
    return s;
}

} // namespace

TSoldesComptes SoldesRafraichissement(const QDate& Debut, const QDate& Fin)
{
    if (!memoire)
        return LireSoldes(Debut, Fin);
    std::optional<TSoldesComptes>& lus = memoire->Soldes;
    if (!lus || Debut < lus->Debut || lus->Fin < Fin) {
        // The month, the fiscal year and the charts' 13 months in one reading.
        const QDate jour = Aujourdhui();
        QDate debut = std::min(Debut, QDate(jour.year() - 1, jour.month(), 1));
        QDate fin = std::max(Fin, QDate(jour.year(), jour.month(), jour.daysInMonth()));
        if (DebutExerciceCourant.isValid() && FinExerciceCourant.isValid()) {
            debut = std::min(debut, DebutExerciceCourant);
            fin = std::max(fin, FinExerciceCourant);
        }
        // Joining the former span keeps two distant requests from replacing each other's reading
        // in turn.
        if (lus) {
            debut = std::min(debut, lus->Debut);
            fin = std::max(fin, lus->Fin);
        }
        // The whole structure is replaced, never extended, because the opening sums hold only for
        // the start date they were read with.
        lus = LireSoldes(debut, fin);
    }
    return *lus;
}

// Both days are included, and a range with Du after Au gives 0. The prefix also takes
// sub-accounts: 512 matches 5121 as well as 512.
double SommeSoldes(const TSoldesComptes& Soldes, const QString& Prefixe, const QDate& Du, const QDate& Au)
{
    double somme = 0;
    for (const TSoldesComptes::TJour& j : Soldes.Jours)
        if (Du <= j.Jour && j.Jour <= Au && j.Compte.startsWith(Prefixe))
            somme += j.Solde;
    return arrondi(somme, 2);
}

double SoldeTresorerie(const QString& Classe, const QDate& Fin)
{
    const TSoldesComptes s = SoldesRafraichissement(Fin, Fin);
    // Any class other than 512 and 514 takes the cash opening sum, so 530 is the only other value
    // that gives a meaningful balance.
    const double avant = Classe == QLatin1String("512") ? s.AvantBqe : Classe == QLatin1String("514") ? s.AvantCcp : s.AvantCai;
    // The start is that of the reading, not Fin: during a refresh it may be months earlier, and
    // the days since then are not in the opening sum.
    return arrondi(avant + SommeSoldes(s, Classe, s.Debut, Fin), 2);
}

// Sums the receipts by kind here, then passes the totals to the procedure, which returns the
// figures under their names. The receipts can thus come from the reading shared by the refresh
// instead of a new one for each period.
TSortiesTableauBord CalculTableauBordPeriode(const QDate& Debut, const QDate& Fin, const QString& Entite)
{
    const auto cle = std::make_tuple(Debut, Fin, Entite);
    if (memoire)
        if (const auto deja = memoire->Runs.find(cle); deja != memoire->Runs.end())
            return deja->second;
    double reglee = 0, regleeBiens = 0, acomptes = 0, acomptesBiens = 0, sansDoc = 0, rbt = 0, rbtBiens = 0;
    for (const TJourCotisations& j : JoursRafraichissement(Debut, Fin, Entite)) {
        if (j.Jour < Debut || Fin < j.Jour)
            continue;
        const double montant = j.Biens + j.Services;
        if (j.Sorte == 1) {
            reglee += montant;
            regleeBiens += j.Biens;
        } else if (j.Sorte == 2 || j.Sorte == 3) {
            acomptes += montant;
            acomptesBiens += j.Biens;
        } else if (j.Sorte == 4) {
            // Receipts of kind 4 are passed as one total, without a goods part.
            sansDoc += montant;
        } else {
            // The remaining kinds are refunds, passed with the sign they have in the receipts; the
            // sales chart, by contrast, subtracts them as it reads them.
            rbt += montant;
            rbtBiens += j.Biens;
        }
    }
    // The purge comes before the procedure is run, not after, and is skipped along with it when
    // the result is already in memory.
    MdBaseFactDev->PurgeTmpTB();
    TSortiesTableauBord sorties;
    sorties.Lire(ExecuterProcedure(MdTdbFact->SpTableauBordSommes,
        {{"DATE_DEB", Debut}, {"DATE_FIN", Fin}, {"ENTITE_RAISOC", Entite}, {"REGLEE", reglee}, {"REGLEE_BIENS", regleeBiens}, {"ACOMPTES", acomptes},
            {"ACOMPTES_BIENS", acomptesBiens}, {"SANS_DOC", sansDoc}, {"RBT", rbt}, {"RBT_BIENS", rbtBiens}}));
    if (memoire)
        memoire->Runs.emplace(cle, sorties);
    return sorties;
}

void InitTableauBordVide()
{
    TClientDataSet& t = Enregistrement();
    ViderOuCreer(t);
    t.Append();
    // Every field gets 0, so the figures computed later can be read back before their own step has
    // written them.
    for (int k = 0; k < t.FieldCount(); ++k)
        t.Fields(k).SetAsFloat(0);
    t.Post();
}

void CalculerTableauBord(const QDate& Debut, const QDate& Fin)
{
    const TSortiesTableauBord sp = CalculTableauBordPeriode(Debut, Fin, EntiteCourante());
    // The reset also clears the charges and the result, which is why the charges have to be
    // calculated again after this call.
    InitTableauBordVide();
    TClientDataSet& t = Enregistrement();
    t.Edit();
    Ecrire("FACT_REGLEE", sp("FACT_REGLEE") + sp("NB_CA_INIT_FACT"));
    for (const char* nom : {"MNT_DEVIS", "MNT_BDC", "MNT_FACT_BROU", "MNT_FACT_VAL"})
        Ecrire(nom, sp(nom));
    Ecrire("MNT_AVOIR_NRBT", arrondi(sp("AVOIR_PP_MNT"), 2));
    // Reads back two fields written just above, so it has to stay after them; MNT_CA depends on
    // MNT_TOT_FACT_R in the same way.
    Ecrire("MNT_ENCOURS_FACT", arrondi(Lire("MNT_AVOIR_NRBT") + Lire("MNT_FACT_VAL"), 2));
    Ecrire("MNT_TOT_FACT_R",
        arrondi(sp("MNT_FACT_REGLEE") + sp("MNT_RGLT_NON_AFFECTE") + sp("ACPT_PP_MNT") + sp("MNT_CA_INIT_BIENS") + sp("MNT_CA_INIT_SERV")
                + sp("MNT_AVOIR_RBT"),
            2));
    Ecrire("MNT_CA", arrondi(Lire("MNT_TOT_FACT_R"), 2));
    Ecrire("MNT_ACHAT", arrondi(sp("MNT_ACHAT") + sp("MNT_CA_INIT_DEP"), 2));
    Ecrire("MNT_AUT_REC", arrondi(sp("MNT_AUT_REC"), 2));
    t.Post();
}

bool TableauBordSansDonnees()
{
    TQuery& donnees = MdTdbFact->QrDonneesPresentes;
    Rouvrir(donnees, {{"ID_EXERCICE", IdExerciceCourant}, {"ANNEE", DebutExerciceCourant.year()}});
    const bool vide = donnees.Fields(0).AsInteger() == 0;
    donnees.Close();
    return vide;
}

TPeriodeCharges CalculChargesImpots(const QDate& D, const QDate& F)
{
    // The range is computed as a single period, always from the receipts and without looking for a
    // recorded declaration.
    TPeriodeCharges p = Montants(MontantsPeriodes(JoursRafraichissement(D, F, EntiteCourante()), {{D, F}}).front());
    p.DateDeb = D;
    p.DateFin = F;
    return p;
}

// Completes the row from the turnover, purchases and other receipts already in it. With a turnover
// of 1 000, charges of 200 and 20, training of 3 and chamber fees of 2, RESULTAT is 775; with
// purchases of 100 and other receipts of 50, RESULTAT_NET is 725 and MARGE 72.5.
void MajTableauBordCharges(double ChrgSoc, double Impot, double ContFormPro, double FraisChambre)
{
    AssurerEnregistrement();
    TClientDataSet& t = Enregistrement();
    t.Edit();
    const double charges = ChrgSoc + Impot;
    const double formation = ArrondiPair(ContFormPro);
    const double chambre = ArrondiPair(FraisChambre);
    const double ca = Lire("MNT_CA");
    Ecrire("MNT_CHARGES_SOC", charges);
    Ecrire("CONT_FORM_PRO", formation);
    Ecrire("FRAIS_CHAMBRE", chambre);
    // With a negative turnover the charges are added, which brings the result towards zero: -1 000
    // with 225 of charges gives -775.
    const double resultat = ca >= 0 ? arrondi(ca - charges - formation - chambre, 2) : arrondi(ca + charges + formation + chambre, 2);
    Ecrire("RESULTAT", resultat);
    const double net = arrondi(resultat - Lire("MNT_ACHAT") + Lire("MNT_AUT_REC"), 2);
    Ecrire("RESULTAT_NET", net);
    // The inner subtraction cancels out, leaving net / ca * 100. A turnover of 0 gives a margin of
    // 0 instead of a division by zero.
    Ecrire("MARGE", ca == 0 ? 0 : arrondi((ca - (ca - net)) / ca * 100, 2));
    t.Post();
}

// Fills the amounts of the pieces that meet [D, F], from the recorded declaration if there is one
// and from the receipts otherwise. The dates of a piece are not changed, even when only a part of
// it is counted.
void CalculChargesPeriodes(std::vector<TPeriodeCharges>& Pieces, const QDate& D, const QDate& F)
{
    std::vector<std::pair<QDate, QDate>> aCalculer;
    std::vector<std::size_t> indices;
    for (std::size_t k = 0; k < Pieces.size(); ++k) {
        TPeriodeCharges& p = Pieces[k];
        QDate a, b;
        // The cases give the common part [a, b] of piece and range: the piece whole, its end, its
        // beginning, or the whole range when the piece encloses it. A piece that does not meet the
        // range keeps the amounts it came with.
        if (D <= p.DateDeb && p.DateFin <= F) {
            a = p.DateDeb;
            b = p.DateFin;
        } else if (p.DateDeb <= D && D <= p.DateFin && p.DateFin <= F) {
            a = D;
            b = p.DateFin;
        } else if (D <= p.DateDeb && p.DateDeb <= F && p.DateFin >= F) {
            a = p.DateDeb;
            b = F;
        } else if (p.DateDeb <= D && p.DateDeb <= F && p.DateFin >= F) {
            a = D;
            b = F;
        } else {
            continue;
        }
        if (!LireDeclaration(p, a, b)) {
            aCalculer.emplace_back(a, b);
            // indices and aCalculer grow together: entry k of one is the position in Pieces of the
            // dates in entry k of the other, and the results are put back by that link.
            indices.push_back(k);
        }
    }
    if (aCalculer.empty())
        return;
    QDate debut = aCalculer.front().first, fin = aCalculer.front().second;
    for (const auto& [a, b] : aCalculer) {
        debut = std::min(debut, a);
        fin = std::max(fin, b);
    }
    // One reading of the receipts serves every computed piece.
    const std::vector<TMontantsCotisations> montants = MontantsPeriodes(JoursRafraichissement(debut, fin, EntiteCourante()), aCalculer);
    for (std::size_t k = 0; k < indices.size(); ++k) {
        TPeriodeCharges& p = Pieces[indices[k]];
        const TPeriodeCharges m = Montants(montants[k]);
        p.MntChrgSoc = m.MntChrgSoc;
        p.MntImpot = m.MntImpot;
        p.MntContFormPro = m.MntContFormPro;
        p.MntFraisChambre = m.MntFraisChambre;
        p.Enregistre = false;
    }
}

void CalculChargesSociales(const QString& Code, const QDate& D0, const QDate& F)
{
    // These codes take the range as one computed period; the ones accepted below follow the
    // declaration periods, where recorded amounts take precedence. Any other code leaves the row
    // as it is.
    if (Code == QLatin1String("M") || Code == QLatin1String("T")) {
        const TPeriodeCharges p = CalculChargesImpots(D0, F);
        MajTableauBordCharges(p.MntChrgSoc, p.MntImpot, p.MntContFormPro, p.MntFraisChambre);
        return;
    }
    if (Code != QLatin1String("A") && Code != QLatin1String("E") && Code != QLatin1String("P"))
        return;
    const auto cle = std::make_tuple(D0, F, EntiteCourante());
    if (memoire)
        if (const auto deja = memoire->Cotisations.find(cle); deja != memoire->Cotisations.end()) {
            const TPeriodeCharges& t = deja->second;
            // The totals are known, but the row may have been reset since, so it is written again.
            MajTableauBordCharges(t.MntChrgSoc, t.MntImpot, t.MntContFormPro, t.MntFraisChambre);
            return;
        }
    std::vector<TPeriodeCharges> pieces = Decouper(CalculChargesExercice(*MdBaseFactDev, F), D0, F);
    // Without declaration periods (no fiscal year) the range is one piece of its own.
    if (pieces.empty()) {
        TPeriodeCharges p;
        p.DateDeb = D0;
        p.DateFin = F;
        pieces.push_back(p);
    }
    CalculChargesPeriodes(pieces, D0, F);
    TPeriodeCharges total;
    // All pieces are added, including those outside the range, which CalculChargesPeriodes has
    // left without new amounts.
    for (const TPeriodeCharges& p : pieces) {
        total.MntChrgSoc += p.MntChrgSoc;
        total.MntImpot += p.MntImpot;
        total.MntContFormPro += p.MntContFormPro;
        total.MntFraisChambre += p.MntFraisChambre;
    }
    if (memoire)
        memoire->Cotisations.emplace(cle, total);
    MajTableauBordCharges(total.MntChrgSoc, total.MntImpot, total.MntContFormPro, total.MntFraisChambre);
}

namespace {

// The rows of a top query over [Debut, Fin], the last day counted whole.
void OuvrirTop(TQuery& Requete, const QDate& Debut, const QDate& Fin)
{
    Rouvrir(Requete, {{"DATE_DEB", Debut.startOfDay()}, {"DATE_FIN", Fin.endOfDay()}});
}

} // namespace

std::vector<TEntreeTop> TopClients(const QDate& Debut, const QDate& Fin)
{
    TQuery& requete = MdBaseFactDev->QrTopClients;
    OuvrirTop(requete, Debut, Fin);
    std::vector<TEntreeTop> top;
    // The rows are taken in the order of the query, so the ranking rests on its sorting; nothing
    // is sorted here.
    for (requete.First(); !requete.Eof() && top.size() < 5; requete.Next())
        top.push_back({Champ(requete, "RC_CLI_CODE").AsString(), Champ(requete, "CLI_RAISOC").AsString(), Champ(requete, "MNT_CA").AsFloat()});
    requete.Close();
    return top;
}

std::vector<TEntreeTop> TopVentes(const QDate& Debut, const QDate& Fin)
{
    TQuery& requete = MdBaseFactDev->QrTopVentes;
    OuvrirTop(requete, Debut, Fin);
    std::map<QString, TEntreeTop> articles;
    for (requete.First(); !requete.Eof(); requete.Next()) {
        // An article may come in several rows: the amounts are added under its code, and the name
        // kept is that of the last row read.
        TEntreeTop& a = articles[Champ(requete, "ART_CODE").AsString()];
        a.Nom = Champ(requete, "ART_LIBCOURT").AsString();
        a.Montant += Champ(requete, "MNT_CA").AsFloat();
    }
    requete.Close();
    std::vector<std::pair<QString, TEntreeTop>> rangs(articles.begin(), articles.end());
    // The map gives the codes in order: a stable sort keeps it between equal amounts.
    std::stable_sort(rangs.begin(), rangs.end(), [](const auto& x, const auto& y) { return x.second.Montant > y.second.Montant; });
    std::vector<TEntreeTop> top;
    for (const auto& [code, entree] : rangs) {
        if (top.size() == 5)
            break;
        top.push_back(entree);
    }
    return top;
}

std::vector<TEntreeTop> TopCharges(const QDate& Debut, const QDate& Fin)
{
    // The accounts of classes 60 to 69: a digit after the 6.
    std::map<QString, TEntreeTop> comptes;
    // The shared reading can exceed the requested dates, hence the test on each day.
    for (const TSoldesComptes::TJour& j : SoldesRafraichissement(Debut, Fin).Jours)
        if (Debut <= j.Jour && j.Jour <= Fin && j.Compte.size() >= 2 && j.Compte[0] == u'6' && j.Compte[1].isDigit()) {
            TEntreeTop& c = comptes[j.Compte];
            c.Code = j.Compte;
            c.Nom = j.Nom;
            c.Montant += j.Solde;
        }
    std::vector<TEntreeTop> rangs;
    for (auto& [code, c] : comptes) {
        // Rounding before the sort makes amounts equal to the cent truly equal, so that the
        // account code decides between them and not a binary residue.
        c.Montant = arrondi(c.Montant, 2);
        rangs.push_back(c);
    }
    // The map gives the codes in order: a stable sort keeps it between equal amounts.
    std::stable_sort(rangs.begin(), rangs.end(), [](const TEntreeTop& x, const TEntreeTop& y) { return x.Montant > y.Montant; });
    if (rangs.size() > 5)
        rangs.resize(5);
    return rangs;
}

QString TexteMontantTop(double Montant)
{
    // The three parts of the mask serve positive, negative and zero amounts in turn.
    return FormatFloat(QStringLiteral("### ##0.00 €;- ### ##0.00 €;0.00 €"), Montant).trimmed();
}

// Gives the last day of the month after the current quarter, but never a date before the first due
// date: a count of 2 gives 30 April, and one of 11 gives 31 January of the next year. If Premiere
// is 31 July, it is returned until the quarterly date passes it.
QDate EcheanceTrimestrielle(const QDate& Premiere, const QDate& Aujourdhui)
{
    const int annee = Aujourdhui.year();
    const int q = NbreMoisEntre2Dates(QDate(annee, 1, 1), Aujourdhui);
    QDate limite;
    if (q >= 1 && q <= 3)
        limite = QDate(annee, 4, 30);
    else if (q >= 4 && q <= 6)
        limite = QDate(annee, 7, 31);
    else if (q >= 7 && q <= 9)
        limite = QDate(annee, 10, 31);
    else if (q >= 10 && q <= 12)
        limite = QDate(annee + 1, 1, 31);
    // A month count outside 1 to 12 leaves limite invalid, and the first due date is returned.
    return limite.isValid() && limite > Premiere ? limite : Premiere;
}

QDate EcheanceMensuelle(const QDate& Premiere, const QDate& Aujourdhui)
{
    // On the first due date itself that date still stands; from the next day the end of the
    // current month applies, so 10 May after a first date of 30 April gives 31 May.
    if (Aujourdhui > Premiere)
        return QDate(Aujourdhui.year(), Aujourdhui.month(), Aujourdhui.daysInMonth());
    return Premiere;
}

TEcheanceCotisations EcheanceCotisations(const QDateTime& Maintenant)
{
    TEcheanceCotisations e;
    // Without a fiscal year there is no first payment date to start from, and the due date is
    // returned unset.
    if (IdExerciceCourant == 0)
        return e;
    const QDate premiere = ExecuterProcedure(MdBaseFactDev->SpDatePremRglt, {{"EXERCICE", IdExerciceCourant}})
                               .ParamByName(QStringLiteral("DATE_RGLT"))
                               .AsDateTime()
                               .date();
    if (ExerciceMensuel()) {
        e.Periodicite = QStringLiteral("Mensuelle");
        e.Echeance = EcheanceMensuelle(premiere, Maintenant.date());
    } else {
        e.Periodicite = QStringLiteral("Trimestrielle");
        e.Echeance = EcheanceTrimestrielle(premiere, Maintenant.date());
    }
    return e;
}
