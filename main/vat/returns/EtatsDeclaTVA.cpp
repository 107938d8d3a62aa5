/*
 * Turns the state and amounts of a VAT return into what is shown of it: the permitted actions, the
 * header figures and their French texts. Three builders bring a period in course and two kinds of
 * declared return to the same TEnteteDeclaTVA, whose signed balance LibelleEntete puts into words
 * and TexteSolde into an amount.
 */
#include "EtatsDeclaTVA.h"

#include "FormatNombre.h"
#include "MDeclaTVA.h"
#include "OutilsDonnees.h"
#include "UClasses.h"
#include "UPaiCom1.h"

#include <QDate>

using donnees::Champ;
using donnees::S;

std::optional<TActionsDeclaTVA> ActionsDeclaration(const QString& Etat, double Paiement)
{
    // All flags start false, so a branch names just what it opens. An empty state counts as a
    // return in course.
    TActionsDeclaTVA actions;
    if (Etat.isEmpty() || Etat == QStringLiteral("En cours"))
        actions.Preparer = true;
    else if (Etat == S("Déclarée")) {
        actions.Payer = true;
        actions.Recapitulatif = true;
        actions.Forcer = true;
    } else if (Etat == S("Déclarée et payée")) {
        actions.Recapitulatif = true;
        // Nothing paid: the return ended on a credit, which may be refunded.
        actions.Rembourser = Paiement <= 0;
        actions.DemanderRemboursement = Paiement <= 0;
    } else
        return std::nullopt;
    return actions;
}

QString TexteEtatInconnu()
{
    return S("Une erreur s'est produite pour déterminer l'état de la déclaration de TVA, veuillez contacter le support à ") + MailSupport();
}

TEnteteDeclaTVA EnteteEnCours(const TMdDeclaTVA& Module)
{
    const double acomptes = Module.AcompteJuillet + Module.AcompteDecembre;
    // The balance is rounded from the exact amounts, not from the rounded figures: 100.40
    // collected and 50.60 deductible give 50, though the header shows 100 and 51.
    return {arrondi(Module.TVACollectee - Module.TVADeductible - Module.CreditReporte - acomptes, 0), arrondi(Module.TVACollectee, 0),
        arrondi(Module.TVADeductible, 0), arrondi(Module.CreditReporte, 0)};
}

TEnteteDeclaTVA EnteteDeclareeCA12(const TDataSet& Declaration, double Acomptes)
{
    const auto c = [&Declaration](const char* Colonne) { return Champ(Declaration, Colonne).AsFloat(); };
    // CASE_23 and the deposits lower the balance without showing in another figure: 1000 - (300 +
    // 200 + 50 + 100) gives 350, beside 1000, 300 and 50.
    return {arrondi(c("CASE_16") - (c("CASE_22") + c("CASE_23") + c("CASE_24") + Acomptes), 0), arrondi(c("CASE_16"), 0), arrondi(c("CASE_22"), 0),
        arrondi(c("CASE_24"), 0)};
}

TEnteteDeclaTVA EnteteDeclaree(const TDataSet& Declaration)
{
    const auto c = [&Declaration](const char* Colonne) { return Champ(Declaration, Colonne).AsFloat(); };
    const double deductible = c("CASE_19A") + c("CASE_20A") + c("CASE_21A");
    const double credit = c("CASE_22A");
    return {arrondi(c("CASE_16A") - deductible - credit, 0), arrondi(c("CASE_16A"), 0), arrondi(deductible, 0), arrondi(credit, 0)};
}

QString LibelleEntete(double Solde)
{
    // A zero balance falls on the credit side.
    return Solde > 0 ? S("TVA due pour la période") : S("Crédit TVA pour la période");
}

QString TexteSolde(double Solde)
{
    // The second section, for negative values, has no minus: -120 reads as 120, and the label
    // tells a credit from a debt.
    return FormatFloat(S("### ##0.00 €;### ##0.00 €;0 €"), Solde).trimmed();
}

QString TexteFigure(double Montant)
{
    return FormatFloat(S("### ##0.00 €;-### ##0.00 €;0 €"), Montant).trimmed();
}

QString TextePeriodeDeclaration(const QDate& Debut, const QDate& Fin)
{
    return Debut.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" au ") + Fin.toString(QStringLiteral("dd/MM/yyyy"));
}
