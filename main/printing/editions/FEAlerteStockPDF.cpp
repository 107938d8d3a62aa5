/*
 * Builds the list from a fixed column table bound to the module's alert query. MdBaseFactDev must
 * exist beforehand, since the constructor takes the address of its query. Footer and title colour
 * wait until printing starts.
 */
#include "FEAlerteStockPDF.h"

#include "EditionListe.h"
#include "MBaseFactDev.h"

namespace {

constexpr TAlignment droite = taRightJustify;
constexpr TGenreColonne montant = TGenreColonne::Montant;
// Caption, field, left and width: "Qté en stock" starts at 590 and is 105 wide, so it ends 5 short
// of "Limite" at 700.
const TColonne colonnes[] = {{"Article / Produit", "ART_CODE", 0, 160}, {"Libellé", "ART_LIBCOURT", 165, 420},
    {"Qté en stock", "SUIVI_STOCK", 590, 105, droite, montant}, {"Limite", "ART_STOCK_LIMITE", 700, 105, droite, montant},
    {"Entrée", "ENTREE", 810, 110, droite, montant}, {"Sortie", "SORTIE", 925, 110, droite, montant}};

} // namespace

TFrmEAlerteStockPDF::TFrmEAlerteStockPDF(bool NoirEtBlanc)
    : NoirEtBlanc(NoirEtBlanc)
{
    QrEStock.Orientation = QPageLayout::Landscape;
    QrEStock.ReportTitle = QStringLiteral("Stock");
    QrEStock.BeforePrint = [this](TQuickRep&) { QrEStockBeforePrint(); };
    ConstruireListe(QrEStock, QStringLiteral("LISTE DES ARTICLES A COMMANDER (STOCK EN ALERTE)"), &MdBaseFactDev->QrAlerteStock, colonnes,
        QStringLiteral("édité le "));
}

TFrmEAlerteStockPDF::~TFrmEAlerteStockPDF() = default;

void TFrmEAlerteStockPDF::QrEStockBeforePrint()
{
    RemplirPiedListe(QrEStock);
    ColorerTexte(QrEStock.Composant<TQRLabel>(QStringLiteral("LblTitre")), NoirEtBlanc);
}
