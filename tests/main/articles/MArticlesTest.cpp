// The article data module on a copy of the template database: a new article's
// defaults, the checks before it is saved, and the one transaction that writes
// it with its tariffs and stock.
#include "ArticlesFixture.h"

namespace {

using Kind = ScriptedMessages::Kind;

struct DonneesArticle : ModuleArticles {
    // A goods article typed as on the card, with its tariffs, not yet saved.
    void nouvelArticle(const QString& code, int tarifs)
    {
        md->TblArticles.Append();
        art("TYPE_ART").SetAsString(QStringLiteral("Biens"));
        art("ART_LIBCOURT").SetAsString(QStringLiteral("Perceuse"));
        art("ART_PRIX_ACHAT").SetAsFloat(40);
        for (int i = 0; i < tarifs; ++i) {
            md->TblArtTarif.Append();
            tar("ART_TAR_LIB").SetAsString(QStringLiteral("Tarif %1").arg(i + 1));
            tar("ART_PRIX_BRUT").SetAsFloat(60);
            md->TblArtTarif.Post();
        }
        fiche.code = code;
    }
    void enregistrer()
    {
        md->AppliquerCodeArticle();
        md->TblArticles.Post();
    }
};

TEST_F(DonneesArticle, ANewArticleTakesItsKindFromTheActivityAndATemporaryCode)
{
    const struct {
        int activite;
        const char* type;
    } cas[] = {{0, "Biens"}, {65, "Biens"}, {3, "Services"}, {67, "Services"}, {1, ""}, {46, ""}, {99, ""}};
    for (const auto& c : cas) {
        Entreprise->SetActivite(c.activite);
        md->TblArticles.Append();
        EXPECT_EQ(art("ART_CODE").AsString(), QStringLiteral("TEMPO_9999"));
        EXPECT_EQ(art("TYPE_ART").AsString(), QString::fromLatin1(c.type)) << c.activite;
        EXPECT_EQ(art("ACTIF").AsString(), QStringLiteral("T"));
        EXPECT_EQ(art("ART_FACTURABLE").AsString(), QStringLiteral("T"));
        EXPECT_EQ(art("UNIT_J_H").AsInteger(), -1);
        EXPECT_EQ(art("DF_TYPE_TVA").AsString(), QStringLiteral("00"));
        md->TblArticles.Cancel();
    }
}

TEST_F(DonneesArticle, ACompanyLiableToVATGetsTheDefaultVATCode)
{
    Entreprise->SetAssujettiTVA(true);
    md->TblArticles.Append();
    EXPECT_EQ(art("DF_TYPE_TVA").AsString(), QStringLiteral("03"));
    EXPECT_EQ(art("DF_TYPE_TVA_ACHAT").AsString(), QStringLiteral("03"));
    art("ART_PRIX_ACHAT").SetAsFloat(99.99);
    EXPECT_DOUBLE_EQ(art("MONTANT_TTC").AsFloat(), 119.99);
}

TEST_F(DonneesArticle, TheArticleItsTariffsAndItsStockAreSavedInOneTransaction)
{
    nouvelArticle(QStringLiteral("PERC"), 2);
    art("ART_GESTION_STOCK").SetAsString(QStringLiteral("T"));
    fiche.quantite = 12;
    enregistrer();
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(valeur(QStringLiteral("SELECT ART_DESIGNATION FROM ARTICLES WHERE ART_CODE = 'PERC'")).toString(), QStringLiteral("Perceuse"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ART_TARIF WHERE ART_CODE = 'PERC'")).toInt(), 2);
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ART_TAR_ID) FROM ART_TARIF WHERE ART_CODE = 'PERC'")).toString(), QStringLiteral("1,2"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ART_TARIF WHERE ART_CODE = 'TEMPO_9999'")).toInt(), 0);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT SUIVI_STOCK FROM STOCK WHERE ART_CODE = "
                                           "'PERC' AND TYPE_MAJ = 'Initialisation Stock'"))
                         .toDouble(),
        12);
}

