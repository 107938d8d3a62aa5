/*
 * Fills the boxes of a CA12 return from the sums of the year's lines, and works out period
 * balances and deposit figures from the same sums. CalculCases clears the record, writes the boxes
 * fed by the box queries, then hands over to CalculRecapitulatif for the credits, deposits and
 * totals. Many of these writes also run the change rules that LierRegles puts on the fields when
 * the table opens, so the order of the writes matters. The balance and deposit routines share
 * SoldePeriode and leave the boxes alone; the balance goes into the totals of the CA3 module,
 * which has to be created before this one.
 */
#include "MDeclaTVACA12.h"

#include "DeclarationModule.h"
#include "DetailRubrique.h"
#include "EvenementsCoupes.h"
#include "OutilsDonnees.h"
#include "ReadGuard.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "VuesDeclaTVACA12.h"

#include <stdexcept>

using donnees::Champ;
using donnees::MettreEnEdition;
using donnees::Rouvrir;

namespace {

// One statement serves the computed view, the forced view and the printed copy, so the three see
// the same columns of a return, each through its own dataset.
const QString Enregistrement = QStringLiteral("SELECT * FROM DECLARATION_TVA_CA12 WHERE ID = :ID");

// The taxed boxes of the sales side, each from its own query.
const char* const CasesTaxees[] = {"5A", "06", "6C", "07", "08", "09"};
// The taxed boxes the program does not compute.
const char* const CasesNonCalculees[] = {"10", "AA", "AB", "11", "12", "13"};
// The bases of the flat-rate deduction.
const char* const BasesForfait[] = {"02", "03", "04", "4B", "4D", "5A", "06", "6C", "07", "08", "8B", "09", "10"};

// Builds a column name from a box code and its suffix: "06" gives CASE_06, "06T" its tax in whole
// euros, "06T_NA" the same tax to the cent.
QString Colonne(const QString& Code)
{
    return QStringLiteral("CASE_") + Code;
}

double Valeur(const TDataSet& D, const QString& Nom)
{
    return D.FieldByName(Nom).AsFloat();
}

// Every field's rule off while the object lives, back even when the routine fails.
class TReglesCoupees {
public:
    explicit TReglesCoupees(TDataSet& D)
    {
        // Each rule is moved out of its field and kept beside the field's address, so the dataset
        // and its fields have to outlive this object.
        for (int i = 0; i < D.FieldCount(); ++i)
            coupes_.emplace_back(&D.Fields(i), std::exchange(D.Fields(i).OnValidate, nullptr));
    }
    ~TReglesCoupees()
    {
        for (auto& [champ, regle] : coupes_)
            champ->OnValidate = std::move(regle);
    }
    // A copy would put the rules back at its own end, while the first object still counts on them
    // being off.
    TReglesCoupees(const TReglesCoupees&) = delete;
    TReglesCoupees& operator=(const TReglesCoupees&) = delete;

private:
    std::vector<std::pair<TField*, std::function<void(TField&)>>> coupes_;
};

} // namespace

