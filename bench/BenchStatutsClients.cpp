// The refresh of the account states of 500 registered clients as the add-on's main window shows,
// against a URSSAF service of this machine over HTTPS: a token, then one call per client, each
// activation written on its client and logged.
#include "BaseBench.h"
#include "ComplementBench.h"
#include "FPrincipale.h"
#include "MBaseFactDevComplement.h"
#include "ProtectionSecret.h"
#include "ReponsesBench.h"
#include "ServeursHttp.h"

#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int Clients = Volume(500, 20);
// Used both for the iterations asked for and for the number of times the clients' answers are
// scripted: 500 clients over 3 passes make 1,500 answers.
constexpr int Passes = 3;

// Yes to the refresh, no to viewing its log.
class TReponsesRafraichissement : public TReponsesBench {
public:
    // The choice rests on the opening words of the first line alone. If the window's question is
    // reworded, the answer turns to no, the refresh is declined and the final count fails.
    bool MessageDlgInfoAsk(const QString& Ligne1, const QString&, const QString&, const QString&) override
    {
        return Ligne1.startsWith(QStringLiteral("Voulez-vous mettre à jour"));
    }
};

// The members are destroyed in reverse order, so the service and the complement go before the
// database that the complement was built on.
struct Donnees {
    TBaseBench base;
    std::unique_ptr<Complement::TMdBaseFactDev> complement;
    std::unique_ptr<ServeurScripte> service;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& db = base.Module().VaDovuzADO;
        // Every client starts as KO. The client code is padded but the URSSAF identifier is not:
        // client 7 is C00007 and urssaf-7, and the scripted answers below use that same unpadded
        // form.
        db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                                  "WHILE (:I <= %1) DO BEGIN "
                                  "INSERT INTO CLIENT (CLI_CODE, CLI_RAISOC) VALUES ('C' || LPAD(:I, 5, '0'), 'Client ' || :I); "
                                  "INSERT INTO CLI_SAP (CLI_CODE, ID_CLIENT_URSSAF, PRENOMS, NOMUSAGE, STATUT_DP, ACTIF) "
                                  "VALUES ('C' || LPAD(:I, 5, '0'), 'urssaf-' || :I, 'Marie', 'DURAND', 'KO', 'T'); "
                                  "I = :I + 1; END END")
                       .arg(Clients));
        // Emptied first, so that the row inserted next, with ID 1, is the only one and cannot
        // clash with one already there.
        db.ExecSQL(QStringLiteral("DELETE FROM SERV_PERS"));
        db.ExecSQL(QStringLiteral("INSERT INTO SERV_PERS (ID, SERV_PERS, SP_CONNEXION_URSSAF, CLIENT_ID, CLIENT_SECRET) VALUES (1, 'T', 'T', :I, :S)"),
            {{QStringLiteral("I"), QStringLiteral("0b8a7c2e-3f41-4d6a-9e5b-1c2d3e4f5a6b")}, {QStringLiteral("S"), ProtegerSecret(QStringLiteral("secret"))}});
        QJsonArray etats;
        // Answers are laid out pass by pass, and by client number within a pass. With 500 clients,
        // the second pass starts at index 500 with urssaf-1 again.
        for (int passe = 0; passe < Passes; ++passe)
            for (int i = 1; i <= Clients; ++i)
                etats.append(QJsonObject{{QStringLiteral("statut"), 200},
                    {QStringLiteral("corps"),
                        QJsonObject{{QStringLiteral("idClient"), QStringLiteral("urssaf-%1").arg(i)},
                            {QStringLiteral("statut"), QJsonObject{{QStringLiteral("etat"), QStringLiteral("OK")}, {QStringLiteral("code"), QStringLiteral("ACTIF")},
                                                           {QStringLiteral("description"), QStringLiteral("Compte activé le 12/03/2023 10:15:20")}}}}}});
        const QJsonObject jeton{{QStringLiteral("statut"), 200}, {QStringLiteral("corps"), QJsonObject{{QStringLiteral("access_token"), QStringLiteral("jeton")}}}};
        service = std::make_unique<ServeurScripte>(QJsonObject{
            {QStringLiteral("POST /api/oauth/v1/token"), QJsonArray{jeton}}, {QStringLiteral("GET /atp/v1/tiersPrestations/particulier"), etats}});
        complement = ComplementSurService(db, *service);
        return true;
    }
};

Donnees* donnees_ = nullptr;

void RafraichissementStatuts(benchmark::State& state)
{
    TReponsesRafraichissement reponses;
    MessageHandler* avant = CurrentMessageHandler();
    SetMessageHandler(&reponses);
    TDatabase& db = donnees_->base.Module().VaDovuzADO;
    int actives = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Puts every client back to KO without a date, outside the timing. Without it, later
        // passes would find the clients already active, and the count below could be met by an
        // earlier pass's work.
        db.ExecSQL(QStringLiteral("UPDATE CLI_SAP SET STATUT_DP = 'KO', DATE_DP = NULL"));
        state.ResumeTiming();
        // Showing the window runs the refresh; freed without closing, it makes no backup.
        Complement::TFrmPrincipale fenetre;
        // The window is destroyed at the end of the loop body, after the clock has been restarted,
        // so its destruction is part of the time measured.
        fenetre.show();
        state.PauseTiming();
        // Writing the status back to itself yields the number of activated clients without
        // altering them. A client counts only with both OK and a date, and the value kept is that
        // of the last pass.
        actives = db.ExecSQL(QStringLiteral("UPDATE CLI_SAP SET STATUT_DP = STATUT_DP WHERE STATUT_DP = 'OK' AND DATE_DP IS NOT NULL"));
        state.ResumeTiming();
    }
    // The previous handler comes back before reponses, a local object, goes out of scope.
    SetMessageHandler(avant);
    if (actives != Clients || !reponses.erreur.isEmpty())
        state.SkipWithError(QStringLiteral("%1 clients activés sur %2 %3").arg(actives).arg(Clients).arg(reponses.erreur).toStdString().c_str());
    state.SetLabel("objectif < 10 s");
    state.counters["Clients"] = Clients;
}

BENCHMARK(RafraichissementStatuts)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(Passes));

} // namespace

// Sets donnees_ before the launch, since both the opening and the benchmark work on this one
// object.
int main(int argc, char** argv)
{
    Donnees donnees;
    donnees_ = &donnees;
    return LancerBenchmarksFenetres(argc, argv, [&] { return donnees.Ouvrir(); });
}
