#include "BaseBench.h"

#include "FbClient.h"
#include "FinSurSignalBench.h"
#include "Globales.h"
#include "LocaleNumerique.h"
#include "QrSigma.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <type_traits>
#include <vector>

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
    // The smoke run starts from the template the tests copy, made by the same scripts, and does
    // not wait for the disk at each page: its seconds go to the benchmarks.
    if (const QString modele = qEnvironmentVariable("BENCH_MODELE"); EssaiRapide() && !modele.isEmpty()) {
        fb::ConnectParams copie;
        copie.location = home + QStringLiteral("/BRENVO-Zozuv-Oridurud/RAVOZEZU.GDB");
        QDir().mkpath(QFileInfo(copie.location).absolutePath());
        if (!QFile::copy(modele, copie.location))
            return false;
        QFile::setPermissions(copie.location, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        copie.forcedWrites = false;
        fb::Attachment::attach(copie)->detach();
    }
    module_ = std::make_unique<TMdBaseFactDev>();
    if (!module_->DataModuleCreate())
        return false;
    MdBaseFactDev = module_.get();
    // After the engine's first connection, whose own handler would only close the connections.
    FinSurSignalBench();
    return true;
}

TBaseBench::~TBaseBench()
{
    if (MdBaseFactDev == module_.get())
        MdBaseFactDev = nullptr;
}

void TParametresBench::Lire()
{
    Chacun([](auto& Objet, auto*& Globale) {
        Objet = std::make_unique<std::remove_reference_t<decltype(*Objet)>>();
        Globale = Objet.get();
    });
}

TParametresBench::~TParametresBench()
{
    Chacun([](auto& Objet, auto*& Globale) {
        if (Globale == Objet.get())
            Globale = nullptr;
    });
}

bool EssaiRapide()
{
    return !qEnvironmentVariableIsEmpty("BENCH_SMOKE");
}

int Volume(int Mesure, int Essai)
{
    return EssaiRapide() ? Essai : Mesure;
}

int IterationsFixees(int Mesure)
{
    return EssaiRapide() ? 1 : Mesure;
}

namespace {

// The report the flags ask for (the console's by default), keeping whether a run ended in error.
class RapportErreurs : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& Contexte) override
    {
        affichage_->SetOutputStream(&GetOutputStream());
        affichage_->SetErrorStream(&GetErrorStream());
        return affichage_->ReportContext(Contexte);
    }
    void ReportRuns(const std::vector<Run>& Runs) override
    {
        for (const Run& run : Runs)
            erreur_ = erreur_ || run.error_occurred;
        affichage_->ReportRuns(Runs);
    }
    void Finalize() override { affichage_->Finalize(); }
    bool Erreur() const { return erreur_; }

private:
    // The library's own, kept by it.
    benchmark::BenchmarkReporter* affichage_ = benchmark::CreateDefaultDisplayReporter();
    bool erreur_ = false;
};

} // namespace

int LancerBenchmarks(int& argc, char** argv, const std::function<bool()>& Preparer)
{
    NombresSansLocale();
    try {
        if (!Preparer())
            return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // A minimum time of none: a benchmark without iterations of its own runs once.
    std::vector<char*> arguments(argv, argv + argc);
    char uneFois[] = "--benchmark_min_time=0";
    if (EssaiRapide())
        arguments.insert(arguments.begin() + 1, uneFois);
    int nombre = static_cast<int>(arguments.size());
    benchmark::Initialize(&nombre, arguments.data());
    RapportErreurs rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    AttendreFinSurSignal();
    benchmark::Shutdown();
    return rapport.Erreur() ? 1 : 0;
}

int LancerBenchmarksFenetres(int& argc, char** argv, const std::function<bool()>& Preparer)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return LancerBenchmarks(argc, argv, Preparer);
}

void MesurerOuverture(benchmark::State& state, bool Froide, const std::function<QWidget*()>& Ouvrir,
    const std::function<int(QWidget& Fenetre, QString& Detail)>& Lire, const QString& Objectif, const std::function<void()>& Brut)
{
    TDatabase& base = MdBaseFactDev->VaDovuzADO;
    const auto reconnecter = [&] {
        if (Froide) {
            base.Close();
            base.Open();
        }
    };
    delete Ouvrir();
    int lignes = 0;
    QString detail;
    double fenetre = 0, brut = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reconnecter();
        state.ResumeTiming();
        QElapsedTimer chrono;
        chrono.start();
        QWidget* fenetreOuverte = Ouvrir();
        QApplication::processEvents();
        lignes = Lire(*fenetreOuverte, detail);
        fenetre += double(chrono.nsecsElapsed());
        state.PauseTiming();
        delete fenetreOuverte;
        if (Brut) {
            reconnecter();
            chrono.restart();
            Brut();
            brut += double(chrono.nsecsElapsed());
        }
        state.ResumeTiming();
    }
    state.SetLabel((detail.isEmpty() ? Objectif : Objectif + QStringLiteral(", ") + detail).toStdString());
    if (lignes == 0)
        state.SkipWithError("liste vide");
    state.counters["lignes lues"] = lignes;
    if (Brut)
        state.counters["fenêtre / brut"] = brut > 0 ? fenetre / brut : 0;
}

void LireSurExercice(const QStringList& Textes)
{
    for (const QString& texte : Textes) {
        TSQuery lecture;
        lecture.SetSQL(texte);
        lecture.ParamByName(QStringLiteral("DEBUT")).SetValue(DebutExerciceCourant.startOfDay());
        lecture.ParamByName(QStringLiteral("FIN")).SetValue(FinExerciceCourant.endOfDay());
        for (lecture.Open(); !lecture.Eof(); lecture.Next())
            benchmark::DoNotOptimize(lecture.Fields(0).AsFloat());
    }
}

void ReconnecterSiFroide(benchmark::State& state, bool Froide)
{
    if (!Froide)
        return;
    state.PauseTiming();
    TDatabase& base = MdBaseFactDev->VaDovuzADO;
    base.Close();
    base.Open();
    state.ResumeTiming();
}

void EcrireExerciceCourant(TDatabase& Base, const QDate& Debut, const QDate& Fin)
{
    Base.ExecSQL(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE, EX_DEFAULT) VALUES (1, :DEBUT, :FIN, 'F', 'T')"),
        {{QStringLiteral("DEBUT"), Debut}, {QStringLiteral("FIN"), Fin}});
    IdExerciceCourant = 1;
    DebutExerciceCourant = Debut;
    FinExerciceCourant = Fin;
}
