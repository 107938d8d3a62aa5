#pragma once
// The HTTP downloader of the update: one file fetched on a worker thread into a local file. The
// file is written under a temporary name beside the target and takes the target's name only once
// it arrived whole, so a failed or stopped download never leaves a truncated file under that name.
// Progress and the end reach the object's own thread (the screens' thread) as signals.

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

class TTelechargeur : public QObject {
    Q_OBJECT
public:
    // How a download ended: no answer from the server (no connection), the whole file saved, a
    // refusal (an HTTP error, a stop, a local file that cannot be written), or a transfer cut short
    // (the server fell silent for longer than DelaiReseau, or closed before the end).
    enum class TStatut { Indetermine, Reussi, Echoue, AvecErreurs };
    Q_ENUM(TStatut)

    explicit TTelechargeur(QObject* parent = nullptr);
    // Stops a transfer still running and waits for its thread.
    ~TTelechargeur() override;

    QString Url;
    QString FichierLocal;
    QString UserAgent;
    // When set, only an HTTP 200 answer whose body begins with these bytes is a success: a site
    // that answers its own error page with 200 gets it refused (Echoue).
    QByteArray DebutAttendu;

    // Starts the transfer and returns at once; Termine always follows, once.
    void Demarrer();
    // Asks the transfer to stop; it ends as Echoue, still through Termine.
    void Arreter();
    // From Demarrer until just before Termine.
    bool Occupe() const { return occupe_; }

Q_SIGNALS:
    // Bytes received, the size announced by the server (0 when unknown), the average speed in
    // bytes per second, the seconds elapsed and the seconds left at that speed (0 when unknown).
    void Progression(qint64 Recus, qint64 Taille, double Vitesse, double Ecoule, double Restant);
    void Termine(TTelechargeur::TStatut Statut);

private:
    void Finir(TStatut Statut);

    std::unique_ptr<QThread> thread_;
    std::atomic_bool arret_{false};
    bool occupe_ = false;
};
