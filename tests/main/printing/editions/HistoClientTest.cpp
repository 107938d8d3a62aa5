/*
 * Checks the printed customer history, then the black-and-white mode of several editions. The
 * fixture writes customer CL001 to the database and fills two in-memory datasets of the client
 * module; a test may change these before it makes its report. The report is then rendered with
 * pdf, or laid out alone with preparer, and only afterwards do the tests read it back, from the
 * text of the PDF or from the record of printed items that Releve gives. The last test looks at
 * page images instead and searches them for pixels of a given colour.
 */
#include "EditionListe.h"
#include "EditionsFixture.h"
#include "FDatesFacturesPDF.h"
#include "FEAlerteFacturesPDF.h"
#include "FEAlerteStockPDF.h"
#include "FEArticlesPDF.h"
#include "FEArticles_TousPDF.h"
#include "FEHistoClient.h"
#include "FEHistoClientPDF.h"

#include <functional>

namespace {

// A start date equal to this one prints no period. It is an ordinary date, so a history that
// really starts on that day loses its period line too.
const QDate SansPeriode(2009, 1, 1);

} // namespace

// The customer CL001, Martin, of that civility, with a head-office address, its dashboard and
// two documents, as the history's computation leaves them.
struct HistoClient : Editions {
    void SetUp() override
    {
        Editions::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // tested here before clients is used.
        if (HasFatalFailure())
            return;
        client(0);
        TClientDataSet& tableau = clients->CdsTablBord;
        tableau.CreateDataSet();
        tableau.Append();
        tableau.FieldByName(S("DEVIS")).SetAsInteger(2);
        tableau.FieldByName(S("MNT_DEVIS")).SetAsFloat(1500);
        tableau.FieldByName(S("FACT_VAL")).SetAsInteger(1);
        tableau.FieldByName(S("MNT_FACT_VAL_TTC")).SetAsFloat(240);
        // Zero is set on purpose: the test of the document lines expects this amount to print as
        // "-".
        tableau.FieldByName(S("MNT_FACT_BROU")).SetAsFloat(0);
        tableau.Post();
        TClientDataSet& documents = clients->CdsFactClient;
        documents.CreateDataSet();
        document("FA-2024-00001", "T", "F", "F", 200);
        // Each flag is the opposite of the first document's, so that every flag column has to
        // print both "Oui" and "Non".
        document("DV-2024-00001", "F", "T", "T", 1500);
    }

    void client(int Civilite)
    {
        sql(S("UPDATE OR INSERT INTO CLIENT (CLI_CODE, COD_CIV, CLI_RAISOC, CIVILITE) VALUES ('CL001', 'PP', 'Martin', :C) MATCHING (CLI_CODE)"),
            {{S("C"), Civilite}});
        sql(S("UPDATE OR INSERT INTO CLI_ADR_SIEGE (CLI_CODE, CLI_ADR1, CLI_CP, CLI_VILLE, CLI_PAYS) "
              "VALUES ('CL001', '3 rue des Lilas', '44000', 'NANTES', 'France') MATCHING (CLI_CODE)"));
        sql(S("UPDATE OR INSERT INTO CLI_ADR (CLI_CODE, CLI_CP, CLI_VILLE) VALUES ('CL001', '44000', 'NANTES') MATCHING (CLI_CODE)"));
        // Runs after the rows above are written. A test may call client again with another
        // civility, so each query is closed before it gets its parameter and is opened anew.
        for (TSQuery* q : {&clients->TblCliAdr, &clients->TblCliAdrSiege}) {
            q->Close();
            q->ParamByName(S("CLI_CODE")).SetAsString(S("CL001"));
            q->Open();
        }
    }

    // Appends one line to the history, which needs CdsFactClient to have been created already. The
    // flags are the texts "T" and "F". VAT is 20 % of the net amount: 200 gives 40 of VAT and 240
    // in total.
    void document(const char* Numero, const char* Validee, const char* Reglee, const char* Annulee, double Montant)
    {
        TClientDataSet& d = clients->CdsFactClient;
        d.Append();
        d.FieldByName(S("DF_NUM")).SetAsString(S(Numero));
        d.FieldByName(S("TYPE_DF")).SetAsString(S("Facture"));
        d.FieldByName(S("DF_REFERENCE")).SetAsString(S("Cuisine"));
        // Qt takes an invalid time with a valid date as midnight, so this is the start of 15 March
        // 2024.
        d.FieldByName(S("DF_DATE")).SetAsDateTime(QDateTime(QDate(2024, 3, 15), QTime()));
        d.FieldByName(S("DF_VALIDEE")).SetAsString(S(Validee));
        d.FieldByName(S("DF_REGLEE")).SetAsString(S(Reglee));
        d.FieldByName(S("DF_ANNULEE")).SetAsString(S(Annulee));
        d.FieldByName(S("DF_MONTANT")).SetAsFloat(Montant);
        d.FieldByName(S("DF_MONTANT_TVA")).SetAsFloat(Montant * 0.2);
        d.FieldByName(S("DF_MONTANT_TTC")).SetAsFloat(Montant * 1.2);
        d.Post();
    }

