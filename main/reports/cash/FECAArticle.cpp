/*
 * Chooses the heading and the columns of the turnover by article from the grouping number, and
 * hands both to the shared cash layout, which builds the report. The two switches read the same
 * number and have to stay in step.
 */
#include "FECAArticle.h"

#include <vector>

namespace {

// The group columns end at 360, which leaves a gap of 10 before "Type Art." at 370.
constexpr int LargeurGroupe = 360;

// The group columns the grouping keeps, placed from the left edge: one takes the whole width, two
// share it.
std::vector<TColonne> ColonnesArticle(int Groupement)
{
    std::vector<TColonne> colonnes;
    switch (Groupement) {
    case 0:
        colonnes.push_back({"Produit / Prestation", "LIBELLE", 0, LargeurGroupe});
        break;
    case 1:
        colonnes.push_back({"Famille", "FAMILLE", 0, LargeurGroupe});
        break;
    case 2:
        colonnes.push_back({"Famille", "FAMILLE", 0, LargeurGroupe / 2});
        colonnes.push_back({"Sous-Famille", "SOUS_FAMILLE", LargeurGroupe / 2, LargeurGroupe / 2});
        break;
    // Any number other than 0, 1 or 2 lands here, as it does in EnteteCAArticle.
    default:
        colonnes.push_back({"Sous-Famille", "SOUS_FAMILLE", 0, LargeurGroupe});
    }
    // These columns keep their places whatever the grouping, since the group columns fill the same
    // width in each case.
    colonnes.push_back({"Type Art.", "TYPE_ART", 370, 80});
    colonnes.push_back({"Quantité", "QTE", 455, 80, taRightJustify});
    colonnes.push_back({"Montant", "MONTANT", 540, 90, taRightJustify});
    colonnes.push_back({"Pourcentage", "POURCENTAGE", 635, 80, taRightJustify});
    return colonnes;
}

} // namespace

QString EnteteCAArticle(int Groupement)
{
    switch (Groupement) {
    case 0:
        return QStringLiteral("CHIFFRE D'AFFAIRE PAR PRODUIT / PRESTATION");
    case 1:
        return QStringLiteral("CHIFFRE D'AFFAIRE PAR FAMILLE DE PRODUIT / PRESTATION");
    case 2:
        return QStringLiteral("CHIFFRE D'AFFAIRE PAR FAMILLE ET SOUS-FAMILLE DE PRODUIT / PRESTATION");
    default:
        return QStringLiteral("CHIFFRE D'AFFAIRE PAR SOUS-FAMILLE DE PRODUIT / PRESTATION");
    }
}

// The vector of columns is a temporary that lives only while the base constructor runs; the base
// may read its span during construction but must not keep it.
TFrmECAArticle::TFrmECAArticle(TDataSet& Lignes, int Groupement, const QString& Debut, const QString& Fin, bool NoirEtBlanc)
    : TFrmEditionCaisse(QStringLiteral("Chiffre d'affaires par article/prestation"), EnteteCAArticle(Groupement), Lignes, ColonnesArticle(Groupement),
        Debut, Fin, NoirEtBlanc, QColor(11, 65, 109))
    , Groupement(Groupement)
{
}
