// The road distance of each customer: the shortest route kept, every status of the service logged
// with its French text, the quota retried, the run abandoned, offline or meeting a locked row, and
// the log of the run named after its start.

#include "CliDistanceFixture.h"

#include "AppSettings.h"
#include "AutrePoste.h"
#include "CarteTrajet.h"
#include "Database.h"
#include "FCliDistance.h"
#include "ModalDriver.h"
#include "ServeursHttp.h"

#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

using Kind = ScriptedMessages::Kind;

// The log comparisons below are exact, so the 75 dashes and the blank ending the two titles count
// as much as the words.
const QString Separateur(75, QLatin1Char('-'));
const QString Debut = QStringLiteral("DEBUT DU TRAITEMENT DE CALCUL DES TRAJETS CLIENT ");
// A delivery row the run left as it was: never computed.
const QString Intact = QStringLiteral("0|Non calculé|0|0");
// An abandoned run logs this same title with "- TRAITEMENT ABANDONNE" appended, which is why the
// trailing blank stays in the constant.
const QString Fin = QStringLiteral("FIN DU TRAITEMENT DE CALCUL DES TRAJETS CLIENT ");

// The start of a customer's result line. The street goes through arrivee() with its default
// postcode and town, so this fits only customers made by client() with a code and a street.
QString Adresse(const QString& Code, const QString& Rue)
{
    return QStringLiteral("Client : ") + Code + QStringLiteral(" Adresse : ") + CliDistanceFixture::arrivee(Rue);
}

// Three lines, at the head and at the foot of every log compared here. The first result line
// therefore sits at index 3 of journal(), and the last one just before the final three.
QStringList Cadre(const QString& Titre)
{
    return {Separateur, Titre, Separateur};
}

// The empty type gives the tests their suite name. TheRowsComputedBeforeAKillStayComputed starts
// the other workstation by the name "CliDistance.Poste", so renaming this type means changing that
// string too.
struct CliDistance : CliDistanceFixture { };

} // namespace

// One run computes four customers, each with its own list of routes. The rows, the whole log and
// the trace left on the map are then compared with the same table of cases.
TEST_F(CliDistance, TheShortestRouteIsKeptAnEqualOneKeepsTheFirstAndARouteOfNoMetresIsNone)
{
    struct Cas {
        const char* code;
        const char* rue;
        std::vector<RouteFactice> routes;
        const char* retenu; // CLI_KMS|CLI_TEMPS_TRAJET
        const char* journal; // the distance and time of the log line
    };
    // C1 has 12400 m in 15 min and 11900 m in 17 min: metres decide, not time, so 11.9 and 17 min
    // are kept. C2 has two routes of 11900 m and keeps the first, 15 min. C3 drops the route of 0
    // m, then takes 8300 m over 9100 m. The row holds the kilometres with a point, the log shows
    // them with a comma.
    const Cas cas[] = {
        // A route of no metres alone is no route: the row stays as it was.
        {"C0", "3 allée Duguay", {{0, "0 min"}}, "0|Non calculé", "0 Temps de trajet : "},
        {"C1", "1 rue Kervégan", {{12400, "15 min"}, {11900, "17 min"}}, "11.9|17 min", "11,9 Temps de trajet : 17 min"},
        {"C2", "5 quai de la Fosse", {{11900, "15 min"}, {11900, "18 min"}}, "11.9|15 min", "11,9 Temps de trajet : 15 min"},
        {"C3", "9 rue Paré", {{0, "0 min"}, {8300, "9 min"}, {9100, "8 min"}}, "8.3|9 min", "8,3 Temps de trajet : 9 min"},
    };
    QJsonObject itineraires;
    for (const Cas& c : cas) {
        client(QString::fromLatin1(c.code), QString::fromUtf8(c.rue));
        // The array is the list of successive answers for one destination. Here it holds a single
        // answer, which itself carries all the routes of the case.
        itineraires.insert(arrivee(QString::fromUtf8(c.rue)), QJsonArray{routes(c.routes)});
    }
    servir(itineraires);
    // The run ends on a question offering its log. Answering no keeps the log window from opening;
    // a test that answers yes has to prepare a step for that window.
    messages.answer(false);
    QList<QPointF> trace;
    executer([&](TFrmCliDistance& f) {
        f.BtnLancer->click();
        // Copied while the window is still there, since executer() closes it once this action
        // returns.
        trace = f.Carte->Trace();
    });
    QStringList attendu = Cadre(Debut);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ligne(QString::fromLatin1(c.code)), QString::fromUtf8(c.retenu) + QStringLiteral("|0|0"));
        // The logged count is that of the routes received, not of the usable ones: C3 logs 3
        // although its route of 0 m is ignored, and C0 logs 1 with a distance of 0 and an empty
        // time.
        attendu << Adresse(QString::fromLatin1(c.code), QString::fromUtf8(c.rue))
                + QStringLiteral(" Statut : OK Nombre d'itinéraires : %1").arg(c.routes.size()) + QStringLiteral(" Distance retenue : ")
                + QString::fromUtf8(c.journal);
    }
    attendu << Cadre(Fin);
    EXPECT_EQ(journal(), attendu);
    // The last customer's shortest route is drawn from the points the service encoded.
    ASSERT_EQ(trace.size(), 2);
    // A point of the trace holds the latitude in y and the longitude in x. Swapping them would put
    // the route elsewhere without any error.
    EXPECT_NEAR(trace[0].y(), 47.2133, 1e-9);
    EXPECT_NEAR(trace[0].x(), -1.5604, 1e-9);
    EXPECT_NEAR(trace[1].y(), 47.2233, 1e-9);
    EXPECT_NEAR(trace[1].x(), -1.5404, 1e-9);
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Traitement Terminé")});
}

