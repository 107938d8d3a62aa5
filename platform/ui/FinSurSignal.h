#pragma once
// The end that the system asks of a program (SIGTERM from the session or a service manager,
// SIGINT from a terminal) taken the way the user ends it. The signal handler only writes a byte to
// a socket pair; the event loop reads it and, from then on, ends every modal window as its own
// cancel does (done with Rejected, never reject, whose question would wait for an answer) until
// none is left, then closes the top-level windows, whose closing work runs as usual from the event
// loop (a box that work opens is ended in turn): the message loop ends once the main window is
// closed. A window that opens meanwhile is ended in turn. The
// database engine keeps its connections meanwhile (it would close them all on the signal): it
// puts a handler of its own in place at its first connection, which Reprendre replaces by ours.

#include <QObject>

#include <memory>

class QSocketNotifier;
class QTimer;

class TFinSurSignal : public QObject {
public:
    // Watches SIGTERM and SIGINT from now on, on the event loops of this thread (the screens');
    // one object at a time.
    TFinSurSignal();
    // Gives both signals back their default action.
    ~TFinSurSignal() override;
    TFinSurSignal(const TFinSurSignal&) = delete;
    TFinSurSignal& operator=(const TFinSurSignal&) = delete;

    // Puts this watcher's handler back in place of the one the engine installed at its first
    // connection (the engine's would try to close every connection first): to call once the
    // program's database is open.
    void Reprendre();

    // True once a signal asked the program to end.
    bool Demandee() const { return demandee_; }

private:
    void Recevoir();
    void Fermer();

    std::unique_ptr<QSocketNotifier> notificateur_;
    std::unique_ptr<QTimer> tour_;
    bool demandee_ = false;
    // A closing of the windows is under way (its boxes are ended by the rounds meanwhile).
    bool fermetureEnCours_ = false;
};
