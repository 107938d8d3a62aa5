// The tariff window's captions holding an ampersand, read as the user reads them.
#include "ArticlesFixture.h"
#include "FArtTarif.h"
#include "MArticles.h"

#include <QFormLayout>
#include <QLabel>

namespace {

using LegendesTarif = ArticlesFixture;

} // namespace

TEST_F(LegendesTarif, TheChargesCaptionShowsOneAmpersand)
{
    TMdArticles md;
    MdArticles = &md;
    auto* fenetre = new TFrmArtTarif;
    QStringList lus;
    for (QLabel* libelle : fenetre->findChildren<QLabel*>())
        if (libelle->buddy() == nullptr && libelle->text().contains(QLatin1Char('&')))
            lus << libelle->text();
    delete fenetre;
    EXPECT_EQ(lus,
        QStringList({QStringLiteral("Cotisations sociales & fiscales (prélèv. lib.) *"),
            QStringLiteral("* Cotisations sociales, fiscales, C.F.P & frais de chambres calculées pour 1 article ou 1 prestation arrondis selon la "
                           "règle du C.G.I., à l'euro supérieur pour la fraction supérieure ou égale à 0,5 et à l'euro inférieur pour la fraction "
                           "inférieure à 0,5")}));
}
