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
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <string>
#include <string_view>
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

namespace {

// The scale of the smoke run's data: 1, or 10 in the larger measure of the growth check.
int Echelle()
{
    bool lu = false;
    const int echelle = qEnvironmentVariableIntValue("BENCH_ECHELLE", &lu);
    return lu && echelle > 0 ? echelle : 1;
}

} // namespace

int Volume(int Mesure, int Essai)
{
    return EssaiRapide() ? Essai * Echelle() : Mesure;
}

int IterationsFixees(int Mesure)
{
    return EssaiRapide() ? 1 : Mesure;
}

namespace {

// A benchmark's name without its repetitions: the same case in every run.
std::string NomDuCas(const benchmark::BenchmarkReporter::Run& Run)
{
    benchmark::BenchmarkName nom = Run.run_name;
    nom.repetitions.clear();
    return nom.str();
}

// The target a label starts with ("objectif < 300 ms", "objectif < 1 s"): its words and its
// value in nanoseconds; none for a label that gives it otherwise.
struct TObjectif {
    QString texte;
    double ns = 0;
};
std::optional<TObjectif> ObjectifDuLibelle(const std::string& Libelle)
{
    static const QRegularExpression motif(QStringLiteral("^objectif < ([0-9]+(?:[.,][0-9]+)?) (ms|s)\\b"));
    const QRegularExpressionMatch trouve = motif.match(QString::fromStdString(Libelle));
    if (!trouve.hasMatch())
        return std::nullopt;
    const double valeur = trouve.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return TObjectif{trouve.captured(0), valeur * (trouve.captured(2) == QStringLiteral("s") ? 1e9 : 1e6)};
}

QString Millisecondes(double Ns)
{
    return QString::number(Ns / 1e6, 'f', Ns < 1e7 ? 2 : 0);
}

// The report the flags ask for (the console's by default), keeping whether a run ended in error
// and the least processor time per iteration of the main case (the first one run), and writing
// each target's verdict on its figure.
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
        QStringList verdicts;
        for (const Run& run : Runs) {
            erreur_ = erreur_ || run.error_occurred;
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0)
                continue;
            const double ns = run.real_accumulated_time / double(run.iterations) * 1e9;
            if (principal_.empty()) {
                principal_ = NomDuCas(run);
                famille_ = run.run_name.function_name;
            }
            // The growth compares the processor time of the case's thread, which the other
            // processes of a loaded machine leave as it is; the wall clock's time they stretch.
            const double calcul = run.cpu_accumulated_time / double(run.iterations) * 1e9;
            if (principal_ == NomDuCas(run))
                tempsPrincipal_ = tempsPrincipal_ < 0 ? calcul : std::min(tempsPrincipal_, calcul);
            if (const std::optional<TObjectif> objectif = ObjectifDuLibelle(run.report_label))
                verdicts << QStringLiteral("%1 : %2, mesuré %3 ms : %4")
                                .arg(QString::fromStdString(run.benchmark_name()), objectif->texte, Millisecondes(ns),
                                    ns < objectif->ns ? QStringLiteral("atteint") : QStringLiteral("manqué"));
        }
        affichage_->ReportRuns(Runs);
        for (const QString& verdict : verdicts)
            GetOutputStream() << verdict.toStdString() << '\n';
    }
    void Finalize() override { affichage_->Finalize(); }
    bool Erreur() const { return erreur_; }
    const std::string& Principal() const { return principal_; }
    const std::string& Famille() const { return famille_; }
    double TempsPrincipal() const { return tempsPrincipal_; }

private:
    // The library's own, kept by it.
    benchmark::BenchmarkReporter* affichage_ = benchmark::CreateDefaultDisplayReporter();
    bool erreur_ = false;
    std::string principal_;
    std::string famille_;
    double tempsPrincipal_ = -1;
};

// This program run again with Arguments added, at that scale of the data, writing its main case
// to Sortie; its exit code, 1 when it could not run.
int Relancer(const std::vector<std::string>& Arguments, int Echelle, const QString& Sortie)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t fils = fork();
    if (fils < 0)
        return 1;
    if (fils == 0) {
        setenv("BENCH_ECHELLE", std::to_string(Echelle).c_str(), 1);
        setenv("BENCH_CROISSANCE", Sortie.toLocal8Bit().constData(), 1);
        std::vector<char*> liste;
        for (const std::string& argument : Arguments)
            liste.push_back(const_cast<char*>(argument.c_str()));
        liste.push_back(nullptr);
        execv("/proc/self/exe", liste.data());
        _exit(127);
    }
    int etat = 0;
    while (waitpid(fils, &etat, 0) < 0) { }
    return WIFEXITED(etat) ? WEXITSTATUS(etat) : 1;
}

