#pragma once
// What the timed programs share: a HOME of their own holding the program's database made from the
// scripts, its base data module, and the run of the registered benchmarks once the data is ready.

#include "MBaseFactDev.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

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
