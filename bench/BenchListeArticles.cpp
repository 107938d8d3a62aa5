// The list of all articles of 3 pages (90 articles with one tariff each): the two preparations of
// its preview, and its PDF export, each with the member made. Cold: a new connection and the list
// read again before each run; warm: the connection and the list as they stand. On a database made
// from the scripts in a HOME of its own (BENCH_HOME when set, where the database and the PDF file
// then stay), offscreen.
#include "BaseBench.h"
#include "FEArticles_TousPDF.h"
#include "Globales.h"
#include "MArticles.h"
#include "Sorties.h"
#include "UClassesPDF.h"
#include "UClassesParam.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// The 3 pages demanded by Verifier, and the 3 that Pdf puts in NombrePagesDocument, go with this
// number of rows: change one and the others must follow.
constexpr int Articles = 90;

// Owns what the benchmarks share. The members are destroyed in reverse order, so base, declared
// first, outlives the objects that read it.
struct TBanc {
    TBaseBench base;
    std::unique_ptr<TParamGeneraux> generaux;
    std::unique_ptr<TEntreprise> entreprise;
    std::unique_ptr<TMdArticles> articles;

    bool Ouvrir()
    {
        if (!base.Ouvrir())
            return false;
        TDatabase& db = base.Module().VaDovuzADO;
        for (int n = 1; n <= Articles; ++n) {
            // Padded to three digits, 1 gives ART001 and 90 gives ART090, so the order of the
            // codes as text is also their order as numbers.
            const QString code = QStringLiteral("ART%1").arg(n, 3, 10, QLatin1Char('0'));
            // The one value bound to L fills both ART_LIBCOURT and ART_DESIGNATION.
            db.ExecSQL(QStringLiteral("INSERT INTO ARTICLES (ART_CODE, ART_LIBCOURT, ART_DESIGNATION, TYPE_ART, ACTIF, ART_PRIX_ACHAT) "
                                      "VALUES (:C, :L, :L, 'Biens', 'T', 100)"),
                {{QStringLiteral("C"), code}, {QStringLiteral("L"), QStringLiteral("Table en chêne n° %1").arg(n)}});
            db.ExecSQL(QStringLiteral("INSERT INTO ART_TARIF (ART_CODE, ART_TAR_ID, ART_TAR_LIB, ART_PRIX_BRUT, ART_MARGE_BRUT, MNT_CHARGES, "
                                      "ART_PRIX_VENTE) VALUES (:C, 1, 'Public', 150, 50, 20, 130)"),
                {{QStringLiteral("C"), code}});
        }
        // The globals are plain pointers to objects owned here, each set as soon as its object
        // exists; they are valid only as long as this TBanc keeps them.
        generaux = std::make_unique<TParamGeneraux>();
        ParamGeneraux = generaux.get();
        entreprise = std::make_unique<TEntreprise>();
        Entreprise = entreprise.get();
        articles = std::make_unique<TMdArticles>();
        MdArticles = articles.get();
        // Opened once here because Avant leaves a warm run as it stands: the first one needs the
        // list already read.
        articles->TblArticlesEdition.Open();
        return true;
    }

    void Avant(bool Froide)
    {
        if (!Froide)
            return;
        // The list is closed before its connection and reopened after it. The module itself stays,
        // so MdArticles remains valid.
        articles->TblArticlesEdition.Close();
        base.Module().VaDovuzADO.Close();
        base.Module().VaDovuzADO.Open();
        articles->TblArticlesEdition.Open();
    }
};

// The benchmarks receive just their state and captured arguments, so they reach the data through
// this pointer, set in main before they run.
TBanc* banc = nullptr;

// Pages comes from the last iteration. Any number but 3 turns the result into an error, since a
// time for another length could not be compared with the target.
void Verifier(benchmark::State& state, int Pages, const char* Objectif)
{
    state.SetLabel(Objectif);
    if (Pages != 3)
        state.SkipWithError(QStringLiteral("liste de %1 page(s) au lieu de 3").arg(Pages).toStdString().c_str());
    else
        state.counters["pages"] = Pages;
}

void Apercu(benchmark::State& state, bool Froide)
{
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        banc->Avant(Froide);
        state.ResumeTiming();
        // Made after the clock restarts and destroyed at the end of the iteration, so both its
        // making and its destruction are timed.
        TFrmEArticles_TousPDF membre(*MdArticles, false);
        membre.QrEArticles.Preparer();
        // The first preparation serves to learn the total, which goes into the global before the
        // second one runs.
        NombrePagesDocument = membre.QrEArticles.NombrePages();
        membre.QrEArticles.Preparer();
        pages = membre.QrEArticles.NombrePages();
    }
    Verifier(state, pages, "objectif < 150 ms (deux préparations, 3 pages)");
}

void Pdf(benchmark::State& state, bool Froide)
{
    const QString dossier = QDir::homePath() + QStringLiteral("/pdf/");
    const QString nom = QStringLiteral("Liste Articles - .pdf");
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        banc->Avant(Froide);
        // Without this, a file left by the run before would pass the size check below even if the
        // export wrote nothing.
        QFile::remove(dossier + nom);
        // Apercu gets this total from a first preparation; here it is given, so that the export
        // alone is timed.
        NombrePagesDocument = 3;
        state.ResumeTiming();
        TFrmEArticles_TousPDF membre(*MdArticles, false);
        EnregistrerRapportPDF(RapportAExporter(membre.QrEArticles), dossier, nom);
        state.PauseTiming();
        // A missing or empty file has size 0 and counts as 0 pages, which Verifier reports as an
        // error.
        pages = QFileInfo(dossier + nom).size() > 0 ? membre.QrEArticles.NombrePages() : 0;
        state.ResumeTiming();
    }
    Verifier(state, pages, "objectif < 150 ms (export PDF, 3 pages)");
}

BENCHMARK_CAPTURE(Apercu, froid, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(Apercu, chaud, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(Pdf, froid, true)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));
BENCHMARK_CAPTURE(Pdf, chaud, false)->Unit(benchmark::kMillisecond)->Iterations(IterationsFixees(10));

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is constructed, as that is when Qt chooses its platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TBanc f;
    banc = &f;
    const int code = LancerBenchmarks(argc, argv, [&] { return f.Ouvrir(); });
    if (code == 0)
        std::printf("PDF écrit : %s\n", qPrintable(QDir::homePath() + QStringLiteral("/pdf/Liste Articles - .pdf")));
    // The data module and the settings go before the database they read.
    MdArticles = nullptr;
    f.articles.reset();
    f.entreprise.reset();
    f.generaux.reset();
    return code;
}
