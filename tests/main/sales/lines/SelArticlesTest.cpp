// The article and tariff pickers of a document line, driven by their control names: the search by
// fragments and by kind, one row per tariff, the stock of the current row, the values handed back,
// and the two small questions of the line dialog.
#include "FLigneDocument.h"
#include "FSelArticle_TVA.h"
#include "FSelArticles.h"
#include "FacturesFixture.h"

#include "ModalDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <set>

namespace {

using Kind = ScriptedMessages::Kind;

// Adds to the Factures fixture what the picker tests share: one reader of the list and two writers
// of stock data. The writers go straight to the tables, so the rows must be in place before a
// picker is opened on them.
struct SelArticles : Factures {
    // The codes of the list as it stands, in its order.
    static QStringList codes(TFrmSelArticlesBase& Fiche)
    {
        QStringList liste;
        // The reference is to the form's own query, so the walk moves the form's current row along
        // with it.
        TSQuery& l = *Fiche.QrSelect;
        for (l.First(); !l.Eof(); l.Next())
            liste << l.FieldByName(QStringLiteral("ART_CODE")).AsString();
        // Back to the first row: callers check the moving buttons, or step through the rows,
        // straight after this call and count on starting at the top.
        l.First();
        return liste;
    }
    // A movement into the article's stock; the database writes the balance after it.
    void entree(const QString& Code, double Quantite)
    {
        // Each call adds a separate movement and not a new balance, so 4 then 6 makes 10.
        inserer(QStringLiteral("STOCK"),
            {{QStringLiteral("ART_CODE"), Code}, {QStringLiteral("TYPE_STOCK"), QStringLiteral("Entree")}, {QStringLiteral("STOCK_QTE"), Quantite}});
    }
    // A document of that kind with one line of Quantite of the article.
    void sortie(const QString& Num, const QString& Type, const QString& Code, double Quantite, const ParametresSql& Entete)
    {
        // The header is created first, without lines; the line below is tied to it by the same
        // DF_NUM and DF_TYPE.
        document(Num, Type, {}, Entete);
        inserer(QStringLiteral("LIGNE_DF"),
            {{QStringLiteral("DF_NUM"), Num}, {QStringLiteral("DF_TYPE"), Type}, {QStringLiteral("DF_LIG"), 1}, {QStringLiteral("ART_CODE"), Code},
                {QStringLiteral("ART_QTE"), Quantite}});
    }
};

} // namespace

