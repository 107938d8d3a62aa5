// Times the creation of a new database as the first start makes it (a copy of the template the
// build made), in a folder of its own, beside the creation from the scripts and seed files that
// the build runs: each run, then the medians, the target and the ratio.
#include "DatabaseScripts.h"
#include "DatabaseTemplate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// One run in the smoke run of CI (BENCH_SMOKE set), which only shows that the creation still goes through.
const int essais = qEnvironmentVariableIsEmpty("BENCH_SMOKE") ? 5 : 1;
constexpr int objectifSecondes = 2;

QString secondes(double valeur)
{
    return QString::number(valeur, 'f', 2).replace(QChar('.'), QChar(','));
}

// The median of the runs of one way to create, each in a file of its own.
double mediane(const QTemporaryDir& dossier, const char* facon, const std::function<void(const fb::ConnectParams&)>& creer)
{
    std::vector<double> durees;
    for (int i = 0; i < essais; ++i) {
        fb::ConnectParams params;
        params.location = dossier.filePath(QStringLiteral("%1%2/RAVOZEZU.GDB").arg(QString::fromLatin1(facon)).arg(i));
        QElapsedTimer chrono;
        chrono.start();
        creer(params);
        durees.push_back(double(chrono.nsecsElapsed()) / 1e9);
        std::printf("Création de la base de données %s, essai %d : %s s\n", facon, i + 1, qUtf8Printable(secondes(durees.back())));
    }
    std::sort(durees.begin(), durees.end());
    return durees[essais / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dossier;
    try {
        fb::prepareEnvironment(dossier.filePath(QStringLiteral("firebird")));
        const double copie = mediane(dossier, "du programme", [](const fb::ConnectParams& params) { DatabaseTemplate::create(params); });
        const double scripts = mediane(dossier, "par les scripts", [](const fb::ConnectParams& params) { DatabaseScripts::create(params); });
        std::printf("Création de la base de données (médiane de %d) : %s s (objectif < %d s) ; par les scripts : %s s, %s fois plus\n", essais,
            qUtf8Printable(secondes(copie)), objectifSecondes, qUtf8Printable(secondes(scripts)), qUtf8Printable(secondes(scripts / copie)));
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
