#include "BaseBench.h"

#include "FbClient.h"

#include <QApplication>
#include <QDir>
#include <QSettings>

#include <benchmark/benchmark.h>

#include <cstdio>

bool TBaseBench::Ouvrir()
{
    QString home = home_.path();
    if (const QString demande = qEnvironmentVariable("BENCH_HOME"); !demande.isEmpty()) {
        // The database of an earlier run goes: each run starts from the scripts.
        home = QDir(demande).absolutePath();
        QDir(home + QStringLiteral("/BRENVO-Zozuv-Oridurud")).removeRecursively();
        QDir().mkpath(home);
    }
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home + QStringLiteral("/.config"));
    fb::prepareEnvironment(home + QStringLiteral("/firebird"));
    module_ = std::make_unique<TMdBaseFactDev>();
    if (!module_->DataModuleCreate())
        return false;
    MdBaseFactDev = module_.get();
    return true;
}

TBaseBench::~TBaseBench()
{
    if (MdBaseFactDev == module_.get())
        MdBaseFactDev = nullptr;
}

int LancerBenchmarks(int& argc, char** argv, const std::function<bool()>& Preparer)
{
    try {
        if (!Preparer())
            return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

int LancerBenchmarksFenetres(int& argc, char** argv, const std::function<bool()>& Preparer)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return LancerBenchmarks(argc, argv, Preparer);
}

void MesurerOuverture(benchmark::State& state, bool Froide, const std::function<QWidget*()>& Ouvrir,
    const std::function<int(QWidget& Fenetre, QString& Detail)>& Lire, const QString& Objectif)
{
    TDatabase& base = MdBaseFactDev->VaDovuzADO;
    delete Ouvrir();
    int lignes = 0;
    QString detail;
    for (auto _ : state) {
        if (Froide) {
            state.PauseTiming();
            base.Close();
            base.Open();
            state.ResumeTiming();
        }
        QWidget* fenetre = Ouvrir();
        QApplication::processEvents();
        lignes = Lire(*fenetre, detail);
        state.PauseTiming();
        delete fenetre;
        state.ResumeTiming();
    }
    state.SetLabel((detail.isEmpty() ? Objectif : Objectif + QStringLiteral(", ") + detail).toStdString());
    if (lignes == 0)
        state.SkipWithError("liste vide");
    state.counters["lignes lues"] = lignes;
}
