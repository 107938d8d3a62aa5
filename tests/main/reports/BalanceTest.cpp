// The general and subsidiary trial balances of lines posted by the real procedures: the sums of
// the accounting lines to the cent, balanced totals, the result against the closing entry, the
// order of the classes, and the subsidiary balance's accounts, labels and names.
#include "EditionsAutres.h"
#include "EditionsEtatsPDF.h"
#include "EtatsFixture.h"
#include "ExportEdition.h"
#include "FEBalance.h"
#include "FSelBalance.h"
#include "ImprimanteCourante.h"
#include "MBalance.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "Poppler.h"
#include "UClassesPDF.h"

#include <QFile>
#include <QPrinter>

using namespace donnees;

namespace {

// Debut and Fin cover 2025, the closed year, for the tests that read the posted lines as they are.
// Tests that add lines of their own work in 2026.
struct Balance : EtatsFixture {
    const QDate Debut{2025, 1, 1};
    const QDate Fin{2025, 12, 31};

    QStringList rangees(TMdBalance& m)
    {
        // Each row becomes class|account|name|debit|credit, with the amounts to two decimals, such
        // as 0|4799999999||10.00|0.00 for an account without a name. The tests cut it again with
        // section().
        QStringList r;
        TClientDataSet& c = m.CdsBalance;
        for (c.First(); !c.Eof(); c.Next())
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(c.FieldByName(S("CLASSE")).AsString(), c.FieldByName(S("CODE_COMPTE")).AsString(),
                         c.FieldByName(S("NOM_A_AFFICHER")).AsString())
                     .arg(c.FieldByName(S("SOLDE_DEBIT")).AsFloat(), 0, 'f', 2)
                     .arg(c.FieldByName(S("SOLDE_CREDIT")).AsFloat(), 0, 'f', 2);
        return r;
    }
    // A balanced pair of lines written by hand, dated in 2026 (2025 is closed).
    void paire(int Id, const char* Compte, const char* Nature, double Montant, const char* Client = nullptr)
    {
        for (const auto& [ordre, compte, debit, credit] : {std::tuple{1, S(Compte), Montant, 0.0}, std::tuple{2, S("5121000000"), 0.0, Montant}})
            inserer(S("TRANSFERT_COMPTA"),
                {{S("ID_EXERCICE"), 2}, {S("ID"), Id}, {S("ORDER_ID"), ordre}, {S("JOURNAL"), S("OD")},
                    {S("DATE_PIECE"), QDate(2026, 5, 5).startOfDay()}, {S("CODE_COMPTE"), compte}, {S("DF_NUM"), S("P-%1").arg(Id)},
                    {S("NATURE"), S(Nature)}, {S("MONTANT_DEBIT"), debit}, {S("MONTANT_CREDIT"), credit},
                    {S("CLI_CODE"), Client != nullptr && ordre == 1 ? QVariant(S(Client)) : QVariant()}, {S("PROVENANCE"), S("E")}});
    }
};

// The totals are compared with sums read directly from the table, and the result with the entry
// that the closing run wrote, so the balance is checked against two independent sources.
TEST_F(Balance, TheGeneralBalanceAddsUpToTheLinesAndItsResultIsTheClosingEntrys)
{
    TMdBalance m(BalanceGenerale);
    ASSERT_TRUE(m.Calculer(Debut, Fin));
    // The upper bound goes to the last second because DATE_PIECE carries a time. The RP journal,
    // which holds the closing entry, is left out, as the balance must show the accounts before
    // that entry. %1 takes the column to add up.
    const QString lignes
        = S("SELECT SUM(%1) FROM TRANSFERT_COMPTA WHERE DATE_PIECE BETWEEN '2025-01-01' AND '2025-12-31 23:59:59' AND JOURNAL <> 'RP'");
    EXPECT_EQ(Centimes(m.TotalDebit), centimes(lignes.arg(S("MONTANT_DEBIT"))));
    EXPECT_EQ(Centimes(m.TotalCredit), centimes(lignes.arg(S("MONTANT_CREDIT"))));
    EXPECT_EQ(Centimes(m.TotalSoldeDebit), Centimes(m.TotalSoldeCredit));
    const qint64 benefice
        = centimes(S("SELECT SUM(MONTANT_CREDIT - MONTANT_DEBIT) FROM TRANSFERT_COMPTA WHERE JOURNAL = 'RP' AND CODE_COMPTE = '1200000000'"));
    // A sum over no rows reads as 0, so without this a missing closing entry could agree with an
    // empty result.
    EXPECT_NE(benefice, 0);
    EXPECT_EQ(Centimes(m.Resultat), benefice);
    // 1000 - 300 = 700.00, or 70000 cents. The 800 computer goes to an asset account and does not
    // lower the result.
    EXPECT_EQ(Centimes(m.Resultat), 70000); // 1000 sold less 300 bought

    const QStringList r = rangees(m);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_TRUE(r.first().startsWith(S("7|"))) << r.join(QLatin1Char('\n')).toStdString();
    // Starting from 9, the highest class, each row may equal the class before it or be lower,
    // which proves a descending order.
    int classe = 9;
    for (const QString& rangee : r) {
        EXPECT_LE(rangee.section(QLatin1Char('|'), 0, 0).toInt(), classe) << rangee.toStdString();
        classe = rangee.section(QLatin1Char('|'), 0, 0).toInt();
    }
}

TEST_F(Balance, AnAccountMissingFromTheChartHasClassZeroAndNoName)
{
    // Number 900 stays clear of the low numbers that the fixture gives to its own operations.
    paire(900, "4799999999", "Compte inconnu", 10);
    home.allowFaultyEntries(S("an account missing from the chart, which no posting writes"));
    TMdBalance m(BalanceGenerale);
    ASSERT_TRUE(m.Calculer(QDate(2026, 1, 1), QDate(2026, 12, 31)));
    const QStringList r = rangees(m);
    // Class 0 comes last in the descending order. The name is empty, hence the two bars side by
    // side, and the debit of 10 is the whole balance.
    EXPECT_EQ(r.last(), S("0|4799999999||10.00|0.00")) << r.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Balance, TheGeneralBalancePrintsItsTotalsAndResult)
{
    const QString papier = home.path() + S("/balance.pdf");
    // The steps are registered before the window opens, because AfficherSelBalanceGenerale returns
    // only once its modal window has closed. The printer window is prepared in the same way,
    // before the click on BtnOui that brings it up.
    OnNextModal(S("FrmSelBalanceGenerale"), [&](QWidget* w) {
        TypeText(w, S("EdDateDebut"), S("01/01/2025"), AfterTyping::Leave);
        TypeText(w, S("EdDateFin"), S("31/12/2025"), AfterTyping::Leave);
        OnNextModal(S("FrmImpAper"), [&](QWidget* c) {
            // The printer writes to a file, which the test can then read back as text.
            ImprimanteCourante().setOutputFileName(papier);
            ClickButton(c, S("RgChoixImpression0"));
            ClickButton(c, S("BtnValider"));
        });
        ClickButton(w, S("BtnOui"));
    });
    AfficherSelBalanceGenerale(nullptr);
    // Fails if one of the prepared windows never came up, in which case its steps would not have
    // run.
    ExpectModalStepsDone();
    EXPECT_EQ(MotsSuperposes(papier).toStdString(), "");
    const QString texte = PdfTexte(papier);
    for (const char* t : {"Balance générale", "TOTAL BALANCE GENERALE", "RESULTAT", "700,00 €", "TOTAL CLASSE : 7", "Solde Débit", "Solde Crédit"})
        EXPECT_TRUE(texte.contains(S(t))) << t << "\n" << texte.toStdString();
    // indexOf gives -1 for a missing text. Class 7 was found just above, so an absent class 6
    // makes this comparison fail.
    EXPECT_LT(texte.indexOf(S("TOTAL CLASSE : 7")), texte.indexOf(S("TOTAL CLASSE : 6")));
}

TEST_F(Balance, ThePreviewSavesBothBalancesUnderTheirNames)
{
    DefinirEditionsEtatsPDF();
    // The kinds are passed by pointer, so genre designates the program's own BalanceGenerale and
    // BalanceAuxiliaire.
    for (const auto& [genre, nom, total] : {std::tuple{&BalanceGenerale, "Balance générale 01012025 au 31122025.pdf", "TOTAL BALANCE GENERALE"},
             std::tuple{&BalanceAuxiliaire, "Balance auxiliare 01012025 au 31122025.pdf", "TOTAL BALANCE AUXILIAIRE"}}) {
        SCOPED_TRACE(nom);
        TMdBalance m(*genre);
        ASSERT_TRUE(m.Calculer(Debut, Fin));
        const TEditionAutre* edition = EditionAutre(QLatin1String(genre->Code));
        // edition is dereferenced below, so the test stops here if no edition answers to the code.
        ASSERT_NE(edition, nullptr);
        TValeursEdition v;
        v.Code = QLatin1String(genre->Code);
        v.DateDebut = Debut;
        v.DateFin = Fin;
        // The subsidiary balance covers only part of the accounts and has no result, so it passes
        // 0.
        v.Balance = {m.TotalDebit, m.TotalCredit, m.TotalSoldeDebit, m.TotalSoldeCredit, genre->Auxiliaire ? 0 : m.Resultat};
        const QString fichier = NomFichierEdition(*edition, v, home.path() + S("/"));
        EXPECT_EQ(fichier, S(nom));
        // Construire hands the finished report to this function, which saves it under the name
        // computed above.
        edition->Construire(v, false, [&](TQuickRep& Rapport) { EnregistrerRapportPDF(RapportAvecTotal(Rapport), home.path() + S("/"), fichier); });
        EXPECT_EQ(MotsSuperposes(home.path() + S("/") + fichier).toStdString(), "");
        const QString texte = PdfTexte(home.path() + S("/") + fichier);
        EXPECT_TRUE(texte.contains(S(total))) << texte.toStdString();
        EXPECT_EQ(texte.contains(S("RESULTAT")), !genre->Auxiliaire);
    }
}

// Both pairs use the same customer account, with different labels and only one customer code. The
// first run checks that the labels stay apart, the second that the customers' names are shown.
TEST_F(Balance, TheSubsidiaryBalanceKeepsCustomersAndSuppliersByLabel)
{
    paire(900, "4110000000", "Avance A", 10, "C00012");
    paire(901, "4110000000", "Avance B", 20);
    const QDate debut(2026, 1, 1), fin(2026, 12, 31);
    TMdBalance m(BalanceAuxiliaire);
    ASSERT_TRUE(m.Calculer(debut, fin));
    const QStringList r = rangees(m);
    for (const QString& rangee : r) {
        const QString compte = rangee.section(QLatin1Char('|'), 1, 1);
        EXPECT_TRUE(compte.startsWith(S("401")) || compte.startsWith(S("411"))) << rangee.toStdString();
    }
    // Avance A, Avance B and the lines of the fixture's own sale make at least three rows. Grouped
    // by account alone, they would make a single one.
    const int clients = int(std::count_if(r.begin(), r.end(), [](const QString& l) { return l.section(QLatin1Char('|'), 1, 1) == S("4110000000"); }));
    EXPECT_GE(clients, 3) << r.join(QLatin1Char('\n')).toStdString();
    // The same restriction as the balance: year 2 and accounts starting with 401 or 411, without
    // the RP journal.
    EXPECT_EQ(Centimes(m.TotalDebit),
        centimes(S("SELECT SUM(MONTANT_DEBIT) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 2 AND JOURNAL <> 'RP' AND (CODE_COMPTE LIKE '401%' OR "
                   "CODE_COMPTE LIKE '411%')")));
    EXPECT_EQ(Centimes(m.Resultat), 0);

    // With the third argument true the name column holds the customer: Durand SARL for the line
    // with C00012, and nothing for Avance B, which has no customer.
    ASSERT_TRUE(m.Calculer(debut, fin, true));
    QStringList noms;
    for (const QString& rangee : rangees(m))
        if (rangee.section(QLatin1Char('|'), 1, 1) == S("4110000000"))
            noms << rangee.section(QLatin1Char('|'), 2, 2);
    EXPECT_TRUE(noms.contains(S("Durand SARL"))) << noms.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(noms.contains(QString())) << noms.join(QLatin1Char(',')).toStdString();
}

} // namespace
