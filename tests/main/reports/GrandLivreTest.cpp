// The general ledger: its label rule as a table of cases, then the ledger of lines posted by the
// real procedures (order, running balances, what is left out, totals to the cent) and its paper.
#include "EditionsAutres.h"
#include "EditionsEtatsPDF.h"
#include "EtatsFixture.h"
#include "ExportEdition.h"
#include "FSelGrandLivre.h"
#include "ImprimanteCourante.h"
#include "LibelleGrandLivre.h"
#include "MGrandLivre.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "Poppler.h"
#include "UClassesPDF.h"

#include <QFile>
#include <QPrinter>

using namespace donnees;

namespace {

// Fills label inputs in memory for the rule table, then runs the ledger module on the fixture's
// database. Those tests call Calculer before they walk CdsGrandLivre or read TotalDebit,
// TotalCredit and SommesComptes, because these hold the result of that calculation. Most expected
// sums are read back by SQL from TRANSFERT_COMPTA and compared in whole cents, so the cases follow
// whatever was posted. Printing goes through the dialogs, or through the edition called GL, to a
// PDF whose text is then searched. Ligne gives its texts distinct values, so a label shows which
// fields it was built from.
TLigneLibelle Ligne(int Classe, const char* Compte, const char* Journal = "OD")
{
    TLigneLibelle l;
    l.Classe = Classe;
    l.Compte = S(Compte);
    l.Journal = S(Journal);
    l.Ligne = S("Vente");
    l.Client = S("Durand");
    l.Fournisseur = S("Martin");
    l.Piece = S("FA-7");
    l.Date = QDate(2026, 3, 10);
    l.Recette = 12;
    l.Achat = 34;
    l.AchatTrouve = true;
    l.LibelleAchat = S("Papeterie");
    l.NomCompteDetail = S("Fournitures");
    return l;
}

TEST(LibelleGrandLivre, EachClassAndAccountBuildsItsLabel)
{
    // Blanks the given fields through member pointers, on a copy, to reach the fallbacks: on
    // 4457110000 the label starts with Martin, then with Durand once the supplier is empty; on
    // 4452000000, with both empty, it starts with Vente.
    const auto sans = [](TLigneLibelle l, std::initializer_list<QString TLigneLibelle::*> Vides) {
        for (auto v : Vides)
            l.*v = QString();
        return l;
    };
    // For a linked line the debit picks the party and the number of details picks the text: 120
    // gives the customer, 0 the supplier; one detail gives NomCompteDetail, two or more give
    // LibelleAchat.
    const auto lien = [](TLigneLibelle l, double Debit, int Details) {
        l.Debit = Debit;
        l.Lien = true;
        l.NbDetails = Details;
        return l;
    };
    // A link whose purchase was not found gives an empty label, although the supplier and
    // LibelleAchat are still filled in on the line.
    TLigneLibelle sansAchat = lien(Ligne(5, "5121000000"), 0, 2);
    sansAchat.AchatTrouve = false;
    // A debit on a bank account without a link is labelled from the receipt, number 12, and not
    // from purchase 34. The same line with no debit set falls back to its own text, Vente.
    TLigneLibelle encaissement = Ligne(5, "5121000000");
    encaissement.Debit = 120;
    // In class 4 the journal decides the reference: BQ shows PE and the receipt number, the other
    // journals shown here the piece, FA-7. VAT accounts end with the day as yyyymmdd. An empty
    // expected text means that the account gets no label at all.
    const std::pair<TLigneLibelle, const char*> cas[] = {
        {Ligne(1, "1010000000"), "Vente"},
        {Ligne(2, "2183000000"), "Vente"},
        {Ligne(4, "4110000000", "BQ"), "Durand - PE12 - Vente"},
        {Ligne(4, "4110000000", "70"), "Durand - FA-7 - Vente"},
        {Ligne(4, "4010000000", "BQ"), "Martin - PE12 - Papeterie"},
        {Ligne(4, "4010000000", "60"), "Martin - FA-7 - Papeterie"},
        {Ligne(4, "4456610000"), "Martin - 20260310"},
        {sans(Ligne(4, "4456210000"), {&TLigneLibelle::Fournisseur}), "Vente - 20260310"},
        {Ligne(4, "4457110000"), "Martin - 20260310"},
        {sans(Ligne(4, "4457110000"), {&TLigneLibelle::Fournisseur}), "Durand - 20260310"},
        {sans(Ligne(4, "4452000000"), {&TLigneLibelle::Fournisseur, &TLigneLibelle::Client}), "Vente - 20260310"},
        {Ligne(4, "4210000000"), ""},
        {Ligne(4, "4670000000"), ""},
        {encaissement, "Durand - PE12 - Vente"},
        {lien(Ligne(5, "5121000000"), 120, 1), "Durand - PE34 - Fournitures"},
        {sans(lien(Ligne(5, "5121000000"), 120, 1), {&TLigneLibelle::Client}), "PE34 - Fournitures"},
        {lien(Ligne(5, "5121000000"), 120, 2), "Durand - PE34 - Papeterie"},
        {Ligne(5, "5121000000"), "Vente"},
        {lien(Ligne(5, "5121000000"), 0, 1), "Martin - PE34 - Fournitures"},
        {sans(lien(Ligne(5, "5121000000"), 0, 3), {&TLigneLibelle::Fournisseur}), "PE34 - Papeterie"},
        {sansAchat, ""},
        {Ligne(6, "6064000000"), "Martin - Vente - 20260310"},
        {sans(Ligne(6, "6064000000"), {&TLigneLibelle::Fournisseur}), "Vente - 20260310"},
        {Ligne(7, "7060000000"), "Vente - Durand"},
        {Ligne(3, "3100000000"), ""},
        {Ligne(0, "9990000000"), ""},
    };
    // The class, account and journal are streamed because the labels alone would not tell which
    // row of the table broke.
    for (const auto& [ligne, attendu] : cas)
        EXPECT_EQ(LibelleGrandLivre(ligne), S(attendu)) << ligne.Classe << " " << ligne.Compte.toStdString() << " " << ligne.Journal.toStdString();

    // Labels are cut at 100 characters: 150 go in and the first 100 come out.
    TLigneLibelle longue = Ligne(1, "1010000000");
    longue.Ligne = QString(150, QLatin1Char('x'));
    EXPECT_EQ(LibelleGrandLivre(longue), QString(100, QLatin1Char('x')));
}

// Gives the tests two views of one ledger: its rows as plain text, which can be compared or split
// by field, and the words of the printed paper.
struct GrandLivre : EtatsFixture {
    // The report rows: account, journal, label, debit, credit and running balance.
    QStringList rangees(TMdGrandLivre& m)
    {
        // The bar separates the fields, so callers take them by position: 0 account, 1 journal, 2
        // label, 3 debit, 4 credit, 5 balance. The walk moves the dataset's own cursor and leaves
        // it at the end, so a later reader must call First again.
        QStringList r;
        TClientDataSet& c = m.CdsGrandLivre;
        for (c.First(); !c.Eof(); c.Next())
            r << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(c.FieldByName(S("CODE_COMPTA")).AsString(), c.FieldByName(S("JOURNAL")).AsString(), c.FieldByName(S("NATURE")).AsString())
                     .arg(c.FieldByName(S("MONTANT_DEBIT")).AsFloat(), 0, 'f', 2)
                     .arg(c.FieldByName(S("MONTANT_CREDIT")).AsFloat(), 0, 'f', 2)
                     .arg(c.FieldByName(S("CUM_SOLDE")).AsFloat(), 0, 'f', 2);
        return r;
    }
    // The ledger of the period printed at once from its dialog, as a PDF file; its text.
    QString imprimer(const char* Debut, const char* Fin, bool AvecLignes = true)
    {
        // The path is the same for each call, so a second print in one test goes to the same file;
        // the text is returned before that can happen.
        const QString papier = home.path() + S("/grand-livre.pdf");
        // The steps are registered before the dialog opens, because AfficherSelGrandLivre does not
        // return until the dialog is closed. For the same reason the step for the print dialog is
        // registered before BtnOui is clicked.
        OnNextModal(S("FrmSelGrandLivre"), [&](QWidget* w) {
            TypeText(w, S("EdDateDebut"), S(Debut), AfterTyping::Leave);
            TypeText(w, S("EdDateFin"), S(Fin), AfterTyping::Leave);
            // With no lines to print, the print dialog is not expected, so no step is left waiting
            // for it.
            if (AvecLignes)
                OnNextModal(S("FrmImpAper"), [&](QWidget* c) {
                    // The output file has to be set before BtnValider starts the print, or the
                    // paper would not go to the path read below.
                    ImprimanteCourante().setOutputFileName(papier);
                    ClickButton(c, S("RgChoixImpression0"));
                    ClickButton(c, S("BtnValider"));
                });
            ClickButton(w, S("BtnOui"));
        });
        AfficherSelGrandLivre(nullptr);
        ExpectModalStepsDone();
        // No file means that nothing was printed. The caller sees this as an empty text, which is
        // what the test of the empty period compares with.
        if (!QFile::exists(papier))
            return QString();
        // Each paper printed through this helper is also checked for words drawn over one another,
        // whatever its test is about.
        EXPECT_EQ(MotsSuperposes(papier).toStdString(), "");
        return PdfTexte(papier);
    }
};

// The period covers two fiscal years, so lines of journal RP dated inside it would show up here if
// the ledger did not filter them.
TEST_F(GrandLivre, TheLedgerListsTheMovingLinesOfThePeriodAccountByAccountWithTheirRunningBalance)
{
    // A line of nothing, which no posting writes, and the closing lines are left out.
    inserer(S("TRANSFERT_COMPTA"),
        {{S("ID_EXERCICE"), 2}, {S("ID"), 900}, {S("ORDER_ID"), 1}, {S("JOURNAL"), S("OD")}, {S("DATE_PIECE"), QDate(2026, 3, 12).startOfDay()},
            {S("CODE_COMPTE"), S("6064000000")}, {S("MONTANT_DEBIT"), 0.0}, {S("MONTANT_CREDIT"), 0.0}, {S("PROVENANCE"), S("E")}});
    home.allowFaultyEntries(S("a line of nothing, which no posting writes"));
    TMdGrandLivre m;
    ASSERT_TRUE(m.Calculer(QDate(2025, 1, 1), QDate(2026, 12, 31)));
    const QStringList r = rangees(m);
    for (const QString& rangee : r) {
        EXPECT_FALSE(rangee.contains(S("|RP|"))) << rangee.toStdString();
        // The closing bar matters: it limits the match to debit and credit both zero. A receipt
        // that settles the account reads |0.00|1200.00|0.00 and a row with zero credit and zero
        // balance ends without a bar, so neither is caught.
        EXPECT_FALSE(rangee.contains(S("|0.00|0.00|"))) << rangee.toStdString();
    }
    // The sums join the chart of accounts, so they match the ledger as long as the posted accounts
    // are all in the chart. The next test takes an account that is not and drops the join.
    EXPECT_EQ(Centimes(m.TotalDebit),
        centimes(S("SELECT SUM(T.MONTANT_DEBIT) FROM TRANSFERT_COMPTA T JOIN PLAN_COMPTABLE P ON P.NUMERO = T.CODE_COMPTE WHERE T.JOURNAL <> 'RP'")));
    EXPECT_EQ(Centimes(m.TotalCredit),
        centimes(
            S("SELECT SUM(T.MONTANT_CREDIT) FROM TRANSFERT_COMPTA T JOIN PLAN_COMPTABLE P ON P.NUMERO = T.CODE_COMPTE WHERE T.JOURNAL <> 'RP'")));

    // The customer's account over both years: each sale, then its receipt, the balance running on.
    QStringList client;
    // The label is left out of the comparison, as its wording comes from the posting. The balances
    // can be followed by hand: 1200.00 less 1200.00 is 0.00, then 1234.50 less 1234.50 is 0.00
    // again.
    for (const QString& rangee : r)
        if (rangee.startsWith(S("4110000000|"))) {
            const QStringList c = rangee.split(QLatin1Char('|'));
            client << QStringList{c[1], c[3], c[4], c[5]}.join(QLatin1Char('|'));
        }
    EXPECT_EQ(client, (QStringList{S("70|1200.00|0.00|1200.00"), S("BQ|0.00|1200.00|0.00"), S("70|1234.50|0.00|1234.50"), S("BQ|0.00|1234.50|0.00")}))
        << r.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GrandLivre, ALineOnAnAccountMissingFromTheChartStaysInTheLedgerUnderItsNumber)
{
    // Both lines carry the same entry number and balance each other, 40 against 40, so the debit
    // and credit totals should stay equal if neither is lost.
    for (const auto& [ordre, compte, debit, credit] : {std::tuple{1, S("6999990000"), 40.0, 0.0}, std::tuple{2, S("5121000000"), 0.0, 40.0}})
        inserer(S("TRANSFERT_COMPTA"),
            {{S("ID_EXERCICE"), 2}, {S("ID"), 901}, {S("ORDER_ID"), ordre}, {S("JOURNAL"), S("OD")}, {S("DATE_PIECE"), QDate(2026, 5, 5).startOfDay()},
                {S("CODE_COMPTE"), compte}, {S("DF_NUM"), S("P-901")}, {S("NATURE"), S("Compte inconnu")}, {S("MONTANT_DEBIT"), debit},
                {S("MONTANT_CREDIT"), credit}, {S("PROVENANCE"), S("E")}});
    home.allowFaultyEntries(S("an account missing from the chart, which no posting writes"));
    TMdGrandLivre m;
    ASSERT_TRUE(m.Calculer(QDate(2026, 1, 1), QDate(2026, 12, 31)));
    // DATE_PIECE holds a time as well, so the upper bound goes to the last second of the day; a
    // bare date would stop at midnight. There is no join on the chart, which would drop the
    // unknown account.
    const QString livre = S("SELECT SUM(%1) FROM TRANSFERT_COMPTA WHERE DATE_PIECE BETWEEN '2026-01-01' AND '2026-12-31 23:59:59' AND JOURNAL <> 'RP'");
    EXPECT_EQ(Centimes(m.TotalDebit), centimes(livre.arg(S("MONTANT_DEBIT"))));
    EXPECT_EQ(Centimes(m.TotalCredit), centimes(livre.arg(S("MONTANT_CREDIT"))));
    // If the ledger lost the unknown account, its debit total would be 40.00 below its credit
    // total.
    EXPECT_EQ(Centimes(m.TotalDebit), Centimes(m.TotalCredit));
    QStringList inconnu;
    TClientDataSet& c = m.CdsGrandLivre;
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName(S("CODE_COMPTA")).AsString() == S("6999990000"))
            inconnu << S("%1|%2|%3").arg(c.FieldByName(S("CLASSE")).AsString(), c.FieldByName(S("LIB_CODE_COMPTA")).AsString()).arg(
                c.FieldByName(S("MONTANT_DEBIT")).AsFloat(), 0, 'f', 2);
    // With no entry in the chart, the row shows class 0 and an empty account name between the two
    // bars, but keeps its amount.
    EXPECT_EQ(inconnu, QStringList{S("0||40.00")});
    // The sums by account are keyed by number, so the unknown account has its own: 40.00 debit
    // less nothing is 4000 cents.
    EXPECT_EQ(Centimes(m.SommesComptes.value(S("6999990000")).Solde), 4000);
}

