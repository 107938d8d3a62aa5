/*
 * Checks four list editions: the articles, the overdue documents, the stock alert and the invoices
 * between two dates. Each test first puts its rows where the report reads them, in database tables
 * or in an in-memory dataset, and opens the query if there is one. It then makes the form, lays it
 * out with preparer or renders it with pdf, and compares the record of printed items and the PDF's
 * text with the expected French texts. Making the form before its data is ready would break that
 * order.
 */
#include "ClientDataSet.h"
#include "EditionListe.h"
#include "EditionsFixture.h"
#include "FDatesFacturesPDF.h"
#include "FEAlerteFactures.h"
#include "FEAlerteFacturesPDF.h"
#include "FEAlerteStockPDF.h"
#include "FEArticles_TousPDF.h"
#include "Globales.h"

#include <QRegularExpression>

namespace {

// The given day at midnight, since Qt replaces an invalid time by the start of the day when the
// date is valid. Inside the function, Jour means the parameter, which hides the function's own
// name.
QDateTime Jour(int Annee, int Mois, int Jour)
{
    return QDateTime(QDate(Annee, Mois, Jour), QTime());
}

} // namespace

TEST_F(Editions, AThreePageListPrintsThePageTotalOnEveryFooter)
{
    // Ninety articles fill exactly three pages of this layout, with codes from ART001 to ART090. A
    // change of row height or margins can alter the page count and stop the test at the assertion
    // below.
    for (int n = 1; n <= 90; ++n)
        article(S("ART%1").arg(n, 3, 10, QLatin1Char('0')));
    articles->TblArticlesEdition.Open();
    TFrmEArticles_Tous e(*MdArticles, false);
    preparer(e.QrEArticles);
    ASSERT_EQ(NombrePagesDocument, 3);
    const TReleve& r = e.QrEArticles.Releve();
    // The first footer must already say "/ 3", so the number of pages has to be known before page
    // 1 is printed for good.
    const auto totaux = r.Impressions(S("LblNbPages"));
    const auto numeros = r.Impressions(S("QrSysPage"));
    ASSERT_EQ(totaux.size(), 3u);
    for (std::size_t i = 0; i < totaux.size(); ++i) {
        EXPECT_EQ(totaux[i].Texte, S("/ 3"));
        EXPECT_EQ(numeros[i].Texte, QString::number(i + 1));
    }
    EXPECT_EQ(r.Impressions(S("LblVersion")).front().Texte, S("Ombrix ZOZUV-ORIDURUD-TVA 2024-Update-3.08"));
    EXPECT_EQ(r.Impressions(S("LblEdite")).front().Texte, S("Edité le"));
    EXPECT_EQ(r.Impressions(S("LblDateEdition")).front().Texte, S("15/06/2024"));
    // No article may be lost or printed twice where a page ends.
    EXPECT_EQ(r.Impressions(S("DbART_CODE")).size(), 90u);
    const QString texte = PdfTexte(pdf(e.QrEArticles));
    // The total follows the page number on every page.
    EXPECT_EQ(texte.count(QRegularExpression(S("Page n°\\s+[123]\\s+/ ?3\\b"))), 3) << texte.toStdString();
    // Counts the words alone, so that a fourth footer with a number the pattern refuses would
    // still be noticed.
    EXPECT_EQ(texte.count(S("Page n°")), 3);
}

TEST_F(Editions, TheListOfArticlesNamesItsPricesShorterInItsPdf)
{
    article(S("ART1"));
    articles->TblArticlesEdition.Open();
    // Both forms read the same open query and must differ in the headings of the two price
    // columns.
    TFrmEArticles_Tous impression(*MdArticles, false);
    TFrmEArticles_TousPDF fichier(*MdArticles, false);
    preparer(impression.QrEArticles);
    preparer(fichier.QrEArticles);
    EXPECT_EQ(imprime(impression.QrEArticles, S("LblColART_PRIX_ACHAT")), S("Prix Achat"));
    EXPECT_EQ(imprime(impression.QrEArticles, S("LblColART_PRIX_BRUT")), S("Prix Vente HT"));
    EXPECT_EQ(imprime(fichier.QrEArticles, S("LblColART_PRIX_ACHAT")), S("Achat HT"));
    EXPECT_EQ(imprime(fichier.QrEArticles, S("LblColART_PRIX_BRUT")), S("Vente HT"));
    const QString texte = PdfTexte(pdf(fichier.QrEArticles));
    // The article was made with a code only, so the label, the category and the prices expected
    // here come from the fixture's defaults.
    for (const char* attendu : {"LISTE DES ARTICLES/PRESTATIONS", "ART1", "Table en chêne", "Public", "100,00", "150,00", "20,00", "130,00"})
        EXPECT_TRUE(texte.contains(S(attendu))) << attendu;
}

