/*
 * Lays out the landscape list of articles and services from the module's TblArticlesEdition. The
 * public constructor passes the print captions of the two price columns to the protected one,
 * which builds the whole layout. Footer and colours wait for QrEArticlesBeforePrint, which the
 * report calls at each run.
 */
#include "FEArticles_tous.h"

#include "EditionListe.h"
#include "MArticles.h"

TFrmEArticles_Tous::TFrmEArticles_Tous(TMdArticles& Module, bool NoirEtBlanc)
    : TFrmEArticles_Tous(Module, NoirEtBlanc, "Prix Achat", "Prix Vente HT")
{
}

TFrmEArticles_Tous::TFrmEArticles_Tous(TMdArticles& Module, bool NoirEtBlanc, const char* LegendeAchat, const char* LegendeVente)
    : NoirEtBlanc(NoirEtBlanc)
{
    constexpr TAlignment droite = taRightJustify;
    constexpr TGenreColonne montant = TGenreColonne::Montant;
    // Each column starts 5 after the previous one ends: 0 + 130 leads to 135, and 890 + 70 to 965.
    const TColonne colonnes[] = {{"Référence", "ART_CODE", 0, 130}, {"Libellé", "ART_LIBCOURT", 135, 330}, {"Tarif", "ART_TAR_LIB", 470, 160},
        {LegendeAchat, "ART_PRIX_ACHAT", 635, 80, droite, montant}, {"Marge (%)", "ART_MARGE_BRUT", 720, 75, droite, montant},
        {LegendeVente, "ART_PRIX_BRUT", 800, 85, droite, montant}, {"Cotis.", "MNT_CHARGES", 890, 70, droite, montant},
        {"Net HT", "ART_PRIX_VENTE", 965, 80, droite, montant}};
    QrEArticles.Orientation = QPageLayout::Landscape;
    QrEArticles.ReportTitle = QStringLiteral("Articles");
    QrEArticles.BeforePrint = [this](TQuickRep&) { QrEArticlesBeforePrint(); };
    ConstruireListe(QrEArticles, QStringLiteral("LISTE DES ARTICLES/PRESTATIONS"), &Module.TblArticlesEdition, colonnes, QStringLiteral("Edité le "));
}

TFrmEArticles_Tous::~TFrmEArticles_Tous() = default;

void TFrmEArticles_Tous::QrEArticlesBeforePrint()
{
    RemplirPiedListe(QrEArticles);
    ColorerTexte(QrEArticles.Composant<TQRLabel>(QStringLiteral("LblTitre")), NoirEtBlanc);
    ColorerEnTete(*QrEArticles.Bande(rbColumnHeader), NoirEtBlanc);
}
