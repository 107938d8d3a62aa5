/*
 * Runs HTTP servers on the loopback address for the tests, each on a free port that the system
 * picks. ServeurTest answers inside the test process and needs the event loop of its thread to
 * run, so a client that blocks that thread gets no answer. The other servers are Python scripts
 * started by ProcessusPython, which waits for the port they print before the constructor returns.
 * They exchange data with the test through files: the answers and certificates are written before
 * the start, and the requests are read back from a log.
 */
#include "ServeursHttp.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTimer>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace {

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

ServeurTest::ServeurTest()
{
    if (!serveur_.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the test HTTP server cannot listen");
    // One signal can stand for several waiting connections, hence the loop.
    connect(&serveur_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* client = serveur_.nextPendingConnection()) {
            // Each connection has its own buffer, since a request may arrive in several pieces.
            // The lambda shares its ownership, so it lives as long as the connection to readyRead.
            auto recu = std::make_shared<QByteArray>();
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QTcpSocket::readyRead, this, [this, client, recu] {
                // This is read before the new bytes are added, so Servir runs once, on the read
                // that completes the headers. Later bytes, such as a request body, are collected
                // but not answered.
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
    // Splitting on the line feed leaves a carriage return at the end of each line, which trimmed()
    // removes from the agent. From "GET /a.txt HTTP/1.1" the second word, /a.txt, is the path; a
    // query stays part of it, both in the record and in the lookup.
    const QList<QByteArray> lignes = demande.left(demande.indexOf("\r\n\r\n")).split('\n');
    const QByteArray chemin = lignes.value(0).split(' ').value(1);
    chemins << chemin;
    for (const QByteArray& ligne : lignes)
        if (ligne.toLower().startsWith("user-agent:"))
            agents << ligne.mid(11).trimmed();
    const Reponse reponse = reponses_.value(chemin, Reponse{404, "absent"});
    // An announced length above the body's size makes the client see a download that ends too
    // early: 5000 announced for 3000 bytes sent leaves 2000 missing.
    const qint64 annonce = reponse.annonce < 0 ? reponse.corps.size() : reponse.annonce;
    client->write("HTTP/1.1 " + QByteArray::number(reponse.statut) + ' ' + Raison(reponse.statut)
        + "\r\nContent-Length: " + QByteArray::number(annonce) + "\r\nConnection: close\r\n\r\n");
    // The silence is tested before the pause and so wins over it. With 0, only the headers are
    // sent. The socket is left open, and the client has to end the wait itself.
    if (reponse.silenceApres >= 0) {
        client->write(reponse.corps.left(reponse.silenceApres));
        return;
    }
    if (reponse.pauseMs == 0) {
        client->write(reponse.corps);
        // The disconnection waits until the pending bytes are written, so the body is not cut.
        client->disconnectFromHost();
        return;
    }
    // The timer belongs to the socket, so it goes with it when the client leaves before the end.
    auto* rythme = new QTimer(client);
    auto envoye = std::make_shared<qsizetype>(0);
    // The first piece goes out after one pause. A body of 2500 bytes takes three ticks, of 1024,
    // 1024 and 452 bytes; the count then reaches 3072, which stops the timer and closes. An empty
    // body closes at the first tick.
    connect(rythme, &QTimer::timeout, client, [client, rythme, envoye, corps = reponse.corps] {
        client->write(corps.mid(*envoye, 1024));
        *envoye += 1024;
        if (*envoye >= corps.size()) {
            rythme->stop();
            client->disconnectFromHost();
        }
    });
    rythme->start(reponse.pauseMs);
}

quint16 PortFerme()
{
    QTcpServer libre;
    libre.listen(QHostAddress::LocalHost, 0);
    // The port must be read before close(), after which serverPort() gives 0.
    const quint16 port = libre.serverPort();
    libre.close();
    return port;
}

void CreerCertificat(const QString& certificat, const QString& cle)
{
    EVP_PKEY* paire = EVP_RSA_gen(2048);
    X509* x509 = X509_new();
    // The version field counts from zero: 2 means X.509 version 3, the one that allows the
    // extensions added below.
    X509_set_version(x509, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    // The start lies a minute in the past, so that a certificate used at once is already valid.
    X509_gmtime_adj(X509_getm_notBefore(x509), -60);
    X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
    X509_set_pubkey(x509, paire);
    X509_NAME* nom = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(nom, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // The issuer is the subject itself, and the signature below uses the same key pair: that makes
    // the certificate self-signed.
    X509_set_issuer_name(x509, nom);
    // A client that checks the name (the mail layer does) matches an address against the
    // certificate's alternative names, not its common name.
    X509V3_CTX contexte;
    X509V3_set_ctx_nodb(&contexte);
    X509V3_set_ctx(&contexte, x509, x509, nullptr, nullptr, 0);
    X509_EXTENSION* noms = X509V3_EXT_conf_nid(nullptr, &contexte, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // X509_add_ext stores a copy, so the extension is still ours to free.
    X509_add_ext(x509, noms, -1);
    X509_EXTENSION_free(noms);
    X509_EXTENSION* autorite = X509V3_EXT_conf_nid(nullptr, &contexte, NID_basic_constraints, "critical,CA:TRUE");
    X509_add_ext(x509, autorite, -1);
    X509_EXTENSION_free(autorite);
    // The signature covers the fields and extensions, so it must come after all of them are set.
    const bool signe = X509_sign(x509, paire, EVP_sha256()) > 0;
    BIO* sortieCertificat = BIO_new_file(QFile::encodeName(certificat).constData(), "w");
    BIO* sortieCle = BIO_new_file(QFile::encodeName(cle).constData(), "w");
    // A file that could not be opened stops the chain before a null BIO is written to. The key is
    // written without a passphrase, so the servers can load it unattended.
    const bool ecrits = sortieCertificat && sortieCle && PEM_write_bio_X509(sortieCertificat, x509) == 1
        && PEM_write_bio_PrivateKey(sortieCle, paire, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // Freeing the BIOs closes the files, and everything is released before the result is checked,
    // so the exception leaks nothing. BIO_free accepts null.
    BIO_free(sortieCertificat);
    BIO_free(sortieCle);
    X509_free(x509);
    EVP_PKEY_free(paire);
    if (!signe || !ecrits)
        throw std::runtime_error("cannot make the test certificate");
}

namespace {

// Serves the folder given as first argument. A second and third argument, the certificate and the
// key, switch it to TLS. The printed line must keep the words "port" and the number, which
// ProcessusPython searches for.
const char* const ServeurPython = R"(import functools, http.server, ssl, sys
dossier = sys.argv[1]
serveur = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(http.server.SimpleHTTPRequestHandler, directory=dossier))
if len(sys.argv) > 2:
    contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexte.load_cert_chain(sys.argv[2], sys.argv[3])
    serveur.socket = contexte.wrap_socket(serveur.socket, server_side=True)
print('Serving on 127.0.0.1 port %d' % serveur.server_address[1], flush=True)
serveur.serve_forever()
)";

} // namespace

ProcessusPython::ProcessusPython(const char* script, const QStringList& arguments, const QString& Interpreteur)
{
    const QString python = Interpreteur.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : Interpreteur;
    if (python.isEmpty())
        throw std::runtime_error("python3 is missing");
    // Merging the channels brings Python's error messages into sortie, and from there into the
    // exception when the start fails.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(python, QStringList{QStringLiteral("-u"), QStringLiteral("-c"), QString::fromUtf8(script)} + arguments);
    static const QRegularExpression annonce(QStringLiteral("port (\\d+)"));
    QByteArray sortie;
    // The output is accumulated because the announcement may come after other text or in a later
    // read. The loop ends with the port found or the process gone; there is no time limit for a
    // script that runs without printing one.
    while (port_ == 0 && process_.state() != QProcess::NotRunning) {
        process_.waitForReadyRead(-1);
        sortie += process_.readAll();
        const QRegularExpressionMatch m = annonce.match(QString::fromUtf8(sortie));
        if (m.hasMatch())
            port_ = m.captured(1).toInt();
    }
    if (port_ == 0)
        throw std::runtime_error("the HTTP server did not start: " + sortie.toStdString());
}

ProcessusPython::~ProcessusPython()
{
    // The process gets five seconds to end by itself before it is killed.
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

ServeurHttp::ServeurHttp(const QString& dossier, bool tls)
    : tls_(tls)
{
    QStringList arguments{dossier};
    if (tls) {
        const QString certificat = certificat_.filePath(QStringLiteral("certificat.pem"));
        const QString cle = certificat_.filePath(QStringLiteral("cle.pem"));
        CreerCertificat(certificat, cle);
        arguments << certificat << cle;
    }
    // python_ is declared after the certificate folder, so the server is stopped before that
    // folder is deleted.
    python_ = std::make_unique<ProcessusPython>(ServeurPython, arguments);
}

namespace {

// The first request parameter whose value is a key of the path's table picks the list; otherwise
// "*" does, and failing that a 404. With answers A and B, three requests get A, B, B, so a list
// must hold at least one. The lock keeps the log and the taking of answers in step between request
// threads, and the log is written before the answer is sent, so a client that has its answer can
// already read its request there.
const char* const ServeurJson = R"(import http.server, json, sys, threading, urllib.parse
dossier = sys.argv[1]
with open(dossier + '/reponses.json', encoding='utf-8') as f:
    reponses = json.load(f)
verrou = threading.Lock()
class Gestion(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        adresse = urllib.parse.urlsplit(self.path)
        parametres = urllib.parse.parse_qs(adresse.query, keep_blank_values=True)
        with verrou:
            with open(dossier + '/demandes.log', 'a', encoding='utf-8') as journal:
                journal.write(json.dumps({'chemin': adresse.path, 'parametres': {k: v[0] for k, v in parametres.items()}, 'brut': adresse.query}) + '\n')
            table = reponses.get(adresse.path, {})
            suite = next((table[v[0]] for v in parametres.values() if v[0] in table), table.get('*', [{'statut': 404, 'corps': 'absent'}]))
            reponse = suite.pop(0) if len(suite) > 1 else suite[0]
        corps = reponse.get('corps', {})
        octets = corps.encode('utf-8') if isinstance(corps, str) else json.dumps(corps).encode('utf-8')
        self.send_response(reponse.get('statut', 200))
        self.send_header('Content-Type', 'application/json')
        self.send_header('Content-Length', str(len(octets)))
        self.end_headers()
        self.wfile.write(octets)
    def log_message(self, *arguments):
        pass
serveur = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Gestion)
print('Serving on 127.0.0.1 port %d' % serveur.server_address[1], flush=True)
serveur.serve_forever()
)";

// The answers a server's script reads, as a JSON file.
void EcrireScript(const QString& Fichier, const QJsonObject& Contenu)
{
    QFile fichier(Fichier);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(QJsonDocument(Contenu).toJson()) < 0)
        throw std::runtime_error("cannot write the server's answers");
}

// The requests a server's script recorded, one JSON object a line.
QList<QJsonObject> LireDemandes(const QString& Journal)
{
    QList<QJsonObject> demandes;
    QFile journal(Journal);
    // The script creates the log at its first request, so a missing file means that none was
    // received.
    if (!journal.open(QIODevice::ReadOnly))
        return demandes;
    // Each record ends with a line feed, which leaves an empty last piece to skip.
    for (const QByteArray& ligne : journal.readAll().split('\n'))
        if (!ligne.isEmpty())
            demandes << QJsonDocument::fromJson(ligne).object();
    return demandes;
}

} // namespace

ServeurReponses::ServeurReponses(const QJsonObject& Reponses)
{
    // The script reads this file once, at its start, so it has to be written first.
    EcrireScript(dossier_.filePath(QStringLiteral("reponses.json")), Reponses);
    python_ = std::make_unique<ProcessusPython>(ServeurJson, QStringList{dossier_.path()});
}

QList<QJsonObject> ServeurReponses::demandes() const
{
    return LireDemandes(dossier_.filePath(QStringLiteral("demandes.log")));
}

namespace {

// Plays the routes over TLS on kept connections, which is why each answer states its length. The
// pause is taken outside the lock, so a slow answer does not hold up the others. The handshake is
// left to the thread of each connection, so a client that stalls there does not block new ones. A
// client that refuses the certificate or hangs up ends its own connection without a trace in the
// output.
const char* const ServeurScript = R"(import http.server, json, ssl, sys, threading, time
dossier = sys.argv[1]
with open(dossier + '/routes.json', encoding='utf-8') as f:
    routes = json.load(f)
verrou = threading.Lock()
class Gestion(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    # The headers and the body go in two writes: on a kept connection, without this, the body
    # would wait for the client's delayed acknowledgement.
    disable_nagle_algorithm = True
    def repondre(self):
        longueur = int(self.headers.get('Content-Length') or 0)
        corps = self.rfile.read(longueur).decode('utf-8', 'replace') if longueur else ''
        with verrou:
            with open(dossier + '/demandes.log', 'a', encoding='utf-8') as journal:
                journal.write(json.dumps({'methode': self.command, 'chemin': self.path, 'entetes': {k.lower(): v for k, v in self.headers.items()}, 'corps': corps}) + '\n')
            suite = routes.get(self.command + ' ' + self.path.split('?')[0], [{'statut': 404, 'corps': 'absent'}])
            reponse = suite.pop(0) if len(suite) > 1 else suite[0]
        time.sleep(reponse.get('pauseMs', 0) / 1000.0)
        contenu = reponse.get('corps', {})
        octets = contenu.encode('utf-8') if isinstance(contenu, str) else json.dumps(contenu, ensure_ascii=False).encode('utf-8')
        self.send_response(reponse.get('statut', 200), reponse.get('texte'))
        self.send_header('Content-Type', 'application/json')
        self.send_header('Content-Length', str(len(octets)))
        self.end_headers()
        self.wfile.write(octets)
    do_GET = repondre
    do_POST = repondre
    def log_message(self, *arguments):
        pass
    def handle(self):
        try:
            super().handle()
        except (ConnectionError, ssl.SSLError):
            pass
contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contexte.load_cert_chain(dossier + '/certificat.pem', dossier + '/cle.pem')
serveur = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Gestion)
serveur.daemon_threads = True
serveur.socket = contexte.wrap_socket(serveur.socket, server_side=True, do_handshake_on_connect=False)
print('Serving on 127.0.0.1 port %d' % serveur.server_address[1], flush=True)
serveur.serve_forever()
)";

} // namespace

// Without a text the key is left out, and Python then sends its standard phrase for the status:
// 404 goes out as "404 Not Found".
QJsonObject ReponseScriptee(int Statut, const QJsonValue& Corps, const QString& Texte)
{
    QJsonObject reponse{{QStringLiteral("statut"), Statut}, {QStringLiteral("corps"), Corps}};
    if (!Texte.isEmpty())
        reponse.insert(QStringLiteral("texte"), Texte);
    return reponse;
}

ServeurScripte::ServeurScripte(const QJsonObject& Routes)
{
    EcrireScript(dossier_.filePath(QStringLiteral("routes.json")), Routes);
    // The script loads both PEM files by these fixed names from its folder, so they must exist
    // before it starts.
    CreerCertificat(certificat(), dossier_.filePath(QStringLiteral("cle.pem")));
    python_ = std::make_unique<ProcessusPython>(ServeurScript, QStringList{dossier_.path()});
}

QList<QJsonObject> ServeurScripte::demandes() const
{
    return LireDemandes(dossier_.filePath(QStringLiteral("demandes.log")));
}
