// The margin calculator of the article data module: the price chain run over a range of
// quantities, gross prices, net prices or gross margins, one row per step.

#include "MArticles.h"

#include "ClasseurXlsx.h"
#include "DeclarationModule.h"
#include "DecimalText.h"
#include "Globales.h"
#include "JournalExport.h"
#include "ServicesPrincipale.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <cmath>

namespace {

// A box's text as a number; false when it is none.
bool NombreSaisi(const QString& Texte, double& Valeur)
{
    bool ok = false;
    Valeur = NormalizedNumberText(Texte).toDouble(&ok);
    return ok && std::isfinite(Valeur);
}

// Indexed directly by TModeCalculMarge, so the order here must follow the values of that
// enumeration.
const char* const nomsDebut[] = {"Quantité de", "Prix de vente brut de", "Prix de vente net de", "marge brute de"};

// This list both defines the fields of CdsCalculMarge and fixes the column order of the export.
// ExporterCalculMarge pairs entry i with heading i and loops up to a literal 10, so a field added
// or moved here has to be matched there.
const char* const champsCalcul[] = {"ART_QTE", "ART_PRIX_ACHAT", "ART_PRIX_BRUT", "MARGE_BRUT", "MNT_CHARGES_SOC", "MNT_CONT_FORM",
    "MNT_FRAIS_CHAMBRE", "ART_PRIX_VENTE", "MARGE_NETTE", "MARGE_NET_EUROS"};

} // namespace

void TMdArticles::DefinirCalculMarge()
{
    for (const char* nom : champsCalcul)
        CdsCalculMarge.AddField(QString::fromLatin1(nom), ftFloat);
    DsCalculMarge.SetDataSet(&CdsCalculMarge);
}

// SurDebut is set before each test, so when an error comes back it already tells the caller which
// side is at fault: true for the start box, false for the end or the step. Both texts are parsed
// before any range test, so an end that is not a number is reported ahead of a start of -1. With
// 10 and 5 the order test fails with SurDebut true. An empty result means the range can be run.
QString TMdArticles::ErreurCalculMarge(TModeCalculMarge Mode, const QString& De, const QString& A, double Pas, bool& SurDebut)
{
    const QString nom = QString::fromUtf8(nomsDebut[Mode]);
    double debut = 0, fin = 0;
    SurDebut = true;
    if (!NombreSaisi(De, debut))
        return QStringLiteral("Vous devez renseigner le champ \"%1\" avec une valeur numérique").arg(nom);
    SurDebut = false;
    if (!NombreSaisi(A, fin))
        return QStringLiteral("Vous devez renseigner le champ \"A\" avec une valeur numérique");
    SurDebut = true;
    if (debut <= 0)
        return QStringLiteral("La valeur du champ \"%1\" doit être supérieure à 0").arg(nom);
    SurDebut = false;
    if (fin <= 0)
        return QStringLiteral("La valeur du champ \"A\" doit être supérieure à 0");
    SurDebut = true;
    if (debut > fin)
        return QStringLiteral("La valeur du champ \"A\" doit être supérieure au champ \"%1\", veuillez vérifier votre saisie").arg(nom);
    // A step of nothing would never reach the end.
    SurDebut = false;
    // Written as a negation so that a step that is not a number, for which any comparison is
    // false, is refused along with zero and negative steps.
    if (!(Pas > 0))
        return QStringLiteral("La valeur du champ \"Variation\" doit être supérieure à 0");
    return {};
}

// The dataset is created on first use and only emptied afterwards. DefinirCalculMarge must have
// added the fields before that first call.
void TMdArticles::ViderCalculMarge()
{
    if (CdsCalculMarge.Active())
        CdsCalculMarge.EmptyDataSet();
    else
        CdsCalculMarge.CreateDataSet();
}

