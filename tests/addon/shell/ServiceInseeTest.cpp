// The INSEE client against a scripted HTTPS server answering as the SIRENE and geographic APIs:
// the token from the installation's account, a member company filled from its SIRET, the
// communes of a name stored for the registration screen, and what each status shows.

#include "AppSettings.h"
#include "InseeFixture.h"
#include "DbError.h"
#include "SelectRows.h"
#include "ServeursHttp.h"
#include "ServiceInsee.h"
#include "UpdateSQL.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Kind = ScriptedMessages::Kind;

// Each route is a method and a path without the query string. ServeurScripte uses it as the key to
// its list of answers.
const QString RouteJeton = QStringLiteral("POST /token");
// Ends with the same number as Siret below; the two have to change together, or the request no
// longer meets its scripted answer.
const QString RouteSiret = QStringLiteral("GET /entreprises/sirene/V3/siret/73282932000074");
const QString RouteCommunes = QStringLiteral("GET /metadonnees/V1/geo/communes");
const QString Siret = QStringLiteral("73282932000074");

QJsonObject Reponse(int Statut, const QJsonValue& Corps, const QString& Texte = QString())
{
    return ReponseScriptee(Statut, Corps, Texte);
}

// Only the fields that steer the result are parameters. The family name and the company name are
// both present whatever the first name is, so the name stored for the member shows which of the
// two was picked.
QJsonObject Etablissement(const QJsonValue& Prenom, const QJsonValue& Numero, const QString& Creation = QStringLiteral("2015-06-01"))
{
    // Numero can be a JSON null, as for an address without a street number; the stored address
    // must then begin with the street type.
    const QJsonObject adresse{{QStringLiteral("numeroVoieEtablissement"), Numero}, {QStringLiteral("typeVoieEtablissement"), "RUE"},
        {QStringLiteral("libelleVoieEtablissement"), "DE LA PAIX"}, {QStringLiteral("codePostalEtablissement"), "75002"},
        {QStringLiteral("libelleCommuneEtablissement"), "PARIS 2"}};
    const QJsonObject unite{{QStringLiteral("dateCreationUniteLegale"), Creation}, {QStringLiteral("nomUniteLegale"), "DURAND"},
        {QStringLiteral("prenomUsuelUniteLegale"), Prenom}, {QStringLiteral("activitePrincipaleUniteLegale"), "88.10A"},
        {QStringLiteral("denominationUniteLegale"), "AIDE ET SOINS"}};
    return QJsonObject{{QStringLiteral("etablissement"),
        QJsonObject{{QStringLiteral("siren"), "732829320"}, {QStringLiteral("siret"), Siret}, {QStringLiteral("adresseEtablissement"), adresse},
            {QStringLiteral("uniteLegale"), unite}}}};
}

// Intitule fills both the title and the title without its article, so the expected rows show the
// same text twice.
QJsonObject Commune(const QString& Code, const QString& Intitule, const QString& Creation, const QString& Suppression = QString())
{
    QJsonObject commune{{QStringLiteral("code"), Code}, {QStringLiteral("intitule"), Intitule}, {QStringLiteral("intituleSansArticle"), Intitule},
        {QStringLiteral("type"), "Commune"}, {QStringLiteral("dateCreation"), Creation}};
    // The key is left out, not set to null, for a commune that still exists; its row then has a
    // NULL DATESUPPRESSION.
    if (!Suppression.isEmpty())
        commune.insert(QStringLiteral("dateSuppression"), Suppression);
    return commune;
}

// A failed search: what it shows, whether it aborts.
struct Refus {
    const char* nom;
    QJsonObject reponse;
    bool abandon;
    Kind genre;
    QString message; // none shown when empty
};

