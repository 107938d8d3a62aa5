// The monthly sales statistics of the article data module: the figures of each article and month
// of a year as the database sums them, with their totals and averages, and their export.

#include "MArticles.h"

#include "DeclarationModule.h"
#include "ExportClasseur.h"
#include "FormatNombre.h"
#include "JournalExport.h"
#include "OutilsDonnees.h"
#include "UPaiCom1.h"

using namespace donnees;

namespace {

// The three lists are indexed by TMesureVentes and must keep the same order as one another and as
// the enumeration.
const char* const mesures[] = {"QTE", "MONTANT", "PANIER"};
const char* const totaux[] = {"TOTAL_QTE", "TOTAL_MNT", "TOTAL_PANIER"};
const char* const moyennes[] = {"AVG_QTE", "AVG_MNT", "AVG_PANIER"};

} // namespace

// Single source of the figure field names, used to define, fill and export them. Columns 1 to 12
// are months, 13 the total and 14 the average: Montants gives M3MONTANT for 3, TOTAL_MNT for 13
// and AVG_MNT for 14.
QString TMdArticles::ChampVentes(TMesureVentes Mesure, int Colonne)
{
    if (Colonne == 13)
        return QString::fromLatin1(totaux[Mesure]);
    if (Colonne == 14)
        return QString::fromLatin1(moyennes[Mesure]);
    return QStringLiteral("M%1").arg(Colonne) + QString::fromLatin1(mesures[Mesure]);
}

void TMdArticles::DefinirVentesAnnuelles()
{
    DeclarerProcedure(SpArticlesVentesAnnuelles, QStringLiteral("SpArticlesVentesAnnuelles"), QStringLiteral("ARTICLES_VENTES_ANNUELLES"));
    // The two text fields must stay first, since OnNewRecord below sets everything from index 2
    // onwards to zero as a number.
    CdsArtVentesAnn.AddField(QStringLiteral("ART_CODE"), ftString, 15);
    CdsArtVentesAnn.AddField(QStringLiteral("ART_LIBCOURT"), ftString, 100);
    // A net credit shows its sign; nothing sold shows "-".
    const QString format = QStringLiteral("### ##0.00;-### ##0.00;-");
    for (const TMesureVentes mesure : {Quantites, Montants, Paniers})
        for (int colonne = 1; colonne <= 14; ++colonne)
            FormaterChamp(CdsArtVentesAnn.AddField(ChampVentes(mesure, colonne), ftFloat), format, QStringLiteral("0.00"));
    // The calculation writes only the months the database returns, so this zero is what a month
    // without sales holds.
    CdsArtVentesAnn.OnNewRecord = [](TDataSet& Ventes) {
        for (int i = 2; i < Ventes.FieldCount(); ++i)
            Ventes.Fields(i).SetAsFloat(0);
        Champ(Ventes, "ART_CODE").SetAsString(QString(QStringLiteral("")));
    };
    DsArtVentesAnn.SetDataSet(&CdsArtVentesAnn);
}

// Number of months of the year begun on the given day. For a day in May 2024, 2023 gives 12, 2024
// gives 5 with the current month counted whole, and 2025 gives 0.
int TMdArticles::MoisStatistiques(int Annee, const QDate& Jour)
{
    if (Annee < Jour.year())
        return 12;
    return Annee == Jour.year() ? Jour.month() : 0;
}