// Expects a range that ErreurCalculMarge has accepted, as the step is a divisor. The small 1e-9
// keeps the last value when the division falls just short: from 0.1 to 0.3 by 0.1 gives about
// 1.9999999999999998, which floor alone would cut to 1, losing the row for 0.3.
void TMdArticles::CalculerMarges(TModeCalculMarge Mode, double De, double A, double Pas)
{
    ViderCalculMarge();
    // Each value is start + k × step, never a running sum that would drift past the last one.
    const long pas = std::lround(std::floor((A - De) / Pas + 1e-9));
    // The upper bound is included, so a start equal to the end still gives one row. Rounding to 6
    // decimals removes binary noise: 0.1 + 2 × 0.1 is 0.30000000000000004 and becomes 0.3.
    for (long k = 0; k <= pas; ++k)
        AjouterLigneMarge(Mode, arrondi(De + double(k) * Pas, 6));
    // Appending leaves the cursor on the last row, so it is brought back to the start of the
    // range.
    CdsCalculMarge.First();
}

// Adds one row, computed by the stored procedure that takes the mode's quantity as input. Cost,
// gross price and eco-participation come from the current article and tariff rows, so those
// cursors must stay put for the whole run.
void TMdArticles::AjouterLigneMarge(TModeCalculMarge Mode, double Valeur)
{
    const double cout = CoutTarif();
    const double achatArticle = TblArticles.FieldByName(QStringLiteral("ART_PRIX_ACHAT")).AsFloat();
    const double brutTarif = TblArtTarif.FieldByName(QStringLiteral("ART_PRIX_BRUT")).AsFloat();
    const double eco = MontantEcoPart();
    // The inputs every procedure takes, with the cost and eco-participation of the row.
    auto appel = [this](TStoredProc& Procedure, double Cout, double Eco, std::vector<std::pair<const char*, QVariant>> Entrees) {
        // The common inputs go in front of the mode's own. Entrees is a by-value copy, so
        // inserting does not touch the caller's list. The address returned lets the code after the
        // switch read outputs without knowing which procedure ran.
        Entrees.insert(Entrees.begin(), {{"EXERCICE", IdExerciceCourant}, {"PRIX_UNIT", Cout}, {"MNT_ECO_PART", Eco}, {"BIENS", Biens()}});
        return &ExecuterProcedure(Procedure, Entrees);
    };
    double quantite = 1, achat = achatArticle, brut = 0, net = 0;
    // Dereferenced after the switch, so a mode added to the enumeration needs its own case here.
    TStoredProc* procedure = nullptr;
    switch (Mode) {
    // Cost, eco-participation and gross price are all multiplied by the quantity, so the procedure
    // works on the whole lot: 3 pieces costing 10 with a tariff price of 15 go in as a cost of 30
    // and a gross price of 45.
    case ParQuantite:
        procedure = appel(SpCalculMarge, Valeur * cout, Valeur * eco, {{"PRIX_BRUT", Valeur * brutTarif}});
        quantite = Valeur;
        achat = Valeur * cout;
        brut = r(Valeur * TblArticles.FieldByName(QStringLiteral("ART_PRIX_BRUT")).AsFloat());
        net = r(procedure->ParamByName(QStringLiteral("PRIX_NET")).AsFloat());
        break;
    case ParPrixBrut:
        procedure = appel(SpCalculMarge, cout, eco, {{"PRIX_BRUT", Valeur}});
        brut = r(Valeur);
        net = r(procedure->ParamByName(QStringLiteral("PRIX_NET")).AsFloat());
        break;
    case ParPrixNet:
        procedure = appel(SPMargeBrute, cout, eco, {{"PRIX_NET", Valeur}});
        achat = cout;
        brut = r(procedure->ParamByName(QStringLiteral("PRIX_BRUT")).AsFloat());
        net = r(Valeur);
        break;
    case ParMargeBrute:
        procedure = appel(SpCalculPrix, cout, eco, {{"PX_BRUT", brutTarif}, {"MARGE_BRUT", Valeur}});
        brut = r(procedure->ParamByName(QStringLiteral("PRIX_BRUT")).AsFloat());
        net = r(procedure->ParamByName(QStringLiteral("PRIX_NET")).AsFloat());
        break;
    }
    const TCharges charges = LireCharges(*procedure);
    auto sortie = [procedure](const char* nom) { return arrondi(procedure->ParamByName(QString::fromLatin1(nom)).AsFloat(), 2); };
    CdsCalculMarge.Append();
    auto champ = [this](const char* nom) -> TField& { return CdsCalculMarge.FieldByName(QString::fromLatin1(nom)); };
    champ("ART_QTE").SetAsFloat(quantite);
    champ("ART_PRIX_ACHAT").SetAsFloat(achat);
    champ("ART_PRIX_BRUT").SetAsFloat(brut);
    champ("ART_PRIX_VENTE").SetAsFloat(net);
    // SpCalculPrix takes MARGE_BRUT as an input and hands the resulting margin back as
    // MARGE_BRUTE, while the other two procedures output it as MARGE_BRUT. Hence the choice of
    // name by mode.
    champ("MARGE_BRUT").SetAsFloat(sortie(Mode == ParMargeBrute ? "MARGE_BRUTE" : "MARGE_BRUT"));
    champ("MNT_CHARGES_SOC").SetAsFloat(charges.Cotisations);
    champ("MNT_CONT_FORM").SetAsFloat(charges.Formation);
    champ("MNT_FRAIS_CHAMBRE").SetAsFloat(charges.Chambre);
    champ("MARGE_NETTE").SetAsFloat(sortie("MARGE_NETTE"));
    champ("MARGE_NET_EUROS").SetAsFloat(sortie("MARGE_NETTE_EUROS"));
    CdsCalculMarge.Post();
}

