// The article list's export read back by openpyxl, and the sales detail of an article from its
// validated invoices and credit notes.

#include "ArticlesFixture.h"
#include "Classeur.h"
#include "FArticles.h"
#include "FArtVentesAnn.h"
#include "FDetailVente.h"
#include "Globales.h"
#include "Grille.h"
#include "Horloge.h"
#include "ModalDriver.h"
#include "Navigation.h"
#include "RegistreRempli.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

namespace {

using Kind = ScriptedMessages::Kind;

// Checks what the program makes of sales already stored: the detail of an article, the figures of
// a year by month, the windows that show them and the exported workbooks. The fixture holds the
// clock at 12 May of AnneeExercice, on which file names, log lines and averages depend. Tests
// write rows with article and document, sometimes altered by SQL, before the calculation is run,
// either on a TMdArticles of their own or through the buttons of TFrmArticles. Windows opened by a
// click are driven by handlers registered beforehand.
struct VentesArticles : ArticlesFixture {
    void SetUp() override
    {
        ArticlesFixture::SetUp();
        // The seconds are a single digit on purpose of the checks below: 7 appears as a space and
        // a 7 in file names, but as 07 in the log.
        HorlogeProgramme = [] { return QDateTime(QDate(AnneeExercice, 5, 12), QTime(9, 5, 7)); };
    }
    void TearDown() override
    {
        // The clock is global to the program, so it is released here and the next test does not
        // inherit the date.
        HorlogeProgramme = nullptr;
        ArticlesFixture::TearDown();
    }
    QString dossier() const { return home.path() + QStringLiteral("/BRENVO-Zozuv-Oridurud/"); }

