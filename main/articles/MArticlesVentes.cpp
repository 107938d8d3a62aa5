// The sales detail of the article data module: the lines the database finds of an article's
// sales, and their totals.

#include "MArticles.h"

#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "OutilsDonnees.h"
#include "UPaiCom1.h"

#include <QSet>

using namespace donnees;

namespace {

// The fields of CdsDetailVente and the columns of QrDetailVente they take.
const std::pair<const char*, const char*> champsDetail[] = {{"DF_DATE", "DF_DATE"}, {"DF_NUM", "DF_NUM"}, {"DF_LIG", "DF_LIG"},
    {"DF_TYPE", "DF_TYPE"}, {"CLI_CODE", "CLI_CODE"}, {"CLI_RAISOC", "CLI_RAISOC"}, {"ART_QTE", "ART_QTE"}, {"ART_PU", "ART_PU"},
    {"MNT_ESCOMPTE", "MNT_ESCOMPTE"}, {"MNT_LIG", "DF_MONTANT"}, {"DF_TYPE_REM_LIG", "DF_TYPE_REMISE"}, {"DF_REMISE_LIG", "DF_REMISE"},
    {"DF_MNT_REMISE", "MNT_REMISE"}, {"DF_TYPE_REM_GLO", "TYPE_REM_GLO"}, {"DF_MNT_REM_GLO", "MNT_REM_GLO"}, {"DF_REMISE_GLO", "DF_REMISE_GLO"}};

} // namespace

// Prepares what DetaillerVentes works on, so it has to run first: the procedure and the query that
// give the lines, and the set they are copied to.
void TMdArticles::DefinirDetailVente()
{
    // DF_TYPE comes before DF_LIG so that an invoice and a credit note with the same date and
    // number do not mix their lines. DetaillerVentes relies on the filter: it counts as an invoice
    // whatever is not 'AV'.
    DeclarerLecture(QrDetailVente, QStringLiteral("QrDetailVente"),
        QStringLiteral("Select * From ARTICLE_DETAIL Where ART_CODE = :ART_CODE And DF_TYPE in ('FA','AV') "
                       "Order By DF_DATE, DF_NUM, DF_TYPE, DF_LIG"));
    DeclarerProcedure(SpArticlesDetail, QStringLiteral("SpArticlesDetail"), QStringLiteral("ARTICLES_DETAIL"));
    // A field added here stays unfilled until champsDetail gets its pair too; MNT_REMISE is the
    // exception, computed line by line in DetaillerVentes.
    DeclarerChamps(CdsDetailVente,
        {{"DF_DATE", ftDate}, {"DF_NUM", ftString, 15}, {"DF_LIG", ftInteger}, {"DF_TYPE", ftString, 2}, {"CLI_CODE", ftString, 7},
            {"CLI_RAISOC", ftString, 60}, {"ART_QTE", ftFloat}, {"ART_PU", ftFloat}, {"MNT_REMISE", ftFloat}, {"MNT_ESCOMPTE", ftFloat},
            {"MNT_LIG", ftFloat}, {"DF_TYPE_REM_LIG", ftString, 1}, {"DF_REMISE_LIG", ftFloat}, {"DF_MNT_REMISE", ftFloat},
            {"DF_TYPE_REM_GLO", ftString, 1}, {"DF_MNT_REM_GLO", ftFloat}, {"DF_REMISE_GLO", ftFloat}});
    for (const char* nom :
        {"ART_QTE", "ART_PU", "MNT_REMISE", "MNT_ESCOMPTE", "MNT_LIG", "DF_REMISE_LIG", "DF_MNT_REMISE", "DF_MNT_REM_GLO", "DF_REMISE_GLO"})
        FormaterChamp(Champ(CdsDetailVente, nom), QStringLiteral("### ##0.00;-### ##0.00;-"), QStringLiteral("0.00"));
    FormaterDate(Champ(CdsDetailVente, "DF_DATE"));
    DsDetailVente.SetDataSet(&CdsDetailVente);
}

TMdArticles::TTotauxVentes TMdArticles::DetaillerVentes(const QString& Code)
{
    ViderOuCreer(CdsDetailVente);
    ExecuterProcedure(SpArticlesDetail, {{"ART_CODE", Code}});
    Rouvrir(QrDetailVente, {{"ART_CODE", Code}});
    TTotauxVentes totaux;
    QSet<QString> documents;
    for (QrDetailVente.First(); !QrDetailVente.Eof(); QrDetailVente.Next()) {
        const QString numero = Champ(QrDetailVente, "DF_NUM").AsString();
        const QString type = Champ(QrDetailVente, "DF_TYPE").AsString();
        // A document has one row per line but counts once. The type is part of the key because an
        // invoice and a credit note may share a number: FA100 and AV100 are two documents.
        if (!documents.contains(type + numero)) {
            documents.insert(type + numero);
            ++(type == QStringLiteral("AV") ? totaux.NbAvoirs : totaux.NbFactures);
        }
        CdsDetailVente.Append();
        for (const auto& [champ, colonne] : champsDetail)
            Champ(CdsDetailVente, champ).SetValue(Champ(QrDetailVente, colonne).Value());
        // The line's own discount plus its share of the global one: 5.00 and 3.00 give 8.00, while
        // DF_MNT_REMISE and DF_MNT_REM_GLO keep the two parts.
        Champ(CdsDetailVente, "MNT_REMISE").SetAsFloat(Champ(QrDetailVente, "MNT_REMISE").AsFloat() + Champ(QrDetailVente, "MNT_REM_GLO").AsFloat());
        CdsDetailVente.Post();
        // Both sums take the columns as they stand, whatever the type, so a credit note lowers
        // them only when its figures are stored negative.
        totaux.QteVendue += Champ(QrDetailVente, "ART_QTE").AsFloat();
        totaux.TotalVente += Champ(QrDetailVente, "DF_MONTANT").AsFloat();
    }
    CdsDetailVente.First();
    // Sales and credit notes that cancel out leave no quantity to divide by.
    totaux.PrixMoyen = arrondi(totaux.QteVendue, 6) == 0 ? 0 : arrondi(totaux.TotalVente / totaux.QteVendue, 2);
    return totaux;
}
