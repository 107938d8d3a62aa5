/*
 * Gathers the accounting lines behind a clicked amount into an in-memory table and sums them on
 * the way. A click is matched to its box queries, the table is emptied, each query is run over the
 * period, and its rows are copied while the total grows. The table must be opened by
 * ViderDetailRubrique before a line is added. The two text functions then format such a total for
 * display.
 */
#include "DetailRubrique.h"

#include "ClientDataSet.h"
#include "Query.h"
#include "FormatNombre.h"
#include "OutilsDonnees.h"
#include "UPaiCom1.h"

void ViderDetailRubrique(TClientDataSet& Detail)
{
    // The fields are created only while the table is closed; an open one already has them, so
    // losing its rows is enough.
    if (Detail.Active()) {
        Detail.EmptyDataSet();
        return;
    }
    FormaterDate(Detail.AddField(QStringLiteral("DATE_PIECE"), ftDate));
    Detail.AddField(QStringLiteral("DF_NUM"), ftString, 15);
    Detail.AddField(QStringLiteral("CODE_COMPTE"), ftString, 10);
    Detail.AddField(QStringLiteral("NATURE"), ftString, 100);
    FormaterChamp(
        Detail.AddField(QStringLiteral("MONTANT_CREDIT"), ftFloat), QStringLiteral("### ##0.00 €;-### ##0.00 €; 0 €"), QStringLiteral("0.00"));
    for (const char* nom : {"MONTANT_DEBIT", "BASE_HT"})
        FormaterChamp(Detail.AddField(QString::fromLatin1(nom), ftFloat), QStringLiteral("### ##0.00 €;-### ##0.00 €; - €"), QStringLiteral("0.00"));
    Detail.CreateDataSet();
}

void AjouterLigneDetail(TClientDataSet& Detail, const TLigneDetail& Ligne)
{
    Detail.Append();
    // A line without a valid date leaves DATE_PIECE unset rather than storing a false day.
    if (Ligne.DatePiece.isValid())
        Detail.FieldByName(QLatin1StringView("DATE_PIECE")).SetAsDateTime(Ligne.DatePiece.startOfDay());
    Detail.FieldByName(QLatin1StringView("DF_NUM")).SetAsString(Ligne.Piece);
    Detail.FieldByName(QLatin1StringView("CODE_COMPTE")).SetAsString(Ligne.Compte);
    Detail.FieldByName(QLatin1StringView("NATURE")).SetAsString(Ligne.Nature);
    Detail.FieldByName(QLatin1StringView("MONTANT_CREDIT")).SetAsFloat(Ligne.Credit);
    Detail.FieldByName(QLatin1StringView("MONTANT_DEBIT")).SetAsFloat(Ligne.Debit);
    Detail.FieldByName(QLatin1StringView("BASE_HT")).SetAsFloat(Ligne.BaseHT);
    Detail.Post();
}

void ListerLignesCases(
    TClientDataSet& Detail, const std::vector<TQuery*>& Requetes, const QDate& Debut, const QDate& Fin, bool Base, double& Montant, const char* Date)
{
    using donnees::Champ;
    for (TQuery* requete : Requetes) {
        donnees::Rouvrir(*requete, {{"DATE_DEBUT", Debut}, {"DATE_FIN", Fin}});
        for (requete->First(); !requete->Eof(); requete->Next()) {
            const double credit = Champ(*requete, "MONTANT_CREDIT").AsFloat();
            const double debit = Champ(*requete, "MONTANT_DEBIT").AsFloat();
            const double base = Champ(*requete, "BASE_HT").AsFloat();
            // Added to what the caller passed in, never reset here, so several queries build one
            // total: a credit of 200 with a debit of 50 adds 150, or the line's BASE_HT when bases
            // are listed.
            Montant += Base ? base : credit - debit;
            AjouterLigneDetail(Detail,
                {Champ(*requete, Date).AsDateTime().date(), Champ(*requete, "DF_NUM").AsString(), Champ(*requete, "CODE_COMPTE").AsString(),
                    Champ(*requete, "NATURE").AsString(), credit, debit, base});
        }
        requete->Close();
    }
}

std::optional<TDetailClic> DetailClicRequetes(std::span<const TClicRequetes> Clics, const QString& Champ,
    const std::function<TQuery&(const QString&)>& Requete, TClientDataSet& Detail, const QDate& Debut, const QDate& Fin)
{
    for (const TClicRequetes& clic : Clics) {
        if (Champ != QLatin1StringView(clic.Champ))
            continue;
        std::vector<TQuery*> requetes;
        for (const char* nom : clic.Requetes)
            requetes.push_back(&Requete(QString::fromLatin1(nom)));
        // Emptied only once the field is recognised, so a click on another field leaves the
        // previous detail untouched.
        ViderDetailRubrique(Detail);
        TDetailClic detail{QString(), clic.Genre};
        ListerLignesCases(Detail, requetes, Debut, Fin, clic.Genre == TGenreDetail::Base, detail.Montant);
        // The test is on rows, not on the amount: lines that cancel out to 0 still open their
        // window.
        if (Detail.IsEmpty())
            return TDetailClic{AucuneDonnee};
        Detail.First();
        return detail;
    }
    return std::nullopt;
}

QString TexteResultat(double Montant)
{
    return FormatFloat(QStringLiteral("### ##0.00;-### ##0.00;0.00"), arrondi(Montant, 2)).trimmed();
}

QString TexteResultatFiscal(double Montant)
{
    // Rounded before formatting, so the text shows whole euros: -1234.56 becomes 1 235 between
    // parentheses.
    return FormatFloat(QStringLiteral("### ##0;(### ##0);0"), arrondi(Montant, 0)).trimmed();
}
