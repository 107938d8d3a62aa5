// The procedures of the article list: use check, deletion, activation,
// duplication, code change and the recomputation of every tariff.
#include "ArticlesFixture.h"
#include "MArticles.h"

#include <QDate>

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

TEST_F(ProceduresArticles, AnArticleUsedInADocumentCannotBeDeleted)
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

TEST_F(ProceduresArticles, DuplicationActivationAndCodeChange)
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

TEST_F(ProceduresArticles, EveryTariffIsRecalculated)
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
    // New rates are read with the tariffs, not written into them.
    taux(25);
    md->RecalculerTarifs();
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT MNT_CHARGES FROM ART_TARIF_COURANT WHERE ART_TAR_ID = 2")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT MNT_CHARGES FROM ART_TARIF WHERE ART_TAR_ID = 2")).toDouble(), 5);

    // The eco-participation is charged with the gross price.
    sql(QStringLiteral("INSERT INTO ECO_PART (CODE, MONTANT) VALUES ('EP', 4)"));
    sql(QStringLiteral("UPDATE ARTICLES SET ECO_PART = 'EP'"));
    md->RecalculerTarifs();
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT MNT_CHARGES FROM ART_TARIF WHERE ART_TAR_ID = 2")).toDouble(), 11);
    sql(QStringLiteral("UPDATE ECO_PART SET MONTANT = 8"));
    md->RecalculerTarifs();
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT MNT_CHARGES FROM ART_TARIF WHERE ART_TAR_ID = 2")).toDouble(), 12);
}

TEST_F(ProceduresArticles, TheRecalculationTakesTheRatesOfTheCurrentFiscalYear)
{
    taux(12.5);
    taux(40, 0, 0, 2019);
    exercice(2, 2019, Clos);
    article(QStringLiteral("A"), QStringLiteral("A")); // gross 15
    IdExerciceCourant = 2;
    md->RecalculerTarifs();
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT MNT_CHARGES FROM ART_TARIF_COURANT")).toDouble(), 6);
    IdExerciceCourant = 1;
    md->RecalculerTarifs();
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("SELECT MNT_CHARGES FROM ART_TARIF_COURANT")).toDouble(), 2);
}

TEST_F(ProceduresArticles, AYearWithoutRatesLeavesEveryTariffUnchanged)
{
    taux(12.5, 1, 3);
    article(QStringLiteral("A"), QStringLiteral("A"), 2);
    article(QStringLiteral("B"), QStringLiteral("B"));
    sql(QStringLiteral("UPDATE ARTICLES SET TYPE_ART = 'Services', ART_PRIX_ACHAT = 12 WHERE ART_CODE = 'B'"));
    md->RecalculerTarifs();
    const QString tarifs
        = QStringLiteral("SELECT LIST(ART_CODE || ART_TAR_ID || ':' || PRIX_REVIENT || '/' || ART_MARGE_BRUT || '/' || MARGE_NETTE || '/' "
                         "|| ART_PRIX_VENTE || '/' || MNT_CHARGES_SOC || '/' || MNT_CONT_FORM || '/' || MNT_FRAIS_CHAMBRE || '/' "
                         "|| MNT_CHARGES || '/' || MARGE_NET_EUROS, ' ') FROM (SELECT * FROM ART_TARIF_COURANT ORDER BY ART_CODE, ART_TAR_ID)");
    const QString avant = liste(tarifs);
    ASSERT_GT(valeur(QStringLiteral("SELECT MIN(MNT_CHARGES) FROM ART_TARIF")).toDouble(), 0);

    exercice(3, 2030, Clos); // the years up to 2026 are shipped with every database
    IdExerciceCourant = 3;
    ParamGeneraux->SetArtPuUnique(true);
    md->RecalculerTarifs();
    EXPECT_EQ(liste(tarifs), avant);
}

} // namespace
