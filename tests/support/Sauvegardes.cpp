/*
 * Gives the backup tests a settings row, direct access to the committed data, and files that are
 * not valid backups. The fixture's valeur and executer ask the alias for the database path on each
 * call and open a TDatabase local to the call, so they follow whichever file the alias names at
 * that moment. The free functions work through the fb layer or the gbak program instead, apart
 * from the fixture. A missing tool or a file that cannot be read or written is thrown as
 * std::runtime_error.
 */
#include "Sauvegardes.h"

#include "AppSettings.h"
#include "BDE32.h"
#include "FbServices.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <stdexcept>

void BaseSauvegarde::lignesDeDepart()
{
    OuvrirRegistre()->setValue(QStringLiteral("Chemins/Sauvegarde"), dossierSauvegarde());
    executer(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, CHARTTYPE, GRAPH_3D, GRAPH_CUMUL) VALUES (1, 'CtLine', 'F', 'F')"));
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

void BaseSauvegarde::executer(const QString& sql, const ParametresSql& params) const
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
    // The wait has no time limit, as the length of a restore depends on the backup. A gbak that
    // did not start and one that returned a non-zero code both end here.
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        throw std::runtime_error("gbak failed: " + process.readAllStandardError().toStdString());
    fb::ConnectParams p;
    p.location = cible;
    auto db = fb::Attachment::attach(p);
    auto tr = db->startTransaction(true);
    fb::Statement s(*db, *tr, sql);
    s.execute();
    QStringList lignes;
    // Only the first column is kept, so a query that needs several values must join them into one.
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
        // A short write also counts as a failure, so no case is listed with a file that differs
        // from its description.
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
        // The block drops this attachment before the backup opens the database and before its file
        // is removed.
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
    // Both patterns start with the whole file name: for gestion.fdb, gestion.fdb.restauration-1
    // matches and gestion.restauration-1 does not.
    return base.absoluteDir().entryList(
        {base.fileName() + QStringLiteral(".restauration-*"), base.fileName() + QStringLiteral(".remplacee-*")}, QDir::Files | QDir::Hidden);
}