    // Makes the PDF form but returns it as its base type. The default period, the whole of 2024,
    // contains the date of the documents. Keep the returned pointer as long as a reference from
    // Releve is in use.
    static std::unique_ptr<TFrmEHistoClient> histo(const QDate& Debut = QDate(2024, 1, 1), const QDate& Fin = QDate(2024, 12, 31),
        bool EnAttente = false, double Solde = 0, bool NoirEtBlanc = false)
    {
        return std::make_unique<TFrmEHistoClientPDF>(*MdClient, S("CL001"), S("Martin"), Debut, Fin, EnAttente, Solde, NoirEtBlanc);
    }
};

TEST_F(HistoClient, TheFirstOfJanuary2009MeansNoPeriodWhateverTheEnd)
{
    // The end date must not matter: a null date, the special date itself and an ordinary date all
    // give the same result.
    for (const QDate& fin : {QDate(), SansPeriode, QDate(2024, 12, 31)}) {
        SCOPED_TRACE(fin.toString().toStdString());
        auto e = histo(SansPeriode, fin);
        const QString texte = PdfTexte(pdf(e->QrHistoClient));
        for (const char* nom : {"LblPeriode", "LblDateDebut", "LblAu", "LblDateFin"})
            EXPECT_FALSE(aImprime(e->QrHistoClient, S(nom))) << nom;
        EXPECT_FALSE(texte.contains(S("Période du"))) << texte.toStdString();
        // The title shows that the page did print, so the absences checked above are not those of
        // an empty document.
        EXPECT_TRUE(texte.contains(S("HISTORIQUE CLIENT")));
    }
    auto e = histo(QDate(2024, 1, 1), QDate(2024, 6, 30));
    const QString texte = PdfTexte(pdf(e->QrHistoClient));
    EXPECT_TRUE(texte.contains(S("Période du :")));
    EXPECT_EQ(imprime(e->QrHistoClient, S("LblDateDebut")), S("01/01/2024"));
    EXPECT_EQ(imprime(e->QrHistoClient, S("LblDateFin")), S("30/06/2024"));
}

TEST_F(HistoClient, TheBalancePrintsItsSectionInItsColour)
{
    // The hexadecimal value holds blue, green and red in that order: $CC is the red 204, $DB the
    // green 219 and $46 the blue 70.
    const QColor turquoise(204, 219, 70); // $46DBCC
    struct Cas {
        double solde;
        bool noirEtBlanc;
        const char* texte;
        QColor couleur;
    };
    // Only a balance below zero changes colour, so zero prints like a positive amount. In black
    // and white the negative one is black instead of red.
    const Cas cas[] = {
        {0, false, "0,00 €", turquoise},
        {-12.5, false, "-12,50 €", Qt::red},
        {1234.5, false, "1 234,50 €", turquoise},
        {-12.5, true, "-12,50 €", Qt::black},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        auto e = histo(QDate(2024, 1, 1), QDate(2024, 12, 31), false, c.solde, c.noirEtBlanc);
        const QString texte = PdfTexte(pdf(e->QrHistoClient));
        const auto solde = e->QrHistoClient.Releve().Impressions(S("LblSolde"));
        // The balance must print once only; the check also guards the calls to front below.
        ASSERT_EQ(solde.size(), 1u);
        EXPECT_EQ(solde.front().Texte, S(c.texte));
        EXPECT_EQ(solde.front().CouleurTexte, c.couleur);
        EXPECT_TRUE(texte.contains(S(c.texte)));
    }
}

TEST_F(HistoClient, TheCivilityStartsTheAddressColumn)
{
    struct Cas {
        int civilite;
        const char* texte; // empty: no civility prints
    };
    const Cas cas[] = {{0, ""}, {1, "Mle"}, {2, "Mme"}, {3, "M."}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.civilite);
        client(c.civilite);
        auto e = histo();
        preparer(e->QrHistoClient);
        const TReleve& r = e->QrHistoClient.Releve();
        // The left edge of the street line is the reference for the column. Without a civility the
        // name starts on that edge; with one, the civility takes the edge and the name moves to
        // its right.
        const int gaucheAdresse = r.Impressions(S("DbCliAdr1")).front().Geometrie.left();
        const QRect nom = r.Impressions(S("LblRaisoc")).front().Geometrie;
        EXPECT_EQ(r.Impressions(S("DbCliAdr1")).front().Texte, S("3 rue des Lilas"));
        EXPECT_EQ(imprime(e->QrHistoClient, S("LblRaisoc")), S("Martin"));
        if (*c.texte == '\0') {
            EXPECT_FALSE(aImprime(e->QrHistoClient, S("LblCivilite")));
            EXPECT_EQ(nom.left(), gaucheAdresse);
        } else {
            const QRect civilite = r.Impressions(S("LblCivilite")).front().Geometrie;
            EXPECT_EQ(imprime(e->QrHistoClient, S("LblCivilite")), S(c.texte));
            EXPECT_EQ(civilite.left(), gaucheAdresse);
            // Left plus width is the first position after the civility, so the strict comparison
            // asks for at least one free unit before the name.
            EXPECT_GT(nom.left(), civilite.left() + civilite.width());
        }
    }
}

