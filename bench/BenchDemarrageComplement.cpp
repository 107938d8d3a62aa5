// Times the start-up of the add-on up to its main window, then quits (no closing backup): run it
// with a screen of at least 1024 x 600 (QT_QPA_PLATFORM=offscreen:configfile=...) and a HOME of its
// own whose settings name the main program's database.
#include "FPrincipale.h"
#include "Ombrix_TVA_SAP.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QElapsedTimer chrono;
    chrono.start();
    QApplication application(argc, argv);
    // The wait window of the start-up lets events through: the timer looks until the main
    // window is shown, and its end then reaches the message loop.
    QTimer regard;
    QObject::connect(&regard, &QTimer::timeout, &application, [&] {
        if (Complement::FrmPrincipale == nullptr || !Complement::FrmPrincipale->isVisible())
            return;
        regard.stop();
        std::printf("Démarrage du complément jusqu'à la fenêtre principale : %lld ms (objectif < 1 s)\n", static_cast<long long>(chrono.elapsed()));
        // The loop ends without closing the window: its closing backup is not the start-up.
        QCoreApplication::exit(0);
    });
    regard.start(1);
    return Complement::Ombrix_TVA_SAP(application);
}
