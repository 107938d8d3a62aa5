#include "SauvegardeTestSupport.h"

#include "AppSettings.h"
#include "BDE32.h"
#include "Globales.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>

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
    TQuery q;
    q.SetDatabase(&base);
    q.SetSQL(sql);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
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

ServeurHttp::ServeurHttp(const QString& dossier)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        throw std::runtime_error("python3 is missing");
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(python, {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"), QStringLiteral("--bind"),
                            QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), dossier});
    // It prints "Serving HTTP on 127.0.0.1 port N ..." once it listens.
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
