// The commune of birth looked up at a scripted INSEE for the registration screen: the birth date
// sent as the date of the search, the communes stored for the choice, or the reason nothing is.

#include "AppSettings.h"
#include "InseeFixture.h"
#include "RechercheCommuneInsee.h"
#include "SelectRows.h"
#include "ServeursHttp.h"
#include "ServiceInsee.h"

#include <QJsonArray>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

// The scripted server takes its routes by method and path, and answers a route with the replies of
// its array in order. The token route comes first in a lookup, so a case that stops there shows a
// single request.
const QString RouteJeton = QStringLiteral("POST /token");
const QString RouteCommunes = QStringLiteral("GET /metadonnees/V1/geo/communes");

using RechercheCommuneInseeTest = InseeFixture;

TEST_F(RechercheCommuneInseeTest, TheCommunesOfTheNameOnTheBirthDateAreStoredForTheChoice)
{
    // A commune that existed from 1943 to 2015 covers the birth date of 2 May 1980 used below,
    // although it is no longer a commune today.
    const QJsonObject ancienne{{QStringLiteral("code"), "49244"}, {QStringLiteral("intitule"), "Saint-Florent-le-Vieil"},
        {QStringLiteral("intituleSansArticle"), "Saint-Florent-le-Vieil"}, {QStringLiteral("type"), "Commune"},
        {QStringLiteral("dateCreation"), "1943-01-01"}, {QStringLiteral("dateSuppression"), "2015-12-15"}};
    ServeurScripte serveur({{RouteJeton, QJsonArray{ReponseScriptee(200, QJsonObject{{QStringLiteral("access_token"), "jeton-insee"}})}},
        {RouteCommunes, QJsonArray{ReponseScriptee(200, QJsonArray{ancienne})}}});
    Compte(serveur);
    EXPECT_TRUE(RechercherCommunesNaissance(QDate(1980, 5, 2), QStringLiteral(" Saint-Florent-le-Vieil ")));
    // QDateTime gives an invalid QTime the value of midnight, so the suppression day is expected
    // as 2015-12-15 00:00.
    EXPECT_EQ(selectRows(base().Attachment(), QStringLiteral("SELECT CODEINSEE, DATESUPPRESSION FROM SAP_RECHINSEE")),
        (QList<QVariantList>{{QStringLiteral("49244"), QDateTime(QDate(2015, 12, 15), QTime())}}));
    // Request 0 asks for the token and request 1 is the search. The check is fatal because at(1)
    // below needs both to exist.
    ASSERT_EQ(serveur.demandes().size(), 2);
    const QUrlQuery requete(QUrl(serveur.demandes().at(1).value(QStringLiteral("chemin")).toString()).query(QUrl::FullyEncoded));
    EXPECT_EQ(requete.queryItemValue(QStringLiteral("date")), QStringLiteral("1980-05-02"));
    // The name was given with a blank on either side and must reach the service trimmed. It is
    // decoded here because the query was kept percent-encoded when it was split into its items.
    EXPECT_EQ(requete.queryItemValue(QStringLiteral("filtreNom"), QUrl::FullyDecoded), QStringLiteral("Saint-Florent-le-Vieil"));
    EXPECT_EQ(requete.queryItemValue(QStringLiteral("com")), QStringLiteral("False"));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(RechercheCommuneInseeTest, NothingToChooseIsTold)
{
    struct Cas {
        const char* nom;
        QString commune;
        QJsonObject jeton;
        QJsonObject communes;
        // Requests the server must have received: 0 when the blank name is refused before any
        // call, 1 when the token is refused, 2 once the search itself has been answered.
        int appels;
        Kind genre;
        QString message; // none shown when empty
    };
    const QJsonObject accorde = ReponseScriptee(200, QJsonObject{{QStringLiteral("access_token"), "jeton-insee"}});
    const Cas cas[] = {
        {"blank name", QStringLiteral("  "), accorde, ReponseScriptee(200, QJsonArray{}), 0, Kind::Info,
            QStringLiteral("Veuillez saisir le nom de la commune de naissance à rechercher")},
        {"token refused", QStringLiteral("Angers"), ReponseScriptee(401, QJsonObject{}, QStringLiteral("Unauthorized")), ReponseScriptee(200, QJsonArray{}), 1,
            Kind::Erreur, QStringLiteral("Erreur code : 401 Unauthorized / Erreur lors de la génération du token")},
        {"no commune", QStringLiteral("Angers"), accorde, ReponseScriptee(200, QJsonArray{}), 2, Kind::Info, InseeAucunResultat},
        {"undocumented status", QStringLiteral("Angers"), accorde, ReponseScriptee(403, QJsonObject{}), 2, Kind::Info, QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        messages.clear();
        ServeurScripte serveur({{RouteJeton, QJsonArray{c.jeton}}, {RouteCommunes, QJsonArray{c.communes}}});
        Compte(serveur);
        EXPECT_FALSE(RechercherCommunesNaissance(QDate(), c.commune));
        EXPECT_EQ(messages.textsOf(c.genre), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // The total over all kinds is checked as well as the texts of the expected kind, so a
        // second message of another kind would fail the case.
        EXPECT_EQ(messages.calls().size(), c.message.isEmpty() ? 0u : 1u);
        EXPECT_EQ(serveur.demandes().size(), c.appels);
    }
}

TEST(DepartementCommune, OverseasCodesKeepThreeCharacters)
{
    // "97105" gives "971", whereas "75056" gives "75" and "2A004" gives "2A". The leading blank of
    // " 01001" must go before the cut, otherwise the result would be " 0".
    const std::pair<const char*, const char*> cas[] = {{"75056", "75"}, {"2A004", "2A"}, {"97105", "971"}, {"97611", "976"}, {" 01001", "01"}};
    for (const auto& [code, departement] : cas)
        EXPECT_EQ(DepartementCommune(QString::fromLatin1(code)), QString::fromLatin1(departement)) << code;
}

} // namespace
