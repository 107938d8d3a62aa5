/*
 * Describes the columns of the purchases book and builds its report on the base module's QrAchats
 * query, leaving layout and filling to TEditionLivre.
 */
#include "FEAchat.h"

#include "EditionLivre.h"
#include "FormatNombre.h"
#include "MBaseFactDev.h"

namespace {

// The positions come from the shared constants so that the totals fall under the amounts. The
// Montant kind selects the columns that receive the number format.
const TColonne colonnes[] = {{"Date", "AC_DATE", GaucheDate, LargeurDate, taCenter, TGenreColonne::Date},
    {"Réf. de la pièce", "AC_REF", GaucheRef, LargeurRef}, {"Fournisseur", "FOU_RAISOC", GaucheTiers, LargeurTiers},
    {"Nature", "AC_NATURE", GaucheNature, LargeurNature}, {"HT", "AC_MONTANT_HT", GaucheHT, LargeurMontant, taRightJustify, TGenreColonne::Montant},
    {"TVA", "AC_MONTANT_TVA", GaucheTVA, LargeurMontant, taRightJustify, TGenreColonne::Montant},
    {"TTC", "AC_MONTANT", GaucheTTC, LargeurMontant, taRightJustify, TGenreColonne::Montant},
    {"Règlement", "LIBELLE", GaucheReglement, LargeurReglement}};

} // namespace

TFrmEAchat::TFrmEAchat(const QDate& DateDebut, const QDate& DateFin, bool NoirEtBlanc, bool HorsDebours, double InitTTC, double InitHT,
    double InitTVA, double TotalTTC, double TotalHT, double TotalTVA)
    : TEditionLivre(DateDebut, DateFin, NoirEtBlanc, HorsDebours, InitTTC, InitHT, InitTVA, TotalTTC, TotalHT, TotalTVA)
{
    // The first QrAchats is this object's report, the second the module's query. ModuleLivres
    // throws if that module is not open.
    Construire(QrAchats, QStringLiteral("Livre des achats"), ModuleLivres().QrAchats, colonnes, FormatMontant);
}

void TFrmEAchat::QrAchatsBeforePrint()
{
    Remplir(QrAchats);
}