TEST_F(Editions, TheOverdueListPrintsTheCollectedDocumentsAndRecoloursOnlyItsTitle)
{
    // The list is filled by hand, so this test covers the printing of overdue documents and not
    // the search that collects them.
    TClientDataSet& liste = module->CdsFacturesDVFAImp;
    liste.CreateDataSet();
    liste.Append();
    liste.FieldByName(S("DF_TYPE")).SetAsString(S("FA"));
    liste.FieldByName(S("DF_NUM")).SetAsString(S("FA-2024-00007"));
    liste.FieldByName(S("CLI_RAISOC")).SetAsString(S("Durand SARL"));
    liste.FieldByName(S("DF_MONTANT")).SetAsFloat(1234.5);
    liste.FieldByName(S("DF_DATE")).SetAsDateTime(Jour(2024, 3, 15));
    liste.FieldByName(S("DF_DATE_ECHE")).SetAsDateTime(Jour(2024, 4, 14));
    liste.Post();
    TFrmEAlerteFacturesPDF e(false);
    preparer(e.QrEFactures);
    EXPECT_EQ(imprime(e.QrEFactures, S("DbDF_DATE")), S("15/03/2024"));
    EXPECT_EQ(imprime(e.QrEFactures, S("DbDF_MONTANT")), S("1 234,50"));
    EXPECT_EQ(imprime(e.QrEFactures, S("DbDF_DATE_ECHE")), S("14/04/2024"));
    EXPECT_EQ(e.QrEFactures.Releve().Impressions(S("LblTitre")).front().CouleurTexte, CouleurAccent());
    // An invalid QColor means that no colour was set: the accent colour goes to the title and
    // leaves the column header band alone.
    EXPECT_FALSE(e.QrEFactures.Bande(rbColumnHeader)->Color.isValid());
    EXPECT_EQ(e.QrEFactures.Orientation, QPageLayout::Portrait);
    const QString texte = PdfTexte(pdf(e.QrEFactures));
    for (const char* attendu : {"LISTE DES DEVIS ET FACTURES DONT LA DATE D'ECHEANCE EST DEPASSEE :", "Rarod/Fact.", "FA-2024-00007", "Durand SARL"})
        EXPECT_TRUE(texte.contains(S(attendu))) << attendu;
}

TEST_F(Editions, TheStockAlertListsTheArticlesAtTheirLimit)
{
    // Both articles have the alert on and the same limit of 10, so only their stock can tell them
    // apart.
    article(S("VIS"), {{S("ART_LIBCOURT"), S("Vis inox")}, {S("ART_ALERTE_STOCK"), S("T")}, {S("ART_STOCK_LIMITE"), 10.0}});
    article(S("CLOU"), {{S("ART_LIBCOURT"), S("Clous")}, {S("ART_ALERTE_STOCK"), S("T")}, {S("ART_STOCK_LIMITE"), 10.0}});
    // SUIVI_STOCK is the stock left after each movement: the screws go from 12 to 12 - 4 = 8,
    // under the limit, while the nails stay at 50 and must not be listed.
    inserer(S("STOCK"), {{S("ID"), 1}, {S("ART_CODE"), S("VIS")}, {S("TYPE_STOCK"), S("Entree")}, {S("STOCK_QTE"), 12.0}, {S("SUIVI_STOCK"), 12.0}});
    inserer(S("STOCK"), {{S("ID"), 2}, {S("ART_CODE"), S("VIS")}, {S("TYPE_STOCK"), S("Sortie")}, {S("STOCK_QTE"), 4.0}, {S("SUIVI_STOCK"), 8.0}});
    inserer(S("STOCK"), {{S("ID"), 3}, {S("ART_CODE"), S("CLOU")}, {S("TYPE_STOCK"), S("Entree")}, {S("STOCK_QTE"), 50.0}, {S("SUIVI_STOCK"), 50.0}});
    // Opened once the movements are inserted, so that its result includes them.
    module->QrAlerteStock.Open();
    TFrmEAlerteStockPDF e(false);
    const QString texte = PdfTexte(pdf(e.QrEStock));
    const TReleve& r = e.QrEStock.Releve();
    ASSERT_EQ(r.Impressions(S("DbART_CODE")).size(), 1u);
    EXPECT_EQ(imprime(e.QrEStock, S("DbART_LIBCOURT")), S("Vis inox"));
    EXPECT_EQ(imprime(e.QrEStock, S("DbSUIVI_STOCK")), S("8,00"));
    EXPECT_EQ(imprime(e.QrEStock, S("DbENTREE")), S("12,00"));
    EXPECT_EQ(imprime(e.QrEStock, S("DbSORTIE")), S("4,00"));
    EXPECT_EQ(imprime(e.QrEStock, S("LblEdite")), S("édité le"));
    EXPECT_EQ(e.QrEStock.ReportTitle, S("Stock"));
    EXPECT_TRUE(texte.contains(S("LISTE DES ARTICLES A COMMANDER (STOCK EN ALERTE)")));
    EXPECT_FALSE(texte.contains(S("Clous")));
}

