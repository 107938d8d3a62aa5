// The registered-clients screen on a company opened by the add-on, its "Mettre à jour" run
// against the scripted URSSAF service.

#include "ClientsFixture.h"
#include "FClientsAICI.h"
#include "FMemoImport.h"
#include "FenetresComplement.h"
#include "StatutClient.h"

#include <QAbstractItemModel>

namespace {


// Each test starts from four clients in the states KO, OK, none and, for C0004, no URSSAF
// identifier, then scripts the service's answers and runs the screen's update through MettreAJour
// or by opening the screen itself. What is checked afterwards comes from four places: the grid
// rows, the requests the server received, the messages shown and the database.
struct ClientsAICITest : ClientsFixture {
    void SetUp() override
    {
        ClientsFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        identifiants();
        client(QStringLiteral("C0001"), QStringLiteral("Marie"), QStringLiteral("DURAND"), QStringLiteral("urssaf-1"), QStringLiteral("KO"));
        client(QStringLiteral("C0002"), QStringLiteral("Paul"), QStringLiteral("MARTIN"), QStringLiteral("urssaf-2"), QStringLiteral("OK"));
        client(QStringLiteral("C0003"), QStringLiteral("Léa"), QStringLiteral("PETIT"), QStringLiteral("urssaf-3"), QString());
        // With no identifier there is nothing to ask the service about: this client must appear
        // neither in the grid rows nor in the requests.
        client(QStringLiteral("C0004"), QStringLiteral("Non"), QStringLiteral("INSCRIT"), QString(), QString());
    }
    // A 200 answer carrying the account state. The description is read as UTF-8, unlike the other
    // two texts, because it may hold accents, as in "Compte activé le".
    static QJsonObject Etat(const char* Id, const char* Etat_, const char* Description = "")
    {
        return Reponse(200,
            QJsonObject{{QStringLiteral("idClient"), QString::fromLatin1(Id)},
                {QStringLiteral("statut"),
                    QJsonObject{{QStringLiteral("etat"), QString::fromLatin1(Etat_)}, {QStringLiteral("code"), QStringLiteral("C")},
                        {QStringLiteral("description"), QString::fromUtf8(Description)}}}});
    }
    // Opens the screen, runs "Mettre à jour" and gives the grid's rows (code and state).
    QStringList MettreAJour(const ServeurScripte& Serveur)
    {
        // Called for the settings it writes, which must name this server before the screen runs;
        // the returned service is not used.
        Service(Serveur);
        QStringList lignes;
        Ouvrir<TFrmClientsAICI>(QStringLiteral("FrmClientsAICI"), [&](TFrmClientsAICI& Fiche) {
            Fiche.ActMettreAJour->trigger();
            const QAbstractItemModel* modele = Fiche.DbgListe->model();
            // Read while the screen is still open. A client without a state gives its code and a
            // trailing space, "C0003 ".
            for (int r = 0; r < modele->rowCount(); ++r)
                lignes << modele->index(r, 0).data().toString() + QLatin1Char(' ') + modele->index(r, 3).data().toString();
        });
        return lignes;
    }
    static QStringList Demandes(const ServeurScripte& Serveur)
    {
        QStringList chemins;
        // Keeps what follows the last slash, query included: "token" for the token route,
        // "particulier?idClient=urssaf-1" for a status request. The order of arrival is kept, so
        // tests can check it.
        for (const QJsonObject& demande : Serveur.demandes())
            chemins << demande.value(u"chemin"_qs).toString().section(QLatin1Char('/'), -1);
        return chemins;
    }
};

TEST_F(ClientsAICITest, KOOnlyAsksTheClientsWithoutAnActiveAccountAndOffersTheResults)
{
    // With this setting the run passes over C0002, already OK, which is why only two status
    // answers are scripted.
    sql(QStringLiteral("UPDATE SAP_PARAM SET SAP_COMPTE_KO = 'T'"));
    ServeurScripte serveur({{RouteJeton, QJsonArray{Reponse(200, QJsonObject{{QStringLiteral("access_token"), QStringLiteral("jeton-3")}})}},
        {RouteStatut, QJsonArray{Etat("urssaf-1", "OK", "Compte activé le 12/03/2023 10:15:20"), Etat("urssaf-3", "KO")}}});
    QString journal;
    // Takes the place of the results window and reads the log during the call. It captures a local
    // by reference, so it has to be reset before the test ends; the last test also needs the real
    // window back.
    FenetresComplement::AfficherJournal = [&journal](const QString& Fichier, const QString& Titre) {
        EXPECT_EQ(Titre, QStringLiteral("résultat de la mise à jour de vos comptes clients"));
        journal = TexteJournal(Fichier);
    };
    // Set before the run, since the question comes up while the action is still executing.
    messages.answer(true);
    EXPECT_EQ(MettreAJour(serveur), (QStringList{u"C0001 OK"_qs, u"C0002 OK"_qs, u"C0003 KO"_qs}));
    FenetresComplement::AfficherJournal = nullptr;
    // C0003 had no state, hence the two spaces after "avant mise à jour :". C0002, not asked, has
    // no line.
    EXPECT_EQ(journal,
        QStringLiteral("Client : C0001 Marie DURAND - Statut avant mise à jour : KO - Statut après mise à jour : OK\r\n"
                       "Client : C0003 Léa PETIT - Statut avant mise à jour :  - Statut après mise à jour : KO\r\n"));
    EXPECT_EQ(Demandes(serveur),
        (QStringList{u"token"_qs, u"particulier?idClient=urssaf-1"_qs, u"particulier?idClient=urssaf-3"_qs}));
    // The date comes out of the answer's description, day first: 12/03/2023 is 12 March.
    EXPECT_EQ(cliSap(u"C0001"_qs, "DATE_DP").toDateTime(), QDateTime(QDate(2023, 3, 12), QTime(10, 15, 20)));
    // C0001 went from KO to OK and C0003 from no state to KO.
    EXPECT_EQ(xCompteurMajCompte, 2);
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::InfoAsk), QStringList{u"Voulez-vous afficher les résultats du traitement ?"_qs});
}

