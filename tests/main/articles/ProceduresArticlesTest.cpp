// The procedures of the article list: use check, deletion, activation,
// duplication, code change and the recomputation of every tariff.
#include "ArticlesFixture.h"
#include "MArticles.h"

namespace {

struct ProceduresArticles : ArticlesFixture {
    std::unique_ptr<TMdArticles> md;
    void SetUp() override
    {
        ArticlesFixture::SetUp();
        md = std::make_unique<TMdArticles>();
    }
    QString liste(const QString& requete) { return valeur(requete).toString(); }
};

TEST_F(ProceduresArticles, ArticleUtiliseDansUnDocumentNonSupprimable)
{
    article(QStringLiteral("LIBRE"), QStringLiteral("Libre"), 2);
    article(QStringLiteral("VENDU"), QStringLiteral("Vendu"));
    article(QStringLiteral("COMMANDE"), QStringLiteral("Commandé"));
    sql(QStringLiteral("INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, ID_EXERCICE, ART_CODE) "
                       "VALUES ('FA1', 'FA', 1, 1, 'VENDU')"));
    sql(QStringLiteral("INSERT INTO LIGNE_CF (DF_NUM, DF_TYPE, DF_LIG, ART_CODE) "
                       "VALUES ('CF1', 'CF', 1, 'COMMANDE')"));
    sql(QStringLiteral("INSERT INTO STOCK (ART_CODE, TYPE_STOCK, STOCK_QTE, "
                       "SUIVI_STOCK) VALUES ('LIBRE', 'Entree', 3, 3)"));
    EXPECT_FALSE(md->ArticleUtilise(QStringLiteral("LIBRE")));
    EXPECT_TRUE(md->ArticleUtilise(QStringLiteral("VENDU")));
    EXPECT_TRUE(md->ArticleUtilise(QStringLiteral("COMMANDE")));
    md->SupprimerArticle(QStringLiteral("LIBRE"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ART_TARIF WHERE ART_CODE = 'LIBRE'")).toInt(), 0);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM STOCK WHERE ART_CODE = 'LIBRE'")).toInt(), 0);
    EXPECT_EQ(liste(QStringLiteral("SELECT LIST(ART_CODE) FROM (SELECT ART_CODE "
                                   "FROM ARTICLES ORDER BY 1)")),
        QStringLiteral("COMMANDE,VENDU"));
}

TEST_F(ProceduresArticles, DuplicationActivationEtChangementDeCode)
{
    article(QStringLiteral("SRC"), QStringLiteral("Source"), 3);
    sql(QStringLiteral("INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, ID_EXERCICE, ART_CODE) "
                       "VALUES ('FA1', 'FA', 1, 1, 'SRC')"));
    sql(QStringLiteral("INSERT INTO STOCK (ART_CODE, TYPE_STOCK, STOCK_QTE, "
                       "SUIVI_STOCK) VALUES ('SRC', 'Entree', 3, 3)"));
    md->DupliquerArticle(QStringLiteral("SRC"), QStringLiteral("COPIE"));
    EXPECT_EQ(liste(QStringLiteral("SELECT ART_LIBCOURT FROM ARTICLES WHERE ART_CODE = 'COPIE'")), QStringLiteral("Source"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ART_TARIF WHERE ART_CODE = 'COPIE'")).toInt(), 3);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM STOCK WHERE ART_CODE = 'COPIE'")).toInt(), 0);

    md->ActiverArticle(QStringLiteral("COPIE"), false);
    EXPECT_EQ(liste(QStringLiteral("SELECT ACTIF FROM ARTICLES WHERE ART_CODE = 'COPIE'")), QStringLiteral("F"));

    md->ModifierCodeArticle(QStringLiteral("SRC"), QStringLiteral("NOUVEAU"));
    for (const char* table : {"ARTICLES", "ART_TARIF", "STOCK", "LIGNE_DF"}) {
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ART_CODE = 'SRC'").arg(QString::fromLatin1(table))).toInt(), 0) << table;
        EXPECT_GT(valeur(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ART_CODE = 'NOUVEAU'").arg(QString::fromLatin1(table))).toInt(), 0) << table;
    }
}

TEST_F(ProceduresArticles, RecalculDeTousLesTarifs)
{
    taux(12.5);
    article(QStringLiteral("A"), QStringLiteral("A"),
        2); // cost 10, gross 15 and 30, tariff cost 10
    sql(QStringLiteral("UPDATE ARTICLES SET ART_PRIX_ACHAT = 20"));
    md->RecalculerTarifs();
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT ART_MARGE_BRUT FROM ART_TARIF WHERE ART_TAR_ID = 1")).toDouble(), 50);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT MNT_CHARGES FROM ART_TARIF WHERE ART_TAR_ID = 1")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT ART_PRIX_VENTE FROM ART_TARIF WHERE ART_TAR_ID = 2")).toDouble(), 26.25);

    ParamGeneraux->SetArtPuUnique(true);
    md->RecalculerTarifs();
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT PRIX_REVIENT FROM ART_TARIF WHERE ART_TAR_ID = 2")).toDouble(), 20);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT ART_MARGE_BRUT FROM ART_TARIF WHERE ART_TAR_ID = 2")).toDouble(), 50);

    // Whatever wrote since the last run, a tariff or the rates, is taken up by
    // the next one.
    sql(QStringLiteral("UPDATE ART_TARIF SET ART_PRIX_BRUT = 40 WHERE ART_TAR_ID = 2"));
    md->RecalculerTarifs();
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT ART_MARGE_BRUT FROM ART_TARIF WHERE ART_TAR_ID = 2")).toDouble(), 100);
    taux(25);
    md->RecalculerTarifs();
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT MNT_CHARGES FROM ART_TARIF WHERE ART_TAR_ID = 2")).toDouble(), 10);
}

} // namespace
