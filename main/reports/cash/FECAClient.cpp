#include "FECAClient.h"

namespace {

const TColonne colonnesClient[]
    = {{"Client", "LIBELLE", 0, 300}, {"TTC", "MONTANT", 310, 90, taRightJustify}, {"HT", "MONTANT_HT", 410, 90, taRightJustify},
        {"Pourcentage", "POURCENTAGE", 510, 80, taRightJustify}, {"Nombre de factures", "NB_FACT", 600, 110, taRightJustify}};
const TColonne colonnesMode[] = {{"Mode de paiement", "LIBELLE", 0, 320}, {"Montant", "MONTANT", 330, 110, taRightJustify},
    {"Pourcentage", "POURCENTAGE", 450, 90, taRightJustify}, {"Nombre de paiement", "NB_FACT", 550, 120, taRightJustify}};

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
    AgrandirPourPdf();
}

TFrmECAModPaiPDF::TFrmECAModPaiPDF(TDataSet& Lignes, const QString& Debut, const QString& Fin, bool NoirEtBlanc)
    : TFrmECAModPai(Lignes, Debut, Fin, NoirEtBlanc)
{
    AgrandirPourPdf();
}