// Five articles are set up so that each case leaves some out for one reason: the kind, the text or
// the inactive flag. The expected lists are in code order.
TEST_F(SelArticles, AFragmentAndAKindListOnlyTheActiveArticlesOfThatKindHoldingItInAnyCase)
{
    article(QStringLiteral("SAB1"), QStringLiteral("Services"), {{10, 12}});
    article(QStringLiteral("xab2"), QStringLiteral("Services"), {{10, 12}});
    article(QStringLiteral("GAB1"), QStringLiteral("Biens"), {{10, 12}});
    // Holds "ab" and is of the services kind, so only ACTIF at F keeps it out of the first case
    // and of the full list.
    article(QStringLiteral("SAB9"), QStringLiteral("Services"), {{10, 12}}, {{QStringLiteral("ACTIF"), QStringLiteral("F")}});
    // The only article whose label and supplier reference carry a quote, a percent sign and an
    // underscore, the characters with a meaning in SQL text or in LIKE patterns.
    article(QStringLiteral("SXY"), QStringLiteral("Services"), {{10, 12}},
        {{QStringLiteral("ART_LIBCOURT"), QStringLiteral("L'eau 100%")}, {QStringLiteral("ART_REF_FOURNISSEUR"), QStringLiteral("R_1")}});

    TFrmSelArticles fiche;
    fiche.show();
    EXPECT_EQ(fiche.windowTitle(), QStringLiteral("Sélection de l'article"));
    EXPECT_EQ(codes(fiche), (QStringList{QStringLiteral("GAB1"), QStringLiteral("SAB1"), QStringLiteral("SXY"), QStringLiteral("xab2")}));

    struct Cas {
        const char* boite;
        QString texte;
        int type;
        QStringList attendus;
    };
    // The number is an index into the types array below: 0 all, 1 products, 2 services. "ab" with
    // 2 leaves out GAB1 by its kind; two blanks count as no fragment and give the four active
    // articles. "r%" must find nothing: taken as a wildcard it would match R_1.
    const Cas cas[] = {
        {"EdRechArticle", QStringLiteral("ab"), 2, {QStringLiteral("SAB1"), QStringLiteral("xab2")}},
        {"EdRechArticle", QStringLiteral("AB"), 1, {QStringLiteral("GAB1")}},
        {"EdRechArticle", QStringLiteral("  "), 0, {QStringLiteral("GAB1"), QStringLiteral("SAB1"), QStringLiteral("SXY"), QStringLiteral("xab2")}},
        // A quote, a percent sign and an underscore are found as themselves.
        {"EdRechLib", QStringLiteral("l'EAU"), 0, {QStringLiteral("SXY")}},
        {"EdRechLib", QStringLiteral("0%"), 0, {QStringLiteral("SXY")}},
        {"EdRechLib", QStringLiteral("'"), 2, {QStringLiteral("SXY")}},
        {"EdRechArtRefFou", QStringLiteral("r_"), 0, {QStringLiteral("SXY")}},
        {"EdRechArtRefFou", QStringLiteral("r%"), 0, {}},
        {"EdRechTarif", QStringLiteral("TARIF 1"), 1, {QStringLiteral("GAB1")}},
    };
    const char* const types[] = {"RbTous", "RbProduits", "RbPrestations"};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.boite) + " " + c.texte.toStdString());
        // Text left by the case before would still narrow the list, so every box is emptied before
        // the one under test is typed in.
        for (QLineEdit* boite : fiche.findChildren<QLineEdit*>())
            boite->clear();
        Control<QRadioButton>(&fiche, QString::fromLatin1(types[c.type]))->click();
        // No search button is pressed and no wait follows, so the list has to be up to date as
        // soon as the last key is handled.
        QTest::keyClicks(Control<QLineEdit>(&fiche, QString::fromLatin1(c.boite)), c.texte);
        EXPECT_EQ(codes(fiche), c.attendus);
        // The moving buttons follow the list: all off when empty, first and previous off on its first row.
        EXPECT_EQ(fiche.BtnSuiv->isEnabled(), c.attendus.size() > 1);
        // Holds whatever the size of the list, because codes() has just put the query back on its
        // first row.
        EXPECT_FALSE(fiche.BtnPrec->isEnabled());
    }
    EXPECT_EQ(fiche.EdRechArticle->maxLength(), 15);
    EXPECT_EQ(fiche.EdRechTarif->maxLength(), 60);
}

