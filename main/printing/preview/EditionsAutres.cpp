/*
 * Keeps one table of editions, looked up by code, that names each PDF file and holds the function
 * that renders it. The table is built on first use with the rendering functions empty, and
 * DefinirConstructionPDF fills them in afterwards. EditionAutre gives out pointers into that same
 * table, so a later registration shows through a pointer obtained earlier.
 */
#include "EditionsAutres.h"

#include "ServicesPrincipale.h"
#include "UClassesParam.h"

#include <vector>

namespace {

// An invalid date gives an empty text, which leaves only the prefix and separators in the name.
QString Jour(const QDate& Date)
{
    return Date.toString(QStringLiteral("ddMMyyyy"));
}

// Names made of a text and the period: prefix + start + separator + end + ".pdf".
auto Periode(const char* Prefixe, const char* Separateur)
{
    return [prefixe = QString::fromUtf8(Prefixe), separateur = QString::fromUtf8(Separateur)](
               const TValeursEdition& v) { return prefixe + Jour(v.DateDebut) + separateur + Jour(v.DateFin) + QStringLiteral(".pdf"); };
}

auto Reference(const char* Prefixe)
{
    // The code "RM" with the reference 12 gives "Bordereau Remise de chèques - 12.pdf".
    return [prefixe = QString::fromUtf8(Prefixe)](const TValeursEdition& v) { return prefixe + v.Reference + QStringLiteral(".pdf"); };
}

// prefix + reference + "-" + start + "-" + end + ".pdf".
auto ReferencePeriode(const char* Prefixe)
{
    return [prefixe = QString::fromUtf8(Prefixe)](const TValeursEdition& v) {
        return prefixe + v.Reference + QLatin1Char('-') + Jour(v.DateDebut) + QLatin1Char('-') + Jour(v.DateFin) + QStringLiteral(".pdf");
    };
}

// Ignores the values, so the text has to carry its own ".pdf", which the other builders append.
auto Nom(const char* Nom)
{
    return [nom = QString::fromUtf8(Nom)](const TValeursEdition&) { return nom; };
}

struct Ligne {
    const char* code;
    std::function<QString(const TValeursEdition&)> nom;
    bool fixe = false;
    bool affiche = false;
};

std::vector<TEditionAutre> Construire()
{
    const Ligne lignes[] = {
        {"BA", Periode("Balance auxiliare ", " au ")},
        {"BG", Periode("Balance générale ", " au ")},
        {"GL", Periode("Grand Livre ", " au ")},
        {"CA3", Nom("Rapport récapitulatif TVA.pdf")},
        {"CA12A", Nom("Déclaration Acompte TVA.pdf")},
        {"RM", Reference("Bordereau Remise de chèques - ")},
        {"RM2", Reference("Bordereau Remise de chèques - ")},
        {"FI", Reference("Attestation Fiscale - ")},
        {"AS", Nom("Alerte Stock.pdf"), true},
        {"DF", Nom("Vuvovuda entre 2 dates.pdf"), true},
        {"AF", Nom("Alerte Zozuv Oridurud.pdf"), true},
        {"RI", Reference("Fiche Suivi - ")},
        {"NO", Reference("Notes - ")},
        {"NO2", Reference("Notes - ")},
        {"ST", Nom("Stock.pdf")},
        {"N2", Nom("Notes Clients.pdf")},
        {"AT", Reference("Fiche Article - ")},
        {"TA", Reference("Liste Articles - ")},
        {"HC", Nom("Historique Client.pdf")},
        {"SA1", Nom("Stats Achats.pdf"), false, true},
        {"SR1", Nom("Stats Recettes.pdf"), false, true},
        {"BI", Periode("Bilan.pdf-", "-")},
        {"CR", Periode("Compte de résultat.pdf-", "-")},
        {"SIG", Periode("SIG.pdf-", "-")},
        {"T1", Periode("Tresorerie.pdf-", "-")},
        {"T2", Periode("Tresorerie-", "-"), false, true},
        {"T3", ReferencePeriode("Tresorerie-"), false, true},
        {"T4", ReferencePeriode("Tresorerie-"), false, true},
        {"A", Periode("Livre des achats-", "-")},
        {"R", Periode("Livre des recettes-", "-")},
        {"MO", Periode("CA par mode de paiement-", "-")},
        {"CL", Periode("CA par client-", "-")},
        {"E", Periode("Résultat Entreprise-", "-")},
    };
    std::vector<TEditionAutre> table;
    // Fields are filled by position. The final {} leaves Construire empty, so at first an entry is
    // exportable only if its affiche is true.
    for (const Ligne& l : lignes)
        table.push_back({QLatin1String(l.code), l.nom, l.fixe, l.affiche, {}});
    return table;
}

std::vector<TEditionAutre>& Table()
{
    // Built at the first call, so code may register a layout during static initialisation. No row
    // is added or removed later, which keeps the pointers from EditionAutre valid.
    static std::vector<TEditionAutre> table = Construire();
    return table;
}

} // namespace

const TEditionAutre* EditionAutre(const QString& Code)
{
    // The match is exact and case-sensitive: "RM" does not find "RM2".
    for (const TEditionAutre& e : Table())
        if (e.Code == Code)
            return &e;
    return nullptr;
}

bool DefinirConstructionPDF(const QString& Code, TConstruireEditionPDF Construire)
{
    for (TEditionAutre& e : Table())
        if (e.Code == Code) {
            // The parameter hides the function Construire of the same name. A second registration
            // for a code replaces the first.
            e.Construire = std::move(Construire);
            return true;
        }
    return false;
}

QString NomFichierEdition(const TEditionAutre& Edition, const TValeursEdition& Valeurs, const QString& Dossier)
{
    // The last argument is true when the file is to be replaced. For a fixed name, such as that of
    // "AS", ParamGeneraux is not read at all.
    return NomFichierUniqueSeul(Dossier, Edition.NomFichier(Valeurs), Edition.NomFixe || ParamGeneraux->WReplaceFichier());
}
