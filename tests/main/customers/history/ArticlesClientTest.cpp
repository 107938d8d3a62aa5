/*
 * Adds up what a customer bought, article by article, from stored invoices and credit notes, and
 * checks the rows, the fees kept beside them and the window that shows both. The fixture stores
 * one article and places the customer table on ACME, the customer the calculation works on; each
 * test then stores its documents before calculating. The last test opens a second connection to
 * the same database to show that the work tables are private to each.
 */
#include "HistoriqueFixture.h"

#include "AutrePoste.h"
#include "FArticleClient.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"

#include <QLabel>

using donnees::Champ;
using Kind = ScriptedMessages::Kind;

namespace {

// A line of an article: its code, quantity and price excluding VAT.
struct TLigneArticle {
    // An empty code is stored as NULL by document(), which stands for a line typed without an
    // article.
    const char* Code;
    double Quantite, Prix;
};

} // namespace

// Builds on the history fixture, with a document() that takes article codes and a lignesArticles()
// that turns the result into texts to compare.
struct ArticlesClient : Historique {
    void SetUp() override
    {
        Historique::SetUp();
        if (HasFatalFailure())
            return;
        article(QStringLiteral("VIS"), QStringLiteral("Biens"), {{1, 1.2}}, {{QStringLiteral("ART_LIBCOURT"), QStringLiteral("Vis inox")}});
        // Reopened so that the table shows the rows stored by the fixture, then placed on the
        // customer, because CalculerArticlesClient receives no customer code.
        donnees::Rouvrir(clients->TblClient);
        ASSERT_TRUE(clients->TblClient.Locate(QStringLiteral("CLI_CODE"), Acme));
    }

    // A validated document of ACME with lines of articles, and its options when given.
    void document(const QString& Num, const QString& Type, std::initializer_list<TLigneArticle> Lignes, const ParametresSql& Options = {},
        const ParametresSql& Entete = {})
    {
        std::vector<TLigneStockee> lignes;
        // The price including VAT is derived at 20 %: 10.00 gives 12.00.
        for (const TLigneArticle& l : Lignes)
            lignes.push_back({l.Quantite, l.Prix, l.Prix * 1.2});
        ParametresSql entete = {{QStringLiteral("CLI_CODE"), Acme}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}};
        // The caller's header values replace the defaults, so a test gets a draft by passing
        // DF_VALIDE as F.
        remplacer(entete, Entete);
        // The base name is required: the document() declared here hides the inherited one.
        Factures::document(Num, Type, lignes, entete, Options);
        // The base call takes no article codes, so they are written afterwards, line by line. The
        // count starts at 1 and relies on lines being numbered from 1 in the order given.
        int n = 0;
        for (const TLigneArticle& l : Lignes)
            sql(QStringLiteral("UPDATE LIGNE_DF SET ART_CODE = :C WHERE DF_NUM = :N AND DF_TYPE = :T AND DF_LIG = :L"),
                {{QStringLiteral("C"), l.Code[0] ? QVariant(QString::fromLatin1(l.Code)) : QVariant()}, {QStringLiteral("N"), Num},
                    {QStringLiteral("T"), Type}, {QStringLiteral("L"), ++n}});
    }

    // Article, label, quantity, invoices, credit notes and net amount in cents, per row.
    QStringList lignesArticles()
    {
        QStringList l;
        TClientDataSet& a = histo->CdsArticleClient;
        // Walks the rows in the dataset's own order, so the comparisons in the tests check the
        // order too, and leaves the cursor at the end.
        for (a.First(); !a.Eof(); a.Next())
            l << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(Champ(a, "ART_CODE").AsString(), Champ(a, "ART_LIBCOURT").AsString())
                     .arg(Champ(a, "ART_QTE").AsFloat())
                     .arg(Champ(a, "NOMBRE_FACT").AsInteger())
                     .arg(Champ(a, "NOMBRE_AVOIR").AsInteger())
                     .arg(cents(Champ(a, "DF_MNT_TOT").AsFloat()));
        return l;
    }
};

