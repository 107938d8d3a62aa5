#pragma once
// What the timed programs share: a HOME of their own holding the program's database made from the
// scripts, its base data module, and the run of the registered benchmarks once the data is ready.

#include "MBaseFactDev.h"
#include "UClassesParam.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

class QWidget;

class TBaseBench {
public:
    // Creates the database and connects the base data module (MdBaseFactDev); false when it failed.
    // With BENCH_HOME set, that folder is the HOME instead of a temporary one, and the database
    // of the run stays there afterwards. In the smoke run, BENCH_MODELE names a database file
    // to copy rather than create. From then on SIGTERM and SIGINT end the run (FinSurSignalBench).
    bool Ouvrir();
    ~TBaseBench();

    TMdBaseFactDev& Module() { return *module_; }

private:
    QTemporaryDir home_;
    std::unique_ptr<TMdBaseFactDev> module_;
};

// The nine parameter objects of the program (company, print settings, general parameters,
// prefixes, folders, printers, layout, logo size, scanner), read from the database as the start-up
// reads them, each behind the global the program reads it through.
struct TParametresBench {
    // Makes the nine again from what the database holds now.
    void Lire();
    ~TParametresBench();

    std::unique_ptr<TEntreprise> entreprise;
    std::unique_ptr<TParamEdt> edition;
    std::unique_ptr<TParamGeneraux> generaux;
    std::unique_ptr<TPrefixe> prefixe;
    std::unique_ptr<TChemins> chemins;
    std::unique_ptr<TParamImp> impression;
    std::unique_ptr<TParamMEP> miseEnPage;
    std::unique_ptr<TParamTailleLogo> logo;
    std::unique_ptr<TParamScan> scanner;

private:
    template <class Action> void Chacun(Action action)
    {
        action(entreprise, Entreprise);
        action(edition, ParamEdt);
        action(generaux, ParamGeneraux);
        action(prefixe, Prefixe);
        action(chemins, Chemins);
        action(impression, ParamImp);
        action(miseEnPage, ParamMEP);
        action(logo, ParamTailleLogo);
        action(scanner, ParamScan);
    }
};

// The smoke run of CI (BENCH_SMOKE set): each benchmark once on small data, to show that every
// program still runs to its end; its figures are not held against the targets. Its main case
// (the first benchmark the program registers) is then timed again on that data and on ten times
// as much, each in a run of its own: the run fails when its processor time grows more than twenty
// times, a cost that grows with the square of the data. The processor time, not the wall clock's:
// the load of the machine stretches the one and leaves the other.
bool EssaiRapide();
// The size of a benchmark's data: Mesure for a timed run, Essai in the smoke run, ten times Essai
// in the smoke run's larger measure of the growth.
int Volume(int Mesure, int Essai);
// The iterations a benchmark fixes for itself: one in the smoke run.
int IterationsFixees(int Mesure);

// The fiscal year from Debut to Fin written as the first and default one, and made the program's
// current year.
void EcrireExerciceCourant(TDatabase& Base, const QDate& Debut, const QDate& Fin);

// A cold iteration starts on a connection made again, nothing of the database in the engine's
// cache; the reconnection is not timed. Nothing for a warm one.
void ReconnecterSiFroide(benchmark::State& state, bool Froide);

// The processor time the calling thread has used so far, in nanoseconds: what a program that times
// its sizes itself gives CroissanceAdmise.
double TempsCalculNs();
// Prints the processor time of the case Cas on some data and on ten times as much, with their
// ratio; false when it grew more than twenty times. The smoke run of LancerBenchmarks checks its
// main case so; a program that times its sizes itself calls it directly.
bool CroissanceAdmise(const std::string& Cas, double PetitNs, double GrandNs);

// Runs the benchmarks after Preparer has filled the data; 1 when it failed, with the reason, or
// when a benchmark reported an error, or in the smoke run when the main case's time grew more than
// twenty times on ten times the data. A benchmark whose label starts with its target
// ("objectif < 300 ms", "objectif < 1 s") gets its figure per iteration beside it, with "atteint"
// or "manqué".
int LancerBenchmarks(int& argc, char** argv, const std::function<bool()>& Preparer);

// LancerBenchmarks for timings of windows: offscreen unless QT_QPA_PLATFORM says otherwise, in an
// application made here.
int LancerBenchmarksFenetres(int& argc, char** argv, const std::function<bool()>& Preparer);

// Times a window from its creation to its first rows shown: cold on a connection just made, nothing
// of the database in the engine's cache yet, or warm. Ouvrir creates and shows the window; Lire
// gives the rows it read and what the label says of it after the target; the window is deleted
// outside the timing. One window is made and deleted first, so that the warm run finds what a
// first opening prepared. A run that read no row is an error. Brut, when given, is what the
// engine alone does for the same rows, timed outside the window's timing in the same state (cold
// or warm) at each iteration; the ratio of the two is printed beside the target.
// Runs each statement over the current fiscal year (parameters DEBUT and FIN) and reads the first
// column of every row: the engine's own share of a book's opening.
void LireSurExercice(const QStringList& Textes);

void MesurerOuverture(benchmark::State& state, bool Froide, const std::function<QWidget*()>& Ouvrir,
    const std::function<int(QWidget& Fenetre, QString& Detail)>& Lire, const QString& Objectif = QStringLiteral("objectif < 300 ms"),
    const std::function<void()>& Brut = {});
