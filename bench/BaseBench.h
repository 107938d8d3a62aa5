#pragma once
// What the timed programs share: a HOME of their own holding the program's database made from the
// scripts, its base data module, and the run of the registered benchmarks once the data is ready.

#include "MBaseFactDev.h"

#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

class QWidget;

class TBaseBench {
public:
    // Creates the database and connects the base data module (MdBaseFactDev); false when it failed.
    // With BENCH_HOME set, that folder is the HOME instead of a temporary one, and the database
    // of the run stays there afterwards.
    bool Ouvrir();
    ~TBaseBench();

    TMdBaseFactDev& Module() { return *module_; }

private:
    QTemporaryDir home_;
    std::unique_ptr<TMdBaseFactDev> module_;
};

// Runs the benchmarks after Preparer has filled the data; 1 when it failed, with the reason.
int LancerBenchmarks(int& argc, char** argv, const std::function<bool()>& Preparer);

// LancerBenchmarks for timings of windows: offscreen unless QT_QPA_PLATFORM says otherwise, in an
// application made here.
int LancerBenchmarksFenetres(int& argc, char** argv, const std::function<bool()>& Preparer);

// Times a window from its creation to its first rows shown: cold on a connection just made, nothing
// of the database in the engine's cache yet, or warm. Ouvrir creates and shows the window; Lire
// gives the rows it read and what the label says of it after the target; the window is deleted
// outside the timing. One window is made and deleted first, so that the warm run finds what a
// first opening prepared. A run that read no row is an error.
void MesurerOuverture(benchmark::State& state, bool Froide, const std::function<QWidget*()>& Ouvrir,
    const std::function<int(QWidget& Fenetre, QString& Detail)>& Lire, const QString& Objectif = QStringLiteral("objectif < 300 ms"));