TMdDeclaTVACA12::TMdDeclaTVACA12(QObject* owner)
    : QObject(owner)
    , declarations_(MdDeclaTVA)
    , casesRequetes_(this, FiltresCasesCA12(), {TTranche::Periode, TTranche::PeriodeEncaissement})
{
    // Both editable views write to the same table with ID as their key, while the printed record
    // is declared for reading. The change rules wait for AfterOpen, as they are set on the fields
    // of the open dataset.
    setObjectName(QStringLiteral("MdDeclaTVACA12"));
    DeclarerModifiable(TblDeclaCA12, QStringLiteral("TblDeclaCA12"), Enregistrement, QStringLiteral("DECLARATION_TVA_CA12"), {QStringLiteral("ID")});
    DeclarerModifiable(TblDeclaTVACA12Forcer, QStringLiteral("TblDeclaTVACA12Forcer"), Enregistrement, QStringLiteral("DECLARATION_TVA_CA12"),
        {QStringLiteral("ID")});
    DeclarerLecture(TblDeclaTVARecapCA12, QStringLiteral("TblDeclaTVARecapCA12"), Enregistrement);
    DsDeclaCA12.SetDataSet(&TblDeclaCA12);
    DSDeclaTVACA12Forcer.SetDataSet(&TblDeclaTVACA12Forcer);
    const QString acompte = QStringLiteral("SELECT SOLDE, PAIEMENT FROM DECLA_TVA_ACOMPTE WHERE DATE_ACOMPTE = :DATE_ACOMPTE");
    DeclarerLecture(QrRechAcpt07, QStringLiteral("QrRechAcpt07"), acompte);
    DeclarerLecture(QrRechAcpt12, QStringLiteral("QrRechAcpt12"), acompte);
    const QString credit = QStringLiteral("SELECT CASE_51 FROM DECLARATION_TVA_CA12 WHERE ID = :ID");
    DeclarerLecture(QrRechCase51, QStringLiteral("QrRechCase51"), credit);
    DeclarerLecture(QrCase51, QStringLiteral("QrCase51"), credit);
    DeclarerLecture(QrRechRbt, QStringLiteral("QrRechRbt"),
        QStringLiteral("SELECT MONTANT_REGLE FROM DECLA_TVA_RGLT WHERE ID = :ID AND TYPE_RGLT = 'Remboursement'"));
    DeclarerProcedure(SpTransfertComptaTVA, QStringLiteral("SpTransfertComptaTVA"), QStringLiteral("TRANSFERT_COMPTA_TVA_CA12"));

    // The period queries come in pairs, one for each basis. Sommer reads one of them per call, in
    // place of one query for each box.
    groupes_ = std::make_unique<TSQuery>(this);
    DeclarerLecture(*groupes_, QStringLiteral("QrGroupesCasesCA12"), SqlGroupesCases(TTranche::Periode));
    groupesEncaissement_ = std::make_unique<TSQuery>(this);
    DeclarerLecture(*groupesEncaissement_, QStringLiteral("QrGroupesCasesCA12E"), SqlGroupesCases(TTranche::PeriodeEncaissement));

    TblDeclaCA12.AfterOpen = [this](TDataSet&) { LierRegles(); };
    TblDeclaTVACA12Forcer.AfterOpen = [this](TDataSet&) { LierReglesForcees(); };
    TblDeclaTVACA12Forcer.BeforePost = [this](TDataSet& Forcer) { TblDeclaTVACA12ForcerBeforePost(Forcer); };
    TblDeclaTVACA12Forcer.AfterPost = [this](TDataSet& Forcer) { TblDeclaTVACA12ForcerAfterPost(Forcer); };
    // Makes the module reachable by the global pointer and lends its return table to the CA3
    // module. The destructor takes both back.
    MdDeclaTVACA12 = this;
    if (declarations_)
        declarations_->TblDeclaCA12 = &TblDeclaCA12;
}

TMdDeclaTVACA12::~TMdDeclaTVACA12()
{
    // The pointers are cleared only if they still lead here, so that another module registered
    // since keeps its place. The CA3 module is dereferenced at this point, so it has to be
    // destroyed after this one.
    if (declarations_ && declarations_->TblDeclaCA12 == &TblDeclaCA12)
        declarations_->TblDeclaCA12 = nullptr;
    if (MdDeclaTVACA12 == this)
        MdDeclaTVACA12 = nullptr;
}

TMdDeclaTVA& TMdDeclaTVACA12::Declarations() const
{
    // The CA3 pointer is taken once, at construction. Creating this module first does not fail
    // there, but at the first routine that needs the list or the totals.
    if (!declarations_)
        throw std::logic_error("the CA12 module is created after its CA3 module");
    return *declarations_;
}

TSQuery& TMdDeclaTVACA12::QrCase(const QString& Nom)
{
    return casesRequetes_(Nom);
}

std::map<QString, TSommesCase> TMdDeclaTVACA12::Sommer(bool Encaissement, const QDate& DateDebut, const QDate& DateFin)
{
    // The period kind and the grouped query are chosen from the same flag and must stay matched.
    // The result is keyed by the filter names ("02", "5A", "14T"), and callers read it with at(),
    // which throws on an unknown key instead of counting it as zero.
    const TTranche tranche = Encaissement ? TTranche::PeriodeEncaissement : TTranche::Periode;
    return SommerCases(
        TMdDeclaTVA::LireGroupes(Encaissement ? *groupesEncaissement_ : *groupes_, tranche, DateDebut, DateFin, SansLimite), FiltresCasesCA12());
}