// The street and the key hold characters that have a meaning in a URL. Left as they are, "&" would
// start another parameter and "#" would cut off the rest of the request. The decoded parameters
// must match the original texts, and the raw request must show the escapes.
TEST_F(CliDistance, AddressesAndTheKeyGoEncodedTheKeyNeverReachesTheLogAndTheGeocoderGivesTheCoordinates)
{
    const QString rue = QStringLiteral("3 rue des Lilas & Roses #2");
    client(QStringLiteral("C1"), rue);
    const QString cle = QStringLiteral("clé+secrète&x=1");
    OuvrirRegistre()->setValue(QStringLiteral("Installation/CleServiceCartes"), cle);
    // The second object serves the geocoder, keyed by the same address as the route. The
    // coordinates are read from geometry, then location, in the first result.
    servir(QJsonObject{{arrivee(rue), QJsonArray{routes({{4200, "7 min"}})}}},
        QJsonObject{{arrivee(rue),
            QJsonArray{reponse(QJsonObject{{QStringLiteral("status"), QStringLiteral("OK")},
                {QStringLiteral("results"),
                    QJsonArray{QJsonObject{{QStringLiteral("geometry"),
                        QJsonObject{{QStringLiteral("location"),
                            QJsonObject{{QStringLiteral("lat"), 47.2183712}, {QStringLiteral("lng"), -1.5536214}}}}}}}}})}}});
    messages.answer(false);
    executer();
    // The coordinates are stored with six decimals: 47.2183712 becomes 47.218371 and -1.5536214
    // becomes -1.553621. The other tests give the geocoder no such answer and expect 0|0.
    EXPECT_EQ(ligne(QStringLiteral("C1")), QStringLiteral("4.2|7 min|47.218371|-1.553621"));
    const QList<QJsonObject> demandes = serveur->demandes();
    // The directions request comes first and the geocoder's second. The assertion stops the test
    // before demandes[1] is read from a shorter list.
    ASSERT_EQ(demandes.size(), 2);
    const QJsonObject itineraire = demandes[0].value(QStringLiteral("parametres")).toObject();
    EXPECT_EQ(demandes[0].value(QStringLiteral("chemin")).toString(), QStringLiteral("/maps/api/directions/json"));
    EXPECT_EQ(itineraire.value(QStringLiteral("origin")).toString(), Depart);
    EXPECT_EQ(itineraire.value(QStringLiteral("destination")).toString(), arrivee(rue));
    EXPECT_EQ(itineraire.value(QStringLiteral("key")).toString(), cle);
    EXPECT_EQ(demandes[1].value(QStringLiteral("parametres")).toObject().value(QStringLiteral("address")).toString(), arrivee(rue));
    // Both requests must carry the key in UTF-8 percent form: "é" gives %C3%A9, "+" gives %2B, "è"
    // gives %C3%A8, "&" gives %26 and "=" gives %3D.
    for (const QJsonObject& d : demandes)
        EXPECT_TRUE(d.value(QStringLiteral("brut")).toString().contains(QStringLiteral("key=cl%C3%A9%2Bsecr%C3%A8te%26x%3D1")))
            << d.value(QStringLiteral("brut")).toString().toStdString();
    // "secr" is the stretch of the key that percent encoding leaves unchanged, so this search
    // finds the key in the log in its plain form as well as in its encoded one.
    for (const QString& l : journal())
        EXPECT_FALSE(l.contains(QStringLiteral("secr"))) << l.toStdString();
}