    // A document written as the validation leaves it, its lines (article, quantity, price before VAT,
    // line discount kind and value) in the order given.
    struct TLigneVente {
        const char* Article;
        double Quantite, Prix;
        // A stands for no discount, P for a percentage and M for an amount, so a line given by
        // article, quantity and price alone is a plain one.
        const char* TypeRemise = "A";
        double Remise = 0;
    };
    void document(const QString& Num, const QString& Type, const QDate& Date, std::initializer_list<TLigneVente> Lignes,
        const QString& Valide = QStringLiteral("T"), const QString& TypeRemise = QStringLiteral("A"), double Remise = 0)
    {
        // ID_EXERCICE is 1 whatever the date, so a document of another year differs from the rest
        // only by DF_DATE. The header is written as not cancelled; a test that needs otherwise
        // updates the row afterwards.
        sql(QStringLiteral("INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, DF_DATE, CLI_CODE, CLI_RAISOC, DF_VALIDE, DF_ANNULEE, "
                           "DF_TYPE_REMISE, DF_REMISE) VALUES (:NUM, :TYPE, 1, :DATE, '0000001', 'Dupont SARL', :VALIDE, 'F', :TR, :R)"),
            {{QStringLiteral("NUM"), Num}, {QStringLiteral("TYPE"), Type}, {QStringLiteral("DATE"), QDateTime(Date, QTime(10, 0))},
                {QStringLiteral("VALIDE"), Valide}, {QStringLiteral("TR"), TypeRemise}, {QStringLiteral("R"), Remise}});
        int rang = 0;
        // Lines are numbered from 1 in the order given. The same price fills ART_PU and ART_PU_HT,
        // and the VAT code is 00, so amounts are before VAT unless a test rewrites the codes and
        // flags.
        for (const TLigneVente& l : Lignes)
            sql(QStringLiteral("INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, ID_EXERCICE, ART_CODE, ART_QTE, ART_PU, ART_PU_HT, "
                               "DF_TYPE_REMISE, DF_REMISE, DF_TYPE_TVA, TYPE_ART) "
                               "VALUES (:NUM, :TYPE, :LIG, 1, :ART, :QTE, :PU, :PU, :TR, :R, '00', 'Biens')"),
                {{QStringLiteral("NUM"), Num}, {QStringLiteral("TYPE"), Type}, {QStringLiteral("LIG"), ++rang},
                    {QStringLiteral("ART"), QString::fromLatin1(l.Article)}, {QStringLiteral("QTE"), l.Quantite}, {QStringLiteral("PU"), l.Prix},
                    {QStringLiteral("TR"), QString::fromLatin1(l.TypeRemise)}, {QStringLiteral("R"), l.Remise}});
    }
};

TEST_F(VentesArticles, TheExportWritesEachTariffOfTheListWithItsPricesWithVAT)
{
    const TRegistreRempli registre;
    ParamGeneraux->SetArtPuUnique(true);
    article(QStringLiteral("A1"), QStringLiteral("Table"), 2);
    article(QStringLiteral("B1"), QStringLiteral("Chaise"), 1);
    // Code 03 adds 20 %: the purchase price of 10 is exported as 12 with VAT.
    sql(QStringLiteral("UPDATE ARTICLES SET DF_TYPE_TVA_ACHAT = '03', ART_GESTION_STOCK = 'T', ART_STOCK_LIMITE = 2.5 WHERE ART_CODE = 'A1'"));
    sql(QStringLiteral("UPDATE ART_TARIF SET DF_TYPE_TVA = '01' WHERE ART_CODE = 'A1' AND ART_TAR_ID = 2"));
    TFrmArticles liste;
    liste.show();
    // The list filtered on the code: the other article is not exported.
    liste.EdRechArticle->setText(QStringLiteral("A1"));
    liste.BtnExport->click();

    // The month and day are passed as a second argument because digits written straight after %1
    // would be read as part of the marker, %10 here.
    const QString horodatage = QStringLiteral("%1%2-0905 7").arg(AnneeExercice).arg(QStringLiteral("0512"));
    const QJsonArray lu = LuParOpenpyxl(dossier() + QStringLiteral("export_articles-") + horodatage + QStringLiteral(".xlsx"));
    // The heading and one row for each of the two tariffs of A1; a fourth row would mean that the
    // filter was not applied to the export.
    ASSERT_EQ(lu.size(), 3);
    EXPECT_EQ(lu[0].toArray()[6].toString(), QStringLiteral("Prix d'achat (TTC)"));
    EXPECT_EQ(lu[0].toArray().size(), 15);
    const QJsonArray premier = lu[1].toArray(), second = lu[2].toArray();
    EXPECT_EQ(premier[0].toString(), QStringLiteral("A1"));
    EXPECT_EQ(premier[4].toDouble(), 10);
    EXPECT_EQ(premier[5].toDouble(), 20);
    EXPECT_EQ(premier[6].toDouble(), 12);
    EXPECT_EQ(premier[9].toString(), QStringLiteral("Oui"));
    EXPECT_EQ(premier[10].toDouble(), 2.5);
    EXPECT_EQ(premier[11].toString(), QStringLiteral("Tarif 1"));
    EXPECT_EQ(premier[12].toDouble(), 15);
    EXPECT_EQ(premier[14].toDouble(), 15);
    // The second tariff repeats the article with its own label, price and VAT.
    EXPECT_EQ(second[0].toString(), QStringLiteral("A1"));
    EXPECT_EQ(second[11].toString(), QStringLiteral("Tarif 2"));
    EXPECT_EQ(second[12].toDouble(), 30);
    EXPECT_EQ(second[13].toDouble(), 5.5);
    // 30 at 5.5 % is 31.65, while the first tariff, with no VAT added, repeats its price of 15.
    EXPECT_EQ(second[14].toDouble(), 31.65);

    QFile log(dossier() + QStringLiteral("log_export_articles-") + horodatage + QStringLiteral(".log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is read as Latin-1 with CRLF line ends. value gives an empty string past the end, so
    // a log that is too short fails the comparisons rather than stopping the program.
    const QStringList lignes = QString::fromLatin1(log.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lignes.value(1), QStringLiteral("12/05/%1 09:05:07 DEBUT DU TRAITEMENT D'EXPORT DES ARTICLES / PRESTATIONS").arg(AnneeExercice));
    // The count is of exported rows, one per tariff: a single article gives 2 here.
    EXPECT_EQ(lignes.value(4), QStringLiteral("Nombre d'articles/prestations exportés         : 2"));
    EXPECT_EQ(lignes.value(7), QStringLiteral("12/05/%1 09:05:07 FIN DU TRAITEMENT D'EXPORT DES ARTICLES / PRESTATIONS").arg(AnneeExercice));
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Traitement Terminé avec succès")});
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList{QStringLiteral("Votre fichier Excel a été exporté dans le répertoire ") + QDir::toNativeSeparators(dossier())});
}

TEST_F(VentesArticles, TheDetailCountsDocumentsOnceAndEachOfTheirLines)
{
    article(QStringLiteral("A1"), QStringLiteral("Table"));
    article(QStringLiteral("B1"), QStringLiteral("Chaise"));
    document(QStringLiteral("FA1"), QStringLiteral("FA"), QDate(AnneeExercice, 3, 2), {{"A1", 1, 10}, {"B1", 4, 5}, {"A1", 2, 10}, {"A1", 3, 12}});
    // Neither a document not validated nor a quote is a sale.
    document(QStringLiteral("FA2"), QStringLiteral("FA"), QDate(AnneeExercice, 3, 3), {{"A1", 5, 10}}, QStringLiteral("F"));
    document(QStringLiteral("DV1"), QStringLiteral("DV"), QDate(AnneeExercice, 3, 3), {{"A1", 5, 10}});
    TMdArticles module;

    // A1 is on three lines of one invoice: 10 + 20 + 36 is 66 for 6 units, an average of 11, and
    // the document still counts once.
    const TMdArticles::TTotauxVentes totaux = module.DetaillerVentes(QStringLiteral("A1"));

    EXPECT_EQ(totaux.NbFactures, 1);
    EXPECT_EQ(totaux.NbAvoirs, 0);
    EXPECT_EQ(module.CdsDetailVente.RecordCount(), 3);
    EXPECT_DOUBLE_EQ(totaux.QteVendue, 6);
    EXPECT_DOUBLE_EQ(totaux.TotalVente, 66);
    EXPECT_DOUBLE_EQ(totaux.PrixMoyen, 11);
    // A second detail shows only its article's lines.
    module.DetaillerVentes(QStringLiteral("B1"));
    EXPECT_EQ(module.CdsDetailVente.RecordCount(), 1);
    EXPECT_EQ(module.CdsDetailVente.FieldByName(QStringLiteral("MNT_LIG")).AsFloat(), 20);
}

TEST_F(VentesArticles, ACreditNoteTakesItsLineOff)
{
    article(QStringLiteral("A1"), QStringLiteral("Table"));
    document(QStringLiteral("FA1"), QStringLiteral("FA"), QDate(AnneeExercice, 3, 2), {{"A1", 2, 10}});
    document(QStringLiteral("AV1"), QStringLiteral("AV"), QDate(AnneeExercice, 3, 9), {{"A1", 2, 10}});
    TMdArticles module;

    const TMdArticles::TTotauxVentes totaux = module.DetaillerVentes(QStringLiteral("A1"));

    EXPECT_EQ(totaux.NbFactures, 1);
    EXPECT_EQ(totaux.NbAvoirs, 1);
    EXPECT_DOUBLE_EQ(totaux.QteVendue, 0);
    EXPECT_DOUBLE_EQ(totaux.TotalVente, 0);
    // With a quantity of zero the average is 0 instead of the result of a division by zero.
    EXPECT_DOUBLE_EQ(totaux.PrixMoyen, 0);
    // The credit note is dated after the invoice and comes last; its quantity and its amount carry
    // the minus sign.
    module.CdsDetailVente.Last();
    EXPECT_EQ(module.CdsDetailVente.FieldByName(QStringLiteral("ART_QTE")).AsFloat(), -2);
    EXPECT_EQ(module.CdsDetailVente.FieldByName(QStringLiteral("MNT_LIG")).AsFloat(), -20);
}

TEST_F(VentesArticles, TheDetailWindowsShowTheTotalsAndTheDiscountsOfALine)
{
    article(QStringLiteral("A1"), QStringLiteral("Table"));
    article(QStringLiteral("B1"), QStringLiteral("Chaise"));
    // 4 × 25 = 100, 10 % off the line: 90, then 10 % off the document: 81.
    document(QStringLiteral("FA1"), QStringLiteral("FA"), QDate(AnneeExercice, 3, 2), {{"A1", 4, 25, "P", 10}}, QStringLiteral("T"),
        QStringLiteral("P"), 10);
    document(QStringLiteral("FA2"), QStringLiteral("FA"), QDate(AnneeExercice, 4, 2), {{"A1", 1, 50}});
    TFrmArticles liste;
    liste.show();
    // The sales window opens for the article the list stands on, so the row is chosen before the
    // click.
    ASSERT_TRUE(MdArticles->QrListeArticles.Locate(QStringLiteral("ART_CODE"), QStringLiteral("A1")));
    // The handler runs inside the click on BtnDetailVente further down. It has to end by closing
    // the window, or that click would not return. The totals are 81 + 50 = 131 for 5 units, or
    // 26.20 on average.
    OnNextModal(QStringLiteral("FrmDetailVente"), [](QWidget* fenetre) {
        auto* detail = static_cast<TFrmDetailVente*>(fenetre);
        EXPECT_EQ(detail->windowTitle(), QStringLiteral("Détail des ventes de l'article A1 - Table"));
        EXPECT_EQ(detail->LblQteVendue->text().trimmed(), QStringLiteral("5,00"));
        EXPECT_EQ(detail->LblTotalVente->text().trimmed(), QStringLiteral("131,00 €"));
        EXPECT_EQ(detail->LblPrixMoyen->text().trimmed(), QStringLiteral("26,20 €"));
        EXPECT_EQ(detail->LblNbFactures->text(), QStringLiteral("2"));
        // Nested in the same way: the line's window opens from BtnDetail, so its handler is set
        // just before that click, and a fresh one is set for the second line.
        OnNextModal(QStringLiteral("FrmDetailVenteArticle"), [](QWidget* ligne) {
            auto* vue = static_cast<TFrmDetailVenteArticle*>(ligne);
            EXPECT_EQ(vue->LblTypeRemLig->text(), QStringLiteral("Pourcentage"));
            EXPECT_TRUE(vue->PnlMntRemLig->isVisibleTo(vue));
            EXPECT_EQ(Control<QLabel>(vue, QStringLiteral("LblMntRemLig"))->text().trimmed(), QStringLiteral("10,00"));
            EXPECT_EQ(Control<QLabel>(vue, QStringLiteral("LblMntRemGlo"))->text().trimmed(), QStringLiteral("9,00"));
            EXPECT_EQ(Control<QLabel>(vue, QStringLiteral("LblMontant"))->text().trimmed(), QStringLiteral("81,00"));
            ClickButton(vue, QStringLiteral("BtnFermer"));
        });
        ClickButton(detail, QStringLiteral("BtnDetail"));
        // The second invoice has no discount.
        OnNextModal(QStringLiteral("FrmDetailVenteArticle"), [](QWidget* ligne) {
            auto* vue = static_cast<TFrmDetailVenteArticle*>(ligne);
            EXPECT_EQ(vue->LblTypeRemLig->text(), QStringLiteral("Aucune"));
            EXPECT_FALSE(vue->PnlMntRemLig->isVisibleTo(vue));
            EXPECT_EQ(vue->LblTypeRemGlo->text(), QStringLiteral("Aucune"));
            ClickButton(vue, QStringLiteral("BtnFermer"));
        });
        // Moves the detail to the next line, the one of FA2, before the line's window is opened
        // again.
        detail->Navigation->BtnSuiv->click();
        ClickButton(detail, QStringLiteral("BtnDetail"));
        ClickButton(detail, QStringLiteral("BtnFermer"));
    });
    liste.BtnDetailVente->click();

    // An article never sold opens no window.
    ASSERT_TRUE(MdArticles->QrListeArticles.Locate(QStringLiteral("ART_CODE"), QStringLiteral("B1")));
    // No handler is registered this time, since only an error message is expected.
    liste.BtnDetailVente->click();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucune vente pour cet article")});
}

TEST_F(VentesArticles, TheAveragesDivideByTheMonthsOfTheYearGoneBy)
{
    const QDate mai(AnneeExercice, 5, 12);
    // A past year counts its 12 months and the current one its months up to the given date, with
    // the month in progress included: 12 May gives 5. A year not yet begun gives 0.
    EXPECT_EQ(TMdArticles::MoisStatistiques(AnneeExercice - 1, mai), 12);
    EXPECT_EQ(TMdArticles::MoisStatistiques(AnneeExercice, mai), 5);
    EXPECT_EQ(TMdArticles::MoisStatistiques(AnneeExercice, QDate(AnneeExercice, 12, 31)), 12);
    EXPECT_EQ(TMdArticles::MoisStatistiques(AnneeExercice + 1, mai), 0);
}

TEST_F(VentesArticles, AFiscalYearStartingNextYearHasNoStatistics)
{
    DebutExerciceCourant = QDate(AnneeExercice + 1, 1, 1);
    TFrmArticles liste;
    liste.show();
    // A click on a disabled button does nothing, so the button is enabled by hand to reach the
    // check on the date, whatever the empty list made of it.
    liste.BtnStatMensuelle->setEnabled(true);
    liste.BtnStatMensuelle->click();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral(
            "Calcul des statistiques mensuelles impossible, la date de début de l'exercice en cours est supérieur à la date du jour")});
}

