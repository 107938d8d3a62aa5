/*
 * Sets up the receipts book on top of the shared legal-book layout: the constructor gives
 * Construire the columns and the query QrERecette, and the handler run before printing passes the
 * report to Remplir. The query has to be opened beforehand, since neither step does it here.
 */
#include "FERecette.h"

#include "EditionLivre.h"
#include "MBaseFactDev.h"

namespace {

const TColonne colonnes[] = {{"Date", "RC_DATE", GaucheDate, LargeurDate, taCenter, TGenreColonne::Date},
    {"Référence de la pièce", "RC_REF", GaucheRef, LargeurRef}, {"Client", "CLI_RAISOC", GaucheTiers, LargeurTiers},
    {"Nature", "RC_NATURE", GaucheNature, LargeurNature}, {"HT", "HT", GaucheHT, LargeurMontant, taRightJustify, TGenreColonne::Montant},
    {"TVA", "TVA", GaucheTVA, LargeurMontant, taRightJustify, TGenreColonne::Montant},
    {"TTC", "SUM", GaucheTTC, LargeurMontant, taRightJustify, TGenreColonne::Montant}, {"Règlement", "LIBELLE", GaucheReglement, LargeurReglement}};

} // namespace

TFrmERecette::TFrmERecette(const QDate& DateDebut, const QDate& DateFin, bool NoirEtBlanc, bool HorsDebours, double InitTTC, double InitHT,
    double InitTVA, double TotalTTC, double TotalHT, double TotalTVA)
    : TEditionLivre(DateDebut, DateFin, NoirEtBlanc, HorsDebours, InitTTC, InitHT, InitTVA, TotalTTC, TotalHT, TotalTVA)
{
    // The pattern's sections serve positive, negative and zero amounts in turn, so a zero TVA
    // prints as a dash.
    Construire(QrRecette, QStringLiteral("Livre des recettes"), ModuleLivres().QrERecette, colonnes, QStringLiteral("### ##0.00;-### ##0.00;-"));
}

void TFrmERecette::QrRecetteBeforePrint()
{
    Remplir(QrRecette);
}
