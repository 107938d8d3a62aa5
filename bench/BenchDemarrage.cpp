// Times the start-up of the main program up to its window, then quits: run it with a screen of at
// least 1024 x 600 (QT_QPA_PLATFORM=offscreen:configfile=... gives one) and a HOME of its own.
// The first run creates the database; the runs after it show the time a user waits.
#include "Brenvo_Gestion_TVA.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QElapsedTimer chrono;
    chrono.start();
    QApplication application(argc, argv);
    // Runs once the event loop turns, that is once the main window is shown.
    QTimer::singleShot(0, &application, [&] {
        const qint64 ms = chrono.elapsed();
        std::printf("Démarrage jusqu'à la fenêtre principale : %lld ms (objectif < 300 ms) : %s\n", static_cast<long long>(ms),
            ms < 300 ? "atteint" : "manqué");
        QCoreApplication::quit();
    });
    return Brenvo_Gestion_TVA(application);
}