TEST_F(ArticlesClient, AnArticleInvoicedTwiceAndCreditedOnceMakesOneRow)
{
    // 3 + 2 invoiced and 1 credited leave 4 pieces, or 40.00 at 10.00 each: two invoices and one
    // credit note in a single row.
    document(QStringLiteral("FA-2024-00021"), QStringLiteral("FA"), {{"VIS", 3, 10}});
    document(QStringLiteral("FA-2024-00022"), QStringLiteral("FA"), {{"VIS", 2, 10}});
    document(QStringLiteral("AV-2024-00021"), QStringLiteral("AV"), {{"VIS", 1, 10}});
    // Neither a draft nor a cancelled invoice sold anything.
    document(QStringLiteral("FA-2024-00023"), QStringLiteral("FA"), {{"VIS", 7, 10}}, {}, {{QStringLiteral("DF_VALIDE"), QStringLiteral("F")}});
    // Had the draft's 7 or the cancelled 9 been counted, the quantity of 4 expected below would be
    // exceeded.
    document(QStringLiteral("FA-2024-00024"), QStringLiteral("FA"), {{"VIS", 9, 10}}, {}, {{QStringLiteral("DF_ANNULEE"), QStringLiteral("T")}});
    ASSERT_TRUE(histo->CalculerArticlesClient());
    EXPECT_EQ(lignesArticles(), QStringList{QStringLiteral("VIS|Vis inox|4|2|1|4000")});
}

TEST_F(ArticlesClient, ACodeMissingFromTheArticlesOrEmptyIsNamedSo)
{
    // Three cases in one invoice: a code that is not among the articles, no code at all, and a
    // known article.
    document(QStringLiteral("FA-2024-00021"), QStringLiteral("FA"), {{"DISPARU", 1, 5}, {"", 2, 4}, {"VIS", 1, 1}});
    ASSERT_TRUE(histo->CalculerArticlesClient());
    // The unknown code keeps its own row and text, apart from the line without a code: 1 x 5.00
    // and 2 x 4.00. The empty code comes first, then the others in alphabetical order.
    EXPECT_EQ(lignesArticles(),
        (QStringList{QString::fromUtf8("|Référence article non renseignée|2|1|0|800"),
            QString::fromUtf8("DISPARU|Référence non trouvée dans le fichier Articles|1|1|0|500"), QStringLiteral("VIS|Vis inox|1|1|0|100")}));
}

