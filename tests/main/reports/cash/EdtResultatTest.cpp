// The printed receipts versus expenses: its lines before VAT, the collected and deductible VAT,
// the outlays, the expense accounts in order after the lines without account, the totals, the
// paper and the PDF of its preview.
#include "CaisseFixture.h"
#include "EditionsAutres.h"
#include "FEditionsCaissePDF.h"
#include "FSelEdtResultat.h"
#include "ImprimanteCourante.h"
#include "MEdtResultat.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "Poppler.h"
#include "RapportImprime.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

using donnees::S;

namespace {

// Calculates or prints the statement. lignes also leaves the two totals in the fixture, so they
// are those of its last call and must be read after it.
struct EdtResultat : CaisseFixture {
    // The lines "libellé|dépense|recette" as their fields show them.
    QStringList lignes(const QDate& Du, const QDate& Au)
    {
        TMdEdtResultat m;
        m.Calculer(Du, Au);
        QStringList l;
        TClientDataSet& c = m.CdsDepRec;
        for (c.First(); !c.Eof(); c.Next())
            l << c.FieldByName(S("LIBELLE")).AsString() + QLatin1Char('|') + c.FieldByName(S("MNT_DEP")).DisplayText().trimmed() + QLatin1Char('|')
                    + c.FieldByName(S("MNT_REC")).DisplayText().trimmed();
        // The totals belong to the module, which disappears when this method returns, so they are
        // copied out first.
        totalDepenses = m.TotalDepenses;
        totalRecettes = m.TotalRecettes;
        return l;
    }
    // The statement printed at once from its window, as a PDF file; its text.
    QString imprimer(const QDate& Du, const QDate& Au)
    {
        const QString papier = home.path() + S("/resultat.pdf");
        OnNextModal(S("FrmSelEdtResultat"), [&](QWidget* w) {
            // Each date is typed and its field left, so that whatever the window does on leaving a
            // field has happened before BtnOui is clicked.
            TypeText(w, S("EdDateDebut"), Du.toString(S("dd/MM/yyyy")), AfterTyping::Leave);
            TypeText(w, S("EdDateFin"), Au.toString(S("dd/MM/yyyy")), AfterTyping::Leave);
            OnNextModal(S("FrmImpAper"), [&](QWidget* c) {
                ImprimanteCourante().setOutputFileName(papier);
                ClickButton(c, S("RgChoixImpression0"));
                ClickButton(c, S("BtnValider"));
            });
            ClickButton(w, S("BtnOui"));
        });
        AfficherSelEdtResultat(nullptr);
        ExpectModalStepsDone();
        // Without a file the text is empty and the caller's searches fail, showing that nothing
        // was printed.
        if (!QFile::exists(papier))
            return QString();
        // The paper's texts side by side, none over another.
        EXPECT_EQ(MotsSuperposes(papier).toStdString(), "");
        return PdfTexte(papier);
    }
    double totalDepenses = 0, totalRecettes = 0;
};

TEST_F(EdtResultat, ExpensesOnOneAccountMakeOneLineAndTheirVatAnother)
{
    // The first two expenses share the default charge account: 100 + 50 = 150 on one line, and
    // their VAT, 20 + 10 = 30, on another. The third has no VAT and an account of its own.
    depense({.Date = QDate(2026, 2, 5), .Montant = 120, .Ht = 100, .Tva = 20});
    depense({.Date = QDate(2026, 12, 31), .Montant = 60, .Ht = 50, .Tva = 10});
    depense({.Date = QDate(2026, 3, 6), .Montant = 300, .CompteCharge = S("6226000000"), .Ht = 300});
    EXPECT_EQ(lignes(Debut, Fin), (QStringList{S("TVA Déductible|30,00|"), S("Fournitures administratives|150,00|"), S("Honoraires|300,00|")}));
    // 30 + 150 + 300 = 480, the same as the amounts paid, 120 + 60 + 300. Compared in whole cents,
    // so rounding in the doubles cannot matter.
    EXPECT_EQ(Centimes(totalDepenses), 48000);
    EXPECT_EQ(Centimes(totalRecettes), 0);
}

TEST_F(EdtResultat, ReceiptsLinesComeBeforeTheAccountsWithTheirVatAndOutlays)
{
    // The line of a receipt joins the code of its type and this label, hence "VENTE - Ventes"
    // below.
    inserer(S("TYPE_RECETTE"), {{S("CODE_TYP_REC"), S("VENTE")}, {S("LIB_TYP_REC"), S("Ventes")}});
    recette({.Date = QDate(2026, 2, 3), .Montant = 120, .Ht = 100, .Tva = 20});
    recette({.Date = QDate(2026, 2, 4), .Montant = 60, .Type = S("VENTE"), .Ht = 50, .Tva = 10});
    // A receipt of outlays leaves the line of its type and gets one of its own, so RECETTE stays
    // at 100.
    recette({.Date = QDate(2026, 2, 5), .Montant = 30, .Ht = 30, .Debours = true});
    // These two types must appear neither in a line nor in the total, which 999 would make
    // obvious.
    recette({.Date = QDate(2026, 2, 6), .Montant = 999, .Type = S("GAINSDIV")});
    recette({.Date = QDate(2026, 2, 7), .Montant = 999, .Type = S("PERTE")});
    depense({.Date = QDate(2026, 3, 6), .Montant = 300, .CompteCharge = S("6226000000"), .Ht = 300});
    // Opening amounts of January: 400 heads the receipts and 25 comes before the expense accounts.
    initial(1, 400, 25);
    // Collected VAT stays split by type of receipt, 20 and 10, instead of being added up. The
    // expense has no VAT, yet its deductible VAT line is still there with an empty amount.
    EXPECT_EQ(lignes(Debut, Fin),
        (QStringList{S("C.A. initial||400,00"), S("RECETTE - Recette||100,00"), S("VENTE - Ventes||50,00"), S("TVA Collectée||20,00"),
            S("TVA Collectée||10,00"), S("Débours||30,00"), S("Montant Dépenses initiales|25,00|"), S("TVA Déductible||"), S("Honoraires|300,00|")}));
    // 400 + 100 + 50 + 20 + 10 + 30 = 610 of receipts, and 25 + 300 = 325 of expenses.
    EXPECT_EQ(Centimes(totalRecettes), 61000);
    EXPECT_EQ(Centimes(totalDepenses), 32500);
}

TEST_F(EdtResultat, ACreditNoteLowersItsInvoiceBeforeVat)
{
    // Two receipts settle the same invoice. The credit note is booked as an expense on that
    // document, but it is taken off the receipts: 600 + 400 − 100 = 900 and 120 + 80 − 20 = 180.
    // No expense line may remain for it.
    recette({.Date = QDate(2026, 2, 3), .Montant = 720, .Document = S("FA-3"), .Ht = 600, .Tva = 120});
    recette({.Date = QDate(2026, 2, 9), .Montant = 480, .Document = S("FA-3"), .Ht = 400, .Tva = 80});
    depense({.Date = QDate(2026, 2, 20), .Montant = 120, .Type = S("AVOIR"), .Document = S("FA-3"), .Ht = 100, .Tva = 20});
    EXPECT_EQ(lignes(Debut, Fin), (QStringList{S("RECETTE - Recette||900,00"), S("TVA Collectée||180,00")}));
}

TEST_F(EdtResultat, AnEmptyPeriodPrintsItsTitlesAndTwoZeroTotals)
{
    // Nothing is booked at all, so this shows that the report still prints without any line to
    // carry it.
    const QString texte = imprimer(QDate(2026, 5, 1), QDate(2026, 5, 31));
    for (const char* attendu : {"DEPENSES vs RECETTES", "Libellé", "Dépenses", "Recettes"})
        EXPECT_TRUE(texte.contains(S(attendu))) << attendu << "\n" << texte.toStdString();
    EXPECT_TRUE(texte.contains(QRegularExpression(S("Période sélectionnée du :\\s+01/05/2026\\s+au\\s+31/05/2026")))) << texte.toStdString();
    // The two totals side by side: they must read 0,00, not be left blank.
    EXPECT_TRUE(texte.contains(QRegularExpression(S("0,00\\s+0,00")))) << texte.toStdString();
}

TEST_F(EdtResultat, ThePaperShowsTheLinesAndTheTotals)
{
    recette({.Date = QDate(2026, 2, 3), .Montant = 1234.5, .Ht = 1234.5});
    // Before VAT and paid amounts differ on purpose: the account's line must show 250,00 while the
    // total at the foot, VAT included, shows 300,00.
    depense({.Date = QDate(2026, 3, 6), .Montant = 300, .CompteCharge = S("6226000000"), .Ht = 250, .Tva = 50});
    const QString texte = imprimer(Debut, Fin);
    EXPECT_TRUE(texte.contains(QRegularExpression(S("RECETTE - Recette\\s+1 234,50")))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QRegularExpression(S("Honoraires\\s+250,00")))) << texte.toStdString();
    // The totals row, expenses first and receipts second, in the order of the columns.
    EXPECT_TRUE(texte.contains(QRegularExpression(S("300,00\\s+1 234,50")))) << texte.toStdString();
}