TEST_F(SelArticles, AnArticleIsListedOncePerTariffEachRowGivingItsOwnTariff)
{
    // The third tariff spells out its VAT type and flags; its last flag is the one that comes back
    // as Offert, hence the i == 2 below.
    article(QStringLiteral("A1"), QStringLiteral("Biens"), {{10, 12}, {20, 24}, {30, 36, "03", false, true}});
    article(QStringLiteral("A2"), QStringLiteral("Biens"), {});

    TFrmSelArticles fiche;
    fiche.show();
    // A2 has no tariff and is absent here, whereas the VAT picker further down does list it.
    EXPECT_EQ(codes(fiche), (QStringList{QStringLiteral("A1"), QStringLiteral("A1"), QStringLiteral("A1")}));
    const int tarifs[] = {1, 2, 3};
    const double prix[] = {10, 20, 30};
    for (int i = 0; i < 3; ++i) {
        // A new structure on each turn, so a value left by the row before cannot satisfy the
        // checks.
        TArticleChoisi choix;
        LireArticleChoisi(fiche, choix);
        EXPECT_EQ(choix.Code, QStringLiteral("A1"));
        EXPECT_EQ(choix.TarifId, tarifs[i]);
        EXPECT_EQ(cents(choix.PrixTarif), cents(prix[i]));
        EXPECT_EQ(choix.Offert, i == 2);
        EXPECT_EQ(choix.Designation, QStringLiteral("Désignation de A1"));
        EXPECT_EQ(choix.Unite, QStringLiteral("U"));
        // The third click comes on the last row, where the button is already disabled; Qt then
        // ignores the click and the row stays.
        fiche.BtnSuiv->click();
    }
    EXPECT_FALSE(fiche.BtnSuiv->isEnabled());

    // The VAT picker lists the article without tariff once, its tariff columns empty.
    TFrmSelArticles_TVA tva;
    tva.show();
    EXPECT_EQ(codes(tva), (QStringList{QStringLiteral("A1"), QStringLiteral("A1"), QStringLiteral("A1"), QStringLiteral("A2")}));
    tva.BtnLast->click();
    TArticleChoisi choix;
    LireArticleChoisi(tva, choix);
    EXPECT_EQ(choix.Code, QStringLiteral("A2"));
    // A missing tariff is handed back as id 0, although the query column itself is null, as the
    // next check shows.
    EXPECT_EQ(choix.TarifId, 0);
    EXPECT_TRUE(tva.QrSelect->FieldByName(QStringLiteral("ART_TAR_LIB")).IsNull());
}

TEST_F(SelArticles, ThePickersShowTheChargesNetPriceAndMarginOfTheRatesInForce)
{
    // Goods bought 500 and sold 1000, a service sold 300; training 0.1 %, chamber fees 0.015 % and
    // 0.044 %. The list computed their tariffs once at 12.3 % and 21.2 %.
    const auto taux = [this](double Biens, double Services, const char* Force) {
        // There is one row per year, so calling this again replaces the rates of 2026 and does not
        // add a second set.
        sql(QStringLiteral("UPDATE OR INSERT INTO PERIODES (ANNEE, BIENS_COTIS, SERV_COTIS, TX_CONT_FP, TFC_BIENS_COTIS, TFC_SERV_COTIS, "
                           "BIENS_IMPOTS, SERV_IMPOTS, DATE_CHGT_TAUX, FORCER_TAUX) VALUES (2026, :B, :S, 0.1, 0.015, 0.044, 0, 0, NULL, :F) "
                           "MATCHING (ANNEE)"),
            {{QStringLiteral("B"), Biens}, {QStringLiteral("S"), Services}, {QStringLiteral("F"), QString::fromLatin1(Force)}});
        sql(QStringLiteral("UPDATE OR INSERT INTO CONT_FORM_PRO (ANNEE, TX_CONT_FORM) VALUES (2026, 0.1) MATCHING (ANNEE)"));
    };
    taux(12.3, 21.2, "F");
    article(QStringLiteral("G1"), QStringLiteral("Biens"), {{1000, 1000}});
    article(QStringLiteral("S1"), QStringLiteral("Services"), {{300, 300}});
    // The tariffs must exist before this update; the cost of 500 is the base of the margin checked
    // below.
    sql(QStringLiteral("UPDATE ART_TARIF SET PRIX_REVIENT = IIF(ART_CODE = 'G1', 500, 0)"));
    // Stores the figures at the first rates. It is not run again after the later rate changes, so
    // the stored figures are out of date by then and the pickers must work from the current rates.
    sql(QStringLiteral("EXECUTE PROCEDURE MAJ_TARIF_ARTICLES 'F', 'F', 1"));

    struct Cas {
        const char* nom;
        double biens, services;
        const char* force;
        double chargesBien, netBien, margeBien, chargesService, netService;
    };
    // Goods at 20 %: 200 plus 1 of training is 201; less 0.15 of chamber fees, 798.85 is left, and
    // (798.85 - 500) / 500 is 59.77 %. Service at 25 %: 75 plus 0.30 shows as 75, charges being
    // shown in whole units, but the net keeps the decimals: 300 - 75.30 - 0.132 gives 224.57.
    const Cas cas[] = {
        {"forced year", 20, 25, "T", 201, 798.85, 59.77, 75, 224.57},
        {"rates of another activity", 10.5, 15.5, "F", 106, 893.85, 78.77, 47, 253.07},
    };
    // Moves the form to the article's row before reading, and returns cents so that amounts are
    // compared without floating-point noise.
    const auto chiffre = [](TFrmSelArticlesBase& Fiche, const char* Code, const char* Champ) {
        EXPECT_TRUE(Fiche.QrSelect->Locate(QStringLiteral("ART_CODE"), QString::fromLatin1(Code))) << Code;
        return cents(Fiche.QrSelect->FieldByName(QString::fromLatin1(Champ)).AsFloat());
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The rates are changed before the pickers are built, and both pickers are new in each
        // case.
        taux(c.biens, c.services, c.force);
        TFrmSelArticles fiche;
        fiche.show();
        EXPECT_EQ(chiffre(fiche, "G1", "MNT_CHARGES"), cents(c.chargesBien));
        EXPECT_EQ(chiffre(fiche, "G1", "ART_PRIX_VENTE"), cents(c.netBien));
        EXPECT_EQ(chiffre(fiche, "S1", "MNT_CHARGES"), cents(c.chargesService));
        EXPECT_EQ(chiffre(fiche, "S1", "ART_PRIX_VENTE"), cents(c.netService));
        TFrmSelArticles_TVA tva;
        tva.show();
        EXPECT_EQ(chiffre(tva, "G1", "MARGE_NETTE"), cents(c.margeBien));
        EXPECT_EQ(chiffre(tva, "G1", "ART_PRIX_VENTE"), cents(c.netBien));
    }
}

