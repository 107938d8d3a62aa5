// The URSSAF frame against a scripted HTTPS server: the token request as the service wants it,
// the authorised calls, the statuses and the failures of the line, each told in French.

#include "AppSettings.h"
#include "DbError.h"
#include "ScriptedMessages.h"
#include "ServeursHttp.h"
#include "ServiceUrssaf.h"
#include "TestHome.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Builds one scripted answer: the status, the body, a pause in milliseconds before it is sent, and
// the status text. A body given as an object or array goes out as JSON, while a string such as
// "<html>bienvenue</html>" stands for an answer that is not JSON.
QJsonObject Route(int Statut, const QJsonValue& Corps, const QString& Texte = QString(), int PauseMs = 0)
{
    QJsonObject reponse{{QStringLiteral("statut"), Statut}, {QStringLiteral("corps"), Corps}, {QStringLiteral("pauseMs"), PauseMs}};
    // The status text goes in only when the caller gives one, so its absence and an empty text are
    // not confused in the script.
    if (!Texte.isEmpty())
        reponse.insert(QStringLiteral("texte"), Texte);
    return reponse;
}

// Scripts a single route, keyed by method and path separated by a space. The answers of a route
// are an array because successive calls can be given different ones; here there is just one.
QJsonObject Routes(const QString& Route_, const QJsonObject& Reponse)
{
    return QJsonObject{{Route_, QJsonArray{Reponse}}};
}

// Each test gets a fresh home and a fresh recorder of messages. Loops over cases inside one test
// share both, which is why they clear the messages themselves.
class ServiceUrssafTest : public ::testing::Test {
protected:
    // The service of that server, its certificate trusted. The settings live in this test's own
    // home: tests run side by side in other processes trust other servers.
    TServiceUrssaf Service(const ServeurScripte& Serveur)
    {
        // Both settings must be in place before the service is built and called. They are
        // overwritten on each call, so a loop can start a new server per case and point the
        // service at it.
        OuvrirRegistre()->setValue(QStringLiteral("Installation/CertificatsApi"), Serveur.certificat());
        // The address is stored with a closing slash, yet the tests expect the server to receive
        // "/api/oauth/v1/token" with a single one in front. The slash between host and path must
        // therefore not be doubled.
        OuvrirRegistre()->setValue(QStringLiteral("Installation/ServiceUrssaf"), Serveur.adresse() + QStringLiteral("/"));
        return ServiceUrssaf();
    }
    TestHome home;
    ScriptedMessages messages;
};

// The secret has an accent and a colon on purpose: the first shows which encoding is used before
// base64, the second that a colon inside the secret is passed through as it is.
TEST_F(ServiceUrssafTest, TokenRequestCarriesBasicCredentialsAndTheFormInOrder)
{
    ServeurScripte serveur(Routes(QStringLiteral("POST /api/oauth/v1/token"), Route(200, QJsonObject{{QStringLiteral("access_token"), "jeton-42"}})));
    EXPECT_EQ(accestoken(Service(serveur), QStringLiteral("client-7"), QStringLiteral("secr\u00e8t:x")), QStringLiteral("jeton-42"));
    // An assertion and not an expectation, because first() on an empty list is undefined. The
    // exact count also shows that one token costs one request.
    ASSERT_EQ(serveur.demandes().size(), 1);
    const QJsonObject demande = serveur.demandes().first();
    const QJsonObject entetes = demande.value(QStringLiteral("entetes")).toObject();
    EXPECT_EQ(demande.value(QStringLiteral("methode")).toString(), QStringLiteral("POST"));
    EXPECT_EQ(demande.value(QStringLiteral("chemin")).toString(), QStringLiteral("/api/oauth/v1/token"));
    // The expected credentials are encoded from UTF-8, where the è takes two bytes. With Latin-1
    // it would take one, and the base64 text would differ.
    EXPECT_EQ(entetes.value(QStringLiteral("authorization")).toString(),
        QStringLiteral("Basic ") + QString::fromLatin1(QStringLiteral("client-7:secr\u00e8t:x").toUtf8().toBase64()));
    EXPECT_EQ(entetes.value(QStringLiteral("content-type")).toString(), QStringLiteral("application/x-www-form-urlencoded"));
    EXPECT_EQ(entetes.value(QStringLiteral("accept")).toString(), QStringLiteral("application/json, text/plain; q=0.9, text/html;q=0.8,"));
    EXPECT_EQ(entetes.value(QStringLiteral("accept-charset")).toString(), QStringLiteral("utf-8, *;q=0.8"));
    // The form is compared as one string, so the order of the two fields counts and not just their
    // presence.
    EXPECT_EQ(demande.value(QStringLiteral("corps")).toString(), QStringLiteral("grant_type=client_credentials&scope=homeplus.tiersprestations"));
    EXPECT_TRUE(messages.calls().empty());
}

