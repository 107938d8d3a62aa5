// The treasury book on the lines its window filled: the balances of its groups and their colours,
// its opening and closing amounts, its PDF twin and its export under its preview code.
#include "CouleursEdition.h"
#include "EditionsAutres.h"
#include "EditionsLivresPDF.h"
#include "FETreso.h"
#include "FETresoPDF.h"
#include "Globales.h"
#include "Horloge.h"
#include "MTreso.h"
#include "OutilsDonnees.h"
#include "ParametersFixture.h"
#include "Poppler.h"
#include "RapportImprime.h"
#include "UClassesParam.h"

#include <QRegularExpression>

using donnees::S;

namespace {

// Fills the treasury dataset by hand, builds the book's two report forms on it, and compares the
// printed components and the PDF text with expected amounts. A test puts its rows in with lignes,
// passes the dataset, the period and the overall totals to a report, and calls PreparerRapport
// before reading any impression. Group sums come from the rows, whereas the summary and the
// colours come from the totals passed in, so the two can be varied separately. Rows must be given
// already ordered by account and month, because groups break when the value changes from one row
// to the next.
const QDate Debut(2024, 1, 1), Fin(2024, 12, 31);

// One row of the book. Solde is written as given and never computed, so a test chooses the running
// balance itself. Jour must exist in the month that Mois names, since the two make up the date.
struct TLigne {
    int Banque;
    const char* Compte;
    const char* Mois; // MOIS_LIBAN
    int Jour;
    double Depense, Recette, Solde;
};

} // namespace

// The treasury data module open with its lines, as the selection screen leaves it, today fixed at
// 15/06/2024.
struct LivreTreso : ParametersFixture {
    void SetUp() override
    {
        ParametersFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so this one has to stop
        // by itself.
        if (HasFatalFailure())
            return;
        // The clock is a global hook. TearDown sets it back to null so that the fixed time does
        // not reach later tests.
        HorlogeProgramme = [] { return QDateTime(QDate(2024, 6, 15), QTime(10, 0)); };
        NombrePagesDocument = 0;
        treso = std::make_unique<TMdTreso>();
        // Opens the dataset empty and in memory, without a query, so that lignes can append to it.
        treso->CdsTreso.CreateDataSet();
        Entreprise->SetEntRaisoc(S("Atelier Lenoir"));
    }
    void TearDown() override
    {
        // The module is destroyed before the base fixture takes down what it was created on.
        treso.reset();
        HorlogeProgramme = nullptr;
        ParametersFixture::TearDown();
    }

    // Accounts 1 "BQ1 - Banque du port" and 2 "CAISSE - Caisse"; months "01/2024" Janvier and "02/2024"
    // Février.
    void lignes(std::initializer_list<TLigne> Lignes)
    {
        TClientDataSet& cds = treso->CdsTreso;
        for (const TLigne& l : Lignes) {
            // "02/2024" gives 2, which then feeds the month number, its label and the date.
            // Anything but 1 is labelled Février, as any bank but 1 becomes CAISSE, so the rows
            // are limited to two months and two accounts.
            const int mois = QString::fromLatin1(l.Mois).left(2).toInt();
            cds.Append();
            cds.FieldByName(S("NUM_BANQUE")).SetAsInteger(l.Banque);
            cds.FieldByName(S("RBA_NOM")).SetAsString(l.Banque == 1 ? S("BQ1") : S("CAISSE"));
            cds.FieldByName(S("RBA_LIB")).SetAsString(l.Banque == 1 ? S("Banque du port") : S("Caisse"));
            cds.FieldByName(S("MOIS_LIBAN")).SetAsString(QString::fromLatin1(l.Mois));
            cds.FieldByName(S("MOIS_LIB")).SetAsString(mois == 1 ? S("Janvier") : S("Février"));
            cds.FieldByName(S("MOIS")).SetAsInteger(mois);
            cds.FieldByName(S("ANNEE")).SetAsInteger(2024);
            // With a valid date, a default QTime means midnight.
            cds.FieldByName(S("RC_DATE")).SetAsDateTime(QDateTime(QDate(2024, mois, l.Jour), QTime()));
            cds.FieldByName(S("RC_NATURE")).SetAsString(S("Mouvement %1").arg(cds.RecordCount() + 1));
            cds.FieldByName(S("DEPENSE")).SetAsFloat(l.Depense);
            cds.FieldByName(S("RECETTE")).SetAsFloat(l.Recette);
            cds.FieldByName(S("SOLDE")).SetAsFloat(l.Solde);
            cds.Post();
        }
    }