TEST_F(SelArticles, TheStockPanelShowsTheBalanceThePlannedOutgoingsAndTheTotalColouredAgainstItsLimit)
{
    article(QStringLiteral("S1"), QStringLiteral("Services"), {{10, 12}});
    struct Cas {
        double limite;
        QColor couleur;
    };
    // The total is 7 for each article, so only the limit differs: equal to it gives orange, a
    // limit of 8 above it gives red, 6.9 just below it gives green.
    const Cas cas[] = {{7, QColor(255, 128, 64)}, {8, QColor(Qt::red)}, {6.9, QColor(0, 128, 0)}};
    for (int i = 0; i < 3; ++i) {
        // The codes G0 to G2 sort before S1, so stepping through the list meets the cases in the
        // order of the table.
        const QString code = QStringLiteral("G%1").arg(i);
        article(code, QStringLiteral("Biens"), {{10, 12}}, {{QStringLiteral("ART_STOCK_LIMITE"), cas[i].limite}});
        entree(code, 4);
        entree(code, 6);
        // Counted: an accepted quote, a draft invoice. Not counted: a quote not accepted, an
        // accepted quote already invoiced, a validated invoice, a cancelled draft.
        sortie(QStringLiteral("DV%1").arg(i), QStringLiteral("DV"), code, 2, {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}});
        sortie(QStringLiteral("FA%1").arg(i), QStringLiteral("FA"), code, 1, {});
        // The uncounted documents carry 5 each, so counting just one of them would turn the 3
        // planned outgoings into 8.
        sortie(QStringLiteral("DX%1").arg(i), QStringLiteral("DV"), code, 5, {});
        sortie(QStringLiteral("DF%1").arg(i), QStringLiteral("DV"), code, 5,
            {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_DEV_FACT"), QStringLiteral("T")}});
        sortie(QStringLiteral("FV%1").arg(i), QStringLiteral("FA"), code, 5, {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}});
        sortie(QStringLiteral("FX%1").arg(i), QStringLiteral("FA"), code, 5, {{QStringLiteral("DF_ANNULEE"), QStringLiteral("T")}});
    }

    TFrmSelArticles fiche;
    fiche.show();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fiche.QrSelect->FieldByName(QStringLiteral("ART_CODE")).AsString(), QStringLiteral("G%1").arg(i));
        EXPECT_EQ(fiche.LblStock->text(), QStringLiteral("10"));
        EXPECT_EQ(fiche.LblDestockage->text(), QStringLiteral("3"));
        EXPECT_EQ(fiche.LblTotal->text(), QStringLiteral("7"));
        EXPECT_EQ(fiche.LblTotal->palette().color(QPalette::WindowText), cas[i].couleur);
        fiche.BtnSuiv->click();
    }
    // The third click has moved on to the service, which keeps no stock: the three labels show N/A
    // and not 0.
    EXPECT_EQ(fiche.QrSelect->FieldByName(QStringLiteral("ART_CODE")).AsString(), QStringLiteral("S1"));
    for (QLabel* l : {fiche.LblStock, fiche.LblDestockage, fiche.LblTotal})
        EXPECT_EQ(l->text(), QStringLiteral("N/A"));
}