void TMdDeclaTVACA12::RazCases()
{
    // Every box is written again by the computation: none of their rules need run meanwhile.
    const TReglesCoupees coupees(TblDeclaCA12);
    for (int i = 0; i < TblDeclaCA12.FieldCount(); ++i) {
        TField& champ = TblDeclaCA12.Fields(i);
        const QString& nom = champ.FieldName();
        // Boxes no query feeds, such as 17, 18, 25 and AD, are cleared too, so a new computation
        // drops what they held. CASE_AE alone among the whole-euro boxes keeps its value and still
        // counts in box 26. Of the cent fields just the totals 19 and 26 are cleared; CalculCases
        // has to rewrite the others itself.
        const bool caseDeclaree = nom.startsWith(QStringLiteral("CASE_")) || nom.startsWith(QStringLiteral("DM_"));
        const bool auCentime = nom.endsWith(QStringLiteral("_NA"));
        if (caseDeclaree && nom != QStringLiteral("CASE_AE")
            && (!auCentime || nom == QStringLiteral("CASE_19_NA") || nom == QStringLiteral("CASE_26_NA")))
            champ.SetAsFloat(0);
    }
}

void TMdDeclaTVACA12::CalculCasesDebit(const QDate& DateDebut, const QDate& DateFin)
{
    CalculCases(false, DateDebut, DateFin);
}

void TMdDeclaTVACA12::CalculCasesEncaissement(const QDate& DateDebut, const QDate& DateFin)
{
    CalculCases(true, DateDebut, DateFin);
}

// Expects the record of TblDeclaCA12 to be in edit or insert, and leaves it unposted. The steps go
// from the sales boxes to the collected tax, then to the deductions, then to the recapitulation,
// each reading boxes written before it.
void TMdDeclaTVACA12::CalculCases(bool Encaissement, const QDate& DateDebut, const QDate& DateFin)
{
    const TReadGuard lecture(*TblDeclaCA12.Database());
    TDataSet& d = TblDeclaCA12;
    const auto ecrire = [&d](const QString& Nom, double Valeur) { d.FieldByName(Nom).SetAsFloat(Valeur); };
    RazCases();
    const std::map<QString, TSommesCase> sommes = Sommer(Encaissement, DateDebut, DateFin);
    ecrire(QStringLiteral("CASE_01"), 0);
    for (const char* code : {"02", "03"})
        ecrire(Colonne(QString::fromLatin1(code)), arrondi(sommes.at(QString::fromLatin1(code)).Montant, 0));
    for (const char* code : {"04", "04B", "04D"})
        ecrire(Colonne(QString::fromLatin1(code)), 0);
    // Each box gets its base in whole euros and its tax twice. A tax of 1234.56 on box 06 goes as
    // 1234.56 into CASE_06T_NA and as 1235 into CASE_06T.
    for (const char* code : CasesTaxees) {
        const QString c = QString::fromLatin1(code);
        const TSommesCase& somme = sommes.at(c);
        ecrire(Colonne(c), arrondi(somme.Base, 0));
        ecrire(Colonne(c + QStringLiteral("T_NA")), arrondi(somme.Montant, 2));
        ecrire(Colonne(c + QStringLiteral("T")), arrondi(somme.Montant, 0));
    }
    // The cent fields are the reason for this loop: RazCases skips them, and an old CASE_10T_NA
    // would otherwise enter the total of CASE_16_NA below.
    for (const char* code : CasesNonCalculees)
        for (const char* suffixe : {"", "T", "T_NA"})
            ecrire(Colonne(QString::fromLatin1(code) + QString::fromLatin1(suffixe)), 0);
    // Box AC has no filter of its own name here: its base comes from the sums keyed "14" and its
    // tax from those keyed "14T".
    ecrire(QStringLiteral("CASE_AC"), arrondi(sommes.at(QStringLiteral("14")).Montant, 0));
    const double taxeAC = sommes.at(QStringLiteral("14T")).Montant;
    ecrire(QStringLiteral("CASE_ACT_NA"), arrondi(taxeAC, 2));
    ecrire(QStringLiteral("CASE_ACT"), arrondi(taxeAC, 0));
    ecrire(QStringLiteral("CASE_23"), arrondi(sommes.at(QStringLiteral("23")).Montant + sommes.at(QStringLiteral("23a")).Montant, 2));

    // The two totals are kept apart because rounding comes before the addition. Three taxes of
    // 10.40 give 31.20 in CASE_16_NA but 30 in CASE_16.
    double taxesCentimes = 0;
    double taxes = 0;
    for (const char* code : {"5A", "06", "6C", "07", "08", "09", "10", "AA", "AB", "AC", "11", "12", "13"}) {
        taxesCentimes += Valeur(d, Colonne(QString::fromLatin1(code) + QStringLiteral("T_NA")));
        taxes += Valeur(d, Colonne(QString::fromLatin1(code) + QStringLiteral("T")));
    }
    // The cent total goes first: writing CASE_16 runs the rule that computes box 19, and that rule
    // reads CASE_16_NA.
    ecrire(QStringLiteral("CASE_16_NA"), taxesCentimes);
    ecrire(QStringLiteral("CASE_16"), taxes);
    CalculCase19(d, false);

    ecrire(QStringLiteral("CASE_20"), arrondi(sommes.at(QStringLiteral("20")).Montant, 2));
    double bases = 0;
    for (const char* code : BasesForfait)
        bases += Valeur(d, Colonne(QString::fromLatin1(code)));
    // The flat rate is 0.2 % of the bases in whole euros, so bases of 100000 give 200.00. It
    // competes with the deductions on invoices of box 20, and one of the two is kept.
    ecrire(QStringLiteral("CASE_21"), arrondi(bases * 0.002, 2));
    // A tie keeps the flat rate.
    const bool forfait = Champ(d, "CASE_21").AsFloat() >= Champ(d, "CASE_20").AsFloat();
    if (forfait) {
        // The loser must be zeroed, since the rule of boxes 20 and 21 sets box 22 to their sum.
        // With 150 in box 20 and 200 in box 21, box 22 takes 200, then clearing box 20 gives 0 +
        // 200 again.
        ecrire(QStringLiteral("CASE_22"), Champ(d, "CASE_21").AsFloat());
        ecrire(QStringLiteral("CASE_20"), 0);
    } else {
        ecrire(QStringLiteral("CASE_22"), Champ(d, "CASE_20").AsFloat());
        ecrire(QStringLiteral("CASE_21"), 0);
    }
    AfficherDeductions(forfait);
    CalculRecapitulatif();
}