TEST_F(HistoClient, EachDocumentLineSaysYesOrNoForItsFlags)
{
    auto e = histo(QDate(2024, 1, 1), QDate(2024, 12, 31), true);
    const QString texte = PdfTexte(pdf(e->QrHistoClient));
    const TReleve& r = e->QrHistoClient.Releve();
    struct Attendu {
        const char* nom;
        const char* premier;
        const char* second;
    };
    // The first text belongs to the invoice and the second to the quote, in the order in which
    // SetUp appended them.
    for (const Attendu& a : {Attendu{"LblValide", "Oui", "Non"}, Attendu{"LblAccRefus", "Non", "Oui"}, Attendu{"LblAnnule", "Non", "Oui"}}) {
        const auto lignes = r.Impressions(S(a.nom));
        ASSERT_EQ(lignes.size(), 2u) << a.nom;
        EXPECT_EQ(lignes[0].Texte, S(a.premier)) << a.nom;
        EXPECT_EQ(lignes[1].Texte, S(a.second)) << a.nom;
    }
    // This is the first document's total, 200 × 1.2; the second one's would be 1 800,00.
    EXPECT_EQ(imprime(e->QrHistoClient, S("DbDF_MONTANT_TTC")), S("240,00"));
    EXPECT_EQ(imprime(e->QrHistoClient, S("DbDEVIS")), S("2"));
    EXPECT_EQ(imprime(e->QrHistoClient, S("DbMNT_DEVIS")), S("1 500,00"));
    EXPECT_EQ(imprime(e->QrHistoClient, S("DbMNT_FACT_BROU")), S("-"));
    EXPECT_EQ(imprime(e->QrHistoClient, S("DbCliCode")), S("CL001"));
    for (const char* attendu : {"FACTURES EN ATTENTE DE REGLEMENT", "Rarod ou BdC en cours ou acceptés", "Avoirs non remboursés", "Acc.Refus"})
        EXPECT_TRUE(texte.contains(S(attendu))) << attendu;
    EXPECT_EQ(e->QrHistoClient.ReportTitle, S("Historique client"));

    auto toutes = histo(QDate(2024, 1, 1), QDate(2024, 12, 31), false);
    EXPECT_FALSE(PdfTexte(pdf(toutes->QrHistoClient)).contains(S("FACTURES EN ATTENTE DE REGLEMENT")));
}

TEST_F(HistoClient, TheIdentityAndDashboardPrintOnTheFirstPageOnly)
{
    // Adds 78 lines to the two from SetUp, which makes the 80 counted below and enough to fill
    // more than one page. Numbers are padded to five digits, as in FA-2024-00003.
    for (int n = 3; n <= 80; ++n)
        document(QStringLiteral("FA-2024-%1").arg(n, 5, 10, QLatin1Char('0')).toLatin1().constData(), "T", "F", "F", 10);
    auto e = histo();
    preparer(e->QrHistoClient);
    const TReleve& r = e->QrHistoClient.Releve();
    // With a single page, the checks on the header would prove nothing.
    ASSERT_GE(r.Pages, 2);
    const auto entetes = r.ImpressionsBande(S("QrBandEntete"));
    ASSERT_EQ(entetes.size(), 1u);
    EXPECT_EQ(entetes.front().Page, 1);
    EXPECT_EQ(int(r.ImpressionsBande(S("QrBandColonnes")).size()), r.Pages);
    EXPECT_EQ(int(r.Impressions(S("DbDF_NUM")).size()), 80);
    // A second pass starts again with the header.
    e->QrHistoClient.Preparer();
    EXPECT_EQ(e->QrHistoClient.Releve().ImpressionsBande(S("QrBandEntete")).size(), 1u);
}

