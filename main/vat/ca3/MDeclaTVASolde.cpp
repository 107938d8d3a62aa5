/*
 * Computes the VAT balance of a period, collected less deductible, with the credit brought from
 * the preceding return, and shows it in the view. The accounting lines are read as groups, sorted
 * into boxes by the same filters as the return, and each box is rounded before it joins its total.
 * On the receipts basis, the VAT of deposits already taxed is taken off, according to a rank
 * computed in SQL for their invoice. CalculCasesEtSolde runs boxes and balance together so that
 * both use the same groups.
 */
#include "MDeclaTVA.h"

#include "FormatNombre.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "VueDeclaTVACA3.h"

#include <algorithm>

using donnees::Champ;
using donnees::Rouvrir;
using donnees::S;

namespace {

// The boxes of the balance with, for the collected ones, the VAT code of the deposits already
// taxed on the receipts basis.
struct CaseSolde {
    const char* Case;
    // An empty list belongs to the deductible boxes, from which no deposit is withdrawn.
    QStringList CodesAcompte;
    bool Collectee;
};

// The order is significant: a collected box's position is its rank, from 0 for 08 to 5 for 14.
// SqlRangSolde and CalculSolde count it separately over this table, so both follow if the order
// changes.
const CaseSolde CasesSolde[] = {{"08", {QStringLiteral("03")}, true}, {"09", {QStringLiteral("01")}, true}, {"9B", {QStringLiteral("02")}, true},
    {"10", {QStringLiteral("13")}, true}, {"11", {QStringLiteral("14")}, true}, {"14", {QStringLiteral("04"), QStringLiteral("05")}, true},
    {"19", {}, false}, {"20", {}, false}};

} // namespace

// Builds a subquery giving the lowest rank among the boxes that the invoice's lines fall into, or
// NULL when none matches. Facture is placed in the SQL as is, so it must be an expression valid
// there.
QString TMdDeclaTVA::SqlRangSolde(const QString& Facture)
{
    const std::vector<TFiltreCase>& filtres = FiltresCases();
    QString rangs;
    int rang = 0;
    for (const CaseSolde& caseSolde : CasesSolde) {
        if (!caseSolde.Collectee)
            continue;
        // Only the first filter of the box sets the rank. Each collected box needs at least one
        // filter in FiltresCases(), since the result is dereferenced directly.
        const auto premier = std::find_if(
            filtres.cbegin(), filtres.cend(), [&caseSolde](const TFiltreCase& Filtre) { return Filtre.Case == QString::fromLatin1(caseSolde.Case); });
        rangs += QStringLiteral(" WHEN ") + ConditionsCase(*premier) + QStringLiteral(" THEN ") + QString::number(rang++);
    }
    return QStringLiteral("(SELECT MIN(CASE") + rangs
        + QStringLiteral(" END) FROM TRANSFERT_COMPTA T JOIN PLAN_COMPTABLE C ON T.CODE_COMPTE = C.NUMERO WHERE T.DF_NUM = ") + Facture
        + QStringLiteral(" AND ") + ConditionDate(TTranche::PeriodeEncaissement) + QStringLiteral(")");
}

QDate TMdDeclaTVA::DateAssujettissement()
{
    return Entreprise ? Entreprise->WDateAssujettiTVA().date() : QDate();
}

// Strictly after: the liability day itself does not count. Without a known date there is no limit
// and any day is accepted.
bool TMdDeclaTVA::ApresAssujettissement(const QDate& Jour)
{
    const QDate assujetti = DateAssujettissement();
    return !assujetti.isValid() || Jour > assujetti;
}

// Sums the VAT of the deposits that have one of the codes and satisfy Retenu; acomptesTaxes_ must
// have been loaded for the same period.
double TMdDeclaTVA::AcomptesDejaTaxes(const QStringList& Codes, const std::function<bool(const TAcompteTaxe&)>& Retenu) const
{
    double somme = 0;
    for (const TAcompteTaxe& acompte : acomptesTaxes_)
        if (Codes.contains(acompte.Code) && Retenu(acompte))
            somme += acompte.Tva;
    return somme;
}

// Reloads the deposits already taxed, with amounts rounded one by one. A NULL rank becomes -1,
// which CalculSolde recognises as an invoice outside the collected boxes.
void TMdDeclaTVA::LireAcomptesTaxes(const QDate& DateDebut, const QDate& DateFin)
{
    acomptesTaxes_.clear();
    Rouvrir(QrRechAcompteT, {{"DATE_DEBUT", DateDebut}, {"DATE_FIN", DateFin}});
    for (QrRechAcompteT.First(); !QrRechAcompteT.Eof(); QrRechAcompteT.Next()) {
        const TField& rang = Champ(QrRechAcompteT, "RANG");
        acomptesTaxes_.push_back({Champ(QrRechAcompteT, "DF_FACT_ASS").AsString(), Champ(QrRechAcompteT, "DF_TYPE_TVA").AsString(),
            arrondi(Champ(QrRechAcompteT, "RC_MONTANT_HT").AsFloat(), 2), arrondi(Champ(QrRechAcompteT, "RC_MONTANT_TVA").AsFloat(), 2),
            rang.IsNull() ? -1 : rang.AsInteger()});
    }
    QrRechAcompteT.Close();
}