TEST_F(ArticlesClient, TheFeesOfTheCreditNotesComeOffTheInvoicesWhateverTheirOrder)
{
    // The credit note comes first.
    document(QStringLiteral("AV-2024-00021"), QStringLiteral("AV"), {{"VIS", 1, 10}}, {{QStringLiteral("DF_FRAIS_PORT"), 4.0}});
    document(QStringLiteral("FA-2024-00021"), QStringLiteral("FA"), {{"VIS", 3, 10}},
        {{QStringLiteral("DF_FRAIS_PORT"), 10.0}, {QStringLiteral("DF_FRAIS_DOSSIER"), 2.5}});
    ASSERT_TRUE(histo->CalculerArticlesClient());
    TClientDataSet& s = histo->CdsArticleClientFFE;
    // Fees are not tied to an article, so they sit in a separate dataset with one row for the
    // whole customer.
    ASSERT_EQ(s.RecordCount(), 1);
    // 10.00 of carriage invoiced less 4.00 credited leaves 6.00; the credit note has no file fee,
    // so the 2.50 stays whole.
    EXPECT_EQ(cents(Champ(s, "MNT_FDP").AsFloat()), 600);
    EXPECT_EQ(cents(Champ(s, "MNT_FDD").AsFloat()), 250);
    EXPECT_EQ(Champ(s, "NBR_FACT").AsInteger(), 1);
    EXPECT_EQ(Champ(s, "NBR_AVOIR").AsInteger(), 1);

    OnNextModal(QStringLiteral("FrmArticleClient"), [](QWidget* w) {
        // The window must show the same 6,00 although the calculation has already run once above,
        // so earlier results must not be added in again.
        EXPECT_EQ(Control<QLabel>(w, QStringLiteral("LblFraisPort"))->text().trimmed(), QStringLiteral("6,00"));
        EXPECT_FALSE(Control<QLabel>(w, QStringLiteral("LblPanierMoyen"))->isVisible());
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    // The free function that opens the window, not the module's method of the same name; it
    // returns once the queued step has closed it.
    CalculerArticlesClient(nullptr, *histo);
}

TEST_F(ArticlesClient, ALineDiscountAndAGlobalDiscountAreShownApart)
{
    // One line of 10 x 10.00 = 100.00 with a global discount of 10 % on the document.
    document(QStringLiteral("FA-2024-00021"), QStringLiteral("FA"), {{"VIS", 10, 10}}, {},
        {{QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("P")}, {QStringLiteral("DF_REMISE"), 10.0}});
    // document() has no way to give a line discount, so 20.00 is set on the stored line before the
    // calculation.
    sql(QStringLiteral("UPDATE LIGNE_DF SET DF_TYPE_REMISE = 'M', DF_REMISE = 20 WHERE DF_NUM = 'FA-2024-00021'"));
    ASSERT_TRUE(histo->CalculerArticlesClient());
    TClientDataSet& a = histo->CdsArticleClient;
    EXPECT_EQ(cents(Champ(a, "MNT_BRUT").AsFloat()), 10000);
    EXPECT_EQ(cents(Champ(a, "ART_REMISE").AsFloat()), 2000);
    // The global discount applies to what the line discount leaves: 10 % of 80.00 is 8.00, not
    // 10.00, and the net is 72.00.
    EXPECT_EQ(cents(Champ(a, "MNT_REMISE_GLO").AsFloat()), 800);
    EXPECT_EQ(cents(Champ(a, "DF_MNT_TOT").AsFloat()), 7200);
}

TEST_F(ArticlesClient, NothingBoughtGivesTheErrorAndNoWindow)
{
    // ACME has no document yet. No window step is queued, as the error must come in place of the
    // window.
    CalculerArticlesClient(nullptr, *histo);
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucun historique pour ce client")});
}

TEST_F(ArticlesClient, EachAttachmentSeesOnlyItsOwnSalesByArticle)
{
    document(QStringLiteral("FA-2024-00021"), QStringLiteral("FA"), {{"VIS", 3, 10}});
    // A second connection to the same database file plays the other workstation; its transactions
    // are handled by hand, apart from those of the fixture.
    TDatabase autre;
    autre.DatabaseName = QStringLiteral("autre poste");
    autre.Location = base().Location;
    autre.Open();
    autre.StartTransaction();
    autre.ExecSQL(QStringLiteral("EXECUTE PROCEDURE ARTICLES_CLIENT('C0001', 'FA')"));
    // The commit matters: rows left uncommitted would be hidden from the first connection in any
    // case, and the test would prove nothing.
    autre.Commit();
    // The other workstation's rows, committed, are not this one's.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ART_CLIENT")).toInt(), 0);
    ASSERT_TRUE(histo->CalculerArticlesClient());
    // One article sold, so one row: the other connection's result is not counted in.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ART_CLIENT")).toInt(), 1);
    // Nor are this one's the other's, which keeps its own.
    autre.StartTransaction();
    // Deletes without a condition, so any row of the first connection that it could see would go
    // too; the count below must stay at 1.
    autre.ExecSQL(QStringLiteral("DELETE FROM ART_CLIENT"));
    autre.Commit();
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ART_CLIENT")).toInt(), 1);
    // The dashboard's work table, which PURGE_TMP_TB empties, is the attachment's own too.
    autre.StartTransaction();
    // Committed like the rows before, then looked for from the first connection, which must find
    // none.
    autre.ExecSQL(QStringLiteral("INSERT INTO TMP_TB (NATURE, DF_NUM, DF_TYPE) VALUES ('FA', 'FA-2024-00021', 'FA')"));
    autre.Commit();
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TMP_TB")).toInt(), 0);
}