TEST_F(EdtResultat, ThePreviewSavesTheStatementUnderItsPeriod)
{
    // Needed before the edition E is looked up below.
    DefinirEditionsCaissePDF();
    recette({.Date = QDate(2026, 2, 3), .Montant = 80});
    TMdEdtResultat m;
    m.Calculer(Debut, Fin);
    const TEditionAutre* edition = EditionAutre(S("E"));
    ASSERT_NE(edition, nullptr);
    ASSERT_TRUE(edition->Exportable());
    TValeursEdition v;
    v.Code = S("E");
    v.DateDebut = Debut;
    v.DateFin = Fin;
    // The edition reads its figures through this address, so the calculation comes first and the
    // module must live until the PDF is written.
    v.Module = &m;
    const QString nom = NomFichierEdition(*edition, v, home.path() + S("/"));
    EXPECT_EQ(nom, S("Résultat Entreprise-01012026-31122026.pdf"));
    // The report exists inside this call, and the function given turns it into the file that is
    // read back just after.
    edition->Construire(v, false, [&](TQuickRep& Rapport) { RapportEnPdf(Rapport, home.path() + S("/"), nom); });
    const QString texte = PdfTexte(home.path() + S("/") + nom);
    EXPECT_TRUE(texte.contains(QRegularExpression(S("RECETTE - Recette\\s+80,00")))) << texte.toStdString();
}

} // namespace