TEST_F(SelArticles, TheVatPickerGivesTheSalesAccountOfTheGoodsKind)
{
    article(QStringLiteral("M1"), QStringLiteral("Biens"), {{10, 12}}, {{QStringLiteral("TYPE_BIENS"), 1}});
    TArticleChoisi choix;
    // The handler must be registered before the call, which returns only once the dialog is
    // closed. M1 is the only article, so validating at once takes its row.
    OnNextModal([](QWidget* fenetre) { Control<QPushButton>(fenetre, QStringLiteral("BtnValider"))->click(); });
    // Stops the test if nothing was chosen, since the values checked next would mean nothing.
    ASSERT_TRUE(SelectArticle_TVA(0, choix));
    EXPECT_EQ(choix.Code, QStringLiteral("M1"));
    EXPECT_EQ(choix.TypeTVA, QStringLiteral("03"));
    EXPECT_EQ(cents(choix.PrixTTC), 1200);
    EXPECT_EQ(choix.CompteVente, QStringLiteral("7070300000"));

    // Cancelled: the values stay as they were.
    TArticleChoisi avant;
    avant.Code = QStringLiteral("avant");
    // Registered anew, as a handler serves only the next dialog.
    OnNextModal([](QWidget* fenetre) { Control<QPushButton>(fenetre, QStringLiteral("BtnAnnuler"))->click(); });
    EXPECT_FALSE(SelectArticle(0, avant));
    EXPECT_EQ(avant.Code, QStringLiteral("avant"));
}

TEST_F(SelArticles, TheProductKindIsRequiredBeforeItsAccountIsGiven)
{
    QString compte = QStringLiteral("?");
    // The first validation is made with no kind ticked: it must raise the error and leave the
    // dialog open, so that the same handler can tick a kind and validate again.
    OnNextModal([](QWidget* fenetre) {
        EXPECT_EQ(fenetre->windowTitle(), QStringLiteral("Sélection du type de produit"));
        Control<QPushButton>(fenetre, QStringLiteral("BtnValider"))->click();
        EXPECT_TRUE(fenetre->isVisible());
        Control<QRadioButton>(fenetre, QStringLiteral("RbMarchandises"))->click();
        Control<QPushButton>(fenetre, QStringLiteral("BtnValider"))->click();
    });
    compte = ChoisirTypeProduit(QStringLiteral("03"));
    // Compared with a list of one text, so the second validation must not raise the error again.
    EXPECT_EQ(
        messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Le choix du type de produit est obligatoire, veuillez vérifier votre saisie")});
    // The same account as the VAT picker gives above for an article of VAT type 03 with TYPE_BIENS
    // at 1.
    EXPECT_EQ(compte, QStringLiteral("7070300000"));
}

TEST_F(SelArticles, EscapeInTheMinimumTariffQuestionGivesNotApplied)
{
    // The key goes to the dialog itself and no button is clicked, so closing without an answer
    // must still yield a definite result, 2.
    OnNextModal([](QWidget* fenetre) { QTest::keyClick(fenetre, Qt::Key_Escape); });
    EXPECT_EQ(ChoixTarifMinimum(), 2);
}