// The main case a run wrote: its name, its time per iteration in nanoseconds, then its family.
bool LireCas(const QString& Fichier, std::string& Nom, double& Ns, std::string* Famille = nullptr)
{
    QFile fichier(Fichier);
    if (!fichier.open(QIODevice::ReadOnly))
        return false;
    const QStringList lignes = QString::fromUtf8(fichier.readAll()).split(QLatin1Char('\n'));
    if (lignes.size() < 3)
        return false;
    Nom = lignes[0].toStdString();
    if (Famille != nullptr)
        *Famille = lignes[2].toStdString();
    bool lu = false;
    Ns = lignes[1].toDouble(&lu);
    return lu && Ns > 0;
}

// The smoke run: every benchmark once, then the main case alone three times on the same data and
// three times on ten times as much, the fastest of each kept.
int EssaiAvecCroissance(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv, argv + argc);
    QTemporaryFile tout, petit, grand;
    if (!tout.open() || !petit.open() || !grand.open())
        return 1;
    if (const int code = Relancer(arguments, 1, tout.fileName()); code != 0)
        return code;
    std::string nom, famille;
    double ns = 0;
    if (!LireCas(tout.fileName(), nom, ns, &famille)) {
        std::fprintf(stderr, "croissance : aucun cas principal mesuré\n");
        return 1;
    }
    std::vector<std::string> seul = arguments;
    seul.insert(seul.begin() + 1, "--benchmark_repetitions=3");
    // The case's family: a case named by its size (Cloture/500) is named otherwise on ten times the
    // data, and comes first in its family at every size.
    std::string motif = "^";
    for (const char c : famille) {
        if (std::string_view(".[]()*+?^$|\\{}").find(c) != std::string_view::npos)
            motif += '\\';
        motif += c;
    }
    seul.insert(seul.begin() + 1, "--benchmark_filter=" + motif + "(/|$)");
    std::string nomPetit, nomGrand;
    double tempsPetit = 0, tempsGrand = 0;
    // A case that uses up its data (a batch sent, states changed) runs once a process.
    std::vector<std::string> unique = seul;
    unique.erase(unique.begin() + 2);
    for (const auto& [echelle, sortie] : {std::pair{1, petit.fileName()}, std::pair{10, grand.fileName()}})
        if (Relancer(seul, echelle, sortie) != 0) {
            std::printf("croissance : le cas principal ne se répète pas, une mesure par taille\n");
            if (const int code = Relancer(unique, echelle, sortie); code != 0)
                return code;
        }
    if (!LireCas(petit.fileName(), nomPetit, tempsPetit) || !LireCas(grand.fileName(), nomGrand, tempsGrand)) {
        std::fprintf(stderr, "croissance : le cas principal %s n'a pas été mesuré aux deux tailles\n", nom.c_str());
        return 1;
    }
    return CroissanceAdmise(nom, tempsPetit, tempsGrand) ? 0 : 1;
}

} // namespace

double TempsCalculNs()
{
    timespec temps{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &temps);
    return double(temps.tv_sec) * 1e9 + double(temps.tv_nsec);
}

bool CroissanceAdmise(const std::string& Cas, double PetitNs, double GrandNs)
{
    const double rapport = GrandNs / std::max(PetitNs, 1.0);
    const bool atteint = rapport <= 20;
    std::printf("croissance de %s : %s ms de calcul sur les données d'essai, %s ms sur dix fois plus, %.1f fois plus long "
                "(objectif <= 20) : %s\n",
        Cas.c_str(), qUtf8Printable(Millisecondes(PetitNs)), qUtf8Printable(Millisecondes(GrandNs)), rapport, atteint ? "atteint" : "manqué");
    std::fflush(stdout);
    return atteint;
}

int LancerBenchmarks(int& argc, char** argv, const std::function<bool()>& Preparer)
{
    if (EssaiRapide() && qEnvironmentVariableIsEmpty("BENCH_CROISSANCE"))
        return EssaiAvecCroissance(argc, argv);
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
    if (const QString sortie = qEnvironmentVariable("BENCH_CROISSANCE"); !sortie.isEmpty() && !rapport.Principal().empty()) {
        QFile fichier(sortie);
        if (fichier.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fichier.write(QStringLiteral("%1\n%2\n%3\n")
                              .arg(QString::fromStdString(rapport.Principal()))
                              .arg(rapport.TempsPrincipal(), 0, 'f', 0)
                              .arg(QString::fromStdString(rapport.Famille()))
                              .toUtf8());
    }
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