// Leaves its results in TVACollectee, TVADeductible and CreditReporte. The period and the earlier
// lines are read separately, then summed together, the earlier ones being limited by the liability
// date.
void TMdDeclaTVA::CalculSolde(bool Encaissement, const QDate& DateDebut, const QDate& DateFin)
{
    const TReadGuard lecture(*QrRecette.Database());
    const TTranche periode = Encaissement ? TTranche::PeriodeEncaissement : TTranche::Periode;
    const TTranche anterieur = Encaissement ? TTranche::AnterieurEncaissement : TTranche::Anterieur;
    if (Encaissement)
        LireAcomptesTaxes(DateDebut, DateFin);
    std::vector<TGroupeLignes> groupes = LireGroupes(periode, DateDebut, DateFin, SansLimite);
    for (TGroupeLignes& groupe : LireGroupes(anterieur, DateDebut, DateFin, LendemainAssujettissement()))
        groupes.push_back(std::move(groupe));
    double collectee = 0;
    double deductible = 0;
    int rang = 0;
    for (const CaseSolde& caseSolde : CasesSolde) {
        double total = 0;
        bool premiere = true;
        for (const TFiltreCase& filtre : FiltresCases()) {
            if (filtre.Case != QString::fromLatin1(caseSolde.Case))
                continue;
            // The filter gives the sign: a credit-minus-debit box adds the group as it is, the
            // opposite direction reverses it. A group accepted by several filters of the box
            // counts for each of them.
            for (const TGroupeLignes& groupe : groupes)
                if (FiltreAccepte(filtre, groupe.Attributs))
                    total += filtre.Sens == TSens::CreditMoinsDebit ? groupe.MontantCents : -groupe.MontantCents;
            // The invoices met so far by the first query of each collected box give up their
            // deposits taxed before.
            if (Encaissement && premiere && caseSolde.Collectee)
                total -= AcomptesDejaTaxes(
                    caseSolde.CodesAcompte, [rang](const TAcompteTaxe& Acompte) { return Acompte.Rang >= 0 && Acompte.Rang <= rang; });
            // Lowered after the first filter, so that a box with several filters gives up its
            // deposits once. At box 09 the rank is 1: invoices of rank 0 or 1 are retained, those
            // of rank 2 or -1 are not.
            premiere = false;
        }
        // Deductible boxes do not advance the rank, as in SqlRangSolde. Rounding is done per box:
        // two boxes of 10.40 give 20, not 21.
        if (caseSolde.Collectee)
            ++rang;
        (caseSolde.Collectee ? collectee : deductible) += arrondi(total, 0);
    }
    TVACollectee = collectee;
    TVADeductible = Encaissement ? arrondi(deductible, 0) : deductible;

    CreditReporte = 0;
    // The preceding return is the one whose ID is one less, so with no current entry, or with the
    // first ID, the credit stays at 0.
    const int id = TblListeDeclaTVA.Active() && !TblListeDeclaTVA.IsEmpty() ? Champ(TblListeDeclaTVA, "ID").AsInteger() : 0;
    if (id < 2)
        return;
    Rouvrir(QrCase22, {{"ID", id - 1}});
    double precedent = QrCase22.IsEmpty() ? 0 : arrondi(Champ(QrCase22, "CASE_27").AsFloat() + Champ(QrCase22, "CASE_27J").AsFloat(), 0);
    QrCase22.Close();
    if (Encaissement)
        precedent = std::max(precedent, 0.0);
    // The refund asked for on the preceding return is no longer available: a credit of 520 with
    // 100 refunded leaves 420, and a larger refund leaves 0 rather than a negative credit.
    const double credit = precedent - Remboursement(id - 1);
    CreditReporte = std::max(Encaissement ? arrondi(credit, 0) : credit, 0.0);
}

// Also refreshes the view when it is open. A zero balance is labelled here as a credit, whereas
// AfficherSolde labels it as tax due.
void TMdDeclaTVA::CalculSoldeTVADebit(const QDate& DateDebut, const QDate& DateFin)
{
    CalculSolde(false, DateDebut, DateFin);
    if (VueCA3 == nullptr)
        return;
    const double solde = SoldeTVA();
    VueCA3->EcrireSolde(
        solde > 0 ? QStringLiteral("TVA Due") : S("Crédit de TVA"), FormatFloat(S("### ##0.00 €;### ##0.00;0.00 €"), solde).trimmed());
}

void TMdDeclaTVA::CalculSoldeTVAEncaissement(const QDate& DateDebut, const QDate& DateFin)
{
    CalculSolde(true, DateDebut, DateFin);
}

// Opens an empty set of shared groups for the duration of one calculation, boxes first and balance
// next.
void TMdDeclaTVA::CalculCasesEtSolde(bool Encaissement, const QDate& DateDebut, const QDate& DateFin)
{
    // One snapshot for both, so that the groups the boxes read are still the books' lines.
    const TReadGuard lecture(*QrRecette.Database());
    struct TPartageGroupes {
        std::optional<std::map<TCleGroupes, std::vector<TGroupeLignes>>>& Lus;
        // The destructor empties the shared groups even when a calculation throws, so the next one
        // cannot reuse lines read under an earlier snapshot.
        ~TPartageGroupes() { Lus.reset(); }
    } partage{groupesLus_};
    groupesLus_.emplace();
    if (Encaissement) {
        CalculCasesEncaissement(DateDebut, DateFin);
        CalculSoldeTVAEncaissement(DateDebut, DateFin);
    } else {
        CalculCasesDebit(DateDebut, DateFin);
        CalculSoldeTVADebit(DateDebut, DateFin);
    }
}

// Shows the balance from the totals already computed, without reading the books again. The format
// has a section without sign for negative amounts, so the label is what tells a credit from a
// debt.
void TMdDeclaTVA::AfficherSolde()
{
    if (VueCA3 == nullptr)
        return;
    const double solde = SoldeTVA();
    VueCA3->EcrireSolde(solde >= 0 ? QStringLiteral("TVA due") : S("Crédit de TVA disponible"),
        FormatFloat(QStringLiteral("### ##0.00;### ##0.00;0"), solde).trimmed());
}
