// The period search of 1,000 sent payment requests against a URSSAF service of this machine over
// HTTPS: 100 calls of ten identifiers, each answer's ten states written on their requests.
#include "BaseBench.h"
#include "ComplementBench.h"
#include "IdentifiantsDemandes.h"
#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "RechercheDemandes.h"
#include "ReponsesBench.h"
#include "ServeursHttp.h"

#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 1,000 requests in a full run, 30 in the smoke run. The same number sizes the rows inserted, the
// answers scripted, the identifiers searched and the count checked at the end, so these four must
// keep using it together.
const int Demandes = Volume(1000, 30);

// Pads the number to five digits, so 7 gives D-00007. The SQL below builds the same text with
// LPAD, and an answer can only be matched to its row while both forms agree.
QString Identifiant(int I)
{
    return QStringLiteral("D-%1").arg(I, 5, 10, QLatin1Char('0'));
}

struct Donnees {
    TBaseBench base;
    std::unique_ptr<Complement::TMdBaseFactDev> complement;
    std::unique_ptr<ServeurScripte> service;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& db = base.Module().VaDovuzADO;
        // The rows get an IDDEMANDEPAIEMENT but no STATUTDEMANDE, so a status of 60 found later
        // was not put there by this insert.
        db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                                  "WHILE (:I <= %1) DO BEGIN "
                                  "INSERT INTO SAP_DDE_PAIEMENT (ID, ORDER_ID, CLI_CODE, NUMFACTURECLIENT, DATEFACTURE, IDDEMANDEPAIEMENT) "
                                  "VALUES (:I, 1, 'CL00001', 'FA-2024-' || LPAD(:I, 5, '0'), '2024-03-05', 'D-' || LPAD(:I, 5, '0')); "
                                  "I = :I + 1; END END")
                       .arg(Demandes));
        // One answer per call, its ten requests accepted and not paid yet.
        QJsonArray reponses;
        // Steps from group to group: 1, 11, 21 and so on with ten identifiers a call. The second
        // bound of the inner loop cuts the last group short when Demandes is not a multiple of the
        // group size.
        for (int premier = 1; premier <= Demandes; premier += TIdentifiantsDemandes::ParRecherche) {
            QJsonArray items;
            for (int i = premier; i < premier + TIdentifiantsDemandes::ParRecherche && i <= Demandes; ++i)
                items.append(QJsonObject{{QStringLiteral("idDemandePaiement"), Identifiant(i)},
                    {QStringLiteral("statut"), QJsonObject{{QStringLiteral("code"), QStringLiteral("60")}, {QStringLiteral("libelle"), QStringLiteral("Refusée")}}},
                    {QStringLiteral("demandePaiement"),
                        QJsonObject{{QStringLiteral("idClient"), QStringLiteral("urssaf-1")},
                            {QStringLiteral("numFactureTiers"), QStringLiteral("FA-2024-%1").arg(i, 5, 10, QLatin1Char('0'))}}},
                    {QStringLiteral("infoVirement"),
                        QJsonObject{{QStringLiteral("mntVirement"), 120.5}, {QStringLiteral("dateVirement"), QStringLiteral("2024-03-25")}}}});
            reponses.append(QJsonObject{{QStringLiteral("statut"), 200}, {QStringLiteral("corps"), QJsonObject{{QStringLiteral("infoDemandePaiements"), items}}}});
        }
        service = std::make_unique<ServeurScripte>(QJsonObject{{QStringLiteral("POST /atp/v1/tiersPrestations/demandePaiement/rechercher"), reponses}});
        complement = ComplementSurService(db, *service);
        return true;
    }
};

Donnees* donnees_ = nullptr;

void RecherchePeriode(benchmark::State& state)
{
    TReponsesBench reponses;
    // The handler installed here is a local object, so the previous one is kept and put back
    // before the function returns; otherwise the program would hold a pointer to a dead object.
    MessageHandler* avant = CurrentMessageHandler();
    SetMessageHandler(&reponses);
    int appels = 0;
    for (auto _ : state) {
        // The list of identifiers is rebuilt for each pass with the clock stopped, which leaves
        // the search object's creation and the search itself in the timing.
        state.PauseTiming();
        TIdentifiantsDemandes identifiants;
        identifiants.Vider();
        for (int i = 1; i <= Demandes; ++i)
            identifiants.Ajouter(Identifiant(i));
        state.ResumeTiming();
        TRechercheDemandes recherche(*donnees_->complement);
        appels = recherche.RechercherPeriode(QStringLiteral("jeton"), QDate(2024, 1, 1), QDate(2024, 3, 31), identifiants);
    }
    SetMessageHandler(avant);
    // Sets the column to its own value, which changes nothing but makes ExecSQL return how many
    // rows carry status 60, the code every scripted answer gives.
    const int ecrites = donnees_->base.Module()
                            .VaDovuzADO.ExecSQL(QStringLiteral("UPDATE SAP_DDE_PAIEMENT SET STATUTDEMANDE = STATUTDEMANDE WHERE STATUTDEMANDE = '60'"));
    // A fast run that missed rows or raised an error message is reported as failed rather than as
    // a good time.
    if (ecrites != Demandes || !reponses.erreur.isEmpty())
        state.SkipWithError(QStringLiteral("%1 demandes mises à jour sur %2 %3").arg(ecrites).arg(Demandes).arg(reponses.erreur).toStdString().c_str());
    state.SetLabel("objectif < 10 s");
    state.counters["Demandes"] = Demandes;
    state.counters["Appels"] = appels;
}

BENCHMARK(RecherchePeriode)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(3));

} // namespace

// Benchmark functions receive only their state, so the data reaches them through donnees_, set
// before the launch. The object lives in main and outlasts the runs.
int main(int argc, char** argv)
{
    Donnees donnees;
    donnees_ = &donnees;
    return LancerBenchmarksFenetres(argc, argv, [&] { return donnees.Ouvrir(); });
}
