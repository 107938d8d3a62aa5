#include "SauvegardeTestSupport.h"

#include "AppSettings.h"
#include "BDE32.h"
#include "FbServices.h"
#include "Globales.h"
#include "ValeurSql.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

void AttenteEnregistree::Afficher(const QString& Texte)
{
    textes << Texte;
    const QCursor* curseur = QGuiApplication::overrideCursor();
    sablier = sablier && curseur && curseur->shape() == Qt::WaitCursor;
    visible = true;
}

void BaseSauvegarde::SetUp()
{
    home.installDatabase();
    WErreur = false;
    OuvrirRegistre()->setValue(QStringLiteral("Chemins/Sauvegarde"), dossierSauvegarde());
    module = std::make_unique<TMdBaseFactDev>();
    ASSERT_TRUE(module->DataModuleCreate());
    MdBaseFactDev = module.get();
    executer(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, CHARTTYPE, GRAPH_3D, GRAPH_CUMUL) VALUES (1, 'CtLine', 'F', 'F')"));
    param = std::make_unique<TParamGeneraux>();
    ParamGeneraux = param.get();
}

void BaseSauvegarde::TearDown()
{
    ParamGeneraux = nullptr;
    MdBaseFactDev = nullptr;
}

QString BaseSauvegarde::cheminBase() const
{
    QString chemin;
    RechCheminBaseAlias(chemin);
    return chemin;
}

QVariant BaseSauvegarde::valeur(const QString& sql) const
{
    // A connection of its own, so that what it reads is what is committed.
    TDatabase base;
    base.DatabaseName = QStringLiteral("verification");
    base.Location = cheminBase();
    base.Open();
    return ValeurSql(base, sql);
}

void BaseSauvegarde::executer(const QString& sql, const std::vector<std::pair<QString, QVariant>>& params) const
{
    TDatabase base;
    base.DatabaseName = QStringLiteral("modification");
    base.Location = cheminBase();
    base.Open();
    base.ExecSQL(sql, params);
}

QStringList BaseSauvegarde::fichiersSauvegarde() const
{
    return QDir(dossierSauvegarde()).entryList({QStringLiteral("*.fbk")}, QDir::Files, QDir::Name);
}