// Each customer meets a different refusal in the same run, so a refusal that stopped the run would
// leave the later lines out of the log. The status text stands before and after the count of
// routes, except for C8, whose line ends after the count.
TEST_F(CliDistance, EveryRefusalOfTheServiceIsLoggedWithItsTextTwiceAndLeavesTheRowAsItWas)
{
    struct Cas {
        const char* code;
        QJsonObject reponse;
        const char* fin; // the log line after the address
    };
    const Cas cas[] = {
        {"C1", statut(QStringLiteral("NOT_FOUND")), " Statut : Non trouvé Nombre d'itinéraires : 0 Statut : Non trouvé"},
        {"C2", statut(QStringLiteral("INVALID_REQUEST")), " Statut : Requête invalide Nombre d'itinéraires : 0 Statut : Requête invalide"},
        {"C3", statut(QStringLiteral("MAX_WAYPOINTS_EXCEEDED")),
            " Statut : Maximum waypoint atteint Nombre d'itinéraires : 0 Statut : Maximum waypoint atteint"},
        {"C4", statut(QStringLiteral("REQUEST_DENIED")), " Statut : Requête refusée Nombre d'itinéraires : 0 Statut : Requête refusée"},
        {"C5", statut(QStringLiteral("ZERO_RESULTS")), " Statut : Aucun résultat Nombre d'itinéraires : 0 Statut : Aucun résultat"},
        {"C6", statut(QStringLiteral("UNKNOWN_ERROR")), " Statut : Erreur inconnue Nombre d'itinéraires : 0 Statut : Erreur inconnue"},
        // A status the service made up counts as its unknown error.
        {"C7", statut(QStringLiteral("EN_MAINTENANCE")), " Statut : Erreur inconnue Nombre d'itinéraires : 0 Statut : Erreur inconnue"},
        // An answer that is no directions answer: nothing to read.
        {"C8", reponse(QStringLiteral("<html>erreur</html>"), 500), " Statut : Erreur Google Maps Nombre d'itinéraires : 0 "},
    };
    QJsonObject itineraires;
    for (const Cas& c : cas) {
        // Skipping the first letter of the code gives the street number: "C3" lives at "3 rue
        // Paré". Each address is thus distinct and gets its own answer from the service. The same
        // expression rebuilds the expected log line below.
        const QString rue = QStringLiteral("%1 rue Paré").arg(QLatin1StringView(c.code + 1));
        client(QString::fromLatin1(c.code), rue);
        itineraires.insert(arrivee(rue), QJsonArray{c.reponse});
    }
    servir(itineraires);
    messages.answer(false);
    executer();
    QStringList attendu = Cadre(Debut);
    for (const Cas& c : cas) {
        EXPECT_EQ(ligne(QString::fromLatin1(c.code)), Intact) << c.code;
        attendu << Adresse(QString::fromLatin1(c.code), QStringLiteral("%1 rue Paré").arg(QLatin1StringView(c.code + 1))) + QString::fromUtf8(c.fin);
    }
    attendu << Cadre(Fin);
    EXPECT_EQ(journal(), attendu);
    // Refusals are told by the log alone: an error box at each customer would hold up a long run.
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

// The answers of a list are given in turn and the last one is repeated. C1 meets two quota
// refusals, then a route; C2's single 429 answer serves all its attempts.
TEST_F(CliDistance, AQuotaAnswerIsAskedAgainUpToTenTimesThenTheCustomerIsLeftAndTheRunGoesOn)
{
    const QJsonObject quota = statut(QStringLiteral("OVER_QUERY_LIMIT"));
    client(QStringLiteral("C1"), QStringLiteral("1 rue Paré"));
    client(QStringLiteral("C2"), QStringLiteral("2 rue Paré"));
    client(QStringLiteral("C3"), QStringLiteral("3 rue Paré"));
    // C2's quota comes as HTTP's own answer, every time.
    servir(QJsonObject{{arrivee(QStringLiteral("1 rue Paré")), QJsonArray{quota, quota, routes({{5000, "6 min"}})}},
        {arrivee(QStringLiteral("2 rue Paré")), QJsonArray{reponse(QStringLiteral("quota"), 429)}},
        {arrivee(QStringLiteral("3 rue Paré")), QJsonArray{routes({{7000, "9 min"}})}}});
    messages.answer(false);
    executer();
    EXPECT_EQ(ligne(QStringLiteral("C1")), QStringLiteral("5|6 min|0|0"));
    EXPECT_EQ(ligne(QStringLiteral("C2")), Intact);
    EXPECT_EQ(ligne(QStringLiteral("C3")), QStringLiteral("7|9 min|0|0"));
    // Only the directions path is counted, because the geocoder's requests go to the same server.
    // The operator creates a missing destination at 0 before adding one.
    QMap<QString, int> demandes;
    for (const QJsonObject& d : serveur->demandes())
        if (d.value(QStringLiteral("chemin")).toString() == QStringLiteral("/maps/api/directions/json"))
            ++demandes[d.value(QStringLiteral("parametres")).toObject().value(QStringLiteral("destination")).toString()];
    // C1 takes 3 requests, two refusals and the answer. C2 uses up its 10 attempts. C3 needs 1,
    // which shows that the count of attempts starts afresh with each customer.
    EXPECT_EQ(demandes.value(arrivee(QStringLiteral("1 rue Paré"))), 3);
    EXPECT_EQ(demandes.value(arrivee(QStringLiteral("2 rue Paré"))), 10);
    EXPECT_EQ(demandes.value(arrivee(QStringLiteral("3 rue Paré"))), 1);
    const QString texte = QStringLiteral("Demande au-delà de la limite - Google limitation - relancez le calcul manuellement via la fiche client");
    const QString refus = Adresse(QStringLiteral("C2"), QStringLiteral("2 rue Paré")) + QStringLiteral(" Statut : ") + texte
        + QStringLiteral(" Nombre d'itinéraires : 0 Statut : ") + texte;
    // Each attempt writes its own line, so the same text appears ten times. HTTP status 429 is
    // logged with the quota text, not as an unreadable answer.
    EXPECT_EQ(journal().count(refus), 10);
}

TEST_F(CliDistance, AnnulerLetsTheCustomerUnderWayFinishThenTheRunStopsAndLogsItsAbandon)
{
    client(QStringLiteral("C1"), QStringLiteral("1 rue Paré"));
    client(QStringLiteral("C2"), QStringLiteral("2 rue Paré"));
    // C1's quota pause is where "Annuler" gets clicked.
    servir(QJsonObject{{arrivee(QStringLiteral("1 rue Paré")), QJsonArray{statut(QStringLiteral("OVER_QUERY_LIMIT")), routes({{5000, "6 min"}})}},
        {QStringLiteral("*"), QJsonArray{routes({{7000, "9 min"}})}}});
    executer([](TFrmCliDistance& f) {
        // The click on BtnLancer returns only when the run is over, so "Annuler" has to be clicked
        // from the events handled during the pause. The timer looks every millisecond for the
        // quota text in the status label, and stops itself before clicking so that no later tick
        // clicks again.
        QTimer guet;
        QObject::connect(&guet, &QTimer::timeout, &f, [&] {
            if (f.BtnAnnuler->isEnabled() && f.LblStatut->text().startsWith(QStringLiteral("Demande"))) {
                guet.stop();
                f.BtnAnnuler->click();
            }
        });
        guet.start(1);
        f.BtnLancer->click();
        EXPECT_TRUE(f.BtnLancer->isEnabled());
        EXPECT_TRUE(f.BtnFermer->isEnabled());
        EXPECT_FALSE(f.BtnAnnuler->isEnabled());
    });
    // C1 still gets its second request and its 5 km after the click. C2 would have been answered
    // through "*", so its untouched row shows that the run stopped by itself.
    EXPECT_EQ(ligne(QStringLiteral("C1")), QStringLiteral("5|6 min|0|0"));
    EXPECT_EQ(ligne(QStringLiteral("C2")), Intact);
    // The first text answers the click, the second closes the run. An abandoned run does not ask
    // about showing the log, hence no scripted answer in this test.
    EXPECT_EQ(messages.textsOf(Kind::Info),
        (QStringList{QStringLiteral("Votre traitement sera abandonné après ce calcul"), QStringLiteral("Traitement abandonné")}));
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());
    const QStringList lignes = journal();
    EXPECT_EQ(lignes.mid(lignes.size() - 4),
        (QStringList{Adresse(QStringLiteral("C1"), QStringLiteral("1 rue Paré"))
             + QStringLiteral(" Statut : OK Nombre d'itinéraires : 1 Distance retenue : 5 Temps de trajet : 6 min")}
            + Cadre(Fin + QStringLiteral("- TRAITEMENT ABANDONNE"))));
}

