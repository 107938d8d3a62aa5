/*
 * Produces the rows of the detailed annual VAT report by walking a fixed table of sections.
 * ConstruireRapport prepares one construction context, with its output, date binding, rate lookup
 * and reference data, then passes it to AjouterEcritures for each query of each section. The
 * context carries the title and the running balance from one step to the next, so both are set
 * before the rows they belong to.
 */
#include "MRapportTauxTVACA12.h"

#include "ConstructionRapportDetaille.h"
#include "DeclarationModule.h"
#include "FiltresCA12.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"

namespace {

struct TSectionCA12 {
    const char* Titre;
    // An initializer_list merely views its array, which here lasts as long as the static table; a
    // section built as a local could not be kept past its scope.
    std::initializer_list<const char*> Requetes;
    TTiers Tiers;
};

// Section 08 before section 07; line 14 lists the VAT owed on the purchases, not their expenses.
const TSectionCA12 Sections[] = {
    {"Case 02 - Exportations hors CE", {"02"}, TTiers::Client},
    {"Case 03 - Autres opérations non imposables", {"03"}, TTiers::Client},
    {"Case 5A - Taux normal 20%", {"5A"}, TTiers::Client},
    {"Case 06 - Taux normal 5,5%", {"06"}, TTiers::Client},
    {"Case 6C - Taux réduit 10%", {"6C"}, TTiers::Client},
    {"Case 08 - Taux normal 2,1%", {"08"}, TTiers::Client},
    {"Case 07 - Taux normal 8,5%", {"07"}, TTiers::Client},
    {"Case 09 - opérations imposables à un taux particulier", {"09"}, TTiers::Client},
    {"Case AC - Achat de prestations de services intra-communautaires", {"AC"}, TTiers::Fournisseur},
    {"Case 14 - Acquisitions intra-communautaires", {"14T"}, TTiers::Fournisseur},
    {"Case 15 - Dont TVA sur immobilisations", {"15"}, TTiers::Fournisseur},
    {"Case 20 - Déductions sur factures", {"20"}, TTiers::Fournisseur},
    {"Case 23 - TVA déductible sur immobilisations", {"23", "23a"}, TTiers::Fournisseur},
};

} // namespace

TMdRapportTauxTVACA12::TMdRapportTauxTVACA12(QObject* owner)
    : TMdRapportPeriode(QStringLiteral("MdRapportTauxTVACA12"), QString(), owner, QStringLiteral("Année courante"))
    , cases_(this, FiltresCasesCA12(), {TTranche::Periode, TTranche::PeriodeEncaissement}, FamilleRapportCA12, ColonnesEcritures)
{
    DeclarerReferencesRapport(QrClient, QrFournisseur, QrTVA, QrLienFactEcrCompta, QrLienFactEcrComptaE);
    MdRapportTauxTVACA12 = this;
}

TMdRapportTauxTVACA12::~TMdRapportTauxTVACA12()
{
    // Clears the global if it still points here, so that a later instance keeps its own
    // registration.
    if (MdRapportTauxTVACA12 == this)
        MdRapportTauxTVACA12 = nullptr;
}

TSQuery& TMdRapportTauxTVACA12::QrCase(const QString& Nom)
{
    return cases_(Nom);
}

void TMdRapportTauxTVACA12::ConstruireRapport(const std::function<void(const TLigneRapportDetaille&)>& Ligne)
{
    TConstructionRapport c;
    c.Sortie = Ligne;
    // Whatever is not "D" is treated as the receipts basis, so an unexpected setting still yields
    // a report.
    const bool encaissement = ParamGeneraux->WGestionTVA() != QStringLiteral("D");
    const QVariant debut = DateDebut(), fin = DateFin();
    // This lambda refers to the two local dates and the next one to c itself, so the context must
    // not be kept beyond this call.
    c.Lire = [&](TQuery& Requete) { donnees::Rouvrir(Requete, {{"DATE_DEBUT", debut}, {"DATE_FIN", fin}}); };
    c.TauxDe = [&c](const QString& Code) { return c.PourcentagesTVA.value(Code); };
    // The references are read before the loop, since the sections share them through c, and on the
    // same basis as the box queries.
    LireReferencesRapport(c, QrClient, QrFournisseur, QrTVA, encaissement ? QrLienFactEcrComptaE : QrLienFactEcrCompta);
    const QString suffixe = encaissement ? QStringLiteral("E") : QString();
    for (const TSectionCA12& section : Sections) {
        c.Titre = QString::fromUtf8(section.Titre);
        // Sales and purchases alike count credit less debit; the exports carry the rate "0".
        const TFormeEcritures forme{
            section.Tiers, TSens::CreditMoinsDebit, true, section.Requetes.begin()[0] == std::string_view("02") ? QStringLiteral("0") : QString()};
        for (const char* requete : section.Requetes) {
            // Each query starts its own balance, the second of line 23 too.
            c.Solde = 0;
            // The name is put together from the table's code and the basis: "23a" gives QrCase23aE
            // on receipts and QrCase23a on debits. A new code in the table therefore needs a query
            // of that name.
            AjouterEcritures(c, QrCase(QStringLiteral("QrCase") + QString::fromLatin1(requete) + suffixe), forme);
        }
    }
}