// A refused token is not an exception here: accestoken returns a text in place of the token and
// shows no message. A caller has to look at the text before using it as a token.
TEST_F(ServiceUrssafTest, TokenAnswersGiveTheTokenOrATextBeginningWithErreur)
{
    struct Cas {
        QJsonObject reponse;
        QString attendu;
    };
    // The first three answers succeed with 200 but hold no access_token: an object without that
    // key, an array, and a page that is not JSON. They end in the same text. The last two join
    // status and status text, so 401 with "Unauthorized" gives "Erreur code : 401 Unauthorized",
    // whatever the body.
    const Cas cas[] = {
        {Route(200, QJsonObject{{QStringLiteral("token_type"), "Bearer"}}), JetonSansAcces},
        {Route(200, QJsonArray{1, 2}), JetonSansAcces},
        {Route(200, QStringLiteral("<html>bienvenue</html>")), JetonSansAcces},
        {Route(401, QJsonObject{}, QStringLiteral("Unauthorized")), QStringLiteral("Erreur code : 401 Unauthorized")},
        {Route(403, QStringLiteral(""), QStringLiteral("Forbidden")), QStringLiteral("Erreur code : 403 Forbidden")},
    };
    for (const Cas& c : cas) {
        ServeurScripte serveur(Routes(QStringLiteral("POST /api/oauth/v1/token"), c.reponse));
        EXPECT_EQ(accestoken(Service(serveur), QStringLiteral("id"), QStringLiteral("secret")), c.attendu);
    }
    EXPECT_TRUE(messages.calls().empty());
}

// Three operations are sent through AppelUrssaf to check what changes with the operation, the
// Accept header, and what does not, the Bearer header and the Content-Type.
TEST_F(ServiceUrssafTest, AuthorisedCallsCarryTheBearerTokenAndTheAcceptOfTheirOperation)
{
    // The body has CRLF line ends and an indent so that any rewriting on the way, such as a change
    // of line ends, shows up in the comparison below.
    const QByteArray corps = "{\r\n \"numFactureTiers\": \"FA-2024-00001\"\r\n}";
    struct Cas {
        TOperationUrssaf operation;
        QByteArray methode;
        QByteArray chemin;
        QString route;
        QString accept;
    };
    // The payment request accepts plain JSON only, the other two the longer list. The status call
    // adds an identifier to its path which its route leaves out, so the full path is checked
    // separately against what the server received.
    const Cas cas[] = {
        {TOperationUrssaf::DemandePaiement, "POST", CheminDemandePaiement, QStringLiteral("POST /atp/v1/tiersPrestations/demandePaiement"),
            QStringLiteral("application/json")},
        {TOperationUrssaf::RechercheFacture, "POST", CheminRecherche, QStringLiteral("POST /atp/v1/tiersPrestations/demandePaiement/rechercher"),
            QStringLiteral("application/json, text/plain; q=0.9, text/html;q=0.8,")},
        {TOperationUrssaf::StatutClientListe, "GET", CheminStatutClient + "abc-123", QStringLiteral("GET /atp/v1/tiersPrestations/particulier"),
            QStringLiteral("application/json, text/plain; q=0.9, text/html;q=0.8,")},
    };
    for (const Cas& c : cas) {
        ServeurScripte serveur(Routes(c.route, Route(200, QJsonObject{{QStringLiteral("idDemandePaiement"), "D1"}})));
        // The token holds +, / and =, which must reach the header unescaped. The GET case passes
        // an empty body, as it has nothing to send.
        const TReponseHttp reponse
            = AppelUrssaf(Service(serveur), c.operation, c.methode, c.chemin, QStringLiteral("jeton+/="), c.methode == "GET" ? QByteArray() : corps);
        EXPECT_EQ(reponse.Statut, 200);
        EXPECT_EQ(LireReponseUrssaf(reponse).toObject().value(QStringLiteral("idDemandePaiement")).toString(), QStringLiteral("D1"));
        ASSERT_EQ(serveur.demandes().size(), 1);
        const QJsonObject demande = serveur.demandes().first();
        const QJsonObject entetes = demande.value(QStringLiteral("entetes")).toObject();
        EXPECT_EQ(demande.value(QStringLiteral("chemin")).toString(), QString::fromUtf8(c.chemin));
        EXPECT_EQ(entetes.value(QStringLiteral("authorization")).toString(), QStringLiteral("Bearer jeton+/="));
        // This holds for the GET too: the content type is sent even when there is no body.
        EXPECT_EQ(entetes.value(QStringLiteral("content-type")).toString(), QStringLiteral("application/json"));
        EXPECT_EQ(entetes.value(QStringLiteral("accept")).toString(), c.accept);
        EXPECT_EQ(demande.value(QStringLiteral("corps")).toString().toUtf8(), c.methode == "GET" ? QByteArray() : corps);
    }
}

