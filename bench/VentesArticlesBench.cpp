#include "VentesArticlesBench.h"

#include "Globales.h"

bool TVentesArticlesBench::Ouvrir()
{
    if (!base.Ouvrir())
        return false;
    EcrireExerciceCourant(Base(), QDate(2026, 1, 1), QDate(2026, 12, 31));
    parametres.Lire();
    md = std::make_unique<TMdArticles>();
    MdArticles = md.get();
    return true;
}

TVentesArticlesBench::~TVentesArticlesBench()
{
    // The data module goes before the database it reads.
    MdArticles = nullptr;
    md.reset();
}

void TVentesArticlesBench::Articles(int Nombre)
{
    Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE C VARCHAR(15); BEGIN WHILE (:I <= %1) DO BEGIN "
                                  "C = 'ART' || LPAD(:I, 6, '0'); "
                                  "INSERT INTO ARTICLES (ART_CODE, ART_LIBCOURT, ART_DESIGNATION, TYPE_ART, ACTIF, ART_PRIX_ACHAT, "
                                  "DF_TYPE_TVA_ACHAT, FOU_CODE, UNITE, ART_GESTION_STOCK, ART_STOCK_LIMITE) VALUES (:C, 'Article ' || :I, "
                                  "'Article ' || :I, 'Biens', 'T', 10, '03', '', 'U', 'T', 5); "
                                  "INSERT INTO ART_TARIF (ART_CODE, ART_TAR_ID, ART_TAR_LIB, ART_PRIX_BRUT, PRIX_REVIENT, DF_TYPE_TVA) "
                                  "VALUES (:C, 1, 'Tarif normal', 15, 10, '03'); "
                                  "I = :I + 1; END END")
                       .arg(Nombre));
}

void TVentesArticlesBench::Ventes(int Factures, int Articles)
{
    Base().ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; DECLARE T VARCHAR(2); DECLARE N VARCHAR(15); "
                                  "BEGIN WHILE (:I <= %1) DO BEGIN "
                                  "T = IIF(MOD(:I, 10) = 0, 'AV', 'FA'); N = :T || LPAD(:I, 7, '0'); "
                                  "INSERT INTO FACTDEV (DF_NUM, DF_TYPE, ID_EXERCICE, DF_DATE, CLI_CODE, CLI_RAISOC, DF_VALIDE, DF_ANNULEE, "
                                  "DF_TYPE_REMISE, DF_REMISE) VALUES (:N, :T, 1, DATEADD(MOD(:I, 365) DAY TO TIMESTAMP '2026-01-01 10:00:00'), "
                                  "'0000001', 'Client', 'T', 'F', 'A', 0); "
                                  "K = 1; WHILE (:K <= 3) DO BEGIN "
                                  "INSERT INTO LIGNE_DF (DF_NUM, DF_TYPE, DF_LIG, ID_EXERCICE, ART_CODE, ART_QTE, ART_PU, ART_PU_HT, "
                                  "DF_TYPE_REMISE, DF_REMISE, DF_TYPE_TVA, TYPE_ART) VALUES (:N, :T, :K, 1, "
                                  "'ART' || LPAD(MOD(:I * 7 + :K * 13, %2) + 1, 6, '0'), :K, 15, 15, 'A', 0, '03', 'Biens'); "
                                  "K = :K + 1; END "
                                  "I = :I + 1; END END")
                       .arg(Factures)
                       .arg(Articles));
}

bool TVentesArticlesBench::OuvrirAvecVentes()
{
    if (!Ouvrir())
        return false;
    const int articles = Volume(10000, 50);
    Articles(articles);
    Ventes(Volume(100000, 200), articles);
    return true;
}
