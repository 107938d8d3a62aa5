// The recomputation of the contribution rates of every year from 2009 to 2027 for a trader, on a
// database made from the scripts in a HOME of its own: warm, when a run finds nothing to change,
// and after a change of activity, when every row is rewritten; each run with the save of its cache.
#include "BaseBench.h"
#include "Globales.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "RecalculTaux.h"
#include "UStdCom1.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

TValeursCotisations commercant(int Activite)
{
    TValeursCotisations v;
    v.Activite = Activite;
    v.EntCipavPrinc = QStringLiteral("F");
    v.EntAlsace = QStringLiteral("F");
    v.DateDebAccre = QDate(2014, 9, 1);
    v.EntMoselle = QStringLiteral("F");
    v.EntCaisse = QStringLiteral("T");
    v.SSI = QStringLiteral("F");
    v.AnneeSSI = 2019;
    return v;
}

bool recalculer(int Activite)
{
    TRecalculTaux(*MdBaseFactDev).RecalculTauxCotisations(commercant(Activite));
    return ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&MdBaseFactDev->QrContFormPro, &MdBaseFactDev->QrPeriodes});
}

void Recalcul(benchmark::State& state, bool ChangementActivite)
{
    int activite = 20;
    for (auto _ : state) {
        if (ChangementActivite)
            activite = activite == 20 ? 21 : 20;
        if (!recalculer(activite))
            state.SkipWithError("enregistrement refusé");
    }
    state.SetLabel("objectif < 50 ms");
    TQuery annees;
    annees.SetDatabase(&MdBaseFactDev->VaDovuzADO);
    annees.SetSQL(QStringLiteral("SELECT COUNT(*) FROM PERIODES WHERE ANNEE BETWEEN 2009 AND 2027 AND BIENS_COTIS IS NOT NULL"));
    annees.Open();
    if (annees.Fields(0).AsInteger() != 19)
        state.SkipWithError("années 2009 à 2027 incomplètes");
}

BENCHMARK_CAPTURE(Recalcul, chaud, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recalcul, apres_changement_d_activite, true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TBaseBench base;
    return LancerBenchmarks(argc, argv, [&] {
        if (!base.Ouvrir())
            return false;
        const QDateTime moment(QDate(2027, 3, 1), QTime(10, 0));
        HorlogeProgramme = [moment] { return moment; };
        FinExerciceCourant = QDate(2027, 12, 31);
        // The first run adds 2027 and writes every year: the runs timed find them.
        return recalculer(20);
    });
}
