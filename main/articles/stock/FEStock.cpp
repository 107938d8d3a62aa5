/*
 * Lays out the printed stock list: the constructor builds a landscape report over the module's
 * TblStock and adds a label for the stock value, whose text and colours are filled in when
 * printing starts. The report is given the module's own data set, not a copy, so the module must
 * outlive the form. The same form serves direct printing and the PDF construction registered under
 * "ST".
 */
#include "FEStock.h"

#include "EditionListe.h"
#include "EditionsAutres.h"
#include "FormatNombre.h"
#include "MStock.h"

namespace {

constexpr TAlignment droite = taRightJustify;
constexpr TGenreColonne montant = TGenreColonne::Montant;
// Title, field, left edge and width: Stock spans 480 to 570, and Entrée starts 5 further on at
// 575.
const TColonne colonnes[] = {{"Référence", "ART_CODE", 0, 140}, {"Libellé", "ART_LIBCOURT", 145, 330}, {"Stock", "SOMME", 480, 90, droite, montant},
    {"Entrée", "ENTREE", 575, 90, droite, montant}, {"Prix Moyen", "PRIX_ENTREE", 670, 90, droite}, {"Sortie", "SORTIE", 765, 90, droite, montant},
    {"Prix Moyen", "PRIX_SORTIE", 860, 90, droite}, {"Limite", "ART_STOCK_LIMITE", 955, 90, droite, montant}};

const QString FormatValeur = QStringLiteral("### ##0.00 €;-### ##0.00 €;-");

} // namespace

TFrmEStock::TFrmEStock(TMdStock& Module, bool NoirEtBlanc)
    : NoirEtBlanc(NoirEtBlanc)
    , md_(Module)
{
    QrEArticles.Orientation = QPageLayout::Landscape;
    QrEArticles.ReportTitle = QStringLiteral("Stock");
    QrEArticles.BeforePrint = [this](TQuickRep&) { QrEArticlesBeforePrint(); };
    ConstruireListe(QrEArticles, QStringLiteral("STOCK"), &md_.TblStock, colonnes, QStringLiteral("Edité le "));
    TQRLabel& valeur = QrEArticles.Bande(QStringLiteral("QrBandTitre"))->Ajouter<TQRLabel>(QStringLiteral("LblValeurStock"));
    valeur.SetBounds(500, 6, 0, 22);
    QFont police = valeur.Font();
    police.setPointSize(12);
    police.setBold(true);
    valeur.SetFont(police);
    valeur.SetAutoSize(true);
}

TFrmEStock::~TFrmEStock() = default;

void TFrmEStock::QrEArticlesBeforePrint()
{
    RemplirPiedListe(QrEArticles);
    TQRLabel* valeur = QrEArticles.Composant<TQRLabel>(QStringLiteral("LblValeurStock"));
    // The value is asked of the database here, so it is that of the moment of printing; a zero
    // takes the format's third section and prints as a dash.
    valeur->SetCaption(QStringLiteral("VALEUR DU STOCK : ") + FormatFloat(FormatValeur, md_.ValeurStock()).trimmed());
    ColorerTexte(QrEArticles.Composant<TQRLabel>(QStringLiteral("LblTitre")), NoirEtBlanc);
    ColorerTexte(valeur, NoirEtBlanc);
    ColorerEnTete(*QrEArticles.Bande(QStringLiteral("QrBandColonnes")), NoirEtBlanc);
}

void DefinirEditionStockPDF()
{
    DefinirConstructionPDF(QStringLiteral("ST"), [](const TValeursEdition& v, bool NoirEtBlanc, const std::function<void(TQuickRep&)>& Exporter) {
        // The report belongs to edition and dies with it at the end of this function, so Exporter
        // must be done with it before returning.
        TFrmEStock edition(ModuleEdition<TMdStock>(v), NoirEtBlanc);
        Exporter(edition.QrEArticles);
    });
}
