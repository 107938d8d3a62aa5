// Every search box of the article list and of the eco-participation list, typed into as a user
// types, on rows whose searched columns hold "50%", "50_" and "500".
#include "ArticlesFixture.h"
#include "FArticles.h"
#include "FEcoPart.h"
#include "VerificationRecherche.h"

#include <functional>

namespace {

struct Recherches : ArticlesFixture {
    void SetUp() override
    {
        ArticlesFixture::SetUp();
        ParamGeneraux->SetFamille(true);
        ParamGeneraux->SetSousFamille(true);
        for (const char* marque : {"50%", "50_", "500"}) {
            const QString m = QString::fromLatin1(marque);
            article(QStringLiteral("R") + m, QStringLiteral("Remise ") + m);
            sql(QStringLiteral("UPDATE ARTICLES SET FAMILLE = :F, SOUS_FAMILLE = :S WHERE ART_CODE = :C"),
                {{QStringLiteral("F"), QStringLiteral("F") + m}, {QStringLiteral("S"), QStringLiteral("S") + m},
                    {QStringLiteral("C"), QStringLiteral("R") + m}});
            sql(QStringLiteral("INSERT INTO ECO_PART (CODE, LIBELLE, MONTANT) VALUES (:C, :L, 1)"),
                {{QStringLiteral("C"), QStringLiteral("E") + m}, {QStringLiteral("L"), QStringLiteral("Eco ") + m}});
        }
    }
};

TEST_F(Recherches, EverySearchBoxAnswersWhateverIsTypedAndTakesWildcardsAsCharacters)
{
    const struct {
        std::function<QWidget*()> ouvrir;
        const char* grille;
        std::vector<const char*> boites;
    } fenetres[] = {
        {[] { return new TFrmArticles; }, "DbgArticle", {"EdRechFamille", "EdRechSousFamille", "EdRechArticle", "EdRechLib"}},
        {[] { return new TFrmEcoPart; }, "DbgEcoPart", {"EdRechEP", "EdRechLibelle"}},
    };
    for (const auto& f : fenetres) {
        QWidget* fenetre = f.ouvrir();
        fenetre->show();
        for (const char* boite : f.boites)
            VerifierBoiteRecherche(fenetre, boite, f.grille, messages);
        fenetre->close();
    }
}

} // namespace
