// A registered client's account state asked of the scripted URSSAF service and written on its
// record, from the registered-clients screen and from the start-up.

#include "ClientsFixture.h"
#include "DbError.h"
#include "StatutClient.h"

namespace {


// Each test starts from one registered client, C0001, whose state is KO and whose service
// identifier is urssaf-1. The tests compare the record, the log, the messages and the change
// counter with that start.
struct StatutClientTest : ClientsFixture {
    void SetUp() override
    {
        ClientsFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be tested here before the client is written.
        if (HasFatalFailure())
            return;
        client(QStringLiteral("C0001"), QStringLiteral("Marie"), QStringLiteral("DURAND"), QStringLiteral("urssaf-1"), QStringLiteral("KO"));
        // The counter is a global that outlives a test, so it is put back to 0 before it is
        // compared.
        xCompteurMajCompte = 0;
    }
    static QJsonObject Statut(const QString& Etat, const QString& Code, const QString& Description)
    {
        return {{QStringLiteral("idClient"), QStringLiteral("urssaf-1")},
            {QStringLiteral("statut"),
                QJsonObject{{QStringLiteral("etat"), Etat}, {QStringLiteral("code"), Code}, {QStringLiteral("description"), Description}}}};
    }
    // The five columns are read in a fixed order: identifier, state, code, message, date. The
    // expected lists of the tests follow the same order.
    QVariantList etat() { return {cliSap(u"C0001"_qs, "ID_CLIENT_URSSAF"), cliSap(u"C0001"_qs, "STATUT_DP"), cliSap(u"C0001"_qs, "STATUT_CODE_DP"),
        cliSap(u"C0001"_qs, "STATUT_MESSAGE_DP"), cliSap(u"C0001"_qs, "DATE_DP")}; }
    // The moment is fixed, so Fichier() names the same log at each call. A test with several runs
    // has to remove that file between them.
    const TJournalUrssaf journal{LogMajStatutClient, QDateTime(QDate(2024, 3, 5), QTime(9, 0, 1))};
};

TEST_F(StatutClientTest, AStateAnswerIsWrittenAndAChangeIsCountedAndLogged)
{
    const QString active = QStringLiteral("Compte activé le 12/03/2023 10:15:20 par le particulier");
    const QString ligne = QStringLiteral("Client : C0001 Marie DURAND - Statut avant mise à jour : KO - Statut après mise à jour : OK\r\n");
    struct Cas {
        const char* nom;
        // The earlier state is handed to the call as an argument. It decides whether the answer
        // counts as a change: KO then OK counts 1 and writes a line, OK then OK counts 0 and
        // leaves the log empty.
        QString avant;
        QJsonObject reponse;
        // The date is taken from the description, day first: "12/03/2023 10:15:20" becomes 12
        // March 2023. It stays null when the text has none, when the day does not exist
        // (31/02/2023), or when the state is not OK, as with EC.
        QVariant date;
        QString journal;
        int changements;
    };
    const Cas cas[] = {
        {"activated", QStringLiteral("KO"), Statut(QStringLiteral("OK"), QStringLiteral("ACTIF"), active),
            QDateTime(QDate(2023, 3, 12), QTime(10, 15, 20)), ligne, 1},
        {"unchanged: written, not logged", QStringLiteral("OK"), Statut(QStringLiteral("OK"), QStringLiteral("ACTIF"), active),
            QDateTime(QDate(2023, 3, 12), QTime(10, 15, 20)), QString(), 0},
        {"no date in the description", QStringLiteral("KO"), Statut(QStringLiteral("OK"), QStringLiteral("ACTIF"), QStringLiteral("Compte actif")),
            QVariant(), ligne, 1},
        {"not a date", QStringLiteral("KO"), Statut(QStringLiteral("OK"), QStringLiteral("ACTIF"), QStringLiteral("Compte 31/02/2023 10:15:20")),
            QVariant(), ligne, 1},
        {"a date outside an OK state", QStringLiteral("KO"),
            Statut(QStringLiteral("EC"), QStringLiteral("EN_ATTENTE"), QStringLiteral("Courriel envoyé le 01/03/2023 08:00:00")), QVariant(),
            QStringLiteral("Client : C0001 Marie DURAND - Statut avant mise à jour : KO - Statut après mise à jour : EC\r\n"), 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Without this removal, the line logged by the first case would still be there when the
        // "unchanged" case expects an empty log.
        QFile::remove(journal.Fichier());
        xCompteurMajCompte = 0;
        ServeurScripte serveur(Routes(RouteStatut, Reponse(200, c.reponse)));
        ObtenirStatutClient(Service(serveur), QStringLiteral("jeton-9"), QStringLiteral("urssaf-1"), c.avant, journal, QStringLiteral("C0001"));
        ASSERT_EQ(serveur.demandes().size(), 1);
        const QJsonObject demande = serveur.demandes().first();
        EXPECT_EQ(demande.value(u"chemin"_qs).toString(), QStringLiteral("/atp/v1/tiersPrestations/particulier?idClient=urssaf-1"));
        EXPECT_EQ(demande.value(u"entetes"_qs).toObject().value(u"authorization"_qs).toString(), QStringLiteral("Bearer jeton-9"));
        const QJsonObject statut = c.reponse.value(u"statut"_qs).toObject();
        // The state, code and description must be stored as the answer gives them, in the
        // unchanged case too. The date alone is derived, which is why it comes from the table.
        EXPECT_EQ(etat(),
            (QVariantList{QStringLiteral("urssaf-1"), statut.value(u"etat"_qs).toString(), statut.value(u"code"_qs).toString(),
                statut.value(u"description"_qs).toString(), c.date}));
        EXPECT_EQ(TexteJournal(journal.Fichier()), c.journal);
        EXPECT_EQ(xCompteurMajCompte, c.changements);
    }
    EXPECT_TRUE(messages.calls().empty());
}

// 400: the service does not know the client. The screen marks it KO in silence; the start-up
// records that it left the service and says so.
TEST_F(StatutClientTest, AnUnknownClientIsKOOnTheScreenAndUnregisteredAtStartUp)
{
    ServeurScripte serveur(Routes(RouteStatut, Reponse(400, QJsonArray{}, QStringLiteral("Bad Request"))));
    // The earlier state passed is OK, so the KO written for the unknown client counts as a change.
    // The identifier stays on the record, which lets the same client be asked about again below.
    ObtenirStatutClient(Service(serveur), QStringLiteral("j"), QStringLiteral("urssaf-1"), QStringLiteral("OK"), journal, QStringLiteral("C0001"));
    EXPECT_EQ(etat(),
        (QVariantList{QStringLiteral("urssaf-1"), QStringLiteral("KO"), QStringLiteral("PARTICULIER_INCONNU"), QStringLiteral("Erreur compte particulier"),
            QVariant()}));
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(xCompteurMajCompte, 1);

    // The start-up variant receives the same 400 but empties the five columns, identifier
    // included. It raises the counter to 2 although the earlier state passed is already KO.
    ObtenirStatutClientPrincipale(Service(serveur), QStringLiteral("j"), QStringLiteral("urssaf-1"), QStringLiteral("KO"), journal, QStringLiteral("C0001"));
    EXPECT_EQ(etat(), (QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}));
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Info),
        QStringList{QStringLiteral("Votre client N°C0001 s'est désinscrit du service de l'avance immédiate de crédit d'impôt, pour continuer à "
                                   "réaliser des prestations pour son compte, vous devrez le réinscrire")});
    EXPECT_EQ(xCompteurMajCompte, 2);
    // Neither path writes to the log for an unknown client, even though both raised the counter.
    EXPECT_FALSE(QFile::exists(journal.Fichier()));
}

