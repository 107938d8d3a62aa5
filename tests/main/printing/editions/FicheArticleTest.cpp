/*
 * Checks the article sheet in its two forms, the printed one and the PDF one, against rows written
 * for each case. Each test inserts an article, adds stock movements if needed, opens it on the
 * shared module and only then builds the form. What was printed is read by component name or from
 * the text of the PDF. The tests cover services, stock totals, code lookups, the height of the
 * header and the labels.
 */
#include "EditionsFixture.h"
#include "FEArticles.h"
#include "FEArticlesPDF.h"

TEST_F(Editions, AServiceSheetShowsItsCostsAndNoEcoParticipationNorStock)
{
    // Stock management is on and a movement exists, so the missing stock block can only come from
    // the article being a service.
    article(S("PREST1"), {{S("TYPE_ART"), S("Services")}, {S("ECO_PART"), S("AUCUN")}, {S("ART_GESTION_STOCK"), S("T")}});
    mouvement(S("PREST1"), S("Entree"), 5, 10);
    ouvrirArticle(S("PREST1"));
    TFrmEArticlesPDF e(*MdArticles, false);
    const QString texte = PdfTexte(pdf(e.QrEArticles));
    EXPECT_TRUE(texte.contains(S("Frais associés à la prestation"))) << texte.toStdString();
    EXPECT_FALSE(texte.contains(S("Prix d'achat ou prix unitaire (€ HT)")));
    for (const char* absent : {"Eco-participation", "Aucune éco-participation", "Gestion de Stock", "Stock Limite", "Produits/Articles en stock",
             "Entrée de stock", "Sortie de stock", "Prix Achat Moyen"})
        EXPECT_FALSE(texte.contains(S(absent))) << absent;
    EXPECT_TRUE(texte.contains(S("Public")));
}

// Checks the quantities and average prices of the stock block, including the cases where one side
// has no movement or the entries cancel out. A blank and a printed zero are different results
// here.
TEST_F(Editions, TheStockBlockAddsUpTheArticlesMovements)
{
    struct Mouvement {
        const char* type;
        double quantite, prix;
    };
    struct Cas {
        const char* nom;
        std::vector<Mouvement> mouvements;
        const char *entree, *sortie, *somme, *prixEntree, *prixSortie;
    };
    // In the second case the entries are 10 + 10 = 20, less 4 out leaves 16, and the entry price
    // is (80 + 100) / 20 = 9. With exits alone the entry quantity is blank but its price reads
    // 0,00. With 3 - 3 the quantity is 0,00 and the price is blank, there being no quantity to
    // divide by.
    const Cas cas[] = {
        {"exits only", {{"Sortie", 5, 12}}, "", "5,00", "-5,00", "0,00", "12,00"},
        {"entries and exits", {{"Entree", 10, 8}, {"Entree", 10, 10}, {"Sortie", 4, 15}}, "20,00", "4,00", "16,00", "9,00", "15,00"},
        {"entries adding up to nothing", {{"Entree", 3, 10}, {"Entree", -3, 10}}, "0,00", "0,00", "0,00", "", "0,00"},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new code for each case keeps the movements of the earlier ones out of its totals.
        const QString code = S("STK%1").arg(++n);
        article(code, {{S("ART_GESTION_STOCK"), S("T")}});
        for (const Mouvement& m : c.mouvements)
            mouvement(code, S(m.type), m.quantite, m.prix);
        ouvrirArticle(code);
        TFrmEArticles e(*MdArticles, false);
        preparer(e.QrEArticles);
        EXPECT_EQ(imprime(e.QrEArticles, S("DbEntree")), S(c.entree));
        EXPECT_EQ(imprime(e.QrEArticles, S("DbSortie")), S(c.sortie));
        EXPECT_EQ(imprime(e.QrEArticles, S("DbSomme")), S(c.somme));
        EXPECT_EQ(imprime(e.QrEArticles, S("DbPrixEntree")), S(c.prixEntree));
        EXPECT_EQ(imprime(e.QrEArticles, S("DbPrixSortie")), S(c.prixSortie));
        // An empty text is also what imprime gives for a component that did not print, so this
        // confirms that the blank entry quantity was really printed.
        EXPECT_TRUE(aImprime(e.QrEArticles, S("DbEntree")));
    }
}

// Supplier and contribution are stored as codes and printed with their names. The two behave
// differently on an unknown code: the supplier's is still shown, followed by a bare dash, while
// the contribution's is replaced by "Non renseignée".
TEST_F(Editions, TheSupplierAndTheEcoParticipationAreLookedUpByTheirCodes)
{
    inserer(S("FOURNISSEUR"), {{S("FOU_CODE"), S("F0001")}, {S("FOU_RAISOC"), S("Bois & Co")}});
    inserer(S("ECO_PART"), {{S("CODE"), S("DEEE")}, {S("LIBELLE"), S("Équipements électriques")}, {S("MONTANT"), 2.5}});
    struct Cas {
        const char* nom;
        QVariant fournisseur, ecoPart;
        const char *texteFournisseur, *texteEcoPart;
    };
    // A null QVariant writes a database null and S("") an empty string; for the supplier both must
    // read "Non renseigné".
    const Cas cas[] = {
        {"no supplier, unknown code", QVariant(), S("INCONNU"), "Non renseigné", "Non renseignée"},
        {"both known", S("F0001"), S("DEEE"), "F0001 - Bois & Co", "DEEE - Équipements électriques"},
        {"empty supplier, no eco-participation", S(""), QVariant(), "Non renseigné", "Non renseignée"},
        {"supplier code not in the suppliers", S("F9999"), S("DEEE"), "F9999 -", "DEEE - Équipements électriques"},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString code = S("ART%1").arg(++n);
        article(code, {{S("FOU_CODE"), c.fournisseur}, {S("ECO_PART"), c.ecoPart}});
        ouvrirArticle(code);
        TFrmEArticlesPDF e(*MdArticles, false);
        // Writing the PDF also prepares the report, so it has to come before the component texts
        // are read below.
        const QString texte = PdfTexte(pdf(e.QrEArticles));
        EXPECT_EQ(imprime(e.QrEArticles, S("LblFournisseurVal")), S(c.texteFournisseur));
        EXPECT_EQ(imprime(e.QrEArticles, S("LblEcoPartVal")), S(c.texteEcoPart));
        EXPECT_TRUE(texte.contains(S(c.texteFournisseur)));
        EXPECT_TRUE(texte.contains(S(c.texteEcoPart)));
        EXPECT_TRUE(texte.contains(S("Prix d'achat ou prix unitaire")));
        EXPECT_FALSE(texte.contains(S("Frais associés")));
    }
}