TEST_F(Editions, TheInvoicesBetweenTwoDatesMarkTheValidatedAndCancelledOnes)
{
    // A dataset built for this test alone. Its fields have to be declared before CreateDataSet. It
    // is declared before the form, so it is destroyed after it.
    TClientDataSet factures;
    for (const char* nom : {"DF_NUM", "CLI_CODE", "CLI_RAISOC", "DF_REF", "DF_VALIDE", "DF_ANNULEE"})
        factures.AddField(S(nom), ftString, 60);
    for (const char* nom : {"DF_DATE", "DF_DATE_REGLEE"})
        factures.AddField(S(nom), ftDateTime);
    factures.AddField(S("DF_MONTANT"), ftFloat);
    factures.CreateDataSet();
    struct Ligne {
        const char *numero, *valide, *annulee;
    };
    // Covers validated only, cancelled only and both at once, which shows that the two marks are
    // independent.
    const Ligne lignes[] = {{"FA-2024-00001", "T", "F"}, {"FA-2024-00002", "F", "T"}, {"FA-2024-00003", "T", "T"}};
    for (const Ligne& l : lignes) {
        factures.Append();
        factures.FieldByName(S("DF_NUM")).SetAsString(S(l.numero));
        factures.FieldByName(S("CLI_CODE")).SetAsString(S("CL00001"));
        factures.FieldByName(S("CLI_RAISOC")).SetAsString(S("Durand SARL"));
        factures.FieldByName(S("DF_VALIDE")).SetAsString(S(l.valide));
        factures.FieldByName(S("DF_ANNULEE")).SetAsString(S(l.annulee));
        factures.FieldByName(S("DF_DATE")).SetAsDateTime(Jour(2024, 2, 1));
        factures.FieldByName(S("DF_MONTANT")).SetAsFloat(120);
        factures.Post();
    }
    // The form gets its dataset through this global while it is being constructed. The pointer is
    // reset at once because factures is a local variable, and leaving it set would let it dangle
    // after the test. The PDF is rendered after the reset, so the form cannot wait until then to
    // read the global.
    TblFacturesDatesFactures = &factures;
    TFrmEDatesFacturesPDF e(false, S("01/01/2024"), S("31/03/2024"));
    TblFacturesDatesFactures = nullptr;
    const QString texte = PdfTexte(pdf(e.QrEDatesFactures));
    const TReleve& r = e.QrEDatesFactures.Releve();
    const auto validees = r.Impressions(S("LblValidee"));
    const auto annulees = r.Impressions(S("LblAnnulee"));
    ASSERT_EQ(validees.size(), 3u);
    ASSERT_EQ(annulees.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(lignes[i].numero);
        // A flag that is not set still prints its label, with an empty text; that is why both
        // lists have three entries.
        EXPECT_EQ(validees[i].Texte, S(*lignes[i].valide == 'T' ? "X" : ""));
        EXPECT_EQ(annulees[i].Texte, S(*lignes[i].annulee == 'T' ? "X" : ""));
    }
    for (const char* attendu : {"LISTE DES FACTURES ENTRE LE", "01/01/2024", "ET LE", "31/03/2024", "Validée", "Annulée"})
        EXPECT_TRUE(texte.contains(S(attendu))) << attendu;
    EXPECT_EQ(imprime(e.QrEDatesFactures, S("LblDateDebut")), S("01/01/2024"));
    EXPECT_EQ(imprime(e.QrEDatesFactures, S("LblDateFin")), S("31/03/2024"));
    for (const char* nom : {"LblTitre", "LblDateDebut", "LblEtLe", "LblDateFin"})
        EXPECT_EQ(r.Impressions(S(nom)).front().CouleurTexte, CouleurAccent()) << nom;
    EXPECT_EQ(r.Impressions(S("LblColValidee")).front().CouleurFond, CouleurAccent());
    EXPECT_EQ(r.Impressions(S("LblColValidee")).front().CouleurTexte, QColor(Qt::white));
    // One mark for each of the first two invoices and two for the third make four. The word
    // boundaries leave out an X inside a longer word.
    EXPECT_EQ(texte.count(QRegularExpression(S("\\bX\\b"))), 4) << texte.toStdString();
}