TEST_F(CliDistance, OfflineTheRunShowsOneBoxLogsItAndStops)
{
    client(QStringLiteral("C1"), QStringLiteral("1 rue Paré"));
    client(QStringLiteral("C2"), QStringLiteral("2 rue Paré"));
    // The service address is changed before the window opens, to a port of this machine where the
    // connection fails. No servir() is needed.
    OuvrirRegistre()->setValue(QStringLiteral("Installation/ServiceCartes"), QStringLiteral("http://127.0.0.1:%1").arg(PortFerme()));
    QStringList libelles;
    executer([&](TFrmCliDistance& f) {
        f.BtnLancer->click();
        libelles = {f.LblDistance->text(), f.LblTemps->text(), f.LblStatut->text()};
    });
    const QString horsLigne = QStringLiteral("Affichage de la carte impossible, vous n'êtes pas connecté à Internet");
    EXPECT_EQ(libelles, (QStringList{QString(), QString(), horsLigne}));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{horsLigne});
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());
    // A single result line, without the address part, then the ordinary end frame: C2 is not
    // tried, and this stop is not logged as an abandon.
    EXPECT_EQ(journal(), Cadre(Debut) + QStringList{QStringLiteral("Client : C1 Statut : ") + horsLigne} + Cadre(Fin));
    EXPECT_EQ(ligne(QStringLiteral("C1")), Intact);
}

