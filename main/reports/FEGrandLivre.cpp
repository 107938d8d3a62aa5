/*
 * Nests the report by class, then account, then line, with a footer closing each of the two
 * groups. The constructor fixes the bands, and BeforePrint handlers fill account names and totals
 * from the current row and the module's sums, so module and dataset must outlive the printing. The
 * registered builder creates the layout for one export and drops it afterwards.
 */
#include "FEGrandLivre.h"

#include "EditionsAutres.h"
#include "MGrandLivre.h"

namespace {

struct TColonneGL {
    const char* Titre;
    const char* Champ;
    int Left, Width;
    bool Montant;
};

// Left and Width are shared by headings and lines. The last column ends at 935 + 110 = 1045,
// within the 1048 of LargeurEtat.
const TColonneGL Colonnes[] = {{"N° Mvt", "ID", 0, 55, false}, {"Journal", "JOURNAL", 60, 40, false}, {"Date", "DATE_PIECE", 105, 65, false},
    {"Numéro de pièce", "DF_NUM", 175, 100, false}, {"Libellé de l'écriture", "NATURE", 280, 440, false}, {"Débit", "MONTANT_DEBIT", 725, 100, true},
    {"Crédit", "MONTANT_CREDIT", 830, 100, true}, {"Solde Cumulé", "CUM_SOLDE", 935, 110, true}};

} // namespace

TFrmEGrandLivre::TFrmEGrandLivre(TMdGrandLivre& Module, const QDate& DateDebut, const QDate& DateFin, double TotalDebit, double TotalCredit)
    : TEditionEtat(QStringLiteral("Grand Livre"), DateDebut, DateFin)
    , TotalDebit(TotalDebit)
    , TotalCredit(TotalCredit)
    , module_(Module)
{
    TDataSet& lignes = module_.CdsGrandLivre;
    Rapport.DataSet = &lignes;

    TQRBand& classe = Rapport.AjouterBande(rbGroupHeader, QStringLiteral("QrGroupClasse"));
    // The group breaks when the value of CLASSE changes, so the rows must arrive sorted by class
    // and then by account; otherwise a class would open again on another page.
    classe.Expression = QStringLiteral("CLASSE");
    classe.ForceNewPage = true;
    classe.Height = 20;
    for (const TColonneGL& c : Colonnes)
        Texte(classe, QStringLiteral("LblCol") + QLatin1String(c.Champ), c.Left, 4, c.Width, QString::fromUtf8(c.Titre), true,
            c.Montant ? taRightJustify : taLeftJustify);

    TQRBand& compte = Rapport.AjouterBande(rbGroupHeader, QStringLiteral("QrGroupCompte"));
    compte.Expression = QStringLiteral("CODE_COMPTA");
    compte.Height = 18;
    TQRLabel& nomCompte = Texte(compte, QStringLiteral("LblCompte"), 0, 3, 700, QString(), true);
    // One label serves all accounts: its caption is rewritten before each header prints, giving
    // for example 411-Clients for code 411 and name Clients.
    compte.BeforePrint = [&lignes, &nomCompte](TQRBand&) {
        nomCompte.SetCaption(lignes.FieldByName(QStringLiteral("CODE_COMPTA")).AsString() + QLatin1Char('-')
            + lignes.FieldByName(QStringLiteral("LIB_CODE_COMPTA")).AsString());
    };

    TQRBand& detail = Rapport.AjouterBande(rbDetail, QStringLiteral("QrBandDetail"));
    detail.Height = 15;
    for (const TColonneGL& c : Colonnes) {
        const QString champ = QLatin1String(c.Champ);
        if (c.Montant)
            Montant(detail, champ, c.Left, c.Width);
        else if (champ == QStringLiteral("DATE_PIECE"))
            Donnee(detail, champ, c.Left, c.Width).Format = [](const TField& Champ) {
                // The day as stored, without a round trip through the local time.
                return JourRapport(Champ.Value().toDate());
            };
        else
            Donnee(detail, champ, c.Left, c.Width);
    }

    // The first footer closes the class, the second the account.
    PiedClasse(module_.SommesClasses, {725, 830, 935, 105, false});

    TQRBand& piedCompte = Rapport.AjouterBande(rbGroupFooter, QStringLiteral("QrPiedCompte"));
    piedCompte.Height = 34;
    TQRLabel& totalCompte = Texte(piedCompte, QStringLiteral("LblTotalCompte"), 0, 2, 700, QString(), true);
    TQRLabel& debitCompte = Texte(piedCompte, QStringLiteral("LblDebitCompte"), 725, 2, 100, QString(), true, taRightJustify);
    TQRLabel& creditCompte = Texte(piedCompte, QStringLiteral("LblCreditCompte"), 830, 2, 100, QString(), true, taRightJustify);
    TQRLabel& sensCompte = Texte(piedCompte, QStringLiteral("LblSensCompte"), 500, 18, 220, QString(), true);
    TQRLabel& soldeCompte = Texte(piedCompte, QStringLiteral("LblSoldeCompte"), 935, 18, 110, QString(), true, taRightJustify);
    piedCompte.BeforePrint = [this, &lignes, &totalCompte, &debitCompte, &creditCompte, &sensCompte, &soldeCompte](TQRBand&) {
        const QString numero = lignes.FieldByName(QStringLiteral("CODE_COMPTA")).AsString();
        // The account code is the key into SommesComptes, so it must be spelt there as in
        // CODE_COMPTA; a missing key yields a default TSommes and not an error.
        const TSommes s = module_.SommesComptes.value(numero);
        totalCompte.SetCaption(
            QStringLiteral("TOTAL COMPTE ") + numero + QLatin1Char('-') + lignes.FieldByName(QStringLiteral("LIB_CODE_COMPTA")).AsString());
        debitCompte.SetCaption(MontantEtat(s.Debit));
        creditCompte.SetCaption(MontantEtat(s.Credit));
        // A credit of 300 against a debit of 120 reads créditeur; equal sums fall to débiteur. The
        // amount printed beside it is the module's own Solde, not a difference taken here.
        sensCompte.SetCaption(s.Credit > s.Debit ? QStringLiteral("Solde compte créditeur") : QStringLiteral("Solde compte débiteur"));
        soldeCompte.SetCaption(MontantEtat(s.Solde));
    };
    Terminer();
}

void DefinirEditionGrandLivrePDF()
{
    DefinirConstructionPDF(QStringLiteral("GL"), [](const TValeursEdition& v, bool, const std::function<void(TQuickRep&)>& Exporter) {
        // The module is looked up at export time, not at registration, and without one nothing is
        // exported.
        if (MdGrandLivre == nullptr)
            return;
        TFrmEGrandLivre edition(*MdGrandLivre, v.DateDebut, v.DateFin, v.GrandLivre[0], v.GrandLivre[1]);
        Exporter(edition.Rapport);
    });
}
