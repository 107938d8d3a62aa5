#pragma once
// HTTP servers of the tests on 127.0.0.1: one of the test itself, whose answers it sets path by
// path, and Python's, which serves a folder (over TLS when asked).

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>

class QTcpSocket;

// Serves each published path with its status and body, whole, a kilobyte at a time, or cut short
// by a silence; records the paths and user agents asked.
class ServeurTest : public QObject {
public:
    struct Reponse {
        int statut = 200;
        QByteArray corps;
        qint64 annonce = -1; // the Content-Length sent; the body's size when negative
        int pauseMs = 0; // between two kilobytes; 0 sends the body at once
        // Bytes of the body sent before the server falls silent, the connection left open (a
        // cut line); the whole body when negative.
        qint64 silenceApres = -1;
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

// Python's HTTP server on 127.0.0.1, serving the folder, on a port it chose itself; HTTPS with a
// self-signed certificate of its own when asked.
class ServeurHttp {
public:
    explicit ServeurHttp(const QString& dossier, bool tls = false);
    ~ServeurHttp();
    QString adresse() const { return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(port_); }

private:
    QTemporaryDir certificat_;
    QProcess process_;
    bool tls_;
    int port_ = 0;
};
