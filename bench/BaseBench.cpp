#include "BaseBench.h"

#include "FbClient.h"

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
