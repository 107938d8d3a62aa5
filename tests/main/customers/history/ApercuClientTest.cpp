/*
 * Turns a row of a customer's computed history into a preview and checks it at three stages: the
 * data prepared for it, the layout chosen, and the text of the PDF it prints. Documents are stored
 * first, then the history of 2024 is calculated and its cursor placed on one of them, since the
 * preparation takes the current row. The line table, the VAT table and the current document type
 * are globals that each preparation fills again, so they are read before the next one.
 */
#include "HistoriqueFixture.h"

#include "ApercuClient.h"
#include "EditionVente.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "QuickRep.h"
#include "RoutePDFVente.h"

using donnees::Champ;

struct ApercuHistorique : Historique {
    // The history of 2024 computed, on the listed document of that number.
    std::optional<TApercuClient> preparer(const QString& Num)
    {
        // These are EXPECT checks because ASSERT returns without a value, which a function with a
        // result does not allow. A failure here therefore goes on to the preparation, and the
        // caller's ASSERT on the optional is what stops the test.
        EXPECT_TRUE(calculer(QDate(2024, 1, 1), QDate(2024, 12, 31)));
        EXPECT_TRUE(clients->CdsFactClient.Locate(QStringLiteral("DF_NUM"), Num));
        return PreparerApercuClient(*histo);
    }
};

TEST_F(ApercuHistorique, TheLineTableTakesTheDiscountOfEachLine)
{
    // Three lines of 3 x 20.00 = 60.00 that differ only by discount: P takes 10 % or 6.00, M takes
    // an amount of 5.00, and A takes nothing.
    facture(QStringLiteral("FA-2024-00031"), QStringLiteral("FA"), {{3, 20, 24, "03", "P", 10}, {3, 20, 24, "03", "M", 5}, {3, 20, 24, "03", "A", 0}},
        {{QStringLiteral("CLI_CODE"), Acme}});
    const auto apercu = preparer(QStringLiteral("FA-2024-00031"));
    ASSERT_TRUE(apercu);
    // The preparation also sets the global document type, which other tests here read in the same
    // way.
    EXPECT_EQ(TypeDFCourant, QStringLiteral("FA"));
    // Each line: its discounted amount, its discount and its net, in cents.
    const long long attendu[][3] = {{5400, 600, 5400}, {5500, 500, 5500}, {6000, 0, 6000}};
    // The global line table filled by the preparation, not the stored lines.
    TClientDataSet& lignes = MdBaseFactDev->CdsLigFact;
    ASSERT_EQ(lignes.RecordCount(), 3);
    int i = 0;
    for (lignes.First(); !lignes.Eof(); lignes.Next(), ++i) {
        // Amounts are compared in whole cents, so the rounding of floating values cannot upset an
        // equality.
        EXPECT_EQ(cents(Champ(lignes, "DF_MNT_HT_REMISE").AsFloat()), attendu[i][0]) << i;
        EXPECT_EQ(cents(Champ(lignes, "DF_MNT_REMISE").AsFloat()), attendu[i][1]) << i;
        EXPECT_EQ(cents(Champ(lignes, "DF_MNT_LIG_TTC").AsFloat()), attendu[i][2]) << i;
        EXPECT_EQ(Champ(lignes, "FACTURER_TTC").AsString(), QStringLiteral("F")) << i;
    }
    // The breakdown of the one VAT rate: 20 % of 169.00.
    ASSERT_EQ(TabTVA.size(), 1u);
    // The base adds the three nets, 54.00 + 55.00 + 60.00 = 169.00, so the discounts are taken off
    // before the VAT of 33.80 is worked out.
    EXPECT_EQ(cents(TabTVA[0].BaseHT), 16900);
    EXPECT_EQ(cents(TabTVA[0].MontantTVA), 3380);
}