// The credit carried by the return of that ID, or 0 when there is no such return. Each caller
// passes its own query, which is closed again before returning.
double TMdDeclaTVACA12::Case51(TSQuery& Requete, int Id)
{
    Rouvrir(Requete, {{"ID", Id}});
    const double credit = Requete.IsEmpty() ? 0 : Champ(Requete, "CASE_51").AsFloat();
    Requete.Close();
    return credit;
}

// The calls follow the dependencies of the boxes: 26 needs the credit of 24, 28 and 29 need 26, 30
// needs the deposits, and 33 to 35 need 28 to 30. Moving a call up would make it read figures not
// yet computed.
void TMdDeclaTVACA12::CalculRecapitulatif()
{
    TDataSet& d = TblDeclaCA12;
    // The first return carries no credit, as its balance says.
    const int id = Champ(d, "ID").AsInteger();
    // The previous return is taken to be the one whose ID is one less, so the IDs have to follow
    // the order of the years.
    Champ(d, "CASE_24").SetAsFloat(id < 2 ? 0 : Case51(QrRechCase51, id - 1));
    CalculCase26(d, false);
    CalculCases28et29(d);
    // Deposits are matched on an exact date. A return starting in 2024 looks for those dated
    // 2024-07-01 and 2024-12-01, and one dated a day later would not be found.
    const int annee = Champ(d, "DATE_DEBUT").AsDateTime().date().year();
    RechercheAcompteJuillet(true, QDate(annee, 7, 1));
    RechercheAcompteDecembre(true, QDate(annee, 12, 1));
    CalculCase30(d);
    CalculCases33a35(d);
    CalculCase49(d);
    CalculCase50(d);
    CalculCase54(d, false);
    CalculCase55(d, false);
    CalculCase56(d, false);
    CalculCase57(d);
    CalculDMA(d, false);
    CalculDMB(d, false);
    CalculDMC(d, false);
    {
        // The boxes computed on the way may have carried a passing credit into box 51: the credit
        // carried is the final one.
        const TValidateursCoupes report(d, {"CASE_51", "CASE_52"});
        Champ(d, "CASE_51").SetAsFloat(0);
        Champ(d, "CASE_52").SetAsFloat(0);
    }
    // Comes after the block, once boxes 51 and 52 are zero. A positive DM_E then goes into box 51
    // by its own rule; otherwise both boxes stay at zero.
    CalculDME(d);
}

void TMdDeclaTVACA12::AfficherDeductions(bool Forfait)
{
    if (VuePreparation)
        VuePreparation->AfficherDeductions(Forfait);
}

