/*
 * Prints the profit and loss from a fixed table in which each row pairs a charge with a product.
 * One loop handles both sides: the table gives the caption and the field, and a set of column
 * positions says where they go. All rows sit in one detail band, because the print record has one
 * row. Adding a line means adding a table row with a field that the record has under both its N
 * and N-1 names.
 */
#include "FECptResultat.h"

#include "EtatsAnnuels.h"
#include "MCptResultat.h"

namespace {

// A row of the page: the caption and the N field of each side (the N-1 field adds "1"), in bold
// for a total.
struct TLigneECptResultat {
    const char* Charge;
    // Null for a heading, which prints its caption without amounts.
    const char* ChampCharge;
    // Null when the charges have no counterpart on that row; the right side then stays blank and
    // its field is not looked at.
    const char* Produit;
    const char* ChampProduit;
    bool Gras = false;
};

// The order here is the order on the page. The five empty product slots above "TOTAL (1)" keep the
// totals of both sides on the same row.
const TLigneECptResultat Lignes[] = {
    {"CHARGES D'EXPLOITATION", nullptr, "PRODUITS D'EXPLOITATION", nullptr, true},
    {"Achat de marchandises", "A1N", "Vente de marchandises", "P1N"},
    {"Variation de stock (marchandises)", "A2N", "Production vendue (Biens & Services)", "P2N"},
    {"Achat d'approvisionnement", "A3N", "Production stockée", "P3N"},
    {"Variation de stock (approvisionnement)", "A4N", "Production immobilisée", "P4N"},
    {"Autres charges externes", "A5N", "Subvention d'exploitation", "P5N"},
    {"Impôts, taxes & versements assimilés", "A6N", "Autres produits", "P6N"},
    {"Rémunération du personnel", "A7N", "PRODUITS FINANCIERS", "P7N"},
    {"Charges sociales", "A8N", nullptr, nullptr},
    {"Dotations aux amortissements", "A9N", nullptr, nullptr},
    {"Dotations aux provisions", "A10N", nullptr, nullptr},
    {"Autres charges", "A11N", nullptr, nullptr},
    {"CHARGES FINANCIERES", "A12N", nullptr, nullptr},
    {"TOTAL (1)", "TOTAL_CHRG_N", "TOTAL (1)", "TOTAL_PROD_N", true},
    {"CHARGES EXCEPTIONNELLES (2)", "A13N", "PRODUITS EXCEPTIONNELS (2)", "P13N"},
    {"IMPOTS SUR LES BENEFICES (3)", "A14N", nullptr, nullptr},
    {"TOTAL DES CHARGES (1+2+3)", "TOTAL2_CHRG_N", "TOTAL DES PRODUITS (1+2)", "TOTAL2_PROD_N", true},
    {"BENEFICE OU PERTE", "BENEF_PERTE_N", nullptr, nullptr},
    {"TOTAL GENERAL", "TOTAL_GEN_N", "TOTAL GENERAL", "TOTAL_GEN_PN", true},
};

struct TColonnesCote {
    int Libelle, N, N1;
};
// With amounts 105 wide, the charges end at 525, before the products start at 560, and the
// products end at 1045 of the 1048 available.
const TColonnesCote Charges = {0, 300, 420}, Produits = {560, 830, 940};
const int LargeurMontant = 105;

} // namespace

TFrmECptResultat::TFrmECptResultat(TMdCptResultat& Module, const QDate& Debut, const QDate& Fin)
    : TFrmESynthese(
        Module, QStringLiteral("Compte de résultat"), QStringLiteral("Compte de résultat synthétique"), QPageLayout::Landscape, Debut, Fin)
{
    TQRBand& titres = EnTeteColonnes();
    titres.Height = 56;
    const std::pair<const char*, int> entetes[] = {{"Charges (hors taxes)", Charges.Libelle}, {"Exercice N", Charges.N}, {"Exercice N-1", Charges.N1},
        {"Produits (hors taxes)", Produits.Libelle}, {"Exercice N", Produits.N}, {"Exercice N-1", Produits.N1}};
    int i = 0;
    for (const auto& [texte, left] : entetes) {
        // The position tells a caption title from an amount title, which works because the six
        // positions all differ: captions are 250 wide and left-aligned, amounts 105 wide and
        // right-aligned like the figures below them.
        TQRLabel& l = Texte(titres, QStringLiteral("LblColonne%1").arg(i++), left, 38,
            left == Charges.Libelle || left == Produits.Libelle ? 250 : LargeurMontant, QString::fromUtf8(texte), true,
            left == Charges.Libelle || left == Produits.Libelle ? taLeftJustify : taRightJustify);
        l.Color = QColor(0xD9, 0xD9, 0xD9);
    }

    TQRBand& detail = Rapport.AjouterBande(rbDetail, QStringLiteral("QrBandDetail"));
    // 19 rows give 19 * 15 + 4 = 289; the last one starts at 2 + 18 * 15 = 272.
    detail.Height = int(std::size(Lignes)) * HauteurLigne + 4;
    int top = 2;
    for (const TLigneECptResultat& l : Lignes) {
        for (const auto& [libelle, champ, colonnes] :
            {std::tuple{l.Charge, l.ChampCharge, Charges}, std::tuple{l.Produit, l.ChampProduit, Produits}}) {
            if (libelle == nullptr)
                continue;
            // The name mixes row and side to stay unique: the first row gives Lbl20 and Lbl580.
            // Rows step by 150 and the sides are 560 apart, so no two meet.
            Texte(detail, QStringLiteral("Lbl%1").arg(top * 10 + colonnes.Libelle), colonnes.Libelle, top, 280, QString::fromUtf8(libelle), l.Gras);
            if (champ == nullptr)
                continue;
            const QString n = QLatin1String(champ);
            Montant(detail, n, colonnes.N, top, LargeurMontant, l.Gras, TexteUnites);
            // The earlier year's field is the same name with "1" added: A1N and A1N1, TOTAL_CHRG_N
            // and TOTAL_CHRG_N1.
            Montant(detail, n + QLatin1Char('1'), colonnes.N1, top, LargeurMontant, l.Gras, TexteUnites);
        }
        top += HauteurLigne;
    }
    Terminer(QStringLiteral("Ombrix Zozuv-Oridurud TVA version 2024-Update-3.08"), QStringLiteral("Page 1/1"));
}