// What ends a run: told once, aborted, nothing written.
TEST_F(StatutClientTest, StatusesThatEndTheRunAndAnAnswerWithoutStateAbortWithTheirMessage)
{
    struct Cas {
        QJsonObject reponse;
        QString message;
    };
    // The third reply is a 200 with valid JSON but without the "statut" object. It must end like
    // an unreadable answer instead of writing an empty state.
    const Cas cas[] = {
        {Reponse(401, QJsonObject{}, QStringLiteral("Unauthorized")),
            QStringLiteral("Le service API Urssaf indique une erreur : 401 - erreur de sécurité, vous n'êtes pas autorisé à faire une demande de "
                           "suivi de vos demandes de paiement, si le problème persiste contactez l'Urssaf")},
        {Reponse(500, QJsonObject{}), QStringLiteral("Le service API Urssaf indique une erreur technique.")},
        {Reponse(200, QJsonObject{{QStringLiteral("idClient"), QStringLiteral("urssaf-1")}}), UrssafIllisible},
    };
    for (const Cas& c : cas)
        for (bool demarrage : {false, true}) {
            messages.clear();
            ServeurScripte serveur(Routes(RouteStatut, c.reponse));
            // Both functions take the same parameters, so one pointer can hold either and the two
            // entry points are held to the same messages and the same abort.
            const auto appel = demarrage ? ObtenirStatutClientPrincipale : ObtenirStatutClient;
            EXPECT_THROW(
                appel(Service(serveur), QStringLiteral("j"), QStringLiteral("urssaf-1"), QStringLiteral("KO"), journal, QStringLiteral("C0001")), EAbort);
            EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList{c.message});
            // The record must still read as SetUp left it, with the code, message and date null.
            // As nothing is written, the six runs can share one client without being reset.
            EXPECT_EQ(etat(), (QVariantList{QStringLiteral("urssaf-1"), QStringLiteral("KO"), QVariant(), QVariant(), QVariant()}));
        }
    EXPECT_EQ(xCompteurMajCompte, 0);
}

} // namespace