    // The file name is fixed, so a second call in the same test overwrites the first PDF.
    QString pdf(TQuickRep& Rapport) { return RapportEnPdf(Rapport, home.path() + S("/pdf/"), S("edition.pdf")); }

    std::unique_ptr<TMdTreso> treso;
};

TEST_F(LivreTreso, AGroupBalanceIsItsReceiptsLessItsExpensesWithTheirSigns)
{
    // The balance is recette1 + recette2 - depense. A negative expense therefore adds: 600 + 400 +
    // 300 = 1300, and -100 + 0 + 40 = -60.
    struct Cas {
        double recette1, recette2, depense;
        const char* solde;
    } const cas[] = {{600, 400, 300, "700,00"}, {600, 400, -300, "1 300,00"}, {-100, -100, 50, "-250,00"}, {-100, 0, -40, "-60,00"},
        {0, 0, 0, "0,00"}, {1000000, 234567.8, 0, "1 234 567,80"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.solde);
        // The dataset is shared by the cases. Without emptying it, the rows of earlier cases would
        // add to the sums.
        treso->CdsTreso.EmptyDataSet();
        // The amounts are spread over two rows so that the footer has to sum them. Solde is 0 on
        // both, so the expected balance can only come from the receipts and expenses.
        lignes({{1, "BQ1", "01/2024", 5, 0, c.recette1, 0}, {1, "BQ1", "01/2024", 9, c.depense, c.recette2, 0}});
        TFrmETreso e(treso->CdsTreso, Debut, Fin, c.recette1 + c.recette2, c.depense, 0, false);
        PreparerRapport(e.QrTreso);
        // With one month and one account, both footers cover the same two rows and must agree.
        EXPECT_EQ(PremiereImpression(e.QrTreso, S("QRExprSoldeMois")), S(c.solde)) << e.QrTreso.Releve().Texte().toStdString();
        EXPECT_EQ(PremiereImpression(e.QrTreso, S("QRExprSoldeCompte")), S(c.solde));
    }
}

TEST_F(LivreTreso, TheMonthFooterOfThePdfShowsItsSumsAndBalance)
{
    // The expense of -300 raises the balance: 1000 - (-300) = 1300, which is also the running
    // balance of the second row.
    lignes({{1, "BQ1", "01/2024", 5, 0, 1000, 1000}, {1, "BQ1", "01/2024", 9, -300, 0, 1300}});
    TFrmETresoPDF e(treso->CdsTreso, Debut, Fin, 1000, -300, 1300, false);
    PreparerRapport(e.QrTreso);
    // A zero amount of a line prints nothing.
    EXPECT_EQ(Impressions(e.QrTreso, S("DbDEPENSE")), (std::vector<QString>{QString(), S("-300,00")}));
    EXPECT_EQ(Impressions(e.QrTreso, S("DbRECETTE")), (std::vector<QString>{S("1 000,00"), QString()}));
    const QString texte = PdfTexte(pdf(e.QrTreso));
    // The columns read expense, receipt, balance. The gaps are matched with \s+ because the
    // spacing of extracted text depends on the page layout.
    EXPECT_TRUE(texte.contains(QRegularExpression(S("TOTAL : Janvier - 2024\\s+-300,00\\s+1 000,00\\s+1 300,00")))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QRegularExpression(S("TOTAL : BQ1 - Banque du port\\s+-300,00\\s+1 000,00\\s+1 300,00")))) << texte.toStdString();
    for (const char* attendu : {"Livre de Trésorerie", "Tous les postes de trésorerie", "Atelier Lenoir", "BQ1 - Banque du port", "Janvier - 2024"})
        EXPECT_TRUE(texte.contains(S(attendu))) << attendu;
    EXPECT_TRUE(texte.contains(QRegularExpression(S("Période du\\s+01/01/2024\\s+au\\s+31/12/2024"))));
    EXPECT_TRUE(texte.contains(QRegularExpression(S("Date\\s+Nature\\s+Dépense\\s+Recette\\s+Solde"))));
    EXPECT_TRUE(PdfPolices(pdf(e.QrTreso)).contains(S("LiberationSans")));
}

