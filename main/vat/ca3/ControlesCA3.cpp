/*
 * Checks the boxes of a CA3 record and stops at the first failure. ControlerCA3 and
 * ControlerGenerationCA3 both run Controler and differ only in the EnEuros flag, which picks the
 * cent or whole-euro comparison, the rounding of the tax and whether a tax refusal names its
 * control. The Taux table drives the tax checks and also TVACollecteeControlee, so a rate changed
 * there affects both.
 */
#include "ControlesCA3.h"

#include "OutilsDonnees.h"
#include "UPaiCom1.h"

#include <cmath>

using donnees::S;

namespace {

struct TauxCase {
    const char* Case;
    double Taux;
    const char* Controle;
    const char* ControleAnterieur;
};

// The control names are stored because they follow no single pattern: 08 pairs with EdCase8TJ but
// 09 with EdCase09TJ.
const TauxCase Taux[] = {{"08", 0.2, "EdCase08T", "EdCase8TJ"}, {"09", 0.055, "EdCase09T", "EdCase09TJ"}, {"9B", 0.1, "EdCase9BT", "EdCase9BTJ"},
    {"10", 0.085, "EdCase10T", "EdCase10TJ"}, {"11", 0.021, "EdCase11T", "EdCase11TJ"}};

double Somme(const TCases& Cases, std::initializer_list<const char*> Codes)
{
    double somme = 0;
    for (const char* code : Codes)
        somme += ValeurCase(Cases, QString::fromLatin1(code), QStringLiteral("A"));
    return somme;
}

double Taxe(const TCases& Cases, const TauxCase& Ligne, const QString& Variante)
{
    return arrondi(ValeurCase(Cases, QString::fromLatin1(Ligne.Case), Variante) * Ligne.Taux, 2);
}

// Amounts are typed in cents: the comparison is to the cent, so that no binary remainder of a
// sum refuses equal figures.
bool Differe(double Un, double Autre)
{
    return arrondi(Un, 2) != arrondi(Autre, 2);
}

// The generation compares whole euros and lets a euro pass either way.
bool DiffereEnEuros(double Un, double Autre)
{
    // 100.40 against 101.40 becomes 100 against 101 and passes; against 101.60 it becomes 100
    // against 102 and is refused.
    return std::abs(arrondi(Un, 0) - arrondi(Autre, 0)) > 1;
}

std::optional<TRefusCA3> Controler(const TCases& Cases, bool EnEuros)
{
    const auto differe = EnEuros ? DiffereEnEuros : Differe;
    if (differe(Somme(Cases, {"01", "02", "2A", "03", "3A", "3B"}), Somme(Cases, {"08", "09", "9B", "10", "11", "13", "14"})))
        return TRefusCA3{S("Le total des bases HT indiquées aux lignes 08 à 14 doit être égal au montant des opérations imposables figurant lignes "
                           "01 à 3B, veuillez vérifier votre saisie"),
            QString()};
    for (const QString& variante : {QString(), QStringLiteral("J")})
        for (const TauxCase& ligne : Taux) {
            const QString code = QString::fromLatin1(ligne.Case);
            const double base = ValeurCase(Cases, code, variante);
            // A base of 1000.40 at 5.5% gives a tax of 55.02 to the cent; in euros the base is
            // first rounded to 1000, which gives 55.
            const double taxe = EnEuros ? arrondi(arrondi(base, 0) * ligne.Taux, 0) : Taxe(Cases, ligne, variante);
            if (!differe(ValeurCase(Cases, code + QStringLiteral("T"), variante), taxe))
                continue;
            const QString ajustement = variante.isEmpty() ? QString() : QStringLiteral(" - ajustement");
            return TRefusCA3{S("Le montant de la taxe due (case %1T%2) ne correspondand pas à l'application du taux de la base HT (case %1%2), "
                               "Veuillez vérifier votre saisie")
                                 .arg(code, ajustement),
                EnEuros ? QString() : QString::fromLatin1(variante.isEmpty() ? ligne.Controle : ligne.ControleAnterieur)};
        }
    // A refund equal to the credit passes.
    if (ValeurCase(Cases, QStringLiteral("25"), QStringLiteral("A")) < ValeurCase(Cases, QStringLiteral("26"), QStringLiteral("A")))
        return TRefusCA3{S("Le montant du remboursement de TVA pour la période en cours ne peut être supérieur au crédit de TVA (Case 25),Veuillez "
                           "vérifier votre saisie"),
            QStringLiteral("EdCase26")};
    if (ValeurCase(Cases, QStringLiteral("27"), QStringLiteral("A")) < 0)
        return TRefusCA3{
            S("Le montant du remboursement de TVA ne peut être inférieur à 0, veuillez vérifier votre saisie"), QStringLiteral("EdCase26")};
    return std::nullopt;
}

} // namespace

std::optional<TRefusCA3> ControlerCA3(const TCases& Cases)
{
    return Controler(Cases, false);
}

std::optional<TRefusCA3> ControlerGenerationCA3(const TCases& Cases)
{
    return Controler(Cases, true);
}

// Works from the bases alone, so a tax amount typed by hand does not change the result. Each tax
// is rounded before it is added, and only the total is brought to euros: 10.40 and 10.40 give 21,
// not 20.
double TVACollecteeControlee(const TCases& Cases)
{
    double taxes = 0;
    for (const QString& variante : {QString(), QStringLiteral("J")})
        for (const TauxCase& ligne : Taux)
            taxes += Taxe(Cases, ligne, variante);
    return arrondi(taxes, 0);
}
