#pragma once
// What the tests of the restore window and of the update download share: steps run from the
// event loop while a modal window waits, and an HTTP server of the test on 127.0.0.1.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

// Calls the step from the event loop every few milliseconds until it returns true; a step still
// waiting after ten seconds fails the test and stops being called.
void Planifier(std::function<bool()> Etape);

// Serves each published path with its status and body, whole or a kilobyte at a time; records
// the paths and user agents asked.
class ServeurTest : public QObject {
public:
    struct Reponse {
        int statut = 200;
        QByteArray corps;
        qint64 annonce = -1; // the Content-Length sent; the body's size when negative
        int pauseMs = 0; // between two kilobytes; 0 sends the body at once
    };

    ServeurTest();
    void Publier(const QByteArray& chemin, const Reponse& reponse) { reponses_[chemin] = reponse; }
    QString adresse() const;

    QList<QByteArray> chemins;
    QList<QByteArray> agents;

private:
    void Servir(QTcpSocket* client, const QByteArray& demande);

    QTcpServer serveur_;
    QMap<QByteArray, Reponse> reponses_;
};

// A port of 127.0.0.1 on which nothing listens.
quint16 PortFerme();
