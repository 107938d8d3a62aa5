// The stock on 10,000 goods and 200,000 movements: the stock list opened offscreen, cold and warm
// (target < 300 ms), one manual movement written with its balance under the article's lock
// (< 10 ms), and the stock alert's query over every article asking for an alert (< 100 ms), on a
// database made from the scripts in a HOME of its own.
#include "BaseBench.h"
#include "FAlerteStock.h"
#include "FStock.h"
#include "MStock.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Donnees {
    TBaseBench base;
    TParametresBench parametres;
    int articles = 0;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        articles = Volume(10000, 100);
        const int mouvements = Volume(200000, 2000);
        TDatabase& db = base.Module().VaDovuzADO;
        // Every article asks for an alert and stays above its limit, so that the alert reads them
        // all and opens nothing.
        db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE N INTEGER = %1; DECLARE M INTEGER = %2; BEGIN "
                                  "WHILE (:I < :N) DO BEGIN "
                                  "INSERT INTO ARTICLES (ART_CODE, ART_LIBCOURT, TYPE_ART, ACTIF, ART_GESTION_STOCK, ART_ALERTE_STOCK, "
                                  "ART_STOCK_LIMITE, ART_PRIX_ACHAT) VALUES ('ART' || LPAD(:I, 6, '0'), 'Article n° ' || :I, 'Biens', 'T', 'T', "
                                  "'T', -1000000, 10); I = :I + 1; END "
                                  "I = 0; WHILE (:I < :M) DO BEGIN "
                                  "INSERT INTO STOCK (ART_CODE, TYPE_STOCK, STOCK_QTE, PRIX_UNIT, TYPE_MAJ, DATE_MAJ) VALUES "
                                  "('ART' || LPAD(MOD(:I, :N), 6, '0'), IIF(MOD(:I, 3) = 0, 'Sortie', 'Entree'), 1 + MOD(:I, 7), 10, "
                                  "'Saisie manuelle', CURRENT_TIMESTAMP); I = :I + 1; END END")
                       .arg(articles)
                       .arg(mouvements));
        parametres.Lire();
        return true;
    }
};

Donnees* donnees = nullptr;

void ListeStock(benchmark::State& state, bool Froide)
{
    MesurerOuverture(
        state, Froide,
        [] {
            auto* liste = new TFrmStock;
            liste->show();
            return liste;
        },
        [](QWidget&, QString& Detail) {
            Detail = QStringLiteral("articles lus");
            return MdStock->TblStock.FetchedCount();
        });
}

void Mouvement(benchmark::State& state)
{
    TMdStock md;
    md.Rechercher(QString(), QString(), TMdStock::Tous);
    md.OuvrirDetail(QStringLiteral("ART000001"));
    for (auto _ : state) {
        md.TblDetailStock.Append();
        md.TblDetailStock.FieldByName(QStringLiteral("TYPE_STOCK")).SetAsString(QStringLiteral("Entree"));
        md.TblDetailStock.FieldByName(QStringLiteral("STOCK_QTE")).SetAsFloat(1);
        md.TblDetailStock.FieldByName(QStringLiteral("SUIVI_STOCK")).SetAsFloat(md.SoldeApres());
        md.TblDetailStock.Post();
    }
    state.SetLabel("objectif < 10 ms (un mouvement et son solde)");
}

void Alerte(benchmark::State& state)
{
    for (auto _ : state)
        if (AlerteStock())
            state.SkipWithError("l'alerte a trouvé des articles");
    state.SetLabel(QStringLiteral("objectif < 100 ms (%1 articles en alerte possible)").arg(donnees->articles).toStdString());
}

BENCHMARK_CAPTURE(ListeStock, liste_froide, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ListeStock, liste_chaude, false)->Unit(benchmark::kMillisecond);
BENCHMARK(Mouvement)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(200));
BENCHMARK(Alerte)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(20));

} // namespace

int main(int argc, char** argv)
{
    Donnees d;
    donnees = &d;
    return LancerBenchmarksFenetres(argc, argv, [&] { return d.Ouvrir(); });
}
