#include "ControlesCA12.h"

#include "OutilsDonnees.h"
#include "UPaiCom1.h"

using donnees::S;

namespace {

struct TauxCase {
    const char* Base;
    double Taux;
};

// The rates of the form's captions, in the order of the checks; 09 and the deductions come
// between 08 and 36.
const TauxCase TauxVentes[] = {{"5A", 0.2}, {"06", 0.055}, {"6C", 0.1}, {"07", 0.085}, {"08", 0.021}};
const TauxCase TauxAssimilees[] = {{"36", 0.05}, {"39", 0.002}, {"40", 0.0325}, {"42", 0.02}, {"43", 0.1}, {"44", 14.89}, {"45", 4.57},
    {"46", 0.0075}, {"47", 0.01}, {"4I", 0.004}, {"4J", 0.006}, {"4M", 0.33}, {"63", 0.5}, {"64", 125}, {"67", 0.11}, {"68", 0.06}, {"69", 0.005},
    {"70", 0.005}, {"71", 0.053}, {"72", 0.018}, {"73", 0.12}, {"76", 0.057}, {"77", 0.018}, {"78", 0.018}, {"76A", 0.337}, {"77A", 0.106},
    {"78A", 0.106}, {"76B", 0.279}, {"77B", 0.066}, {"78B", 0.066}, {"79", 0.018}, {"80", 0.002}, {"82", 0.056}};

double Case(const TCases& Cases, const QString& Code)
{
    return Cases.value(QStringLiteral("CASE_") + Code);
}

std::optional<TRefusCA12> ControlerTaux(const TCases& Cases, const TauxCase& Ligne)
{
    const QString base = QString::fromLatin1(Ligne.Base);
    const QString taxe = base + QStringLiteral("T");
    if (Case(Cases, taxe) == arrondi(Case(Cases, base) * Ligne.Taux, 0))
        return std::nullopt;
    return TRefusCA12{S("Le montant de la taxe due (case %1) ne correspondand pas à l'application du taux de la base HT (case %2), Veuillez "
                        "vérifier votre saisie")
                          .arg(taxe, base),
        QStringLiteral("EdCase") + taxe};
}

} // namespace

std::optional<TRefusCA12> ControlerCA12(const TCases& Cases)
{
    for (const TauxCase& ligne : TauxVentes)
        if (auto refus = ControlerTaux(Cases, ligne))
            return refus;
    if (Case(Cases, QStringLiteral("09T")) > Case(Cases, QStringLiteral("09")))
        return TRefusCA12{
            S("Le montant de la taxe (Case 09T) ne peut être supérieure au montant de la base HT (Case 09), veuillez vérifier votre saisie"),
            QStringLiteral("EdCAse09T")};
    if (Case(Cases, QStringLiteral("20")) > 0 && Case(Cases, QStringLiteral("21")) > 0)
        return TRefusCA12{S("Les montant des cases 20 & 21 ne peuvent être simultanément supérieurs à 0, veuillez vérifier votre saisie"),
            QStringLiteral("EdCase20")};
    for (const TauxCase& ligne : TauxAssimilees)
        if (auto refus = ControlerTaux(Cases, ligne))
            return refus;
    return std::nullopt;
}