// Writes the rows already calculated, without recalculating, and returns the path of the workbook.
// Avancer is called after each row and must hold a function as soon as there is one row.
QString TMdArticles::ExporterCalculMarge(const std::function<void(int Faits, int Total)>& Avancer)
{
    static const char* const entetes[] = {"Quantité", "Prix d'achat HT", "Prix de vente HT", "Marge brute (%)", "Cotis. sociales / fiscales",
        "Cont. Form. Pro", "Taxe Frais Chambre", "Net HT (après déduction)", "Marge nette (%)", "Marge nette (€)"};
    const QString fichier = DossierExportExcel()
        + NomFichierSur(QStringLiteral("export_calcul_tarif_article_") + TblArticles.FieldByName(QStringLiteral("ART_CODE")).AsString()
            + QStringLiteral(".xlsx"));
    TClasseurXlsx classeur(fichier);
    for (int colonne = 0; colonne < 10; ++colonne)
        classeur.Texte(0, colonne, QString::fromUtf8(entetes[colonne]));
    // A dataset that was never created counts as empty, which gives a workbook with headings only.
    const int total = CdsCalculMarge.Active() ? CdsCalculMarge.RecordCount() : 0;
    // The loop moves the cursor of the dataset the screen is bound to, so the current record is
    // noted here and restored after the loop.
    const int position = total > 0 ? CdsCalculMarge.RecNo() : 0;
    // Record numbers start at 1 and sheet row 0 holds the headings, so record n lands on row n.
    for (int ligne = 1; ligne <= total; ++ligne) {
        CdsCalculMarge.SetRecNo(ligne);
        for (int colonne = 0; colonne < 10; ++colonne)
            classeur.Nombre(ligne, colonne, Chiffres(CdsCalculMarge.FieldByName(QString::fromLatin1(champsCalcul[colonne])).AsFloat()));
        Avancer(ligne, total);
    }
    if (position > 0)
        CdsCalculMarge.SetRecNo(position);
    classeur.Enregistrer();
    return fichier;
}