TEST_F(ClientsAICITest, AnUnchangedRunSaysSoAndARefusedTokenAsksNothing)
{
    {
        ServeurScripte serveur({{RouteJeton, QJsonArray{Reponse(200, QJsonObject{{QStringLiteral("access_token"), QStringLiteral("jeton-3")}})}},
            {RouteStatut, QJsonArray{Etat("urssaf-1", "KO"), Etat("urssaf-2", "OK"), Etat("urssaf-3", "")}}});
        // An empty state received for C0003, which has none stored, does not count as a change.
        EXPECT_EQ(MettreAJour(serveur), (QStringList{u"C0001 KO"_qs, u"C0002 OK"_qs, u"C0003 "_qs}));
        // One token and three statuses: without the KO setting, C0002 is asked too.
        EXPECT_EQ(Demandes(serveur).size(), 4);
        EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Info), QStringList{u"Aucun changement de statut pour vos clients"_qs});
    }
    // Drops the first run's "Aucun changement" message, which would make the last check fail.
    messages.clear();
    ServeurScripte refus({{RouteJeton, QJsonArray{Reponse(401, QJsonObject{}, u"Unauthorized"_qs)}}});
    MettreAJour(refus);
    EXPECT_EQ(Demandes(refus), QStringList{u"token"_qs});
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur),
        QStringList{u"Erreur code : 401 Unauthorized ERR-SAPMAJCPT-CLI Abandon de la mise à jour des comptes client"_qs});
    EXPECT_TRUE(messages.textsOf(ScriptedMessages::Kind::Info).isEmpty());
}

// A status that ends the run leaves the clients after it unasked.
TEST_F(ClientsAICITest, AServiceErrorEndsTheRunAtItsClient)
{
    ServeurScripte serveur({{RouteJeton, QJsonArray{Reponse(200, QJsonObject{{QStringLiteral("access_token"), QStringLiteral("jeton-3")}})}},
        {RouteStatut, QJsonArray{Etat("urssaf-1", "OK"), Reponse(429, QJsonObject{})}}});
    // C0001's new state, received before the 429, is kept.
    EXPECT_EQ(MettreAJour(serveur), (QStringList{u"C0001 OK"_qs, u"C0002 OK"_qs, u"C0003 "_qs}));
    EXPECT_EQ(Demandes(serveur).size(), 3);
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur),
        QStringList{u"Le service API Urssaf indique une erreur : 429 - trop de connexions, veuillez réessayer ultérieurement"_qs});
    EXPECT_TRUE(messages.textsOf(ScriptedMessages::Kind::Info).isEmpty());
}

// A run whose only change is a client the service no longer knows logs nothing: the results still
// open, empty, with no error.
TEST_F(ClientsAICITest, AChangeToldNotLoggedOpensTheResultsEmpty)
{
    ServeurScripte serveur({{RouteJeton, QJsonArray{Reponse(200, QJsonObject{{QStringLiteral("access_token"), QStringLiteral("jeton-3")}})}},
        {RouteStatut, QJsonArray{Etat("urssaf-1", "KO"), Etat("urssaf-2", "OK"), Reponse(400, QJsonObject{})}}});
    Service(serveur);
    messages.answer(true);
    // A starting text that tells a window never opened from one opened empty.
    QString texte = QStringLiteral("non ouvert");
    Ouvrir<TFrmClientsAICI>(QStringLiteral("FrmClientsAICI"), [&](TFrmClientsAICI& Fiche) {
        // Set up before the trigger, because the results window runs inside it; closing that
        // window lets the action return.
        OnNextModal(QStringLiteral("FrmMemoImport"), [&](QWidget* w) {
            texte = static_cast<TFrmMemoImport*>(w)->AdvMemo->toPlainText();
            w->close();
        });
        Fiche.ActMettreAJour->trigger();
    });
    EXPECT_EQ(xCompteurMajCompte, 1);
    EXPECT_EQ(texte, QString());
    EXPECT_TRUE(messages.textsOf(ScriptedMessages::Kind::Erreur).isEmpty());
}

} // namespace