TEST_F(VentesArticles, TheYearsFiguresGoToTheirMonthsWithTheirTotalsAndAverages)
{
    article(QStringLiteral("A1"), QStringLiteral("Table"));
    article(QStringLiteral("B1"), QStringLiteral("Chaise"));
    article(QStringLiteral("C1"), QStringLiteral("Lampe"));
    document(QStringLiteral("FA1"), QStringLiteral("FA"), QDate(AnneeExercice, 3, 2), {{"A1", 2, 10}, {"B1", 1, 7}, {"C1", 4, 3}});
    document(QStringLiteral("FA2"), QStringLiteral("FA"), QDate(AnneeExercice, 3, 20), {{"A1", 1, 16}});
    document(QStringLiteral("AV1"), QStringLiteral("AV"), QDate(AnneeExercice, 4, 2), {{"B1", 1, 7}});
    // Another year is not counted.
    document(QStringLiteral("FA0"), QStringLiteral("FA"), QDate(AnneeExercice - 1, 3, 2), {{"A1", 9, 10}});
    // The tariffs are removed before the article they belong to. The invoice line keeps the code
    // C1, and that is what the year's figures are gathered on.
    sql(QStringLiteral("DELETE FROM ART_TARIF WHERE ART_CODE = 'C1'"));
    sql(QStringLiteral("DELETE FROM ARTICLES WHERE ART_CODE = 'C1'"));
    TMdArticles module;

    // The second argument is the number of months the averages are divided by.
    module.CalculerVentesAnnuelles(AnneeExercice, 5);

    TClientDataSet& ventes = module.CdsArtVentesAnn;
    ASSERT_EQ(ventes.RecordCount(), 3);
    const auto chiffre = [&](const char* Champ) { return ventes.FieldByName(QString::fromLatin1(Champ)).AsFloat(); };
    ASSERT_TRUE(ventes.Locate(QStringLiteral("ART_CODE"), QStringLiteral("A1")));
    EXPECT_EQ(chiffre("M3QTE"), 3);
    EXPECT_EQ(chiffre("M3MONTANT"), 36);
    // March holds 2 × 10 and 1 × 16: 36 for 3 units, so an average sale of 12 per unit.
    EXPECT_EQ(chiffre("M3PANIER"), 12);
    EXPECT_EQ(chiffre("M4QTE"), 0);
    EXPECT_EQ(chiffre("TOTAL_QTE"), 3);
    EXPECT_EQ(chiffre("AVG_QTE"), 0.6);
    EXPECT_EQ(chiffre("AVG_MNT"), 7.2);
    // 3 / 5 and 36 / 5 are spread over the months, but this one stays the total amount over the
    // total quantity, 36 / 3, not 12 / 5.
    EXPECT_EQ(chiffre("AVG_PANIER"), 12);
    // Sold then credited: nothing left to divide by.
    ASSERT_TRUE(ventes.Locate(QStringLiteral("ART_CODE"), QStringLiteral("B1")));
    EXPECT_EQ(chiffre("M4QTE"), -1);
    EXPECT_EQ(chiffre("TOTAL_QTE"), 0);
    EXPECT_EQ(chiffre("TOTAL_PANIER"), 0);
    EXPECT_EQ(chiffre("AVG_PANIER"), 0);
    // A negative figure is shown with its sign set apart, and a zero as a lone dash.
    EXPECT_EQ(ventes.FieldByName(QStringLiteral("M4QTE")).DisplayText().trimmed(), QStringLiteral("- 1,00"));
    EXPECT_EQ(ventes.FieldByName(QStringLiteral("M5QTE")).DisplayText().trimmed(), QStringLiteral("-"));
    // An article deleted since keeps its figures under an empty label.
    ASSERT_TRUE(ventes.Locate(QStringLiteral("ART_CODE"), QStringLiteral("C1")));
    EXPECT_EQ(ventes.FieldByName(QStringLiteral("ART_LIBCOURT")).AsString(), QString());
    EXPECT_EQ(chiffre("M3QTE"), 4);
}

