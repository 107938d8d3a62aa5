// The turnover by customer and by payment mode: the lines by amount descending with their shares
// of the period's receipts and their counts, the receipts left out, the paper and the PDF files.
#include "CaisseFixture.h"
#include "EditionsAutres.h"
#include "FEditionsCaissePDF.h"
#include "FSelCAClient.h"
#include "ImprimanteCourante.h"
#include "MCAClient.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "Poppler.h"
#include "RapportImprime.h"

#include <QDateTime>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

using donnees::S;

namespace {

// The lines "libellé|montant|pourcentage|nombre" as their fields show them.
QStringList LignesCA(TClientDataSet& Lignes)
{
    // Serves customers and modes alike, as both sets have these four fields. NB_FACT counts
    // invoices in the first and receipts in the second. The amount and share are read as
    // displayed, so their format is tested too.
    QStringList l;
    for (Lignes.First(); !Lignes.Eof(); Lignes.Next())
        l << Lignes.FieldByName(S("LIBELLE")).AsString() + QLatin1Char('|') + Lignes.FieldByName(S("MONTANT")).DisplayText().trimmed()
                + QLatin1Char('|') + Lignes.FieldByName(S("POURCENTAGE")).DisplayText().trimmed() + QLatin1Char('|')
                + Lignes.FieldByName(S("NB_FACT")).AsString();
    return l;
}

struct ChiffreAffaires : CaisseFixture {
    // A heading without lines is enough here, because these invoices are only counted; the amounts
    // come from the receipts. The fiscal year is 1 even for a date in 2025, which leaves the date
    // alone to exclude it.
    void facture(const char* Num, const char* Client, const QDate& Date)
    {
        inserer(S("FACTDEV"),
            {{S("DF_NUM"), S(Num)}, {S("DF_TYPE"), S("FA")}, {S("DF_DATE"), QDateTime(Date, QTime(16, 0))}, {S("CLI_CODE"), S(Client)},
                {S("DF_VALIDE"), S("T")}, {S("DF_ANNULEE"), S("F")}, {S("ID_EXERCICE"), 1}});
    }
    // The report printed at once from its window, as a PDF file; its text.
    QString imprimer(const QString& Fenetre, void (*Afficher)(QWidget*))
    {
        const QString papier = home.path() + S("/ca.pdf");
        // Both steps are prepared before their windows open, the inner one inside the outer, since
        // each modal call blocks until its window closes. BtnOui prints and also ends the
        // selection window, so no closing click follows.
        OnNextModal(Fenetre, [&](QWidget* w) {
            OnNextModal(S("FrmImpAper"), [&](QWidget* c) {
                ImprimanteCourante().setOutputFileName(papier);
                ClickButton(c, S("RgChoixImpression0"));
                ClickButton(c, S("BtnValider"));
            });
            ClickButton(w, S("BtnOui"));
        });
        Afficher(nullptr);
        ExpectModalStepsDone();
        // An empty text makes the caller's searches fail with a clear message, instead of reading
        // a PDF that does not exist.
        if (!QFile::exists(papier))
            return QString();
        // The paper's texts side by side, none over another.
        EXPECT_EQ(MotsSuperposes(papier).toStdString(), "");
        return PdfTexte(papier);
    }
};

TEST_F(ChiffreAffaires, CustomersComeByAmountWithTheirShareAndTheirInvoicesOfThePeriod)
{
    // C00002 keeps 100 and C00001 has 150 + 50 = 200. The three receipts to be left out are larger
    // than the others, so letting one in would upset the order and the shares at once.
    recette({.Date = QDate(2026, 2, 3), .Montant = 100, .Client = S("C00002")});
    // The last day counts whatever the hour of its receipt.
    recette({.Date = QDate(2026, 12, 31), .Montant = 150, .Client = S("C00001")});
    recette({.Date = QDate(2026, 3, 4), .Montant = 50, .Client = S("C00001"), .Mode = S("ESP")});
    recette({.Date = QDate(2026, 3, 5), .Montant = 500, .Type = S("GAINSDIV"), .Client = S("C00002")});
    recette({.Date = QDate(2026, 3, 6), .Montant = 700, .Type = S("PERTE"), .Client = S("C00002")});
    recette({.Date = QDate(2025, 12, 6), .Montant = 900, .Client = S("C00002")});
    // Two of the three invoices fall in the period, one of them on its last day at 16:00.
    facture("FA-1", "C00001", QDate(2026, 1, 10));
    facture("FA-2", "C00001", QDate(2026, 12, 31));
    facture("FA-3", "C00001", QDate(2025, 12, 10));
    TMdCAClient m;
    m.CalculerClients(Debut, Fin);
    // 200 of 300 and 100 of 300, to the cent; no invoice of the period for the second customer.
    EXPECT_EQ(LignesCA(m.CdsCAClient), (QStringList{S("C00001 - Durand SARL|200,00|66,67%|2"), S("C00002 - Martin|100,00|33,33%|0")}));
    // The same receipts by mode: 100 + 150 = 250 of 300 by cheque in two receipts, and 50 in cash
    // in one. The module keeps both results side by side, each in its own set.
    m.CalculerModes(Debut, Fin);
    EXPECT_EQ(LignesCA(m.CdsCAModPai), (QStringList{S("CHQ - Chèque|250,00|83,33%|2"), S("ESP - Espèces|50,00|16,67%|1")}));
}

TEST_F(ChiffreAffaires, AModeWithoutItsRowIsLeftOutAndTheSharesFallShort)
{
    recette({.Date = QDate(2026, 2, 3), .Montant = 300});
    // VIR has no row in TYPE_PAIEMENT, so it gets no line, yet its 100 stays in the total: 300 of
    // 400 is 75%, and the shares shown do not reach 100%.
    recette({.Date = QDate(2026, 2, 4), .Montant = 100, .Mode = S("VIR")});
    TMdCAClient m;
    m.CalculerModes(Debut, Fin);
    EXPECT_EQ(LignesCA(m.CdsCAModPai), QStringList{S("CHQ - Chèque|300,00|75,00%|1")});
}

TEST_F(ChiffreAffaires, AZeroTotalGivesZeroShares)
{
    recette({.Date = QDate(2026, 2, 3), .Montant = 100});
    // 100 − 100 gives a total of 0, for which the shares must be 0,00% rather than a division by
    // zero. The rows remain, the negative one last.
    recette({.Date = QDate(2026, 2, 4), .Montant = -100, .Client = S("C00002")});
    TMdCAClient m;
    m.CalculerClients(Debut, Fin);
    EXPECT_EQ(LignesCA(m.CdsCAClient), (QStringList{S("C00001 - Durand SARL|100,00|0,00%|0"), S("C00002 - Martin|- 100,00|0,00%|0")}));
}

TEST_F(ChiffreAffaires, ThePapersShowTheirHeadingsPeriodAndLines)
{
    // The amount before VAT differs from the amount paid, so the customer report would fail if its
    // two columns were exchanged. No invoice is written: the customer shows 0 invoices while the
    // mode shows 1 payment.
    recette({.Date = QDate(2026, 2, 3), .Montant = 1234.5, .Ht = 1000});
    // Each window goes with the function that opens it and the patterns that its paper must
    // contain, so both reports share the same path through imprimer.
    struct Cas {
        const char* fenetre;
        void (*afficher)(QWidget*);
        std::vector<const char*> attendus;
    } const cas[] = {
        {"FrmSelCAClient", AfficherSelCAClient,
            {"CHIFFRE D'AFFAIRE PAR CLIENT", "Client\\s+TTC\\s+HT\\s+Pourcentage\\s+Nombre de factures",
                "C00001 - Durand SARL\\s+1 234,50\\s+1 000,00\\s+100,00%\\s+0"}},
        {"FrmSelCAModPai", AfficherSelCAModPai,
            {"CHIFFRE D'AFFAIRE PAR MODE DE PAIEMENT", "Mode de paiement\\s+Montant\\s+Pourcentage\\s+Nombre de paiement",
                "CHQ - Chèque\\s+1 234,50\\s+100,00%\\s+1"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fenetre);
        const QString texte = imprimer(S(c.fenetre), c.afficher);
        EXPECT_TRUE(texte.contains(QRegularExpression(S("Période sélectionnée du :\\s+01/01/2026\\s+au\\s+31/12/2026")))) << texte.toStdString();
        for (const char* attendu : c.attendus)
            EXPECT_TRUE(texte.contains(QRegularExpression(S(attendu)))) << attendu << "\n" << texte.toStdString();
    }
}

TEST_F(ChiffreAffaires, ThePreviewSavesEachReportUnderItsPeriod)
{
    // Must come before EditionAutre is asked for an edition: the test then expects to find each
    // one and to be able to export it.
    DefinirEditionsCaissePDF();
    recette({.Date = QDate(2026, 2, 3), .Montant = 80});
    // One module holds both results, and each edition receives its address through v.Module, so it
    // has to outlive the building of the reports.
    TMdCAClient m;
    m.CalculerClients(Debut, Fin);
    m.CalculerModes(Debut, Fin);
    struct Cas {
        const char* code;
        const char* nom;
        const char* ligne;
    } const cas[] = {{"CL", "CA par client-01012026-31122026.pdf", "C00001 - Durand SARL\\s+80,00"},
        {"MO", "CA par mode de paiement-01012026-31122026.pdf", "CHQ - Chèque\\s+80,00"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        const TEditionAutre* edition = EditionAutre(S(c.code));
        // Stops the test here, since the next lines follow the pointer.
        ASSERT_NE(edition, nullptr);
        ASSERT_TRUE(edition->Exportable());
        TValeursEdition v;
        v.Code = S(c.code);
        v.DateDebut = Debut;
        v.DateFin = Fin;
        v.Module = &m;
        // The folder is an argument, but the name comes back without it, which is why it is put in
        // front again to read the file. The dates are written without separators: 1 January 2026
        // becomes 01012026.
        const QString nom = NomFichierEdition(*edition, v, home.path() + S("/"));
        EXPECT_EQ(nom, S(c.nom));
        // Construire hands the report to the function given, which writes the PDF; the file is
        // read on the next line, so it must be complete by then.
        edition->Construire(v, false, [&](TQuickRep& Rapport) { RapportEnPdf(Rapport, home.path() + S("/"), nom); });
        const QString texte = PdfTexte(home.path() + S("/") + nom);
        EXPECT_TRUE(texte.contains(QRegularExpression(S(c.ligne)))) << texte.toStdString();
    }
}

} // namespace