TEST_F(CliDistance, ARowLockedByAnotherWorkstationIsLoggedWithTheLockTextAndTheRunGoesOn)
{
    client(QStringLiteral("C1"), QStringLiteral("1 rue Paré"));
    client(QStringLiteral("C2"), QStringLiteral("2 rue Paré"));
    servir(QJsonObject{{QStringLiteral("*"), QJsonArray{routes({{7000, "9 min"}})}}});
    TDatabase autre;
    // Setting the town to itself changes no data but makes the other connection hold the row of
    // C1. The lock must last through the whole run, so the rollback comes only after executer().
    VerrouillerAutrePoste(autre, base().Location, QStringLiteral("UPDATE CLI_ADR SET CLI_VILLE = CLI_VILLE WHERE CLI_CODE = 'C1'"));
    messages.answer(false);
    executer();
    autre.Rollback();
    EXPECT_EQ(ligne(QStringLiteral("C1")), Intact);
    EXPECT_EQ(ligne(QStringLiteral("C2")), QStringLiteral("7|9 min|0|0"));
    // Index 3 skips the opening frame. The route of C1 was found, "OK" with 1 route, and only its
    // saving failed, so the lock text stands where the distance would be.
    EXPECT_EQ(journal().mid(3, 2),
        (QStringList{Adresse(QStringLiteral("C1"), QStringLiteral("1 rue Paré"))
                + QStringLiteral(" Statut : OK Nombre d'itinéraires : 1 Statut : Enregistrement verrouillé par un autre poste"),
            Adresse(QStringLiteral("C2"), QStringLiteral("2 rue Paré"))
                + QStringLiteral(" Statut : OK Nombre d'itinéraires : 1 Distance retenue : 7 Temps de trajet : 9 min")}));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
}

TEST_F(CliDistance, TheLogIsNamedAfterTheStartWithTheSecondsPaddedByABlankAndIsOfferedAtTheEnd)
{
    client(QStringLiteral("C1"), QStringLiteral("1 rue Paré"));
    servir(QJsonObject{{QStringLiteral("*"), QJsonArray{routes({{7000, "9 min"}})}}});
    messages.answer(true);
    QString titre, contenu;
    // The step must be ready before the run starts, because the log window opens inside
    // executer(), which goes on only once w->close() has ended it.
    OnNextModal(QStringLiteral("FrmMemoImport"), [&](QWidget* w) {
        titre = w->windowTitle();
        w->close();
    });
    executer();
    // The fixed start, 10 March 2025 at 09:05:03, gives "20250310-0905 3": the second is filled
    // with a blank, not a zero.
    EXPECT_TRUE(QFile::exists(DossierDonnees() + QStringLiteral("log_calcul_distances-20250310-0905 3.log")));
    EXPECT_EQ(titre, QStringLiteral("Résultat du traitement de calcul"));
    EXPECT_EQ(messages.callsOf(Kind::InfoAsk).at(0).texts.mid(0, 2),
        (QStringList{QStringLiteral("Traitement Terminé"), QStringLiteral("Cliquez sur Oui pour visualiser le résultat du traitement de calcul")}));
}