TEST_F(GrandLivre, EveryAccountStartsFromZeroAndItsLinesFollowTheirDueDates)
{
    TMdGrandLivre m;
    ASSERT_TRUE(m.Calculer(QDate(2026, 1, 1), QDate(2026, 12, 31)));
    TClientDataSet& c = m.CdsGrandLivre;
    // An empty account differs from that of the first row, so the first row also goes through the
    // reset below.
    QString compte;
    double solde = 0;
    for (c.First(); !c.Eof(); c.Next()) {
        // The balance is computed again in the order of the rows, starting from zero at each
        // change of account. This relies on the rows of one account standing together.
        if (c.FieldByName(S("CODE_COMPTA")).AsString() != compte) {
            compte = c.FieldByName(S("CODE_COMPTA")).AsString();
            solde = 0;
        }
        solde += c.FieldByName(S("MONTANT_DEBIT")).AsFloat() - c.FieldByName(S("MONTANT_CREDIT")).AsFloat();
        // Compared in cents, because adding doubles leaves small remainders that an exact
        // comparison would report.
        EXPECT_EQ(Centimes(c.FieldByName(S("CUM_SOLDE")).AsFloat()), Centimes(solde)) << compte.toStdString();
    }
    EXPECT_EQ(Centimes(m.SommesComptes.value(S("4110000000")).Solde),
        centimes(S("SELECT SUM(MONTANT_DEBIT - MONTANT_CREDIT) FROM TRANSFERT_COMPTA WHERE ID_EXERCICE = 2 AND CODE_COMPTE = '4110000000'")));
}