TEST_F(ApercuHistorique, TheVatLayoutFollowsTheDayTheCompanyBecameLiable)
{
    // The company becomes liable on 1 July 2024; the two invoices fall on the day before and on
    // the day itself, which shows that the first day counts as liable.
    assujetti(QDate(2024, 7, 1));
    // Both invoices store the same 100.00 and 120.00, so only their dates can explain a difference
    // in layout.
    facture(QStringLiteral("FA-2024-00031"), QStringLiteral("FA"), {{1, 100, 120}},
        {{QStringLiteral("CLI_CODE"), Acme}, {QStringLiteral("DF_DATE"), QDateTime(QDate(2024, 6, 30), QTime())}});
    facture(QStringLiteral("FA-2024-00032"), QStringLiteral("FA"), {{1, 100, 120}},
        {{QStringLiteral("CLI_CODE"), Acme}, {QStringLiteral("DF_DATE"), QDateTime(QDate(2024, 7, 1), QTime())}});
    const QString mention = QStringLiteral("TVA non applicable art. 293 B du CGI");
    for (const auto& [numero, avecTVA] : {std::pair{"FA-2024-00031", false}, std::pair{"FA-2024-00032", true}}) {
        const auto apercu = preparer(QString::fromLatin1(numero));
        ASSERT_TRUE(apercu);
        // The choice is checked in the prepared data and again in the layout built from it, so a
        // failure tells which of the two steps lost it.
        EXPECT_EQ(apercu->Document.AvecTVA, avecTVA) << numero;
        const auto edition = CreerApercuClient(*apercu);
        EXPECT_EQ(edition->Membre.AvecTVA(), avecTVA) << numero;
        // Each document prints to a file of its own name, so the second text cannot be read from
        // the first file.
        const QString texte = PdfTexte(pdf(*edition, QString::fromLatin1(numero) + QStringLiteral(".pdf")));
        // The exemption notice and the VAT breakdown exclude each other: a document carries one or
        // the other.
        EXPECT_EQ(texte.contains(mention), !avecTVA) << numero;
        EXPECT_TRUE(texte.contains(QString::fromLatin1(numero))) << numero;
        // With VAT the breakdown prints its 20 % of 100.00.
        EXPECT_EQ(texte.contains(QStringLiteral("20,00")), avecTVA) << numero;
    }
}

TEST_F(ApercuHistorique, SubtotalsOfGoodsAndServicesTakeTheGroupedLayout)
{
    // The service is entered before the goods, so finding the goods first can only come from the
    // grouping.
    facture(QStringLiteral("FA-2024-00031"), QStringLiteral("FA"), {{1, 100, 120, "03", "A", 0, "Services"}, {1, 50, 60, "03", "A", 0, "Biens"}},
        {{QStringLiteral("CLI_CODE"), Acme}});
    for (const auto& [sousTotaux, genre] : {std::pair{false, TGenreEdition::Vente}, std::pair{true, TGenreEdition::Regroupe}}) {
        // Set before the preparation, because the setting decides both the order of the lines and
        // the layout.
        ParamGeneraux->SetSousTotFact(sousTotaux);
        const auto apercu = preparer(QStringLiteral("FA-2024-00031"));
        ASSERT_TRUE(apercu);
        EXPECT_EQ(CreerApercuClient(*apercu)->Membre.Genre, genre) << sousTotaux;
        // The goods first when grouped, the order of entry otherwise.
        TClientDataSet& lignes = MdBaseFactDev->CdsLigFact;
        lignes.First();
        EXPECT_EQ(Champ(lignes, "TYP_ART").AsString(), sousTotaux ? QStringLiteral("Biens") : QStringLiteral("Services")) << sousTotaux;
    }
}

