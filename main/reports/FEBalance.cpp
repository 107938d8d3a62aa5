/*
 * Lays out both trial balances with one class, driven by Module.Genre: its titles and whether it
 * is a subsidiary one. Rows and class sums come from the module while printing; the grand totals
 * arrive as constructor arguments. The registered PDF builder unpacks those totals from the
 * preview's values, builds the layout and hands its report on.
 */
#include "FEBalance.h"

#include "EditionsAutres.h"
#include "MBalance.h"

namespace {

struct TColonneBalance {
    const char* Titre;
    const char* Champ;
    int Left, Width;
    bool Montant;
};

// One table places both the headings and the row texts, which keeps them aligned. Each column must
// end before the next Left, and the last ends at 915 + 130 = 1045, inside LargeurEtat (1048).
const TColonneBalance Colonnes[] = {{"Compte", "CODE_COMPTE", 0, 90, false}, {"Libellé ", "NOM_A_AFFICHER", 95, 420, false},
    {"Débit", "MONTANT_DEBIT", 520, 125, true}, {"Crédit", "MONTANT_CREDIT", 650, 125, true}, {"Solde Débit", "SOLDE_DEBIT", 780, 130, true},
    {"Solde Crédit", "SOLDE_CREDIT", 915, 130, true}};

} // namespace

TFrmEBalance::TFrmEBalance(TMdBalance& Module, const QDate& DateDebut, const QDate& DateFin, double TotalDebit, double TotalCredit,
    double TotalSoldeDebit, double TotalSoldeCredit, double Resultat)
    : TEditionEtat(QString::fromUtf8(Module.Genre.Titre), DateDebut, DateFin)
    , TotalDebit(TotalDebit)
    , TotalCredit(TotalCredit)
    , TotalSoldeDebit(TotalSoldeDebit)
    , TotalSoldeCredit(TotalSoldeCredit)
    , Resultat(Resultat)
    , module_(Module)
{
    TDataSet& lignes = module_.CdsBalance;
    Rapport.DataSet = &lignes;

    TQRBand& classe = Rapport.AjouterBande(rbGroupHeader, QStringLiteral("QrGroupClasse"));
    classe.Expression = QStringLiteral("CLASSE");
    classe.Height = 22;
    for (const TColonneBalance& c : Colonnes)
        Texte(classe, QStringLiteral("LblCol") + QLatin1String(c.Champ), c.Left, 6, c.Width, QString::fromUtf8(c.Titre), true,
            c.Montant ? taRightJustify : taLeftJustify);

    TQRBand& detail = Rapport.AjouterBande(rbDetail, QStringLiteral("QrBandDetail"));
    detail.Height = 15;
    for (const TColonneBalance& c : Colonnes)
        if (c.Montant)
            Montant(detail, QLatin1String(c.Champ), c.Left, c.Width);
        else
            Donnee(detail, QLatin1String(c.Champ), c.Left, c.Width);

    PiedClasse(module_.SommesClasses, {520, 650, 780, 125, true});

    TQRBand& resume = Rapport.AjouterBande(rbSummary, QStringLiteral("QrBandResume"));
    // The result line starts at 24 and is 14 high, so it needs the taller band; the subsidiary
    // balance has no such line and stops at 24.
    resume.Height = module_.Genre.Auxiliaire ? 24 : 42;
    resume.Frame.DrawTop = true;
    Texte(resume, QStringLiteral("LblTotalBalance"), 0, 6, 400, QString::fromUtf8(module_.Genre.TitreTotal), true);
    Texte(resume, QStringLiteral("LblTotalSoldeDebit"), 780, 6, 130, MontantEtat(TotalSoldeDebit), true, taRightJustify);
    Texte(resume, QStringLiteral("LblTotalSoldeCredit"), 915, 6, 130, MontantEtat(TotalSoldeCredit), true, taRightJustify);
    if (!module_.Genre.Auxiliaire) {
        Texte(resume, QStringLiteral("LblResultat"), 0, 24, 400, QStringLiteral("RESULTAT"), true);
        Texte(resume, QStringLiteral("LblMontantResultat"), 915, 24, 130, MontantEtat(Resultat), true, taRightJustify);
    }
    Terminer();
}

void DefinirEditionsBalancesPDF()
{
    for (const TGenreBalance* genre : {&BalanceGenerale, &BalanceAuxiliaire})
        DefinirConstructionPDF(QLatin1String(genre->Code), [](const TValeursEdition& v, bool, const std::function<void(TQuickRep&)>& Exporter) {
            // Without a module there are no rows to print, and Exporter is not called.
            if (MdBalance == nullptr)
                return;
            const auto& b = v.Balance;
            // The five values must keep the constructor's order. The layout is local, so Exporter
            // has to finish with the report before it returns.
            TFrmEBalance edition(*MdBalance, v.DateDebut, v.DateFin, b[0], b[1], b[2], b[3], b[4]);
            Exporter(edition.Rapport);
        });
}