TEST_F(HistoClient, EveryOtherDashboardRowIsShadedInColourOnly)
{
    const QColor grise(243, 244, 244); // $F4F4F3
    for (bool noirEtBlanc : {false, true}) {
        SCOPED_TRACE(noirEtBlanc);
        auto e = histo(QDate(2024, 1, 1), QDate(2024, 12, 31), true, 0, noirEtBlanc);
        preparer(e->QrHistoClient);
        const TReleve& r = e->QrHistoClient.Releve();
        for (int ligne = 1; ligne <= 9; ++ligne) {
            // Rows 1, 3, 5, 7 and 9 are shaded in colour; in black and white all nine stay white.
            const bool grisee = !noirEtBlanc && ligne % 2 == 1;
            EXPECT_EQ(r.Impressions(S("ShpLigne%1").arg(ligne)).front().CouleurFond, grisee ? grise : QColor(Qt::white)) << ligne;
        }
        const auto cellule = r.Impressions(S("LblTabNombre")).front();
        EXPECT_EQ(cellule.CouleurFond, noirEtBlanc ? QColor(Qt::white) : CouleurAccent());
        // The cell's background turns white in black and white, so its white text has to turn dark
        // to stay readable.
        EXPECT_EQ(cellule.CouleurTexte, noirEtBlanc ? QColor(26, 26, 26) : QColor(Qt::white));
        EXPECT_EQ(r.Impressions(S("LblColDF_NUM")).front().CouleurTexte, noirEtBlanc ? QColor(26, 26, 26) : QColor(Qt::white));
        EXPECT_EQ(r.Impressions(S("LblTitre")).front().CouleurTexte, noirEtBlanc ? QColor(Qt::black) : CouleurAccent());
        EXPECT_EQ(r.Impressions(S("LblEnAttente")).front().CouleurTexte, noirEtBlanc ? QColor(Qt::black) : QColor(231, 18, 142));
    }
}

namespace {

// A member made for a test, with the report it exports.
struct TMembre {
    // Owns the form while its type is forgotten; shared_ptr still destroys it as the type it was
    // made with. The report is a member of that form, so rapport is valid only while objet lives.
    std::shared_ptr<void> objet;
    TQuickRep* rapport;
};
// Makes a form from the arguments and points to the report chosen by the member pointer. Arguments
// are taken by value, so a module that must be passed by reference comes wrapped in std::ref.
template <class T, class... Arguments> TMembre Membre(TQuickRep T::*Rapport, Arguments... A)
{
    auto objet = std::make_shared<T>(A...);
    return {objet, &(objet.get()->*Rapport)};
}

} // namespace

TEST_F(HistoClient, NoEditionPrintsItsAccentColourInBlackAndWhite)
{
    article(S("A1"), {{S("ART_GESTION_STOCK"), S("T")}});
    mouvement(S("A1"), S("Entree"), 5, 10);
    ouvrirArticle(S("A1"));
    articles->TblArticlesEdition.Open();
    const QColor jaune(0, 194, 242); // $F2C200, the article sheet's title
    struct Cas {
        const char* nom;
        // A function rather than a ready form, because each colour mode needs a newly made one.
        std::function<TMembre(bool)> faire;
        QColor couleurTitre;
    };
    const Cas cas[] = {
        {"article sheet", [](bool nb) { return Membre(&TFrmEArticlesPDF::QrEArticles, std::ref(*MdArticles), nb); }, jaune},
        {"list of articles", [](bool nb) { return Membre(&TFrmEArticles_TousPDF::QrEArticles, std::ref(*MdArticles), nb); }, CouleurAccent()},
        {"overdue documents", [](bool nb) { return Membre(&TFrmEAlerteFacturesPDF::QrEFactures, nb); }, CouleurAccent()},
        {"stock alert", [](bool nb) { return Membre(&TFrmEAlerteStockPDF::QrEStock, nb); }, CouleurAccent()},
        {"invoices between two dates", [](bool nb) { return Membre(&TFrmEDatesFacturesPDF::QrEDatesFactures, nb, S("01/01/2024"), S("31/03/2024")); },
            CouleurAccent()},
        {"customer history",
            [](bool nb) {
                return Membre(&TFrmEHistoClientPDF::QrHistoClient, std::ref(*MdClient), S("CL001"), S("Martin"), QDate(2024, 1, 1),
                    QDate(2024, 12, 31), true, -5.0, nb);
            },
            CouleurAccent()},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (bool noirEtBlanc : {false, true}) {
            const TMembre m = c.faire(noirEtBlanc);
            // The counter gives each output its own file, from membre1.pdf to membre12.pdf for six
            // editions in two modes. Only the first page is examined.
            const QImage page = PdfImage(pdf(*m.rapport, S("membre%1.pdf").arg(++n)), 1);
            ASSERT_FALSE(page.isNull());
            // Both colours must be present in colour and wholly absent in black and white. The
            // checks differ only for the article sheet, whose title does not use the accent
            // colour.
            EXPECT_EQ(pixels(page, CouleurAccent()) > 0, !noirEtBlanc);
            EXPECT_EQ(pixels(page, c.couleurTitre) > 0, !noirEtBlanc);
        }
    }
}