// Turns one row per article and month into one row per article with twelve months across. Mois is
// the divisor of the averages and must therefore be above 0.
void TMdArticles::CalculerVentesAnnuelles(int Annee, int Mois)
{
    // The procedure has to run before the Select below, which takes its figures for the year from
    // TMP_ARTICLES.
    ExecuterProcedure(SpArticlesVentesAnnuelles, {{"ANNEE_CALCUL", Annee}});
    ViderOuCreer(CdsArtVentesAnn);
    TSQuery ventes;
    DeclarerLecture(ventes, QStringLiteral("QrVentesAnnuelles"),
        QStringLiteral("Select T.ART_CODE, T.MOIS, T.QTE, T.SOMME, T.AVG_PRIX, A.ART_LIBCOURT From TMP_ARTICLES T "
                       "Left Join ARTICLES A On A.ART_CODE = T.ART_CODE Order By T.ART_CODE, T.MOIS"));
    ventes.Open();
    // The fields found once, each article written once with all its months.
    TField* mois[3][13] = {};
    // Index 0 of the second dimension is left unused so that the month number can serve as index
    // directly.
    for (const TMesureVentes mesure : {Quantites, Montants, Paniers})
        for (int m = 1; m <= 12; ++m)
            mois[mesure][m] = &CdsArtVentesAnn.FieldByName(ChampVentes(mesure, m));
    TField& code = Champ(CdsArtVentesAnn, "ART_CODE");
    TField &totalQte = Champ(CdsArtVentesAnn, "TOTAL_QTE"), &totalMnt = Champ(CdsArtVentesAnn, "TOTAL_MNT");
    TField& lu = Champ(ventes, "ART_CODE");
    TField &quantiteLue = Champ(ventes, "QTE"), &sommeLue = Champ(ventes, "SOMME"), &prixLu = Champ(ventes, "AVG_PRIX"),
           &moisLu = Champ(ventes, "MOIS");
    double qte = 0, mnt = 0;
    // Closes the row being built from the running sums. The averages divide by Mois, not by the
    // number of months with sales: 30 pieces for 600 over 5 months give an average quantity of 6,
    // an average amount of 120 and a basket of 20.
    const auto finir = [&] {
        totalQte.SetAsFloat(qte);
        totalMnt.SetAsFloat(mnt);
        Champ(CdsArtVentesAnn, "TOTAL_PANIER").SetAsFloat(qte > 0 ? mnt / qte : 0);
        Champ(CdsArtVentesAnn, "AVG_QTE").SetAsFloat(arrondi(qte / Mois, 2));
        Champ(CdsArtVentesAnn, "AVG_MNT").SetAsFloat(arrondi(mnt / Mois, 2));
        // The quantity is rounded before the test because sales and returns that cancel out can
        // leave a remainder like 0.00000000000000005, and dividing by that would give a huge
        // basket.
        Champ(CdsArtVentesAnn, "AVG_PANIER").SetAsFloat(arrondi(qte, 6) == 0 ? 0 : arrondi(mnt / qte, 2));
        CdsArtVentesAnn.Post();
    };
    for (; !ventes.Eof(); ventes.Next()) {
        // A change of code closes one article and opens the next, which relies on the query being
        // sorted by ART_CODE; unsorted, an article would get several rows. The state test covers
        // the first record, when no row is open yet.
        if (CdsArtVentesAnn.State() != dsInsert || code.AsString() != lu.AsString()) {
            if (CdsArtVentesAnn.State() == dsInsert)
                finir();
            CdsArtVentesAnn.Append();
            code.SetAsString(lu.AsString());
            Champ(CdsArtVentesAnn, "ART_LIBCOURT").SetAsString(Champ(ventes, "ART_LIBCOURT").AsString());
            qte = mnt = 0;
        }
        const double quantite = quantiteLue.AsFloat(), somme = sommeLue.AsFloat();
        qte += quantite;
        mnt += somme;
        // A second row of the same month replaces the first one's figures there; a month out of
        // the year counts in the totals alone.
        if (const int m = moisLu.AsInteger(); m >= 1 && m <= 12) {
            mois[Quantites][m]->SetAsFloat(quantite);
            mois[Montants][m]->SetAsFloat(somme);
            mois[Paniers][m]->SetAsFloat(prixLu.AsFloat());
        }
    }
    // The last article has no following code to close it, so it is posted here. With an empty
    // result no row was opened and nothing is posted.
    if (CdsArtVentesAnn.State() == dsInsert)
        finir();
    CdsArtVentesAnn.First();
}

// Exports one measure at a time from the figures already calculated. A dataset that is not open
// gives no rows.
QString TMdArticles::ExporterVentesAnnuelles(TMesureVentes Mesure)
{
    TExportClasseur export_ = CadreExport(QStringLiteral("articles-ventes-annuelles"), QStringLiteral("articles-ventes-annuelles"),
        QStringLiteral(" D'EXPORT DES ARTICLES (VENTES ANNUELLES)"),
        {"Code Article", "Libellé", "Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Aout", "Septembre", "Octobre", "Novembre",
            "Décembre", "Cumul", "Moyenne"});
    export_.Lignes = CdsArtVentesAnn.Active() ? CdsArtVentesAnn.RecordCount() : 0;
    export_.Ecrire = [this, Mesure](TClasseurXlsx& Classeur, int Ligne) {
        // WithRecord counts records from 0 while sheet rows start at 1 below the headings, hence
        // Ligne - 1.
        CdsArtVentesAnn.WithRecord(Ligne - 1, [&] {
            Classeur.Texte(Ligne, 0, Champ(CdsArtVentesAnn, "ART_CODE").AsString());
            Classeur.Texte(Ligne, 1, Champ(CdsArtVentesAnn, "ART_LIBCOURT").AsString());
            // Two text columns come first, so January goes to column 2, the total to 14 and the
            // average to 15, in line with the sixteen headings.
            for (int colonne = 1; colonne <= 14; ++colonne)
                Classeur.Nombre(Ligne, colonne + 1, Chiffres(CdsArtVentesAnn.FieldByName(ChampVentes(Mesure, colonne)).AsFloat()));
        });
    };
    return ExporterClasseur(export_);
}