// Each failure of the line is told once, in French, and aborts; no text shown holds a credential.
TEST_F(ServiceUrssafTest, LineFailuresAreToldAndAbort)
{
    // The two flags choose how the line is broken, and reponse covers the failures that come from
    // the answer itself.
    struct Cas {
        const char* nom;
        QJsonObject reponse;
        bool confiance; // the server's certificate trusted
        bool fermee; // nothing listens
        QString attendu;
    };
    // 2000 characters against the TailleMax of 1000 set below, so the answer is over the limit
    // whatever its headers.
    const QString grand = QString(2000, QLatin1Char('x'));
    // Each case breaks one thing and leaves the rest in order, so the message can only come from
    // that failure. In the second, the pause of 3000 ms outlasts the response delay of 1 set
    // below.
    const Cas cas[] = {
        {"closed port", Route(200, QJsonObject{}), true, true, UrssafInjoignable},
        {"silence", Route(200, QJsonObject{}, QString(), 3000), true, false, UrssafSansReponse},
        {"untrusted certificate", Route(200, QJsonObject{}), false, false, UrssafCertificat},
        {"oversized answer", Route(200, grand), true, false, UrssafIllisible},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The recorder is shared by the cases; without this the second case would also find the
        // message of the first.
        messages.clear();
        ServeurScripte serveur(Routes(QStringLiteral("POST /api/oauth/v1/token"), c.reponse));
        TServiceUrssaf service = Service(serveur);
        // The certificate is withdrawn after Service() has stored it. The case holds only if trust
        // is looked up when the call is made, not fixed when the service is built.
        if (!c.confiance)
            OuvrirRegistre()->remove(QStringLiteral("Installation/CertificatsApi"));
        // The scripted server keeps running on its own port; only the service is turned to a port
        // where nothing listens.
        if (c.fermee)
            service.Hote = QStringLiteral("https://127.0.0.1:%1").arg(PortFerme()).toUtf8();
        service.DelaiReponse = 1;
        service.TailleMax = 1000;
        EXPECT_THROW(accestoken(service, QStringLiteral("client-7"), QStringLiteral("le-secret")), EAbort);
        // Comparing whole lists checks the text and also that it was shown once.
        EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{c.attendu});
        // Messages of any kind are searched, not just the errors, so the secret cannot slip out
        // through another sort of dialog.
        for (const ScriptedMessages::Call& appel : messages.calls())
            for (const QString& texte : appel.texts)
                EXPECT_FALSE(texte.contains(QStringLiteral("le-secret")));
    }
}

// A time-out on a reused connection must give the same message as on a new one, and not be taken
// for a server that cannot be reached.
TEST_F(ServiceUrssafTest, ATimeOutOnAKeptConnectionIsToldAsNoAnswer)
{
    const QJsonObject jeton = Route(200, QJsonObject{{QStringLiteral("access_token"), "jeton-1"}});
    // Two answers on one route are served in turn: the first call gets its token at once, the
    // second waits 3000 ms.
    ServeurScripte serveur(QJsonObject{{QStringLiteral("POST /api/oauth/v1/token"), QJsonArray{jeton, Route(200, QJsonObject{}, QString(), 3000)}}});
    TServiceUrssaf service = Service(serveur);
    service.DelaiReponse = 1;
    EXPECT_EQ(accestoken(service, QStringLiteral("client-7"), QStringLiteral("le-secret")), QStringLiteral("jeton-1"));
    // The second call goes over the connection the first one opened.
    EXPECT_THROW(accestoken(service, QStringLiteral("client-7"), QStringLiteral("le-secret")), EAbort);
    // One message after two calls: the first succeeded silently and the second was told once.
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{UrssafSansReponse});
}

// AppelUrssaf hands back a 503 like any other answer; the abort comes from SuiteStatut, which has
// to be called on the reply before its body is read.
TEST_F(ServiceUrssafTest, AStatusOutsideTheTableIsToldWithItsTextAndAborts)
{
    ServeurScripte serveur(
        Routes(QStringLiteral("POST /atp/v1/tiersPrestations/demandePaiement"), Route(503, QJsonObject{}, QStringLiteral("Service Unavailable"))));
    const TReponseHttp reponse
        = AppelUrssaf(Service(serveur), TOperationUrssaf::DemandePaiement, "POST", CheminDemandePaiement, QStringLiteral("jeton"), "[]");
    EXPECT_THROW(SuiteStatut(TOperationUrssaf::DemandePaiement, reponse), EAbort);
    EXPECT_EQ(
        messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{QStringLiteral("Le service API Urssaf a répondu : 503 Service Unavailable")});
}

