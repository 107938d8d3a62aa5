#include "FinSurSignalBench.h"

#include <ibase.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The pipe from the handler (it writes the signal's number) to the thread that ends the run.
int canalFin[2] = {-1, -1};
// Set by the handler itself, so that the run's thread cannot pass AttendreFinSurSignal before it.
std::atomic_bool finEnCours{false};
std::terminate_handler terminaisonPrecedente = nullptr;

void NoterSignal(int Numero)
{
    const int erreur = errno;
    finEnCours = true;
    const unsigned char octet = static_cast<unsigned char>(Numero);
    [[maybe_unused]] const ssize_t ecrit = ::write(canalFin[1], &octet, 1);
    errno = erreur;
}

[[noreturn]] void Finir()
{
    unsigned char numero = 0;
    while (::read(canalFin[0], &numero, 1) != 1) { }
    // The engine's own end: it detaches every connection of the process and closes the file.
    const bool fermee = fb_shutdown(5000, fb_shutrsn_app_stopped) == 0;
    std::fprintf(
        stderr, "Fin demandée par %s : %s\n", numero == SIGINT ? "SIGINT" : "SIGTERM", fermee ? "base fermée" : "la base n'a pas pu être fermée");
    std::fflush(stderr);
    std::_Exit(128 + numero);
}

[[noreturn]] void Patienter()
{
    for (;;)
        ::pause();
}

} // namespace

void FinSurSignalBench()
{
    static std::once_flag installe;
    std::call_once(installe, [] {
        if (::pipe2(canalFin, O_CLOEXEC) != 0)
            return;
        std::thread(Finir).detach();
        // A statement failing under the end must not end the run first, by an exception nobody takes.
        terminaisonPrecedente = std::set_terminate([] {
            if (finEnCours)
                Patienter();
            if (terminaisonPrecedente)
                terminaisonPrecedente();
            std::abort();
        });
        struct sigaction action = {};
        action.sa_handler = NoterSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int numero : {SIGTERM, SIGINT})
            ::sigaction(numero, &action, nullptr);
    });
}

void AttendreFinSurSignal()
{
    if (finEnCours)
        Patienter();
}