TEST_F(DonneesArticle, AStockMovementBeyond32767)
{
    sql(QStringLiteral("ALTER SEQUENCE GEN_STOCK_ID RESTART WITH 40000"));
    nouvelArticle(QStringLiteral("VIS"), 1);
    art("ART_GESTION_STOCK").SetAsString(QStringLiteral("T"));
    fiche.quantite = 500;
    enregistrer();
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID FROM STOCK WHERE ART_CODE = 'VIS'")).toLongLong(), 40001);
}

TEST_F(DonneesArticle, TheInitialStockFollowsTheBalanceOfTheMovementsAlreadyMade)
{
    sql(QStringLiteral("INSERT INTO STOCK (ART_CODE, TYPE_STOCK, STOCK_QTE, TYPE_MAJ, SUIVI_STOCK) VALUES ('CLOU', 'Sortie', 3, 'Facture', -3)"));
    nouvelArticle(QStringLiteral("CLOU"), 1);
    art("ART_GESTION_STOCK").SetAsString(QStringLiteral("T"));
    fiche.quantite = 12;
    enregistrer();
    EXPECT_DOUBLE_EQ(
        valeur(QStringLiteral("SELECT SUIVI_STOCK FROM STOCK WHERE ART_CODE = 'CLOU' AND TYPE_MAJ = 'Initialisation Stock'")).toDouble(), 9);
}

TEST_F(DonneesArticle, RefusalsBeforeSaving)
{
    article(QStringLiteral("EXIST"), QStringLiteral("Existant"));
    const struct {
        const char* code;
        int tarifs;
        const char* facturable;
        const char* message;
        int page;
    } cas[] = {
        {"  ", 1, "T", "Le champ \"<B> Code Article </B>\" est obligatoire", 0},
        {"EXIST", 1, "T", "L'article saisi existe déjà, veuillez vérifier votre saisie", 0},
        {"NEUF", 0, "T", "Vous devez renseigner au moins un tarif", 1},
    };
    for (const auto& c : cas) {
        messages.clear();
        fiche.montres.clear();
        nouvelArticle(QString::fromLatin1(c.code), c.tarifs);
        art("ART_FACTURABLE").SetAsString(QString::fromLatin1(c.facturable));
        EXPECT_THROW(enregistrer(), EAbort) << c.code;
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.message)});
        ASSERT_FALSE(fiche.montres.empty());
        EXPECT_EQ(fiche.montres.back().first, c.page);
        EXPECT_EQ(md->TblArticles.State(), dsInsert);
        md->TblArticles.Cancel();
        md->TblArtTarif.CancelUpdates();
    }
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ARTICLES")).toInt(), 1);
}

TEST_F(DonneesArticle, AFailedWriteLeavesNothing)
{
    // A tariff left behind under the code makes the write of the new tariff fail.
    sql(QStringLiteral("INSERT INTO ART_TARIF (ART_CODE, ART_TAR_ID, ART_TAR_LIB) VALUES ('NEUF', 1, 'Orphelin')"));
    nouvelArticle(QStringLiteral("NEUF"), 1);
    EXPECT_ANY_THROW(enregistrer());
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ARTICLES WHERE ART_CODE = 'NEUF'")).toInt(), 0);
    EXPECT_TRUE(md->TblArticles.UpdatesPending());
}

TEST_F(DonneesArticle, ANonBillableArticleWithoutATariffIsAccepted)
{
    nouvelArticle(QStringLiteral("GRATUIT"), 0);
    art("ART_FACTURABLE").SetAsString(QStringLiteral("F"));
    enregistrer();
    EXPECT_EQ(valeur(QStringLiteral("SELECT ART_LIBCOURT FROM ARTICLES WHERE ART_CODE = 'GRATUIT'")).toString(), QStringLiteral("Perceuse"));
}