TEST_F(ServiceUrssafTest, EachStatusDoesWhatItsOperationSays)
{
    using O = TOperationUrssaf;
    // These texts are shared by several rows of the table, where the status alone decides the
    // wording and the operation does not change it.
    const QString m429 = QStringLiteral("Le service API Urssaf indique une erreur : 429 - trop de connexions, veuillez réessayer ultérieurement");
    const QString n400 = QStringLiteral(
        "Le service API Urssaf indique une erreur : Aucunes données pour la période concenée, veuillez modifier les dates de sélection.");
    const QString t500 = QStringLiteral("Le service API Urssaf indique une erreur technique.");
    // A row has either a next step or a message, matching the two ways SuiteStatut can end: it
    // returns, or it tells the user and throws.
    struct Cas {
        O operation;
        int statut;
        std::optional<TSuiteUrssaf> suite; // none: a message and an abort
        QString message;
    };
    // The same status can lead to different ends. A 400 sends a registration on to read the error
    // list, but for the two searches it means no data in the period and stops. A 500 is read in
    // detail for a payment request and stops at once for a client status. The 401, 403 and 512
    // texts name the operation that was refused.
    const Cas cas[] = {
        {O::Inscription, 200, TSuiteUrssaf::Lire, {}},
        {O::RecherchePeriode, 200, TSuiteUrssaf::Lire, {}},
        {O::DemandesPaiementLot, 429, {}, m429},
        {O::StatutClientDemarrage, 429, {}, m429},
        {O::Inscription, 401, {},
            QStringLiteral("Le service API Urssaf indique une erreur : 401 - erreur de sécurité, vous n'êtes pas autorisé à faire une inscription "
                           "client, si le problème persiste contactez l'Urssaf")},
        {O::DemandePaiement, 403, {},
            QStringLiteral("Le service API Urssaf indique une erreur : 403 - erreur de sécurité, vous n'êtes pas autorisé à faire une demande de "
                           "paiement, si le problème persiste contactez l'Urssaf")},
        {O::DemandesPaiementLot, 512, {},
            QStringLiteral("Le service API Urssaf indique une erreur de sécurité : 512 - erreur de sécurité, vous n'êtes pas autorisé à faire une "
                           "demande de paiement, si le problème persiste contactez l'Urssaf")},
        {O::RechercheFacture, 401, {},
            QStringLiteral("Le service API Urssaf indique une erreur : 401 - erreur de sécurité, vous n'êtes pas autorisé à faire une demande de "
                           "suivi de vos demandes de paiement, si le problème persiste contactez l'Urssaf")},
        {O::Inscription, 400, TSuiteUrssaf::Erreurs400, {}},
        {O::StatutClientListe, 400, TSuiteUrssaf::Erreurs400, {}},
        {O::RechercheFacture, 400, {}, n400},
        {O::RecherchePeriode, 400, {}, n400},
        {O::DemandePaiement, 500, TSuiteUrssaf::Erreurs500, {}},
        {O::RechercheFacture, 500, TSuiteUrssaf::Erreurs500, {}},
        {O::StatutClientListe, 500, {}, t500},
        {O::StatutClientDemarrage, 500, {}, t500},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.statut);
        messages.clear();
        // Built by hand with a status alone, since the decision must depend on the operation and
        // the status and not on the body.
        TReponseHttp reponse;
        reponse.Statut = c.statut;
        if (c.suite) {
            EXPECT_EQ(SuiteStatut(c.operation, reponse), *c.suite);
            // When there is a next step nothing may be shown yet: the messages belong to whoever
            // reads the errors afterwards.
            EXPECT_TRUE(messages.calls().empty());
        } else {
            EXPECT_THROW(SuiteStatut(c.operation, reponse), EAbort);
            EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{c.message});
        }
    }
}

TEST_F(ServiceUrssafTest, AnAnswerThatIsNotJsonIsToldAndAborts)
{
    // A page, an empty body, a JSON text on its own and an object cut short. The third is valid
    // JSON by itself but is refused, because callers expect an object or an array.
    for (const QByteArray& corps : {QByteArray("<html>maintenance</html>"), QByteArray(""), QByteArray("\"texte\""), QByteArray("{\"a\": ")}) {
        messages.clear();
        TReponseHttp reponse;
        reponse.Statut = 200;
        reponse.Corps = corps;
        EXPECT_THROW(LireReponseUrssaf(reponse), EAbort) << corps.constData();
        EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{UrssafIllisible});
    }
    // An array at the top is accepted as well as an object, and its UTF-8 bytes come back as the
    // accented name.
    TReponseHttp tableau;
    tableau.Corps = "[{\"nom\": \"Hélène\"}]";
    EXPECT_EQ(LireReponseUrssaf(tableau).toArray().first().toObject().value(QStringLiteral("nom")).toString(), QStringLiteral("Hélène"));
}

} // namespace