TEST_F(LivreTreso, AnAccountChangeStartsItsMonthsAgainEvenUnderTheSameMonth)
{
    // February is the last month of account 1 and the first of account 2. The month value does not
    // change between those rows, so only the account break can close one February and open the
    // other.
    lignes({{1, "BQ1", "01/2024", 5, 0, 100, 100}, {1, "BQ1", "01/2024", 6, 40, 0, 60}, {1, "BQ1", "02/2024", 2, 0, 10, 70},
        {2, "CAISSE", "02/2024", 3, 5, 0, -5}});
    TFrmETreso e(treso->CdsTreso, Debut, Fin, 110, 45, 65, false);
    PreparerRapport(e.QrTreso);
    const TQuickRep& r = e.QrTreso;
    EXPECT_EQ(Impressions(r, S("LblCompte")), (std::vector<QString>{S("BQ1 - Banque du port"), S("CAISSE - Caisse")}));
    EXPECT_EQ(Impressions(r, S("LblMois")), (std::vector<QString>{S("Janvier - 2024"), S("Février - 2024"), S("Février - 2024")}));
    EXPECT_EQ(Impressions(r, S("LblTotalMois")),
        (std::vector<QString>{S("TOTAL : Janvier - 2024"), S("TOTAL : Février - 2024"), S("TOTAL : Février - 2024")}));
    // January is 100 - 40 = 60, February of the first account 10, and February of the second 0 - 5
    // = -5. A merged February would give 5.
    EXPECT_EQ(Impressions(r, S("QRExprSoldeMois")), (std::vector<QString>{S("60,00"), S("10,00"), S("-5,00")}));
    EXPECT_EQ(Impressions(r, S("QRExpr3")), (std::vector<QString>{S("40,00"), S("5,00")}));
    EXPECT_EQ(Impressions(r, S("QRExpr4")), (std::vector<QString>{S("110,00"), S("0,00")}));
    EXPECT_EQ(Impressions(r, S("QRExprSoldeCompte")), (std::vector<QString>{S("70,00"), S("-5,00")}));
    // Headers before their lines, footers inner first.
    std::vector<QString> ordre;
    // Only group headers, footers and detail lines are kept, so that other bands of the page do
    // not disturb the comparison.
    for (const TBandeImprimee& b : r.Releve().Bandes)
        if (b.Nom.startsWith(S("QrGroupe")) || b.Nom.startsWith(S("QrPied")) || b.Nom == S("QRBand3"))
            ordre.push_back(b.Nom);
    EXPECT_EQ(ordre,
        (std::vector<QString>{S("QrGroupeCompte"), S("QrGroupeMois"), S("QRBand3"), S("QRBand3"), S("QrPiedMois"), S("QrGroupeMois"), S("QRBand3"),
            S("QrPiedMois"), S("QrPiedCompte"), S("QrGroupeCompte"), S("QrGroupeMois"), S("QRBand3"), S("QrPiedMois"), S("QrPiedCompte")}));
}

