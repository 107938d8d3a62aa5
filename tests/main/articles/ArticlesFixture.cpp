/*
 * Prepares the database rows, global settings and data module that the article tests work on. The
 * base set-up runs first, then one fiscal year is inserted and the shared settings objects are put
 * in a known state. Rates and articles are written by separate helpers, called by a test when it
 * needs them. The derived fixture adds a live data module, published through a global pointer from
 * set-up to tear-down.
 */
#include "ArticlesFixture.h"

#include <QDate>

void ArticlesFixture::SetUp()
{
    ParametersFixture::SetUp();
    // A fatal assertion in the base SetUp merely returns from that function, so the failure has to
    // be tested here before going on.
    if (HasFatalFailure())
        return;
    sql(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, "
                       "EX_CLOTURE, EX_DEFAULT) "
                       "VALUES (1, :DEBUT, :FIN, 'F', 'T')"),
        {{QStringLiteral("DEBUT"), QDate(AnneeExercice, 1, 1)}, {QStringLiteral("FIN"), QDate(AnneeExercice, 12, 31)}});
    // Must match the ID inserted just above.
    IdExerciceCourant = 1;
    ParamGeneraux->SetArtPuUnique(false);
    ParamGeneraux->SetParamGeneAppli3Dec(false);
    ParamGeneraux->SetTauxMarge(0);
    ParamGeneraux->SetOpeConfSupp(false);
    ParamGeneraux->SetConfAnnulation(false);
    Entreprise->SetAssujettiTVA(false);
    Entreprise->SetActivite(0);
}

void ArticlesFixture::taux(double Cotisations, double Formation, double Chambre, int Annee)
{
    // MATCHING (ANNEE) lets a test call this again for the same year: the row is replaced, not
    // duplicated.
    sql(QStringLiteral("UPDATE OR INSERT INTO PERIODES (ANNEE, BIENS_COTIS, "
                       "SERV_COTIS, TX_CONT_FP, TFC_BIENS_COTIS, TFC_SERV_COTIS) "
                       "VALUES (:ANNEE, :C, :C, :F, :CH, :CH) MATCHING (ANNEE)"),
        {{QStringLiteral("ANNEE"), Annee}, {QStringLiteral("C"), Cotisations}, {QStringLiteral("F"), Formation}, {QStringLiteral("CH"), Chambre}});
    // The tariffs take the training rate of the year's CONT_FORM_PRO row.
    sql(QStringLiteral("UPDATE OR INSERT INTO CONT_FORM_PRO (ANNEE, TX_CONT_FORM) VALUES (:ANNEE, :F) MATCHING (ANNEE)"),
        {{QStringLiteral("ANNEE"), Annee}, {QStringLiteral("F"), Formation}});
}

void ArticlesFixture::article(const QString& Code, const QString& Libelle, int Tarifs, const QString& Actif)
{
    sql(QStringLiteral("INSERT INTO ARTICLES (ART_CODE, ART_LIBCOURT, "
                       "ART_DESIGNATION, TYPE_ART, ACTIF, ART_PRIX_ACHAT) "
                       "VALUES (:CODE, :LIB, :LIB, 'Biens', :ACTIF, 10)"),
        {{QStringLiteral("CODE"), Code}, {QStringLiteral("LIB"), Libelle}, {QStringLiteral("ACTIF"), Actif}});
    // Tariff i costs 10 and sells at 15 × i, so 15, then 30; with Tarifs at 0 the article has
    // none.
    for (int i = 1; i <= Tarifs; ++i)
        sql(QStringLiteral("INSERT INTO ART_TARIF (ART_CODE, ART_TAR_ID, ART_TAR_LIB, "
                           "PRIX_REVIENT, ART_PRIX_BRUT, ART_MARGE_BRUT) "
                           "VALUES (:CODE, :ID, :LIB, 10, :BRUT, 50)"),
            {{QStringLiteral("CODE"), Code}, {QStringLiteral("ID"), i}, {QStringLiteral("LIB"), QStringLiteral("Tarif %1").arg(i)},
                {QStringLiteral("BRUT"), 15.0 * i}});
}

void ModuleArticles::SetUp()
{
    ArticlesFixture::SetUp();
    if (HasFatalFailure())
        return;
    md = std::make_unique<TMdArticles>();
    MdArticles = md.get();
    md->FicheArticle = &fiche;
    md->TblArticles.Open();
    md->OuvrirListes();
}

void ModuleArticles::TearDown()
{
    // The global is cleared before the module it points to is destroyed.
    MdArticles = nullptr;
    md.reset();
    ArticlesFixture::TearDown();
}