QStringList RestaurerParGbak(const QString& sauvegarde, const QString& cible, const QString& sql)
{
    const QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    if (gbak.isEmpty())
        throw std::runtime_error("gbak is missing (package firebird3.0-utils)");
    QProcess process;
    process.start(gbak, {QStringLiteral("-c"), sauvegarde, cible, QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        throw std::runtime_error("gbak failed: " + process.readAllStandardError().toStdString());
    fb::ConnectParams p;
    p.location = cible;
    auto db = fb::Attachment::attach(p);
    auto tr = db->startTransaction(true);
    fb::Statement s(*db, *tr, sql);
    s.execute();
    QStringList lignes;
    while (s.fetch())
        lignes << s.value(0).toString();
    return lignes;
}

std::vector<SauvegardeInvalide> SauvegardesInvalides(const QString& bonne, const QString& dossier)
{
    QFile source(bonne);
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the backup " + bonne.toStdString());
    const QByteArray octets = source.readAll();
    const auto ecrire = [&dossier](const QString& nom, const QByteArray& contenu) {
        QFile fichier(QDir(dossier).filePath(nom));
        if (!fichier.open(QIODevice::WriteOnly) || fichier.write(contenu) != contenu.size())
            throw std::runtime_error("cannot write " + fichier.fileName().toStdString());
        return fichier.fileName();
    };
    std::vector<SauvegardeInvalide> cas;
    for (const int pourcent : {1, 50, 99})
        cas.push_back({"the backup cut at " + std::to_string(pourcent) + " %",
            ecrire(QStringLiteral("coupee-%1.fbk").arg(pourcent), octets.left(octets.size() * pourcent / 100))});

    fb::ConnectParams etrangere;
    etrangere.location = QDir(dossier).filePath(QStringLiteral("etrangere.fdb"));
    {
        auto db = fb::Attachment::create(etrangere);
        db->executeDdl(QStringLiteral("CREATE TABLE INVENTAIRE (ARTICLE VARCHAR(40), QUANTITE INTEGER)"));
        db->executeImmediate(QStringLiteral("INSERT INTO INVENTAIRE VALUES ('vis', 300)"));
    }
    const QString sauvegardeEtrangere = QDir(dossier).filePath(QStringLiteral("etrangere.fbk"));
    fb::backupDatabase(etrangere, {{sauvegardeEtrangere}});
    QFile::remove(etrangere.location);
    cas.push_back({"the backup of another Firebird database", sauvegardeEtrangere});

    cas.push_back({"a text file", ecrire(QStringLiteral("notes.fbk"), QByteArray("Liste des courses : pain, lait, œufs\n").repeated(200))});
    cas.push_back({"an empty file", ecrire(QStringLiteral("vide.fbk"), QByteArray())});
    return cas;
}

QStringList RestesDeRestauration(const QString& cheminBase)
{
    const QFileInfo base(cheminBase);
    return base.absoluteDir().entryList(
        {base.fileName() + QStringLiteral(".restauration-*"), base.fileName() + QStringLiteral(".remplacee-*")}, QDir::Files | QDir::Hidden);
}

namespace {

// A key and a certificate signed by itself for 127.0.0.1, valid for an hour, as PEM files.
void CreerCertificat(const QString& certificat, const QString& cle)
{
    EVP_PKEY* paire = EVP_RSA_gen(2048);
    X509* x509 = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    X509_gmtime_adj(X509_getm_notBefore(x509), 0);
    X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
    X509_set_pubkey(x509, paire);
    X509_NAME* nom = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(nom, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(x509, nom);
    const bool signe = X509_sign(x509, paire, EVP_sha256()) > 0;
    BIO* sortieCertificat = BIO_new_file(QFile::encodeName(certificat).constData(), "w");
    BIO* sortieCle = BIO_new_file(QFile::encodeName(cle).constData(), "w");
    const bool ecrits = sortieCertificat && sortieCle && PEM_write_bio_X509(sortieCertificat, x509) == 1
        && PEM_write_bio_PrivateKey(sortieCle, paire, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    BIO_free(sortieCertificat);
    BIO_free(sortieCle);
    X509_free(x509);
    EVP_PKEY_free(paire);
    if (!signe || !ecrits)
        throw std::runtime_error("cannot make the test certificate");
}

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

ServeurHttp::ServeurHttp(const QString& dossier, bool tls)
    : tls_(tls)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        throw std::runtime_error("python3 is missing");
    QStringList arguments{QStringLiteral("-u"), QStringLiteral("-c"), QString::fromUtf8(ServeurPython), dossier};
    if (tls) {
        const QString certificat = certificat_.filePath(QStringLiteral("certificat.pem"));
        const QString cle = certificat_.filePath(QStringLiteral("cle.pem"));
        CreerCertificat(certificat, cle);
        arguments << certificat << cle;
    }
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(python, arguments);
    static const QRegularExpression annonce(QStringLiteral("port (\\d+)"));
    QByteArray sortie;
    QElapsedTimer depuis;
    depuis.start();
    while (port_ == 0 && depuis.elapsed() < 15000 && process_.state() != QProcess::NotRunning) {
        process_.waitForReadyRead(200);
        sortie += process_.readAll();
        const QRegularExpressionMatch m = annonce.match(QString::fromUtf8(sortie));
        if (m.hasMatch())
            port_ = m.captured(1).toInt();
    }
    if (port_ == 0)
        throw std::runtime_error("the HTTP server did not start: " + sortie.toStdString());
}

ServeurHttp::~ServeurHttp()
{
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}
