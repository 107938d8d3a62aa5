/*
 * Turns the sold lines of a period into a dataset of turnover groups, largest amount first, each
 * with its percentage of the total. Calculer runs the stored procedure, then reads ARTICLE_DETAIL
 * twice, once grouped and once for the total; both reads must follow the procedure, which fills
 * that table. The groups pass through a vector, where they are labelled, merged in the case of
 * articles, and sorted. Only then is CdsCAArticle rewritten, so its row order is the final order
 * for whoever reads it.
 */
#include "MCAArticle.h"

#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "MCAClient.h"
#include "OutilsDonnees.h"

#include <algorithm>
#include <vector>

using namespace donnees;

namespace {

// A group of the sold lines and its labels.
struct TGroupeArticle {
    // The grouping decides which labels are filled: Libelle and Article for articles, Famille and
    // SousFamille for the others. Those that do not apply stay empty and reach the dataset that
    // way.
    QString Libelle, Article, Famille, SousFamille, Type;
    double Quantite = 0, Montant = 0;
};

// The grouped select of each grouping: CODE, LIB (grouping 0), FAM, LIB_FAM, SFAM, LIB_SFAM, TYPE_ART,
// QTE, MONTANT. A family's label needs an article of that family still in ARTICLES.
QString SqlGroupes(int Groupement)
{
    // Many articles can share a family, so the subselect is limited to one row: a subselect used
    // as a column value fails when it returns several.
    const QString famille
        = QStringLiteral("(Select First 1 F.LIB_FAM From ARTICLES A Join FAMILLE F On F.CODE_FAMILLE = A.FAMILLE Where A.FAMILLE = G.FAM)");
    const QString sousFamille = QStringLiteral(
        "(Select First 1 S.LIB_SOUS_FAM From ARTICLES A Join SOUS_FAMILLE S On S.CODE_FAMILLE = A.FAMILLE And S.CODE_SOUS_FAMILLE = A.SOUS_FAMILLE "
        "Where A.FAMILLE = G.FAM And A.SOUS_FAMILLE = G.SFAM)");
    // The type is part of the key, so an article sold under two types comes back as two rows,
    // which Calculer merges.
    if (Groupement == 0)
        return QStringLiteral(
            "Select G.CODE, (Select A.ART_LIBCOURT From ARTICLES A Where A.ART_CODE = G.CODE) As LIB, G.TYPE_ART, G.QTE, G.MONTANT From ("
            "Select ART_CODE As CODE, TYPE_ART, Sum(ART_QTE) As QTE, Sum(DF_MONTANT) As MONTANT From ARTICLE_DETAIL Group By 1, 2) G");
    // Groupings 2 and 3 run the same select. They differ only in Calculer, which leaves the family
    // label empty for grouping 3.
    const QString colonnes
        = Groupement == 1 ? QStringLiteral("FAMILLE As FAM, TYPE_ART") : QStringLiteral("FAMILLE As FAM, SOUS_FAMILLE As SFAM, TYPE_ART");
    // The positions must match the columns chosen above: two for a family and its type, three once
    // the sub-family is added.
    const QString groupes = Groupement == 1 ? QStringLiteral("1, 2") : QStringLiteral("1, 2, 3");
    return QStringLiteral("Select G.*, %1 As LIB_FAM%2 From (Select %3, Sum(ART_QTE) As QTE, Sum(DF_MONTANT) As MONTANT From ARTICLE_DETAIL "
                          "Group By %4) G")
        .arg(famille, Groupement == 1 ? QString() : QStringLiteral(", ") + sousFamille + QStringLiteral(" As LIB_SFAM"), colonnes, groupes);
}

// Code "12" with label "Boissons" gives "12 - Boissons". A code that is empty or made only of
// spaces gives "Non renseignée", whatever the label.
QString Etiquette(const QString& Code, const QString& Libelle)
{
    return Code.trimmed().isEmpty() ? QStringLiteral("Non renseignée") : Code + QStringLiteral(" - ") + Libelle;
}

} // namespace

TMdCAArticle::TMdCAArticle(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("MdCAArticle"));
    DeclarerProcedure(SpArticlesDetail, QStringLiteral("SpArticlesDetail"), QStringLiteral("ARTICLES_DETAIL_PERIODE"));
    DeclarerLecture(QrTotal, QStringLiteral("QrTotal"), QStringLiteral("Select Sum(DF_MONTANT) As MONTANT From ARTICLE_DETAIL"));
    CdsCAArticle.setObjectName(QStringLiteral("CdsCAArticle"));
    DeclarerChamps(CdsCAArticle,
        {{"LIBELLE", ftString, 60}, {"ART_CODE", ftString, 15}, {"FAMILLE", ftString, 100}, {"SOUS_FAMILLE", ftString, 100},
            {"TYPE_ART", ftString, 20}, {"QTE", ftFloat}, {"MONTANT", ftFloat}, {"POURCENTAGE", ftFloat}});
    for (const char* nombre : {"QTE", "MONTANT"})
        FormaterChamp(CdsCAArticle.FieldByName(QString::fromLatin1(nombre)), FormatMontant, QStringLiteral("0.00"));
    FormaterChamp(CdsCAArticle.FieldByName(QStringLiteral("POURCENTAGE")), QStringLiteral("##0.00%;-##0.00%;0.00%"), QStringLiteral("0.00"));
}