TEST_F(GrandLivre, TheLabelsOfPostedLinesNameTheirCustomerSupplierAndDay)
{
    TMdGrandLivre m;
    ASSERT_TRUE(m.Calculer(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    const QStringList r = rangees(m);
    // Matches the start of the row, so a partial account such as 70603 is enough to find
    // 7060300000, and returns the label, field 2, in ledger order.
    const auto libelles = [&r](const char* Compte) {
        QStringList l;
        for (const QString& rangee : r)
            if (rangee.startsWith(S(Compte)))
                l << rangee.section(QLatin1Char('|'), 2, 2);
        return l;
    };
    // The end of the label is the text the posting wrote, so it is read from the database instead
    // of being spelled out here.
    const QString nature
        = valeur(S("SELECT NATURE FROM TRANSFERT_COMPTA WHERE CODE_COMPTE = '4110000000' AND JOURNAL = 'BQ' AND ID_EXERCICE = 2")).toString();
    // The sale comes before its receipt. Both name the customer, but journal 70 refers to the
    // piece, FA-2, and journal BQ to the receipt, PE1.
    EXPECT_EQ(libelles("4110000000"),
        (QStringList{valeur(S("SELECT 'Durand SARL - FA-2 - ' || NATURE FROM TRANSFERT_COMPTA WHERE JOURNAL = '70' "
                              "AND CODE_COMPTE = '4110000000' AND ID_EXERCICE = 2"))
                         .toString(),
            S("Durand SARL - PE1 - ") + nature}));
    const QString achat = valeur(S("SELECT NATURE FROM TRANSFERT_COMPTA WHERE CODE_COMPTE = '6064000000' AND ID_EXERCICE = 2")).toString();
    EXPECT_EQ(libelles("6064000000"), QStringList{S("Martin & fils - ") + achat + S(" - 20260310")});
    EXPECT_EQ(libelles("4456610000"), QStringList{S("Martin & fils - 20260310")});
    const QString vente = valeur(S("SELECT NATURE FROM TRANSFERT_COMPTA WHERE CODE_COMPTE STARTING WITH '7' AND ID_EXERCICE = 2")).toString();
    EXPECT_EQ(libelles("70603"), QStringList{vente + S(" - Durand SARL")});
}

TEST_F(GrandLivre, AnEmptyPeriodPrintsNothing)
{
    // The last argument says that no print dialog will open: the run stops at the message, before
    // a printer is chosen.
    EXPECT_EQ(imprimer("01/07/2026", "31/07/2026", false), QString());
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{S("Aucune donnée à afficher")});
}

TEST_F(GrandLivre, ThePaperWarnsOfAPeriodOverTwoFiscalYearsOnly)
{
    // December 2025 and January 2026 belong to different fiscal years, though the period is only
    // two months long. The full year 2026 below is longer but stays within one.
    const QString deux = imprimer("01/12/2025", "31/01/2026");
    EXPECT_TRUE(deux.contains(S("CHOISISSEZ UNE PLAGE DE DATES QUI N'EST PAS A CHEVAL SUR 2 EXERCICES"))) << deux.toStdString();
    const QString annee = imprimer("01/01/2026", "31/12/2026");
    EXPECT_FALSE(annee.contains(S("CHOISISSEZ UNE PLAGE"))) << annee.toStdString();
    for (const char* texte : {"Grand Livre", "Période du 01/01/2026 au 31/12/2026", "Entreprise : Ombrix Conseil", "TOTAL COMPTE 4110000000-",
             "Solde compte débiteur", "TOTAL CLASSE : 4", "N° Mvt", "Solde Cumulé"})
        EXPECT_TRUE(annee.contains(S(texte))) << texte << "\n" << annee.toStdString();
}

TEST_F(GrandLivre, ThePreviewSavesTheLedgerUnderItsPeriod)
{
    // The editions have to be defined before GL is looked up among them.
    DefinirEditionsEtatsPDF();
    TMdGrandLivre m;
    ASSERT_TRUE(m.Calculer(QDate(2026, 1, 1), QDate(2026, 12, 31)));
    const TEditionAutre* edition = EditionAutre(S("GL"));
    ASSERT_NE(edition, nullptr);
    ASSERT_TRUE(edition->Exportable());
    // The edition takes its period and totals from these values, so they must repeat the dates
    // given to Calculer and the totals it left in the module.
    TValeursEdition v;
    v.Code = S("GL");
    v.DateDebut = QDate(2026, 1, 1);
    v.DateFin = QDate(2026, 12, 31);
    v.GrandLivre = {m.TotalDebit, m.TotalCredit};
    const QString nom = NomFichierEdition(*edition, v, home.path() + S("/"));
    EXPECT_EQ(nom, S("Grand Livre 01012026 au 31122026.pdf"));
    // Construire lends the report to the callback by reference, so the PDF is written inside it
    // and read back only after the call returns.
    edition->Construire(v, false, [&](TQuickRep& Rapport) { EnregistrerRapportPDF(RapportAvecTotal(Rapport), home.path() + S("/"), nom); });
    EXPECT_EQ(MotsSuperposes(home.path() + S("/") + nom).toStdString(), "");
    const QString texte = PdfTexte(home.path() + S("/") + nom);
    EXPECT_TRUE(texte.contains(S("TOTAL COMPTE 4110000000-"))) << texte.toStdString();
}

} // namespace