// Holds an open query on one member, the dataset that the SIRET search fills. Membre and Communes
// read the tables with separate SELECTs, so a value that stayed in a dataset without being written
// does not pass for a stored one.
struct ServiceInseeTest : InseeFixture {
    void SetUp() override
    {
        InseeFixture::SetUp();
        // The name "à remplir" makes an untouched member recognisable. The other columns read back
        // by Membre are not given here.
        inserer(QStringLiteral("COOP_ENTREPRISE"), {{QStringLiteral("NUM_ADHERENT"), 1}, {QStringLiteral("ENTREPRISE"), QStringLiteral("à remplir")}});
        adherent.SetDatabase(&complement->VaDovuzADO);
        adherent.SetSQL(QStringLiteral("SELECT * FROM COOP_ENTREPRISE WHERE NUM_ADHERENT = 1"));
        // NUM_ADHERENT is the key by which changes to the query find their row in COOP_ENTREPRISE.
        adherent.WriteThrough(maj, QStringLiteral("COOP_ENTREPRISE"), {QStringLiteral("NUM_ADHERENT")});
        // Each Post hands the dataset to AppliquerCache, the step that the search relies on for
        // its changes to reach the table.
        adherent.AfterPost = [this](TDataSet& DataSet) { complement->AppliquerCache(DataSet); };
        adherent.Open();
    }
    void TearDown() override
    {
        // Closed before the base TearDown, while the database that the query is bound to is still
        // there.
        adherent.Close();
        InseeFixture::TearDown();
    }
    // The expected lists follow this column order. value(0) gives an empty list when there is no
    // row, so a lost member shows as a failed comparison and not as a crash.
    QVariantList Membre()
    {
        return selectRows(base().Attachment(),
            QStringLiteral("SELECT ENTREPRISE, ADR_ENT, CODE_POSTAL, COMMUNE, SIRET, ENT_APE, ENT_SIREN, DATE_DEBUT_ACT FROM COOP_ENTREPRISE"))
            .value(0);
    }
    // The order is fixed by code and then by creation date, because one code can have several rows
    // and the lists are compared position by position.
    QList<QVariantList> Communes()
    {
        return selectRows(base().Attachment(),
            QStringLiteral("SELECT CODEINSEE, INTITULE, INTITULESANSARTICLE, TYPE, DATECREATION, DATESUPPRESSION FROM SAP_RECHINSEE "
                           "ORDER BY CODEINSEE, DATECREATION"));
    }
    // Runs the search on a server giving that answer on that route and checks what it showed.
    void Verifier(const Refus& Cas, const QString& Route, const std::function<void()>& Recherche)
    {
        // Verifier is called in loops; the counts below must cover this search alone.
        messages.clear();
        ServeurScripte serveur({{Route, QJsonArray{Cas.reponse}}});
        Compte(serveur);
        // EAbort is expected only when the case says so. In the other branch an exception would
        // escape and fail the test, so that branch also checks that nothing is thrown.
        if (Cas.abandon)
            EXPECT_THROW(Recherche(), EAbort);
        else
            Recherche();
        // The first check wants the right text under the right kind, the second wants nothing else
        // of any kind. A message of another kind would pass the first and fail the second.
        EXPECT_EQ(messages.textsOf(Cas.genre), Cas.message.isEmpty() ? QStringList() : QStringList{Cas.message});
        EXPECT_EQ(messages.calls().size(), Cas.message.isEmpty() ? 0u : 1u);
    }
    TQuery adherent;
    TUpdateSQL maj;
};