// The year's figures read in one pass are those of the sales posting, document by document: every
// kind of discount, the fees a discount in euros covers, prices entered with VAT, credit notes,
// and neither a cancelled document nor another year's.
TEST_F(VentesArticles, TheYearsFiguresAreThoseOfEachDocumentsOwnAmounts)
{
    for (const char* code : {"A1", "B1", "C1", "D1"})
        article(QString::fromLatin1(code), QString::fromLatin1(code));
    const auto le = [](int Mois, int Jour) { return QDate(AnneeExercice, Mois, Jour); };
    // 10 % off the document, over lines with a percentage, an amount and no discount of their own.
    document(QStringLiteral("FA10"), QStringLiteral("FA"), le(3, 2), {{"A1", 4, 25, "P", 10}, {"B1", 2, 15, "M", 5}, {"A1", 1, 8}},
        QStringLiteral("T"), QStringLiteral("P"), 10);
    // 12 € off a base of the lines of a discount kind (the line without an article among them) and
    // of the shipping it covers: 30 + 15 + 50 + 10.
    document(QStringLiteral("FA11"), QStringLiteral("FA"), le(3, 20), {{"A1", 3, 10}, {"B1", 1, 20, "P", 25}, {"C1", 2, 7.5}, {"", 1, 50}},
        QStringLiteral("T"), QStringLiteral("M"), 12);
    // Without a discount kind this line of 15 stays out of the base, which is 105 and not 120.
    sql(QStringLiteral("UPDATE LIGNE_DF SET DF_TYPE_REMISE = NULL WHERE DF_NUM = 'FA11' AND ART_CODE = 'C1'"));
    // Only the shipping is flagged as covered by the discount, so its 10 joins the base and the
    // dossier fees of 5 do not.
    sql(QStringLiteral("INSERT INTO FACTOPT (DF_NUM, DF_TYPE, DF_FRAIS_PORT, DF_FRAIS_DOSSIER, REM_FDP, REM_FDD) "
                       "VALUES ('FA11', 'FA', 10, 5, 'T', 'F')"));
    // Prices with VAT and an amount off.
    document(
        QStringLiteral("FA12"), QStringLiteral("FA"), le(6, 1), {{"A1", 2, 12}, {"B1", 1, 11, "M", 1}}, QStringLiteral("T"), QStringLiteral("M"), 6);
    sql(QStringLiteral("UPDATE FACTDEV SET FACTURER_TTC = 'T' WHERE DF_NUM = 'FA12'"));
    // Two different codes in one document, so each line has to be brought back to its price before
    // VAT at its own rate.
    sql(QStringLiteral("UPDATE LIGNE_DF SET DF_TYPE_TVA = IIF(ART_CODE = 'A1', '03', '02') WHERE DF_NUM = 'FA12'"));
    // An amount off whose fees say nothing of the dossier fees is no discount.
    document(QStringLiteral("FA13"), QStringLiteral("FA"), le(6, 8), {{"A1", 1, 40}}, QStringLiteral("T"), QStringLiteral("M"), 4);
    // REM_FDD is left out of the insert, which is what sets FA13 apart from FA11, where both flags
    // are given.
    sql(QStringLiteral("INSERT INTO FACTOPT (DF_NUM, DF_TYPE, DF_FRAIS_PORT, REM_FDP) VALUES ('FA13', 'FA', 8, 'T')"));
    // A disbursement document is entered with VAT; a line without a discount kind is a plain one.
    document(QStringLiteral("FA16"), QStringLiteral("FA"), le(7, 3), {{"C1", 3, 4}});
    sql(QStringLiteral("UPDATE FACTDEV SET DF_DEBOURS = 'T', DF_TYPE_REMISE = NULL WHERE DF_NUM = 'FA16'"));
    sql(QStringLiteral("UPDATE LIGNE_DF SET DF_TYPE_REMISE = NULL, DF_TYPE_TVA = '01' WHERE DF_NUM = 'FA16'"));
    document(QStringLiteral("AV10"), QStringLiteral("AV"), le(4, 9), {{"A1", 1, 25}}, QStringLiteral("T"), QStringLiteral("P"), 5);
    document(QStringLiteral("FA14"), QStringLiteral("FA"), le(4, 10), {{"D1", 5, 9}, {"A1", 1, 100}}, QStringLiteral("T"), QStringLiteral("M"), 3);
    // FA14 falls in April like the credit note, so if it were counted it would show twice: 100
    // added to A1 and a row for D1.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_ANNULEE = 'T' WHERE DF_NUM = 'FA14'"));
    // The last day of the year before, and D1 again: its absence from the result covers both the
    // cancelled document and the one out of the year.
    document(QStringLiteral("FA09"), QStringLiteral("FA"), QDate(AnneeExercice - 1, 12, 31), {{"D1", 1, 9}});
    TMdArticles module;

    module.CalculerVentesAnnuelles(AnneeExercice, 12);

    TClientDataSet& ventes = module.CdsArtVentesAnn;
    EXPECT_EQ(ventes.RecordCount(), 3);
    EXPECT_FALSE(ventes.Locate(QStringLiteral("ART_CODE"), QStringLiteral("D1")));
    // The quantity and the amount before VAT of an article in a month, summed from the amounts
    // LIGNES_MONTANTS_DOCUMENT gives each line of each of the month's documents.
    const auto parDocument = [&](const char* Mesure, const QString& Article, int Mois) {
        return valeur(QStringLiteral("SELECT SUM(IIF(F.DF_TYPE = 'AV', -1, 1) * %1) FROM FACTDEV F "
                                     "LEFT JOIN LIGNES_MONTANTS_DOCUMENT(F.DF_NUM, F.DF_TYPE, NULL) D ON D.GENRE = 'L' "
                                     "JOIN LIGNE_DF L ON L.DF_NUM = F.DF_NUM AND L.DF_TYPE = F.DF_TYPE AND L.DF_LIG = D.DF_LIG "
                                     "WHERE F.DF_TYPE IN ('FA', 'AV') AND F.DF_VALIDE = 'T' AND COALESCE(F.DF_ANNULEE, 'F') <> 'T' "
                                     "AND EXTRACT(YEAR FROM F.DF_DATE) = :ANNEE AND EXTRACT(MONTH FROM F.DF_DATE) = :MOIS "
                                     "AND L.ART_CODE = :ART")
                          .arg(QString::fromLatin1(Mesure)),
            {{QStringLiteral("ANNEE"), AnneeExercice}, {QStringLiteral("MOIS"), Mois}, {QStringLiteral("ART"), Article}})
            .toDouble();
    };
    for (const QString& article : {QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("C1")}) {
        ASSERT_TRUE(ventes.Locate(QStringLiteral("ART_CODE"), article));
        // Every month is compared, the empty ones included, so an amount put in the wrong month
        // fails twice. The tolerance allows for sums made in a different order.
        for (int mois = 1; mois <= 12; ++mois) {
            SCOPED_TRACE((article + QStringLiteral(" mois %1").arg(mois)).toStdString());
            EXPECT_NEAR(ventes.FieldByName(QStringLiteral("M%1MONTANT").arg(mois)).AsFloat(), parDocument("D.MONTANT_HT", article, mois), 1e-9);
            EXPECT_NEAR(ventes.FieldByName(QStringLiteral("M%1QTE").arg(mois)).AsFloat(), parDocument("COALESCE(L.ART_QTE, 0)", article, mois), 1e-9);
        }
    }
    // March's tables: 90 and 8 less 10 %, then 30 less 12 € over 105.
    ASSERT_TRUE(ventes.Locate(QStringLiteral("ART_CODE"), QStringLiteral("A1")));
    EXPECT_NEAR(ventes.FieldByName(QStringLiteral("M3MONTANT")).AsFloat(), 88.2 + 30 * (1 - 12.0 / 105), 1e-9);
    // The credit note alone: 25 less 5 % is 23.75, taken off.
    EXPECT_NEAR(ventes.FieldByName(QStringLiteral("M4MONTANT")).AsFloat(), -23.75, 1e-9);
    EXPECT_NEAR(ventes.FieldByName(QStringLiteral("M6QTE")).AsFloat(), 3, 1e-9);
    ASSERT_TRUE(ventes.Locate(QStringLiteral("ART_CODE"), QStringLiteral("C1")));
    // FA11 sold 2 of C1 in March, yet the quantity expected is 0: with an amount off the document,
    // a line without a discount kind is left out of the figures. The same kind of line counts in
    // FA16, which has no document discount, and gives C1 its row.
    EXPECT_NEAR(ventes.FieldByName(QStringLiteral("M3QTE")).AsFloat(), 0, 1e-9);
    EXPECT_NEAR(ventes.FieldByName(QStringLiteral("M7MONTANT")).AsFloat(), 12 / 1.055, 1e-9);
}