// No rows are added here, so the summary rests on the totals passed to the report and on INIT_CA.
TEST_F(LivreTreso, TheSummaryAddsWhatThePeriodCarriesIn)
{
    struct Cas {
        const char* nom;
        bool initCa;
        std::vector<QString> initial, total;
    } const cas[] = {{"nothing carried in", false, {S("0,00"), S("0,00"), S("0,00")}, {S("1 500,00"), S("400,00"), S("1 100,00")}},
        // Goods 100 + VAT 20 and services 50 in January, expenses 30; March is outside the period.
        {"carried in", true, {S("170,00"), S("30,00"), S("140,00")}, {S("1 670,00"), S("430,00"), S("1 240,00")}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The INIT_CA row stays in the table once inserted, so the case without it has to run
        // first.
        if (c.initCa)
            inserer(S("INIT_CA"),
                {{S("ANNEE"), 2024}, {S("BIENS_01"), 100.0}, {S("BIENS_01_TVA"), 20.0}, {S("SERV_01"), 50.0}, {S("DEP_01"), 30.0},
                    {S("SERV_03"), 999.0}});
        // The period ends on 29 February, so SERV_03 stays out. Receipts carried in are 100 + 20 +
        // 50 = 170 and expenses 30, hence 140. The totals become 1500 + 170 = 1670, 400 + 30 = 430
        // and 1100 + 140 = 1240.
        TFrmETresoPDF e(treso->CdsTreso, Debut, QDate(2024, 2, 29), 1500, 400, 1100, false);
        PreparerRapport(e.QrTreso);
        const TQuickRep& r = e.QrTreso;
        EXPECT_EQ((std::vector<QString>{PremiereImpression(r, S("LblInitRecettes")), PremiereImpression(r, S("LblInitDepenses")),
                      PremiereImpression(r, S("LblInitSolde"))}),
            c.initial);
        EXPECT_EQ((std::vector<QString>{PremiereImpression(r, S("LblTotRecettes")), PremiereImpression(r, S("LblTotDepenses")),
                      PremiereImpression(r, S("LblTotSolde"))}),
            c.total);
        if (!c.initCa) {
            // On paper the expense comes before the receipt, the reverse of the order in the
            // vectors above.
            const QString texte = PdfTexte(pdf(e.QrTreso));
            EXPECT_TRUE(texte.contains(QRegularExpression(S("Montant initial sur la période\\s+0,00\\s+0,00\\s+0,00")))) << texte.toStdString();
            EXPECT_TRUE(texte.contains(QRegularExpression(S("TOTAL TRESORERIE\\s+400,00\\s+1 500,00\\s+1 100,00")))) << texte.toStdString();
        }
    }
}

TEST_F(LivreTreso, EveryBalanceTakesTheColourOfTheBooksResult)
{
    // The colour depends on the receipts and expenses passed to the report. Equal totals count as
    // a positive result, and black and white overrides a loss.
    struct Cas {
        const char* nom;
        double recettes, depenses;
        bool noirEtBlanc;
        QColor couleur;
    } const cas[] = {{"receipts exceed", 500, 100, false, CouleurQt(0x008000)}, {"even", 100, 100, false, CouleurQt(0x008000)},
        {"expenses exceed", 100, 500, false, QColor(Qt::red)}, {"black and white", 100, 500, true, QColor(Qt::black)}};
    lignes({{1, "BQ1", "01/2024", 5, 0, 300, 300}, {1, "BQ1", "01/2024", 6, 500, 0, -200}, {2, "CAISSE", "02/2024", 3, 0, 100, 100}});
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TFrmETreso e(treso->CdsTreso, Debut, Fin, c.recettes, c.depenses, 0, c.noirEtBlanc);
        PreparerRapport(e.QrTreso);
        const auto soldes = e.QrTreso.Releve().Impressions(S("DbSOLDE"));
        // Fatal, because soldes[1] is read below.
        ASSERT_EQ(soldes.size(), 3u);
        for (const TComposantImprime& s : soldes)
            EXPECT_EQ(s.CouleurTexte, c.couleur) << s.Texte.toStdString();
        // This row is negative in every case, yet takes the same colour as its neighbours, so the
        // colour is not drawn from the row's own balance.
        EXPECT_EQ(soldes[1].Texte, S("-200,00"));
    }
}

TEST_F(LivreTreso, ThePreviewExportsTheTreasuryBookUnderItsCode)
{
    // The editions are defined before one is looked up by its code.
    DefinirEditionsLivresPDF();
    const TEditionAutre* edition = EditionAutre(S("T1"));
    ASSERT_NE(edition, nullptr);
    ASSERT_TRUE(edition->Exportable());
    lignes({{1, "BQ1", "01/2024", 5, 300, 1000, 700}});
    // No balance is supplied: the 700,00 expected below is 1000 - 300.
    TValeursEdition v;
    v.Code = S("T1");
    v.DateDebut = Debut;
    v.DateFin = Fin;
    v.TotalRecettes = 1000;
    v.TotalDepenses = 300;
    // A borrowed pointer; the fixture keeps ownership of the module.
    v.Module = treso.get();
    QString texte;
    // The report is handed to the callback, so it is prepared and printed there, and only its text
    // is carried out.
    edition->Construire(v, true, [&](TQuickRep& Rapport) {
        PreparerRapport(Rapport);
        texte = PdfTexte(pdf(Rapport));
    });
    EXPECT_TRUE(texte.contains(QRegularExpression(S("TOTAL TRESORERIE\\s+300,00\\s+1 000,00\\s+700,00")))) << texte.toStdString();
    // The two bounds of the period appear in the name as day, month and year without separators.
    EXPECT_EQ(NomFichierEdition(*edition, v, home.path() + S("/")), S("Tresorerie.pdf-01012024-31122024.pdf"));
}
