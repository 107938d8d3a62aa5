/*
 * Gives the tests two tools that live in the Qt event loop: a step retried until it succeeds, and
 * a small HTTP server with prepared answers. Planifier starts one clock and hands the step to
 * Relancer, which schedules itself again after each unsuccessful try. The server collects a
 * request until its headers end, then Servir records it and answers. Both need a running event
 * loop to make progress.
 */
#include "DonneesTestSupport.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int PasMs = 5;
constexpr int LimiteMs = 10000;

// The next try is scheduled only once the step has returned, so a step that itself runs an event
// loop is not entered again meanwhile. The step is tried before the time is checked, so one that
// succeeds late still passes.
void Relancer(std::function<bool()> Etape, std::shared_ptr<QElapsedTimer> Depuis)
{
    QTimer::singleShot(PasMs, [Etape, Depuis] {
        if (Etape())
            return;
        if (Depuis->elapsed() > LimiteMs) {
            ADD_FAILURE() << "une étape attendue ne s'est jamais produite";
            return;
        }
        Relancer(Etape, Depuis);
    });
}

QByteArray Raison(int statut)
{
    switch (statut) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    default:
        return "Error";
    }
}

} // namespace

void Planifier(std::function<bool()> Etape)
{
    // The clock is shared, so the limit runs from the first request and does not start again with
    // each try.
    auto depuis = std::make_shared<QElapsedTimer>();
    depuis->start();
    Relancer(std::move(Etape), depuis);
}

ServeurTest::ServeurTest()
{
    // Port 0 lets the system choose a free port, which adresse() then reads back.
    if (!serveur_.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the test HTTP server cannot listen");
    connect(&serveur_, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so they are taken until none is
        // left.
        while (QTcpSocket* client = serveur_.nextPendingConnection()) {
            auto recu = std::make_shared<QByteArray>();
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QTcpSocket::readyRead, this, [this, client, recu] {
                // A request may arrive in pieces. Looking for the blank line before and after
                // adding the new bytes makes the answer go out once, when the headers become
                // complete.
                const bool complete = recu->contains("\r\n\r\n");
                *recu += client->readAll();
                if (!complete && recu->contains("\r\n\r\n"))
                    Servir(client, *recu);
            });
        }
    });
}

QString ServeurTest::adresse() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(serveur_.serverPort());
}

void ServeurTest::Servir(QTcpSocket* client, const QByteArray& demande)
{
    const QList<QByteArray> lignes = demande.left(demande.indexOf("\r\n\r\n")).split('\n');
    // value() returns an empty item when the index is out of range, so a malformed first line
    // gives an empty path.
    const QByteArray chemin = lignes.value(0).split(' ').value(1);
    chemins << chemin;
    for (const QByteArray& ligne : lignes)
        if (ligne.toLower().startsWith("user-agent:"))
            agents << ligne.mid(11).trimmed();
    const Reponse reponse = reponses_.value(chemin, Reponse{404, "absent"});
    // An announced size larger than the body, such as 2000 for 1000 bytes, makes the connection
    // close before the client has all it was promised.
    const qint64 annonce = reponse.annonce < 0 ? reponse.corps.size() : reponse.annonce;
    client->write("HTTP/1.1 " + QByteArray::number(reponse.statut) + ' ' + Raison(reponse.statut)
        + "\r\nContent-Length: " + QByteArray::number(annonce) + "\r\nConnection: close\r\n\r\n");
    if (reponse.pauseMs == 0) {
        client->write(reponse.corps);
        client->disconnectFromHost();
        return;
    }
    // The timer belongs to the socket, so a client that leaves early takes it along when it is
    // deleted.
    auto* rythme = new QTimer(client);
    auto envoye = std::make_shared<qsizetype>(0);
    connect(rythme, &QTimer::timeout, client, [client, rythme, envoye, corps = reponse.corps] {
        client->write(corps.mid(*envoye, 1024));
        *envoye += 1024;
        // The offset moves by 1024 even for a shorter last piece: a body of 2500 bytes goes out as
        // 1024, 1024 and 452, and 3072 then ends it.
        if (*envoye >= corps.size()) {
            rythme->stop();
            client->disconnectFromHost();
        }
    });
    rythme->start(reponse.pauseMs);
}

quint16 PortFerme()
{
    // Listening for a moment obtains a free port number from the system, and closing gives it back
    // before the caller uses it.
    QTcpServer libre;
    libre.listen(QHostAddress::LocalHost, 0);
    const quint16 port = libre.serverPort();
    libre.close();
    return port;
}
