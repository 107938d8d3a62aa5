// Times the creation of a new database from the scripts and seed files, as the first start makes
// it, in a folder of its own: each run, then the median beside its target.
#include "DatabaseScripts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One run in the smoke run of CI (BENCH_SMOKE set), which only shows that the creation still goes through.
const int essais = qEnvironmentVariableIsEmpty("BENCH_SMOKE") ? 5 : 1;
constexpr int objectifSecondes = 3;

QString secondes(double valeur)
{
    return QString::number(valeur, 'f', 2).replace(QChar('.'), QChar(','));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dossier;
    try {
        fb::prepareEnvironment(dossier.filePath(QStringLiteral("firebird")));
        std::vector<double> durees;
        for (int i = 0; i < essais; ++i) {
            fb::ConnectParams params;
            params.location = dossier.filePath(QStringLiteral("essai%1/RAVOZEZU.GDB").arg(i));
            QElapsedTimer chrono;
            chrono.start();
            DatabaseScripts::create(params);
            durees.push_back(double(chrono.nsecsElapsed()) / 1e9);
            std::printf("Création de la base de données, essai %d : %s s\n", i + 1, qUtf8Printable(secondes(durees.back())));
        }
        std::sort(durees.begin(), durees.end());
        std::printf("Création de la base de données (médiane de %d) : %s s (objectif < %d s)\n", essais, qUtf8Printable(secondes(durees[essais / 2])),
            objectifSecondes);
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