TEST_F(DonneesArticle, AZeroPurchasePriceAsksForAConfirmationWithASinglePrice)
{
    ParamGeneraux->SetArtPuUnique(true);
    nouvelArticle(QStringLiteral("ZERO"), 1);
    art("ART_PRIX_ACHAT").SetAsFloat(0);
    messages.clear();
    EXPECT_THROW(enregistrer(), EAbort);
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Le prix d'achat pour cet article n'est pas renseigné")});
    EXPECT_EQ(fiche.montres.back(), std::make_pair(0, QStringLiteral("EdArtNP")));
}

TEST_F(DonneesArticle, AChangedServiceUnitIsRefusedOnceInvoiced)
{
    sql(QStringLiteral("INSERT INTO INTERVENTIONS (DF_NUM, DF_TYPE, ART_CODE, "
                       "UNIT_J_H) VALUES ('FA1', 'FA', 'MENAGE', 0)"));
    nouvelArticle(QStringLiteral("MENAGE"), 1);
    art("TYPE_ART").SetAsString(QStringLiteral("Services"));
    art("SERV_PERS").SetAsString(QStringLiteral("T"));
    art("INT_CODE").SetAsString(QStringLiteral("I01"));
    art("SAP_API_TIERS").SetAsString(QStringLiteral("F"));
    art("UNIT_J_H").SetAsInteger(1);
    fiche.unite = 0;
    messages.clear();
    EXPECT_THROW(enregistrer(), EAbort);
    ASSERT_EQ(messages.textsOf(Kind::Erreur).size(), 1);
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).front().startsWith(QStringLiteral("Cette prestation est déjà utilisée dans des factures")));
    EXPECT_EQ(fiche.montres.back(), std::make_pair(5, QStringLiteral("RGUniteSP")));
}

TEST_F(DonneesArticle, PersonalServicesCodes)
{
    sql(QStringLiteral("INSERT INTO SAP_ACTIVITES (CODE_REF_NATURE, ACTIVITE) "
                       "VALUES ('10', 'ACT10')"));
    sql(QStringLiteral("INSERT INTO SAP_ACTIVITES (CODE_REF_NATURE, ACTIVITE) "
                       "VALUES ('20', 'ACT21')"));
    sql(QStringLiteral("INSERT INTO SAP_ACTIVITES (CODE_REF_NATURE, ACTIVITE) "
                       "VALUES ('20', 'ACT22')"));
    md->TblArticles.Append();
    art("SAP_CODE_NATURE").SetAsString(QStringLiteral("10"));
    EXPECT_EQ(art("SAP_CODE_ACTIVITE").AsString(), QStringLiteral("ACT10"));
    EXPECT_TRUE(md->NatureAUneSeuleActivite(QStringLiteral("10")));
    EXPECT_FALSE(md->NatureAUneSeuleActivite(QStringLiteral("20")));

    art("SAP_CODE_ACTIVITE").SetAsString(QStringLiteral("ACT22"));
    EXPECT_EQ(art("SAP_CODE_NATURE").AsString(), QStringLiteral("20"));

    art("SAP_CODE_ACTIVITE").SetAsString(QStringLiteral("INCONNU"));
    EXPECT_EQ(art("SAP_CODE_ACTIVITE").AsString(), QStringLiteral("INCONNU"));
    EXPECT_EQ(art("SAP_CODE_NATURE").AsString(), QString());

    EXPECT_THROW(art("SAP_CODE_NATURE").SetAsString(QStringLiteral("99")), EAbort);
    EXPECT_EQ(art("SAP_CODE_ACTIVITE").AsString(), QString());
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{QStringLiteral("Le code activité n'existe pas dans le référentiel des Services "
                                    "à la Personne, veuillez vérifier votre saisie"),
            QStringLiteral("Le code nature n'existe pas dans le référentiel des Services à "
                           "la Personne, veuillez vérifier votre saisie")}));
}

} // namespace