// The header band closes up when stock lines are left out, and the vertical rule and the note must
// follow. Each case gives the expected rule height, band height and note position, along with the
// lines that should remain.
TEST_F(Editions, TheHeaderBandShrinksToWhatRemainsOfTheSheet)
{
    struct Cas {
        const char* nom;
        const char* type;
        const char* gestion;
        bool mouvement;
        int regle, bande, note;
        const char* gestionLue; // empty: the line is gone
        bool limite, bloc;
    };
    // The note's top is the rule's height plus 10 for goods, as in 360 and 370, and plus 20 for
    // services, 320 and 340. The first and last cases have a movement but show no stock block, so
    // a movement alone is not enough.
    const Cas cas[] = {
        {"goods, stock not managed", "Biens", "F", true, 360, 390, 370, "Non", false, false},
        {"goods, stock managed, no movement", "Biens", "T", false, 390, 410, 400, "Oui", true, false},
        {"goods, stock managed, with movements", "Biens", "T", true, 386, 416, 396, "Oui", true, true},
        {"services", "Services", "T", true, 320, 350, 340, "", false, false},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString code = S("H%1").arg(++n);
        article(code, {{S("TYPE_ART"), S(c.type)}, {S("ART_GESTION_STOCK"), S(c.gestion)}, {S("ART_STOCK_LIMITE"), 4.0}});
        if (c.mouvement)
            mouvement(code, S("Entree"), 8, 10);
        ouvrirArticle(code);
        TFrmEArticles e(*MdArticles, false);
        preparer(e.QrEArticles);
        const TReleve& r = e.QrEArticles.Releve();
        // Exactly one header is required before front() is used, which would be undefined on an
        // empty list.
        ASSERT_EQ(r.ImpressionsBande(S("QrBandEntete")).size(), 1u);
        EXPECT_EQ(r.ImpressionsBande(S("QrBandEntete")).front().Hauteur, c.bande);
        EXPECT_EQ(r.Impressions(S("ShpVertical")).front().Geometrie.height(), c.regle);
        EXPECT_EQ(r.Impressions(S("LblNote")).front().Geometrie.top(), c.note);
        // For services the expected text is empty, which matches because imprime returns an empty
        // string for a component that did not print.
        EXPECT_EQ(imprime(e.QrEArticles, S("LblGestionStockVal")), S(c.gestionLue));
        EXPECT_EQ(aImprime(e.QrEArticles, S("DbStockLimite")), c.limite);
        EXPECT_EQ(aImprime(e.QrEArticles, S("LblStock")), c.bloc);
        EXPECT_EQ(aImprime(e.QrEArticles, S("DbPrixSortie")), c.bloc);
        // The lines of the sheet stay where they are on a second pass.
        e.QrEArticles.Preparer();
        // A layout that subtracted the missing lines again on each pass would give a smaller band
        // here.
        EXPECT_EQ(e.QrEArticles.Releve().ImpressionsBande(S("QrBandEntete")).front().Hauteur, c.bande);
    }
}

// Builds both forms on the same open article and compares one label that differs by a capital:
// "Soc." on the printed sheet, "soc." in the PDF form. The tariff values come from the row the
// fixture adds with each article, hence 150,00 and "Public".
TEST_F(Editions, ThePdfSheetNamesTheContributionsInLowerCase)
{
    article(S("A1"));
    ouvrirArticle(S("A1"));
    TFrmEArticles impression(*MdArticles, false);
    TFrmEArticlesPDF fichier(*MdArticles, false);
    preparer(impression.QrEArticles);
    preparer(fichier.QrEArticles);
    EXPECT_EQ(imprime(impression.QrEArticles, S("LblColMNT_CHARGES_SOC")), S("Cotis. Soc."));
    EXPECT_EQ(imprime(fichier.QrEArticles, S("LblColMNT_CHARGES_SOC")), S("Cotis. soc."));
    EXPECT_EQ(imprime(fichier.QrEArticles, S("DbART_PRIX_BRUT")), S("150,00"));
    EXPECT_EQ(imprime(fichier.QrEArticles, S("DbART_TAR_LIB")), S("Public"));
    // The tariffs hold no separate tax column: it prints blank.
    EXPECT_TRUE(aImprime(fichier.QrEArticles, S("DbMNT_IMPOTS")));
    // Read together with the check above: the cell is printed, and its text is empty rather than
    // 0,00.
    EXPECT_EQ(imprime(fichier.QrEArticles, S("DbMNT_IMPOTS")), QString());
    EXPECT_EQ(fichier.QrEArticles.ReportTitle, S("Articles"));
    EXPECT_EQ(fichier.QrEArticles.Orientation, QPageLayout::Landscape);
}