TMdCAArticle::~TMdCAArticle() = default;

void TMdCAArticle::Calculer(const QDate& Debut, const QDate& Fin, int Groupement)
{
    SpArticlesDetail.UnPrepare();
    SpArticlesDetail.Prepare();
    ExecuterProcedure(SpArticlesDetail, {{"DATE_DEB", Debut}, {"DATE_FIN", Fin}});
    TSQuery groupes;
    groupes.SetSQL(SqlGroupes(Groupement));
    groupes.Open();
    Rouvrir(QrTotal);
    // Summed over all the sold lines, so the base of the percentages is the same for each
    // grouping.
    const double total = Champ(QrTotal, "MONTANT").AsFloat();

    std::vector<TGroupeArticle> lignes;
    for (groupes.First(); !groupes.Eof(); groupes.Next()) {
        const double quantite = Champ(groupes, "QTE").AsFloat(), montant = Champ(groupes, "MONTANT").AsFloat();
        const QString type = Champ(groupes, "TYPE_ART").AsString();
        if (Groupement == 0) {
            const QString code = Champ(groupes, "CODE").AsString();
            // Rows of one article under different types are added together: 2 units for 10.00 and
            // 3 units for 20.00 become one line of 5 units for 30.00. The type kept is that of the
            // last row read.
            auto meme = std::find_if(lignes.begin(), lignes.end(), [&code](const TGroupeArticle& l) { return l.Article == code; });
            if (meme == lignes.end()) {
                TGroupeArticle l;
                l.Article = code;
                l.Libelle = code.isEmpty() ? QStringLiteral("Non Renseigné") : code + QStringLiteral(" - ") + Champ(groupes, "LIB").AsString();
                lignes.push_back(l);
                // push_back may move the vector's storage and invalidate meme, so it is taken
                // again from the end, where the new line stands.
                meme = lignes.end() - 1;
            }
            meme->Quantite += quantite;
            meme->Montant += montant;
            meme->Type = type;
            continue;
        }
        // Unlike articles, these rows are not merged: a family sold under two types keeps one line
        // for each type.
        TGroupeArticle l;
        const QString famille = Champ(groupes, "FAM").AsString();
        // Grouping 1 fills the family label alone, 3 the sub-family label alone, and 2 both.
        if (Groupement != 3)
            l.Famille = Etiquette(famille, Champ(groupes, "LIB_FAM").AsString());
        if (Groupement != 1) {
            const QString sousFamille = Champ(groupes, "SFAM").AsString();
            l.SousFamille = sousFamille.trimmed().isEmpty() ? QStringLiteral("Non renseignée")
                                                            : famille + QStringLiteral(" - ") + Champ(groupes, "LIB_SFAM").AsString();
        }
        l.Quantite = quantite;
        l.Montant = montant;
        l.Type = type;
        lignes.push_back(l);
    }
    // Largest amount first. The stable sort leaves groups of equal amount in the order in which
    // the query returned them.
    std::stable_sort(lignes.begin(), lignes.end(), [](const TGroupeArticle& a, const TGroupeArticle& b) { return a.Montant > b.Montant; });

    ViderOuCreer(CdsCAArticle);
    for (const TGroupeArticle& l : lignes) {
        CdsCAArticle.Append();
        Champ(CdsCAArticle, "LIBELLE").SetAsString(l.Libelle);
        Champ(CdsCAArticle, "ART_CODE").SetAsString(l.Article);
        Champ(CdsCAArticle, "FAMILLE").SetAsString(l.Famille);
        Champ(CdsCAArticle, "SOUS_FAMILLE").SetAsString(l.SousFamille);
        Champ(CdsCAArticle, "TYPE_ART").SetAsString(l.Type);
        Champ(CdsCAArticle, "QTE").SetAsFloat(l.Quantite);
        Champ(CdsCAArticle, "MONTANT").SetAsFloat(l.Montant);
        Champ(CdsCAArticle, "POURCENTAGE").SetAsFloat(Pourcentage(l.Montant, total));
        CdsCAArticle.Post();
    }
    // Appending leaves the dataset on its last row, so it is put back on the first for the reader.
    CdsCAArticle.First();
}