// The amount paid is returned in either case, while Stocker decides whether the two boxes of the
// return are written. A missing deposit writes zeros, which removes the figures of an earlier
// date.
double TMdDeclaTVACA12::RechercheAcompte(TSQuery& Requete, bool Stocker, const QDate& DateAcompte, const char* Paye, const char* Reste)
{
    Rouvrir(Requete, {{"DATE_ACOMPTE", DateAcompte}});
    const bool trouve = !Requete.IsEmpty();
    const double paye = trouve ? Champ(Requete, "PAIEMENT").AsFloat() : 0;
    if (Stocker) {
        Champ(TblDeclaCA12, Paye).SetAsFloat(paye);
        Champ(TblDeclaCA12, Reste).SetAsFloat(trouve ? Champ(Requete, "SOLDE").AsFloat() : 0);
    }
    return paye;
}

void TMdDeclaTVACA12::RechercheAcompteJuillet(bool Stocker, const QDate& DateAcompte)
{
    const double paye = RechercheAcompte(QrRechAcpt07, Stocker, DateAcompte, "CASE_AC1_A", "CASE_AC1_B");
    Declarations().AcompteJuillet = paye;
}

void TMdDeclaTVACA12::RechercheAcompteDecembre(bool Stocker, const QDate& DateAcompte)
{
    const double paye = RechercheAcompte(QrRechAcpt12, Stocker, DateAcompte, "CASE_AC2_A", "CASE_AC2_B");
    Declarations().AcompteDecembre = paye;
}

// Reads the sums without writing any box or total, so it serves a period that has no return.
TMdDeclaTVACA12::TSoldePeriode TMdDeclaTVACA12::SoldePeriode(bool Encaissement, const QDate& DateDebut, const QDate& DateFin)
{
    const std::map<QString, TSommesCase> sommes = Sommer(Encaissement, DateDebut, DateFin);
    TSoldePeriode solde;
    // Sales lines count each to the cent, the collected taxes of 06 to 09 on their total only.
    solde.ChiffreAffaires = sommes.at(QStringLiteral("02")).MontantCents + sommes.at(QStringLiteral("03")).MontantCents;
    for (const char* code : CasesTaxees) {
        const TSommesCase& somme = sommes.at(QString::fromLatin1(code));
        solde.ChiffreAffaires += somme.BaseCents;
        // Each tax is rounded to the euro before it is added, as in the boxes, so the balance
        // agrees with the sum of rounded lines and not with a rounded sum.
        solde.Collectee += arrondi(QByteArray(code) == "5A" ? somme.MontantCents : somme.Montant, 0);
    }
    solde.Collectee += arrondi(sommes.at(QStringLiteral("AC")).Montant, 0) + arrondi(sommes.at(QStringLiteral("14T")).Montant, 0);
    solde.DeductionsFactures = arrondi(sommes.at(QStringLiteral("20")).Montant, 2);
    solde.Immobilisations = arrondi(sommes.at(QStringLiteral("23")).Montant + sommes.at(QStringLiteral("23a")).Montant, 2);
    return solde;
}

namespace {

// The deductible VAT: the flat rate when it passes the deductions on invoices, and the fixed
// assets.
double Deductible(double ChiffreAffaires, const double DeductionsFactures, double Immobilisations)
{
    // With a turnover of 100000, deductions of 150.40 and fixed assets of 1000, the flat rate of
    // 200 wins and the result is 1200. The fixed assets are added whichever side wins.
    const double forfait = arrondi(ChiffreAffaires * 0.002, 2);
    return arrondi((forfait > DeductionsFactures ? forfait : DeductionsFactures) + Immobilisations, 0);
}

} // namespace

// Leaves its results in the totals of the CA3 module: collected, deductible, carried credit and
// both deposits. Callers read them there straight after.
void TMdDeclaTVACA12::CalculSolde(bool Encaissement, const QDate& DateDebut, const QDate& DateFin)
{
    const TReadGuard lecture(*TblDeclaCA12.Database());
    const TSoldePeriode solde = SoldePeriode(Encaissement, DateDebut, DateFin);
    TMdDeclaTVA& md = Declarations();
    md.TVACollectee = solde.Collectee;
    md.TVADeductible = Deductible(solde.ChiffreAffaires, solde.DeductionsFactures, solde.Immobilisations);
    TSQuery& liste = md.TblListeDeclaTVA;
    // Without a current return in the list the ID counts as 0, which gives no earlier credit, and
    // the year of the deposits comes from DateDebut.
    const bool courante = liste.Active() && !liste.IsEmpty();
    const int id = courante ? Champ(liste, "ID").AsInteger() : 0;
    const double precedent = id < 2 ? 0 : arrondi(Case51(QrCase51, id - 1), 0);
    Rouvrir(QrRechRbt, {{"ID", id - 1}});
    const double rembourse = QrRechRbt.IsEmpty() ? 0 : Champ(QrRechRbt, "MONTANT_REGLE").AsFloat();
    QrRechRbt.Close();
    // What was refunded is no longer carried: a box 51 of 1200 on the previous return with a
    // refund of 500 leaves 700.
    md.CreditReporte = precedent - rembourse;
    const int annee = courante ? Champ(liste, "DATE_DEBUT").AsDateTime().date().year() : DateDebut.year();
    RechercheAcompteJuillet(false, QDate(annee, 7, 1));
    RechercheAcompteDecembre(false, QDate(annee, 12, 1));
}

