#include "FinSurSignal.h"

#include "FbClient.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <stdexcept>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The socket pair between the handler (it writes to the first) and the event loop (it reads the
// second); -1 while no object watches.
int canal[2] = {-1, -1};

constexpr int signaux[] = {SIGTERM, SIGINT};

// Only what is safe in a signal handler: one write, errno kept for the code it interrupted.
void Signaler(int)
{
    const int erreur = errno;
    const char octet = 1;
    [[maybe_unused]] const ssize_t ecrit = ::write(canal[0], &octet, 1);
    errno = erreur;
}

void Installer(void (*Gestionnaire)(int))
{
    struct sigaction action = {};
    action.sa_handler = Gestionnaire;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int numero : signaux)
        ::sigaction(numero, &action, nullptr);
}

// Between two rounds of closing, the windows that the last round ended finish their work.
constexpr int intervalleMs = 50;

} // namespace

TFinSurSignal::TFinSurSignal()
{
    if (canal[0] >= 0)
        throw std::logic_error("TFinSurSignal: one object at a time");
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, canal) != 0)
        throw std::runtime_error("TFinSurSignal: socketpair failed");
    notificateur_ = std::make_unique<QSocketNotifier>(canal[1], QSocketNotifier::Read);
    connect(notificateur_.get(), &QSocketNotifier::activated, this, &TFinSurSignal::Recevoir);
    tour_ = std::make_unique<QTimer>();
    tour_->setInterval(intervalleMs);
    connect(tour_.get(), &QTimer::timeout, this, &TFinSurSignal::Fermer);
    // The windows close their data first: the engine must not cut the connections under them.
    fb::keepAttachmentsOnSignal(true);
    Installer(Signaler);
}

TFinSurSignal::~TFinSurSignal()
{
    Installer(SIG_DFL);
    fb::keepAttachmentsOnSignal(false);
    notificateur_.reset();
    tour_.reset();
    ::close(canal[0]);
    ::close(canal[1]);
    canal[0] = canal[1] = -1;
}

void TFinSurSignal::Reprendre()
{
    Installer(Signaler);
}

void TFinSurSignal::Recevoir()
{
    char octets[16];
    while (::read(canal[1], octets, sizeof octets) > 0) { }
    if (demandee_)
        return;
    demandee_ = true;
    tour_->start();
    Fermer();
}

void TFinSurSignal::Fermer()
{
    if (QWidget* modale = QApplication::activeModalWidget()) {
        if (auto* dialogue = qobject_cast<QDialog*>(modale))
            dialogue->done(QDialog::Rejected);
        else
            modale->close();
        return;
    }
    if (QWidget* menu = QApplication::activePopupWidget()) {
        menu->close();
        return;
    }
    // The windows' closing work runs from the event loop, not from this slot: a box it opens then
    // runs its loop while the timer can still fire (a timer never fires inside its own slot), and
    // the next round ends the box.
    if (!fermetureEnCours_) {
        fermetureEnCours_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                QApplication::closeAllWindows();
                fermetureEnCours_ = false;
            },
            Qt::QueuedConnection);
    }
}
