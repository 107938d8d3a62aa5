// Opening the VAT codes list and the VAT-exemption thresholds list, offscreen, cold and warm
// beside their target (< 100 ms): the shipped codes, and thresholds for every year from 1990 to
// this year. Each window is built, reads its rows and shows them, on a database made from the
// scripts in a HOME of its own.
#include "BaseBench.h"
#include "FSeuilsTVA.h"
#include "FTVA.h"
#include "MSeuilsTVA.h"
#include "MTVA.h"

#include <benchmark/benchmark.h>

namespace {

struct Donnees {
    TBaseBench base;
    TParametresBench parametres;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& db = base.Module().VaDovuzADO;
        db.ExecSQL(QStringLiteral("INSERT INTO ENTREPRISE (ENT_RAISOC, ACTIVITE, ENT_MGR, TVA_DEFAULT) VALUES ('Essai', 1, 'F', '03')"));
        db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE A INTEGER = 1990; BEGIN WHILE (:A <= EXTRACT(YEAR FROM CURRENT_DATE)) DO BEGIN "
                                  "INSERT INTO SEUILS_TVA (ANNEE, SEUILS_TVA_BIENS, SEUILS_TVA_SERVICES, SEUILS_TVA_TOLERANCE_BIENS, "
                                  "SEUILS_TVA_TOLERANCE_SERVICES, FORCER_TAUX) VALUES (:A, 85000, 37500, 93500, 41250, 'T'); "
                                  "A = :A + 1; END END"));
        parametres.Lire();
        return true;
    }
};

const QString Objectif = QStringLiteral("objectif < 100 ms");

void ListeTVA(benchmark::State& state, bool Froide)
{
    MesurerOuverture(
        state, Froide,
        [] {
            auto* liste = new TFrmTVA;
            liste->show();
            return liste;
        },
        [](QWidget&, QString& Detail) {
            Detail = QStringLiteral("codes actifs");
            return MdTVA->QrTVA.RecordCount();
        },
        Objectif);
}

void ListeSeuils(benchmark::State& state, bool Froide)
{
    MesurerOuverture(
        state, Froide,
        [] {
            auto* liste = new TFrmSeuilsTVA;
            liste->show();
            return liste;
        },
        [](QWidget&, QString& Detail) {
            Detail = QStringLiteral("années");
            return MdSeuilsTVA->QrSeuilsTVA.RecordCount();
        },
        Objectif);
}

BENCHMARK_CAPTURE(ListeTVA, codes_froide, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ListeTVA, codes_chaude, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ListeSeuils, seuils_froide, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ListeSeuils, seuils_chaude, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    Donnees donnees;
    return LancerBenchmarksFenetres(argc, argv, [&] { return donnees.Ouvrir(); });
}
