#pragma once
// HTTP servers of the tests on 127.0.0.1: one of the test itself, whose answers it sets path by
// path, and Python's, which serves a folder (over TLS when asked) or canned JSON answers.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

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

// A Python script serving on 127.0.0.1, on the port it chose itself and printed; stopped at the end.
// Interpreteur names the Python to run, the first python3 of the PATH when empty (Debian's own,
// /usr/bin/python3, has the Debian packages' modules).
class ProcessusPython {
public:
    ProcessusPython(const char* script, const QStringList& arguments, const QString& Interpreteur = QString());
    ~ProcessusPython();
    int port() const { return port_; }

private:
    QProcess process_;
    int port_ = 0;
};

// A key and a certificate signed by itself for 127.0.0.1, valid for an hour, as PEM files: the
// server's certificate and the client's only authority at once.
void CreerCertificat(const QString& certificat, const QString& cle);

// Python's HTTP server on 127.0.0.1, serving the folder, on a port it chose itself; HTTPS with a
// self-signed certificate of its own when asked.
class ServeurHttp {
public:
    explicit ServeurHttp(const QString& dossier, bool tls = false);
    QString adresse() const
    {
        return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(python_->port());
    }
    // The PEM file of its certificate, for a client to trust (over TLS only).
    QString certificat() const { return certificat_.filePath(QStringLiteral("certificat.pem")); }

private:
    QTemporaryDir certificat_;
    bool tls_;
    std::unique_ptr<ProcessusPython> python_;
};

// Python's HTTP server on 127.0.0.1 answering GETs with canned JSON. Reponses maps a path to
// lists of answers by the value of one of the request's parameters ("*" for any other value); an
// answer is {"statut": 200, "corps": a JSON value, or a text sent as it is}; a list is served in
// order, its last answer again and again. Every request is recorded.
class ServeurReponses {
public:
    explicit ServeurReponses(const QJsonObject& Reponses);
    QString adresse() const { return QStringLiteral("http://127.0.0.1:%1").arg(python_->port()); }
    // The requests received, in order: {"chemin", "parametres" (name to decoded value), "brut"
    // (the query as it came)}.
    QList<QJsonObject> demandes() const;

private:
    QTemporaryDir dossier_;
    std::unique_ptr<ProcessusPython> python_;
};

// Python's HTTPS server on 127.0.0.1 (its certificate signed by itself, see Certificat()) playing
// a script of routes: "METHODE /chemin" (the path without its query) to a list of answers
// {"statut": 200, "texte": the status text, "corps": a JSON value or a text sent as it is,
// "pauseMs": a silence before the answer}, served in order, the last one again and again; an
// unknown route gets 404. Every request is recorded whole.
// One answer of a ServeurScripte route: its status, its body, and the status text when given.
QJsonObject ReponseScriptee(int Statut, const QJsonValue& Corps, const QString& Texte = QString());

class ServeurScripte {
public:
    explicit ServeurScripte(const QJsonObject& Routes);
    QString adresse() const { return QStringLiteral("https://127.0.0.1:%1").arg(python_->port()); }
    // The PEM file of the server's certificate, to trust it.
    QString certificat() const { return dossier_.filePath(QStringLiteral("certificat.pem")); }
    // The requests received, in order: {"methode", "chemin" (with its query), "entetes" (name
    // in lower case to value), "corps" (the body as a text)}.
    QList<QJsonObject> demandes() const;

private:
    QTemporaryDir dossier_;
    std::unique_ptr<ProcessusPython> python_;
};
