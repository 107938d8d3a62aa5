/*
 * Describes two cash statements by their titles and column tables, and leaves the building and
 * printing to TFrmEditionCaisse. The PDF classes add no content: they construct the ordinary
 * layout, then enlarge it.
 */
#include "FECAClient.h"

namespace {

// Each title fits its column in the larger type of the PDF, with a gap to the next.
const TColonne colonnesClient[]
    = {{"Client", "LIBELLE", 0, 245}, {"TTC", "MONTANT", 255, 90, taRightJustify}, {"HT", "MONTANT_HT", 355, 90, taRightJustify},
        {"Pourcentage", "POURCENTAGE", 455, 100, taRightJustify}, {"Nombre de factures", "NB_FACT", 570, 140, taRightJustify}};
// Positions and widths go together: "Montant" ends at 310 + 110 = 420, before the next column at
// 435. The last one ends at 710, like that of the customer table. The number of payments is read
// from NB_FACT, the same field name as the number of invoices.
const TColonne colonnesMode[] = {{"Mode de paiement", "LIBELLE", 0, 300}, {"Montant", "MONTANT", 310, 110, taRightJustify},
    {"Pourcentage", "POURCENTAGE", 435, 100, taRightJustify}, {"Nombre de paiement", "NB_FACT", 555, 155, taRightJustify}};

} // namespace

TFrmECAClient::TFrmECAClient(TDataSet& Lignes, const QString& Debut, const QString& Fin, bool NoirEtBlanc)
    : TFrmEditionCaisse(QStringLiteral("Chiffre d'affaires par client"), QStringLiteral("CHIFFRE D'AFFAIRE PAR CLIENT"), Lignes, colonnesClient,
        Debut, Fin, NoirEtBlanc, QColor(11, 67, 108))
{
}

TFrmECAModPai::TFrmECAModPai(TDataSet& Lignes, const QString& Debut, const QString& Fin, bool NoirEtBlanc)
    : TFrmEditionCaisse(QStringLiteral("Chiffre d'affaires par mode de paiement"), QStringLiteral("CHIFFRE D'AFFAIRE PAR MODE DE PAIEMENT"), Lignes,
        colonnesMode, Debut, Fin, NoirEtBlanc, QColor(11, 65, 109))
{
}

TFrmECAClientPDF::TFrmECAClientPDF(TDataSet& Lignes, const QString& Debut, const QString& Fin, bool NoirEtBlanc)
    : TFrmECAClient(Lignes, Debut, Fin, NoirEtBlanc)
{
    // Called once the base constructor has made the bands, since it changes labels that must
    // already exist. Each call enlarges again, so it is made once.
    AgrandirPourPdf();
}

TFrmECAModPaiPDF::TFrmECAModPaiPDF(TDataSet& Lignes, const QString& Debut, const QString& Fin, bool NoirEtBlanc)
    : TFrmECAModPai(Lignes, Debut, Fin, NoirEtBlanc)
{
    AgrandirPourPdf();
}