TEST_F(ServiceInseeTest, TheTokenIsAskedWithTheInstallationsAccountWhoseSecretIsKeptProtected)
{
    // The three answers are served in order, one for each call below: a token, a refusal, then a
    // 200 whose body has no token.
    ServeurScripte serveur({{RouteJeton, QJsonArray{Reponse(200, QJsonObject{{QStringLiteral("access_token"), "jeton-insee"}}),
                                             Reponse(401, QJsonObject{}, QStringLiteral("Unauthorized")), Reponse(200, QJsonObject{})}}});
    Compte(serveur);
    // Compte has just written the account: the registry must not hold the secret in clear.
    EXPECT_FALSE(OuvrirRegistre()->value(QStringLiteral("Installation/SecretInsee")).toString().contains(QStringLiteral("Secret_Consommateur")));
    EXPECT_EQ(accestokeninsee(), QStringLiteral("jeton-insee"));
    // Failures come back through the same string as the token: status and reason for a refusal,
    // JetonInseeSansAcces when the body lacks access_token. A caller must not take every non-empty
    // result for a token.
    EXPECT_EQ(accestokeninsee(), QStringLiteral("Erreur code : 401 Unauthorized"));
    EXPECT_EQ(accestokeninsee(), JetonInseeSansAcces);
    const QJsonObject demande = serveur.demandes().first();
    const QJsonObject entetes = demande.value(QStringLiteral("entetes")).toObject();
    // The account goes in the header as the Base64 of key, colon, secret, which also shows that
    // the stored secret was decrypted before use.
    EXPECT_EQ(entetes.value(QStringLiteral("authorization")).toString(),
        QStringLiteral("Basic ") + QString::fromLatin1(QByteArray("Cle_Consommateur_0123456789AB:Secret_Consommateur_98765432").toBase64()));
    EXPECT_EQ(entetes.value(QStringLiteral("content-type")).toString(), QStringLiteral("application/x-www-form-urlencoded"));
    EXPECT_EQ(entetes.value(QStringLiteral("accept")).toString(), QStringLiteral("application/json, text/plain; q=0.9, text/html;q=0.8,"));
    EXPECT_EQ(entetes.value(QStringLiteral("accept-charset")).toString(), QStringLiteral("utf-8, *;q=0.8"));
    EXPECT_EQ(demande.value(QStringLiteral("corps")).toString(), QStringLiteral("grant_type=client_credentials"));
    // Neither the 401 nor the missing token puts a message on the screen; the returned text is the
    // only sign of them.
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(ServiceInseeTest, ASecretThatNoLongerDecryptsIsToldAsTheInseesAndNeverSent)
{
    ServeurScripte serveur({{RouteJeton, QJsonArray{Reponse(401, QJsonObject{}, QStringLiteral("Unauthorized"))}}});
    Compte(serveur);
    QString altere = OuvrirRegistre()->value(QStringLiteral("Installation/SecretInsee")).toString();
    // Changes one character and keeps the length. An 'A' becomes 'B' and anything else becomes
    // 'A', so the altered text always differs from the stored one.
    altere[altere.size() - 3] = altere.at(altere.size() - 3) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    OuvrirRegistre()->setValue(QStringLiteral("Installation/SecretInsee"), altere);
    // The request is still made, and what comes back is the server's own refusal.
    EXPECT_EQ(accestokeninsee(), QStringLiteral("Erreur code : 401 Unauthorized"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{SecretInseeIllisible});
    // The header carries the key, the colon and nothing after it: the secret counts as empty, and
    // the altered text is not sent in its place.
    EXPECT_EQ(serveur.demandes().first().value(QStringLiteral("entetes")).toObject().value(QStringLiteral("authorization")).toString(),
        QStringLiteral("Basic ") + QString::fromLatin1(QByteArray("Cle_Consommateur_0123456789AB:").toBase64()));
}

TEST_F(ServiceInseeTest, AMemberCompanyIsFilledFromItsEstablishment)
{
    struct Cas {
        const char* nom;
        QJsonObject reponse;
        QVariantList attendu;
    };
    // A first name selects the form "(EI) Marie DURAND"; a null one selects the company name. A
    // null street number gives "RUE DE LA PAIX" with no leading space. The creation date, sent as
    // text such as 2015-06-01, must arrive as a date.
    const Cas cas[] = {
        {"individual entrepreneur", Etablissement("Marie", "12"),
            {QStringLiteral("(EI) Marie DURAND"), QStringLiteral("12 RUE DE LA PAIX"), QStringLiteral("75002"), QStringLiteral("PARIS 2"), Siret,
                QStringLiteral("88.10A"), QStringLiteral("732829320"), QDate(2015, 6, 1)}},
        {"company with a null first name and street number", Etablissement(QJsonValue::Null, QJsonValue::Null, QStringLiteral("1999-12-31")),
            {QStringLiteral("AIDE ET SOINS"), QStringLiteral("RUE DE LA PAIX"), QStringLiteral("75002"), QStringLiteral("PARIS 2"), Siret,
                QStringLiteral("88.10A"), QStringLiteral("732829320"), QDate(1999, 12, 31)}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ServeurScripte serveur({{RouteSiret, QJsonArray{Reponse(200, c.reponse)}}});
        Compte(serveur);
        // The token is passed in by the caller; the search does not ask for one, and the server
        // scripts no token route.
        EXPECT_TRUE(RechercheDataSIRETInsee(QStringLiteral("jeton-insee"), Siret, adherent));
        EXPECT_EQ(Membre(), c.attendu);
        // dsBrowse means the edit was posted: the row is neither left open for editing nor waiting
        // for a Post.
        EXPECT_EQ(adherent.State(), dsBrowse);
        const QJsonObject entetes = serveur.demandes().first().value(QStringLiteral("entetes")).toObject();
        EXPECT_EQ(entetes.value(QStringLiteral("authorization")).toString(), QStringLiteral("Bearer jeton-insee"));
        EXPECT_EQ(entetes.value(QStringLiteral("accept")).toString(), QStringLiteral("application/json"));
    }
    EXPECT_TRUE(messages.calls().empty());
}

// Whatever fails, the member stays as it was and the row is not left half-edited.
TEST_F(ServiceInseeTest, RefusalsAndUnreadableEstablishmentsLeaveTheMemberAsItWas)
{
    QJsonObject sansSiren = Etablissement("Marie", "12");
    // QJsonObject has value semantics: toObject gives a copy, so the shortened establishment has
    // to be inserted back for the removal to count.
    QJsonObject etablissement = sansSiren.value(QStringLiteral("etablissement")).toObject();
    etablissement.remove(QStringLiteral("siren"));
    sansSiren.insert(QStringLiteral("etablissement"), etablissement);
    // 403, 404 and 500 each show their own message and abort. 429 shows nothing and does not
    // abort. The last three arrive with status 200 but cannot be read: no siren, a date in words,
    // and text in place of JSON. They all end in InseeIllisible.
    const Refus cas[] = {
        {"403", Reponse(403, QJsonObject{}), true, Kind::Info, QStringLiteral("Erreur - Accès non autorisé")},
        {"404", Reponse(404, QJsonObject{}), true, Kind::Info, QStringLiteral("Aucun résultat trouvé, veuillez vérifier les données saisies")},
        {"500", Reponse(500, QJsonObject{}), true, Kind::Erreur, QStringLiteral("Erreur interne du serveur de l'INSEE")},
        {"429, undocumented", Reponse(429, QJsonObject{}), false, Kind::Info, QString()},
        {"member missing", Reponse(200, sansSiren), true, Kind::Erreur, InseeIllisible},
        {"creation date not a date", Reponse(200, Etablissement("Marie", "12", QStringLiteral("juin 2015"))), true, Kind::Erreur, InseeIllisible},
        {"not JSON", Reponse(200, QStringLiteral("<html>maintenance</html>")), true, Kind::Erreur, InseeIllisible},
    };
    const QVariantList avant = Membre();
    for (const Refus& c : cas) {
        SCOPED_TRACE(c.nom);
        // The return value is checked only when the search returns, which here is the 429 case: it
        // gives true although the member was not filled. In the others EAbort leaves before the
        // comparison.
        Verifier(c, RouteSiret, [this] { EXPECT_TRUE(RechercheDataSIRETInsee(QStringLiteral("jeton"), Siret, adherent)); });
        EXPECT_EQ(Membre(), avant);
        // A search that failed after opening the edit would leave dsEdit here, even with the table
        // unchanged.
        EXPECT_EQ(adherent.State(), dsBrowse);
    }
}

TEST_F(ServiceInseeTest, TheCommunesOfANameReplaceThoseOfTheLastSearch)
{
    // The result of an earlier search. Its code is not in the new answer, so it has to be gone
    // afterwards.
    inserer(QStringLiteral("SAP_RECHINSEE"), {{QStringLiteral("CODEINSEE"), QStringLiteral("75056")}, {QStringLiteral("INTITULE"), QStringLiteral("Paris")},
                                                 {QStringLiteral("DATECREATION"), QDateTime(QDate(1943, 1, 1), QTime())}});
    // A commune renamed keeps its code: the search over every date gives it under each name; the
    // same version given twice is one row.
    const QJsonArray communes{Commune(QStringLiteral("42218"), QStringLiteral("Saint-Étienne"), QStringLiteral("1970-01-01")),
        Commune(QStringLiteral("42218"), QStringLiteral("Saint-Étienne-de-Furan"), QStringLiteral("1943-01-01"), QStringLiteral("1970-01-01")),
        Commune(QStringLiteral("38386"), QStringLiteral("Saint-Étienne-de-Crossey"), QStringLiteral("1943-01-01")),
        Commune(QStringLiteral("42218"), QStringLiteral("Saint-Étienne"), QStringLiteral("1970-01-01"))};
    ServeurScripte serveur({{RouteCommunes, QJsonArray{Reponse(200, communes)}}});
    Compte(serveur);
    // The name holds an accent, spaces and an ampersand. Sent unencoded, the ampersand would end
    // the parameter and cut the name short.
    EXPECT_TRUE(RechercheCodeInsee(QStringLiteral("jeton-insee"), QStringLiteral("*"), QStringLiteral("Saint-Étienne & co"), false));
    // An invalid QTime with a valid date gives midnight, the value that a date without a time is
    // stored as.
    const QDateTime creation43(QDate(1943, 1, 1), QTime());
    const QDateTime creation70(QDate(1970, 1, 1), QTime());
    // Four elements give three rows, as the repeated Saint-Étienne of 1970 counts once. Code 42218
    // appears twice, 1943 before 1970: the key of a version is the code with its creation date,
    // not the code alone.
    EXPECT_EQ(Communes(),
        (QList<QVariantList>{{QStringLiteral("38386"), QStringLiteral("Saint-Étienne-de-Crossey"), QStringLiteral("Saint-Étienne-de-Crossey"),
                                 QStringLiteral("Commune"), creation43, QVariant()},
            {QStringLiteral("42218"), QStringLiteral("Saint-Étienne-de-Furan"), QStringLiteral("Saint-Étienne-de-Furan"), QStringLiteral("Commune"),
                creation43, creation70},
            {QStringLiteral("42218"), QStringLiteral("Saint-Étienne"), QStringLiteral("Saint-Étienne"), QStringLiteral("Commune"), creation70,
                QVariant()}}));
    TQuery& table = complement->QrRechINSEE;
    EXPECT_TRUE(table.Active());
    EXPECT_EQ(table.RecordCount(), 3);
    // The query is left open on its first row, ready for a screen to show it from the top.
    EXPECT_EQ(table.RecNo(), 1);
    const QJsonObject demande = serveur.demandes().first();
    // The query string is split while still encoded, and each value is decoded afterwards.
    // Decoding first would turn the ampersand of the name into a separator.
    const QUrlQuery requete(QUrl(demande.value(QStringLiteral("chemin")).toString()).query(QUrl::FullyEncoded));
    EXPECT_EQ(requete.queryItemValue(QStringLiteral("date"), QUrl::FullyDecoded), QStringLiteral("*"));
    EXPECT_EQ(requete.queryItemValue(QStringLiteral("filtreNom"), QUrl::FullyDecoded), QStringLiteral("Saint-Étienne & co"));
    // The boolean is sent as the word False with a capital.
    EXPECT_EQ(requete.queryItemValue(QStringLiteral("com")), QStringLiteral("False"));
    EXPECT_EQ(demande.value(QStringLiteral("entetes")).toObject().value(QStringLiteral("authorization")).toString(), QStringLiteral("Bearer jeton-insee"));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(ServiceInseeTest, ACommuneSearchThatFailsLeavesTheLastSearchAsItWas)
{
    inserer(QStringLiteral("SAP_RECHINSEE"), {{QStringLiteral("CODEINSEE"), QStringLiteral("75056")}, {QStringLiteral("INTITULE"), QStringLiteral("Paris")},
                                                 {QStringLiteral("DATECREATION"), QDateTime(QDate(1943, 1, 1), QTime())}});
    // The faulty element comes second in its array, after a valid one. A search that stored rows
    // as it read them would already have replaced the old result.
    QJsonObject sansCreation = Commune(QStringLiteral("38386"), QStringLiteral("Saint-Étienne-de-Crossey"), QStringLiteral("1943-01-01"));
    sansCreation.remove(QStringLiteral("dateCreation"));
    // Unlike the SIRET search, a 403 here shows nothing and does not abort: the search only
    // returns false. A body holding one object instead of an array is unreadable even though the
    // commune in it is complete.
    const Refus cas[] = {
        {"403", Reponse(403, QJsonObject{}), false, Kind::Info, QString()},
        {"404", Reponse(404, QJsonArray{}), true, Kind::Info, QStringLiteral("Aucun résultat trouvé, veuillez vérifier les données saisies")},
        {"500", Reponse(500, QJsonObject{}), true, Kind::Erreur, QStringLiteral("Erreur interne du serveur de l'INSEE")},
        {"an element without its creation date",
            Reponse(200, QJsonArray{Commune(QStringLiteral("42218"), QStringLiteral("Saint-Étienne"), QStringLiteral("1970-01-01")), sansCreation}),
            true, Kind::Erreur, InseeIllisible},
        {"an object for an array", Reponse(200, Commune(QStringLiteral("42218"), QStringLiteral("Saint-Étienne"), QStringLiteral("1970-01-01"))), true,
            Kind::Erreur, InseeIllisible},
    };
    const QList<QVariantList> avant = Communes();
    // Without the seeded row, the comparisons below would hold between two empty lists and prove
    // nothing.
    ASSERT_EQ(avant.size(), 1);
    for (const Refus& c : cas) {
        SCOPED_TRACE(c.nom);
        // Only the 403 case gets as far as comparing the result; the others leave through EAbort,
        // which Verifier expects.
        Verifier(c, RouteCommunes, [] { EXPECT_FALSE(RechercheCodeInsee(QStringLiteral("jeton"), QStringLiteral("1980-05-02"), QStringLiteral("Saint-Étienne"), true)); });
        EXPECT_EQ(Communes(), avant);
        // The table may look unchanged while rows still wait in the cache, where a later apply
        // would write them.
        EXPECT_FALSE(complement->QrRechINSEE.UpdatesPending());
    }
}

TEST_F(ServiceInseeTest, ALineThatFailsIsToldInTheWordsOfTheInsee)
{
    ServeurScripte serveur({{RouteJeton, QJsonArray{Reponse(200, QJsonObject{})}}});
    Compte(serveur);
    // Removed after Compte, so that the address and the account stay set and only the certificate
    // is no longer accepted.
    OuvrirRegistre()->remove(QStringLiteral("Installation/CertificatsApi"));
    EXPECT_THROW(accestokeninsee(), EAbort);
    // The second failure is of another kind: nothing listens on this port, so there is no
    // connection at all.
    OuvrirRegistre()->setValue(QStringLiteral("Installation/ServiceInsee"), QStringLiteral("https://127.0.0.1:%1").arg(PortFerme()));
    EXPECT_THROW(RechercheCodeInsee(QStringLiteral("jeton"), QStringLiteral("*"), QStringLiteral("Lyon"), false), EAbort);
    // One message for each failure, in the order of the calls: certificate first, then unreachable
    // service.
    EXPECT_EQ(messages.textsOf(Kind::Erreur), (QStringList{InseeCertificat, InseeInjoignable}));
    // The certificate is refused during the TLS handshake, before any HTTP request, so the header
    // with the account never reached the server.
    EXPECT_TRUE(serveur.demandes().isEmpty());
}

} // namespace