TEST_F(CliDistance, GivenOneCustomersCodeTheWindowComputesThatCustomerAlone)
{
    client(QStringLiteral("C1"), QStringLiteral("1 rue Paré"));
    client(QStringLiteral("C2"), QStringLiteral("2 rue Paré"));
    servir(QJsonObject{{QStringLiteral("*"), QJsonArray{routes({{7000, "9 min"}})}}});
    messages.answer(false);
    // Built directly, since executer() goes through the menu and gives no customer code. The
    // window has no parent and is deleted here.
    auto* fenetre = new TFrmCliDistance(nullptr, QStringLiteral("C2"));
    fenetre->BtnLancer->click();
    delete fenetre;
    EXPECT_EQ(ligne(QStringLiteral("C1")), Intact);
    EXPECT_EQ(ligne(QStringLiteral("C2")), QStringLiteral("7|9 min|0|0"));
    // One directions request and one geocoder request, both for C2.
    EXPECT_EQ(serveur->demandes().size(), 2);
}

// The other workstation: computes every customer against the service the task names, telling
// when it starts.
TEST_F(CliDistance, Poste)
{
    // The task is empty in an ordinary run, and the test is then skipped. When started by the next
    // test, its second item is the address of that test's service.
    const QStringList tache = TacheAutrePoste(base());
    if (tache.isEmpty())
        GTEST_SKIP() << "runs only as another workstation started by the test below";
    OuvrirRegistre()->setValue(QStringLiteral("Installation/ServiceCartes"), tache.value(1));
    messages.answer(false);
    executer([](TFrmCliDistance& f) {
        // The starting test waits for this text before killing the process. Without the flush it
        // could stay in the output buffer while the run goes on.
        std::printf("debut du calcul\n");
        std::fflush(stdout);
        f.BtnLancer->click();
    });
}

TEST_F(CliDistance, TheRowsComputedBeforeAKillStayComputed)
{
    if (const QString sans = SansServeurLocal(); !sans.isEmpty())
        GTEST_SKIP() << sans.toStdString();
    PlacerSurServeurLocal(base());
    // The number is padded to four digits, C0001 to C0400, so that the order of the codes as text
    // is their numeric order. Without it C10 would come before C2 and the check of the first
    // customers would fail.
    for (int i = 1; i <= 400; ++i)
        client(QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("%1 rue Paré").arg(i));
    servir(QJsonObject{{QStringLiteral("*"), QJsonArray{routes({{7000, "9 min"}})}}});
    ASSERT_TRUE(CouperAutrePoste(
        base().Location, "CliDistance.Poste", {QStringLiteral("calculer"), serveur->adresse()}, QStringLiteral("debut du calcul"), 1500));
    // Row by row in the customers' order: the computed ones come first, each whole.
    const QString codes = valeur(QStringLiteral("SELECT LIST(CLI_CODE, ' ') FROM (SELECT CLI_CODE FROM CLI_ADR WHERE CLI_KMS = 7 "
                                                "AND CLI_TEMPS_TRAJET = '9 min' ORDER BY CLI_CODE)"))
                              .toString();
    const int calcules = valeur(QStringLiteral("SELECT COUNT(*) FROM CLI_ADR WHERE CLI_KMS = 7 AND CLI_TEMPS_TRAJET = '9 min'")).toInt();
    EXPECT_GT(calcules, 0);
    // Counts the rows changed in either column. A row with its 7 km but still "Non calculé" would
    // be counted here and not above, so equal counts mean that no row was half written.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM CLI_ADR WHERE CLI_KMS <> 0 OR CLI_TEMPS_TRAJET <> 'Non calculé'")).toInt(), calcules);
    QStringList premiers;
    for (int i = 1; i <= calcules; ++i)
        premiers << QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0'));
    // The expected codes are rebuilt from the count alone: with 3 rows computed, "C0001 C0002
    // C0003". A gap or another order would show here.
    EXPECT_EQ(codes, premiers.join(QLatin1Char(' ')));
}
