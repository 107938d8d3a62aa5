// Opening the article list on 10,000 articles with 30,000 tariffs: the window
// recomputes the tariff elements, reads the list and shows it, offscreen, on a
// database made from the scripts in a HOME of its own.
#include "BaseBench.h"
#include "FArticles.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "UClassesParam.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int articles = 10000;
constexpr int tarifsParArticle = 3;

struct Base {
    TBaseBench base;
    std::unique_ptr<TParamGeneraux> generaux;
    std::unique_ptr<TEntreprise> entreprise;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        Remplir();
        generaux = std::make_unique<TParamGeneraux>();
        ParamGeneraux = generaux.get();
        entreprise = std::make_unique<TEntreprise>();
        Entreprise = entreprise.get();
        return true;
    }

    void Remplir()
    {
        TDatabase& db = base.Module().VaDovuzADO;
        db.ExecSQL(QStringLiteral("INSERT INTO PERIODES (ANNEE, BIENS_COTIS, SERV_COTIS, "
                                  "TX_CONT_FP, TFC_BIENS_COTIS, TFC_SERV_COTIS) "
                                  "VALUES (EXTRACT(YEAR FROM CURRENT_DATE), 12.3, 21.2, "
                                  "0.1, 0.015, 0.044)"));
        db.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE T INTEGER; BEGIN "
                                  "WHILE (:I <= %1) DO BEGIN "
                                  "INSERT INTO ARTICLES (ART_CODE, ART_LIBCOURT, ART_DESIGNATION, "
                                  "TYPE_ART, ACTIF, ART_PRIX_ACHAT, FAMILLE) "
                                  "VALUES ('ART' || LPAD(:I, 6, '0'), 'Article ' || :I, 'Description "
                                  "de l''article ' || :I, "
                                  "IIF(MOD(:I, 2) = 0, 'Biens', 'Services'), IIF(MOD(:I, 10) = 0, "
                                  "'F', 'T'), MOD(:I, 97) + 0.5, 'F' || MOD(:I, 20)); "
                                  "T = 1; WHILE (:T <= %2) DO BEGIN "
                                  "INSERT INTO ART_TARIF (ART_CODE, ART_TAR_ID, ART_TAR_LIB, "
                                  "PRIX_REVIENT, ART_PRIX_BRUT, ART_MARGE_BRUT) "
                                  "VALUES ('ART' || LPAD(:I, 6, '0'), :T, 'Tarif ' || :T, MOD(:I, "
                                  "97) + 0.5, (MOD(:I, 97) + 0.5) * (1 + :T * 0.2), 20 * :T); "
                                  "T = :T + 1; END "
                                  "I = :I + 1; END END")
                       .arg(articles)
                       .arg(tarifsParArticle));
    }
};

void OuvertureListeArticles(benchmark::State& state)
{
    int lignes = 0;
    for (auto _ : state) {
        auto* liste = new TFrmArticles;
        liste->show();
        QApplication::processEvents();
        lignes = MdArticles->QrListeArticles.RecordCount();
        state.PauseTiming();
        delete liste;
        state.ResumeTiming();
    }
    // The active articles, nine in ten, with their three tariffs each.
    if (lignes != articles * 9 / 10 * tarifsParArticle)
        state.SkipWithError(("lignes inattendues : " + std::to_string(lignes)).c_str());
}

BENCHMARK(OuvertureListeArticles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Base donnees;
    return LancerBenchmarks(argc, argv, [&] { return donnees.Ouvrir(); });
}