TEST_F(ApercuHistorique, ADepositPreviewsInColourOnItsInvoiceOfAnotherYear)
{
    // Black and white is asked for in the print settings, so a preview in colour shows that this
    // setting is not followed here.
    ParamImp->SetImpNoirEtBlanc(true);
    // Its invoice lies in the fiscal year 1.
    facture(QStringLiteral("FA-2026-00005"), QStringLiteral("FA"), {{1, 500, 600}},
        {{QStringLiteral("CLI_CODE"), Acme}, {QStringLiteral("ID_EXERCICE"), 1},
            {QStringLiteral("DF_DATE"), QDateTime(QDate(2024, 12, 1), QTime())}});
    // The deposit belongs to fiscal year 2 while the invoice named in DF_FACT_ASS belongs to year
    // 1, so a search limited to the deposit's own year would find no invoice. Its date, 2 April
    // 2024, puts it in the period calculated by preparer.
    inserer(QStringLiteral("FACTACT"),
        {{QStringLiteral("ID_EXERCICE"), 2}, {QStringLiteral("DF_NUM"), QStringLiteral("AC-2024-00001")}, {QStringLiteral("CLI_CODE"), Acme},
            {QStringLiteral("DF_MONTANT"), 120.0}, {QStringLiteral("DF_MONTANT_HT"), 100.0}, {QStringLiteral("DF_MONTANT_TVA"), 20.0},
            {QStringLiteral("DF_DATE_ACT"), QDate(2024, 4, 2)}, {QStringLiteral("DF_FACT_ASS"), QStringLiteral("FA-2026-00005")},
            {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("TYPE_ART"), QStringLiteral("Services")},
            {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_REGLEE"), QStringLiteral("F")},
            {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}});
    const auto apercu = preparer(QStringLiteral("AC-2024-00001"));
    ASSERT_TRUE(apercu);
    EXPECT_EQ(TypeDFCourant, QStringLiteral("AC"));
    EXPECT_FALSE(apercu->NoirEtBlanc);
    // Stops here if the invoice was not found, since the next line reads its number.
    ASSERT_FALSE(histo->TblFactures.IsEmpty());
    // The current row was the deposit, yet the invoice table holds the invoice it is attached to:
    // the customer printed comes from there.
    EXPECT_EQ(Champ(histo->TblFactures, "DF_NUM").AsString(), QStringLiteral("FA-2026-00005"));
    EXPECT_EQ(Champ(*apercu->Document.Donnees.Client, "CLI_RAISOC").AsString(), QStringLiteral("ACME"));
    const auto edition = CreerApercuClient(*apercu);
    EXPECT_EQ(edition->Membre.Genre, TGenreEdition::Acompte);
    // The flag is checked on the layout too, as it has to be carried over from the prepared data.
    EXPECT_FALSE(edition->NoirEtBlanc);
    // The deposit's own number, to its invoice's customer.
    const QString texte = PdfTexte(pdf(*edition));
    EXPECT_TRUE(texte.contains(QStringLiteral("AC-2024-00001")));
    EXPECT_TRUE(texte.contains(QStringLiteral("ACME")));
}

TEST_F(ApercuHistorique, ADocumentWhoseLegalCategoryIsGoneStillPreviews)
{
    // The document is given a legal category code that the test expects to match no stored
    // category; the invoice must be found all the same.
    facture(QStringLiteral("FA-2024-00031"), QStringLiteral("FA"), {{1, 100, 120}},
        {{QStringLiteral("CLI_CODE"), Acme}, {QStringLiteral("COD_CIV"), QStringLiteral("ZZZ")}});
    const auto apercu = preparer(QStringLiteral("FA-2024-00031"));
    ASSERT_TRUE(apercu);
    // A query that demanded a matching category would return no row here and leave the preview
    // without its document.
    EXPECT_FALSE(histo->TblFactures.IsEmpty());
    EXPECT_TRUE(PdfTexte(pdf(*CreerApercuClient(*apercu))).contains(QStringLiteral("FA-2024-00031")));
}

TEST_F(ApercuHistorique, AContractRowPreviewsNothing)
{
    facture(QStringLiteral("FA-2024-00031"), QStringLiteral("FA"), {{1, 100, 120}}, {{QStringLiteral("CLI_CODE"), Acme}});
    ASSERT_TRUE(calculer(QDate(2024, 1, 1), QDate(2024, 12, 31)));
    TClientDataSet& d = clients->CdsFactClient;
    // The type is changed in the computed rows only, after the calculation, so the row looks like
    // a contract while the stored invoice stays as it was.
    d.Edit();
    Champ(d, "DF_TYPE").SetAsString(QStringLiteral("CO"));
    d.Post();
    // A known value set beforehand, to show below that neither call touches the global type when
    // it has nothing to preview.
    TypeDFCourant = QStringLiteral("FA");
    EXPECT_FALSE(PreparerApercuClient(*histo));
    // No window step is queued, as none should open, and the refusal is silent: no error message
    // either.
    ApercuDocumentClient(*histo);
    EXPECT_EQ(TypeDFCourant, QStringLiteral("FA"));
    EXPECT_TRUE(messages.textsOf(ScriptedMessages::Kind::Erreur).isEmpty());
}

TEST_F(ApercuHistorique, ThePreviewsPdfButtonTakesTheHistorysDocumentWhileItIsShown)
{
    // Two documents, so that keeping the current row means something: a preview that moved the
    // cursor could end on the other one.
    piece(QStringLiteral("FA-2024-00031"), QStringLiteral("FA"), QDate(2024, 5, 2), 1, 100);
    piece(QStringLiteral("FA-2024-00032"), QStringLiteral("FA"), QDate(2024, 5, 3), 1, 200);
    ASSERT_TRUE(calculer(QDate(2024, 1, 1), QDate(2024, 12, 31)));
    TClientDataSet& d = clients->CdsFactClient;
    ASSERT_TRUE(d.Locate(QStringLiteral("DF_NUM"), QStringLiteral("FA-2024-00031")));
    // Remembered before the preview to check that the user finds the same row on return.
    const int ligne = d.RecNo();
    // The report the preview shows is titled with the document's number.
    TQuickRep rapport;
    rapport.ReportTitle = QStringLiteral("FA-2024-00031");
    // The question is put while the preview is open, the only time the history's document answers
    // for the PDF button. The step then rejects the window itself, which lets the call below
    // return.
    OnNextModal(QStringLiteral("FrmEdition"), [&rapport](QWidget* w) {
        const TChoixPDFVente choix = ChoisirPDFVente(QStringLiteral("FA"), rapport);
        EXPECT_EQ(choix.Numero, QStringLiteral("FA-2024-00031"));
        EXPECT_TRUE(choix.Creer);
        static_cast<QDialog*>(w)->reject();
    });
    // Blocks until the queued step closes the window, so what follows sees the state after the
    // preview.
    ApercuDocumentClient(*histo);
    EXPECT_EQ(d.RecNo(), ligne);
    // Closed, the preview leaves the route to the sales modules.
    EXPECT_FALSE(ChoisirPDFVente(QStringLiteral("FA"), rapport).Creer);
}

TEST_F(ApercuHistorique, EachKindPreviewsInTheLayoutOfItsFamily)
{
    // One row per document type, with the layout expected: invoice, quotation and order share the
    // sales layout, while the two kinds of credit note each have their own.
    struct Cas {
        const char* Numero;
        const char* Type;
        TGenreEdition Genre;
    };
    const Cas cas[] = {{"FA-2024-00031", "FA", TGenreEdition::Vente}, {"DV-2024-00031", "DV", TGenreEdition::Vente},
        {"BC-2024-00031", "BC", TGenreEdition::Vente}, {"AV-2024-00031", "AV", TGenreEdition::Avoir},
        {"AA-2024-00031", "AA", TGenreEdition::AvoirAcompte}};
    // All five are stored before the first calculation, with the same date and amount, so each
    // preparation has to pick its document by number among the others.
    for (const Cas& c : cas)
        piece(QString::fromLatin1(c.Numero), QString::fromLatin1(c.Type), QDate(2024, 5, 2), 1, 100);
    for (const Cas& c : cas) {
        const auto apercu = preparer(QString::fromLatin1(c.Numero));
        ASSERT_TRUE(apercu) << c.Numero;
        EXPECT_EQ(TypeDFCourant, QString::fromLatin1(c.Type)) << c.Numero;
        // Checks that the prepared data hold the document of the current row, and not merely one
        // of the right type.
        EXPECT_EQ(Champ(*apercu->Document.Donnees.Document, "DF_NUM").AsString(), QString::fromLatin1(c.Numero)) << c.Numero;
        const auto edition = CreerApercuClient(*apercu);
        EXPECT_EQ(edition->Membre.Genre, c.Genre) << c.Numero;
        EXPECT_TRUE(PdfTexte(pdf(*edition, QString::fromLatin1(c.Numero) + QStringLiteral(".pdf"))).contains(QString::fromLatin1(c.Numero)))
            << c.Numero;
    }
}