TEST_F(VentesArticles, TheStatisticsWindowShowsTheMeasureChosenAndExportsIt)
{
    const TRegistreRempli registre;
    // The fiscal year starts in March, but the average is still taken over the five months from
    // January to May: 2 / 5 is 0.40.
    DebutExerciceCourant = QDate(AnneeExercice, 3, 1);
    article(QStringLiteral("A1"), QStringLiteral("Table"));
    document(QStringLiteral("FA1"), QStringLiteral("FA"), QDate(AnneeExercice, 3, 2), {{"A1", 2, 10}});
    TFrmArticles liste;
    liste.show();
    OnNextModal(QStringLiteral("FrmArtVentesAnn"), [](QWidget* fenetre) {
        auto* stats = static_cast<TFrmArtVentesAnn*>(fenetre);
        // Reads the first row afresh at each call, so the same lambda serves before and after the
        // measure is changed. Columns 1 to 12 are the months, 13 the total and 14 the average.
        const auto cellule = [&](int Colonne) { return stats->DbgVentes->model()->index(0, Colonne).data().toString().trimmed(); };
        EXPECT_EQ(stats->windowTitle(), QStringLiteral("Quantités annuelles vendues par articles"));
        EXPECT_EQ(stats->LblLibelle->text(), QStringLiteral("Table"));
        EXPECT_EQ(stats->DbgVentes->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Mars"));
        EXPECT_EQ(cellule(3), QStringLiteral("2,00"));
        EXPECT_EQ(cellule(2), QStringLiteral("-"));
        EXPECT_EQ(cellule(13), QStringLiteral("2,00"));
        // Today is in May: the year so far is five months.
        EXPECT_EQ(cellule(14), QStringLiteral("0,40"));
        // Switches from quantities to amounts in the open window; the export that follows has to
        // take this choice.
        stats->ChoixAffichage->button(1)->click();
        EXPECT_EQ(stats->windowTitle(), QStringLiteral("Montant annuels vendus par articles"));
        EXPECT_EQ(cellule(3), QStringLiteral("20,00"));
        ClickButton(stats, QStringLiteral("BtnExport"));
        ClickButton(stats, QStringLiteral("BtnFermer"));
    });
    liste.BtnStatMensuelle->click();

    const QJsonArray lu = LuParOpenpyxl(
        dossier() + QStringLiteral("export_articles-ventes-annuelles%1%2-0905 7.xlsx").arg(AnneeExercice).arg(QStringLiteral("0512")));
    ASSERT_EQ(lu.size(), 2);
    const QJsonArray entetes = lu[0].toArray(), ligne = lu[1].toArray();
    ASSERT_EQ(entetes.size(), 16);
    // The sheet has one column more than the grid ahead of the months, so March is at 4, the total
    // at 14 and the average at 15. The average is 20 / 5 = 4, on amounts.
    EXPECT_EQ(entetes[4].toString(), QStringLiteral("Mars"));
    EXPECT_EQ(entetes[14].toString(), QStringLiteral("Cumul"));
    EXPECT_EQ(entetes[15].toString(), QStringLiteral("Moyenne"));
    EXPECT_EQ(ligne[1].toString(), QStringLiteral("Table"));
    EXPECT_EQ(ligne[4].toDouble(), 20);
    EXPECT_EQ(ligne[5].toDouble(), 0);
    EXPECT_EQ(ligne[14].toDouble(), 20);
    EXPECT_EQ(ligne[15].toDouble(), 4);
    // The log's name has a dash before the date where the workbook's has none, so the two names
    // cannot be built from one common pattern.
    EXPECT_TRUE(QFile::exists(
        dossier() + QStringLiteral("log_export_articles-ventes-annuelles-%1%2-0905 7.log").arg(AnneeExercice).arg(QStringLiteral("0512"))));
}

} // namespace