void TMdDeclaTVACA12::CalculSoldeTVADebit(const QDate& DateDebut, const QDate& DateFin)
{
    CalculSolde(false, DateDebut, DateFin);
}

void TMdDeclaTVACA12::CalculSoldeTVAEncaissement(const QDate& DateDebut, const QDate& DateFin)
{
    CalculSolde(true, DateDebut, DateFin);
}

void TMdDeclaTVACA12::CalculAcompte(bool Encaissement, const QDate& DateDebut, const QDate& DateFin, TDataSet& Acompte)
{
    const TReadGuard lecture(*TblDeclaCA12.Database());
    TSoldePeriode solde = SoldePeriode(Encaissement, DateDebut, DateFin);
    // The added boxes change the turnover alone, not the collected tax. They therefore act through
    // the flat rate, and have no effect when the deductions on invoices are higher.
    if (!Encaissement && TblDeclaCA12.Active() && !TblDeclaCA12.IsEmpty())
        for (const char* code : {"CASE_3A", "CASE_04", "CASE_4B", "CASE_4D"})
            solde.ChiffreAffaires += Champ(TblDeclaCA12, code).AsFloat();
    const double collectee = solde.Collectee;
    const double deductible = Deductible(solde.ChiffreAffaires, solde.DeductionsFactures, solde.Immobilisations);
    MettreEnEdition(Acompte);
    // A collected 1000 against a deductible 300 puts 700 in CASE_01 and zeros in 05 and 06. The
    // reverse puts 0 in CASE_01, 300 in 05 and 1000 in 06. Equal amounts are no credit and give
    // zeros throughout.
    const bool credit = deductible > collectee;
    Champ(Acompte, "CASE_01").SetAsFloat(credit ? 0 : arrondi(collectee - deductible, 0));
    Champ(Acompte, "CASE_05").SetAsFloat(credit ? arrondi(collectee, 0) : 0);
    Champ(Acompte, "CASE_06").SetAsFloat(credit ? arrondi(deductible, 0) : 0);
    Champ(Acompte, "CASE_08").SetAsFloat(0);
}

void TMdDeclaTVACA12::CalculAcompteDebit(const QDate& DateDebut, const QDate& DateFin, TDataSet& Acompte)
{
    CalculAcompte(false, DateDebut, DateFin, Acompte);
}

void TMdDeclaTVACA12::CalculAcompteEncaissement(const QDate& DateDebut, const QDate& DateFin, TDataSet& Acompte)
{
    CalculAcompte(true, DateDebut, DateFin, Acompte);
}

bool TMdDeclaTVACA12::DetailRubrique(const QStringList& Requetes, bool Base, double& Total)
{
    ViderDetailRubrique(CdsDetailRubrique);
    // Without general parameters the receipts basis applies, the same choice as in RegleDates, so
    // that the detail and the boxes come from the same lines.
    const bool encaissement = !ParamGeneraux || ParamGeneraux->WGestionTVA() != QStringLiteral("D");
    std::vector<TQuery*> requetes;
    // The suffix picks the query of the basis: "23a" becomes QrCase23a on the debits and
    // QrCase23aE on the receipts.
    for (const QString& nom : Requetes)
        requetes.push_back(&QrCase(QStringLiteral("QrCase") + nom + (encaissement ? QStringLiteral("E") : QString())));
    Total = 0;
    ListerLignesCases(CdsDetailRubrique, requetes, Champ(TblDeclaCA12, "DATE_DEBUT").AsDateTime().date(),
        Champ(TblDeclaCA12, "DATE_FIN").AsDateTime().date(), Base, Total);
    CdsDetailRubrique.First();
    return !CdsDetailRubrique.IsEmpty();
}
