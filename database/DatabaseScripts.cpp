#include "DatabaseScripts.h"

#include "SeedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

namespace {

const QString resourceFolder = QStringLiteral(":/database/");
const QString seedFolder = QStringLiteral(":/database/seeds/");

QByteArray resource(const QString& path, const QString& missing)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fb::Error(missing.arg(QFileInfo(path).fileName()));
    return file.readAll();
}

QString scriptText(const QString& name)
{
    return QString::fromUtf8(resource(resourceFolder + name, QStringLiteral("Script de base de données introuvable : %1")));
}

const QString recordScript = QStringLiteral("INSERT INTO VERSION_BASE (SCRIPT, DATE_EXEC) VALUES (:SCRIPT, CURRENT_TIMESTAMP)");

// Every pending seed file or none: a failure leaves its tables as the scripts made them.
void loadSeeds(fb::Attachment& attachment, const QStringList& names)
{
    auto tr = attachment.startTransaction();
    fb::Statement record(attachment, *tr, recordScript);
    for (const QString& name : names) {
        SeedFiles::load(attachment, *tr, name, resource(seedFolder + name, QStringLiteral("Données de référence introuvables : %1")));
        record.bind(0, name);
        record.execute();
    }
    tr->commit();
}

bool isBlank(const QString& statement)
{
    QString rest = statement;
    rest.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
    return rest.trimmed().isEmpty();
}

QStringList recordedScripts(fb::Attachment& attachment)
{
    QStringList done;
    auto tr = attachment.startTransaction(true);
    fb::Statement exists(attachment, *tr, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VERSION_BASE'"));
    exists.execute(*tr);
    const bool present = exists.fetch();
    exists.close();
    if (present) {
        fb::Statement st(attachment, *tr, QStringLiteral("SELECT SCRIPT FROM VERSION_BASE"));
        st.execute(*tr);
        while (st.fetch())
            done << st.value(0).toString();
        st.close();
    }
    tr->commit();
    if (!present)
        attachment.executeDdl(QStringLiteral("CREATE TABLE VERSION_BASE (SCRIPT VARCHAR(100) NOT NULL PRIMARY KEY, DATE_EXEC TIMESTAMP NOT NULL)"));
    return done;
}

bool hasVersionTable(fb::Attachment& attachment, fb::Transaction& tr)
{
    fb::Statement exists(attachment, tr, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VERSION_BASE'"));
    exists.execute(tr);
    const bool present = exists.fetch();
    exists.close();
    return present;
}

QStringList column(fb::Attachment& attachment, fb::Transaction& tr, const QString& sql)
{
    QStringList values;
    fb::Statement st(attachment, tr, sql);
    st.execute(tr);
    while (st.fetch())
        values << st.value(0).toString().trimmed();
    return values;
}

// The tables and procedures that the scripts create, by kind ("TABLE", "PROCEDURE").
QMap<QString, QStringList> createdObjects()
{
    static const QRegularExpression create(QStringLiteral("^(?:CREATE|RECREATE|CREATE\\s+OR\\s+ALTER)\\s+(TABLE|PROCEDURE)\\s+([A-Z0-9_$]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QMap<QString, QStringList> objects;
    for (const QString& name : DatabaseScripts::names())
        for (const QString& statement : DatabaseScripts::statements(scriptText(name))) {
            const auto match = create.match(statement);
            if (match.hasMatch())
                objects[match.captured(1).toUpper()] << match.captured(2).toUpper();
        }
    return objects;
}

} // namespace

QStringList DatabaseScripts::names()
{
    QStringList list = QDir(resourceFolder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    return list;
}

QStringList DatabaseScripts::seedNames()
{
    return QDir(seedFolder).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
}

QStringList DatabaseScripts::statements(const QString& scriptText)
{
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"), QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QString terminator = QStringLiteral(";");
    QString current;
    const int n = int(scriptText.size());
    for (int i = 0; i < n;) {
        const QChar c = scriptText[i];
        if (c == QChar('\'') || c == QChar('"')) {
            const int end = int(scriptText.indexOf(c, i + 1));
            const int stop = end < 0 ? n : end + 1;
            current += scriptText.mid(i, stop - i);
            i = stop;
        } else if (c == QChar('-') && i + 1 < n && scriptText[i + 1] == QChar('-')) {
            const int end = int(scriptText.indexOf(QChar('\n'), i));
            const int stop = end < 0 ? n : end;
            current += scriptText.mid(i, stop - i);
            i = stop;
        } else if (c == QChar('/') && i + 1 < n && scriptText[i + 1] == QChar('*')) {
            const int end = int(scriptText.indexOf(QStringLiteral("*/"), i + 2));
            const int stop = end < 0 ? n : end + 2;
            current += scriptText.mid(i, stop - i);
            i = stop;
        } else if (QStringView(scriptText).mid(i).startsWith(terminator)) {
            i += int(terminator.size());
            QString statement = current;
            statement.remove(QRegularExpression(QStringLiteral("^(\\s*--[^\\n]*\\n)*")));
            current.clear();
            const auto term = setTerm.match(statement.trimmed());
            if (term.hasMatch())
                terminator = term.captured(1);
            else if (!isBlank(statement))
                out << statement.trimmed();
        } else {
            current += c;
            ++i;
        }
    }
    if (!isBlank(current))
        out << current.trimmed();
    return out;
}

QStringList DatabaseScripts::update(fb::Attachment& attachment)
{
    const QStringList done = recordedScripts(attachment);
    QStringList ran;
    for (const QString& name : names()) {
        if (done.contains(name))
            continue;
        for (const QString& statement : statements(scriptText(name)))
            attachment.executeDdl(statement);
        attachment.executeImmediate(recordScript, {{QStringLiteral("SCRIPT"), name}});
        ran << name;
    }
    QStringList seeds;
    for (const QString& name : seedNames()) {
        if (!done.contains(name))
            seeds << name;
    }
    if (!seeds.isEmpty())
        loadSeeds(attachment, seeds);
    return ran << seeds;
}

std::unique_ptr<fb::Attachment> DatabaseScripts::openOrCreate(const fb::ConnectParams& params)
{
    std::unique_ptr<fb::Attachment> attachment;
    if (!fb::isServerLocation(params.location) && !QFileInfo::exists(params.location)) {
        QDir().mkpath(QFileInfo(params.location).absolutePath());
        attachment = fb::Attachment::create(params);
    } else {
        attachment = fb::Attachment::attach(params);
    }
    update(*attachment);
    return attachment;
}

bool DatabaseScripts::isOurs(fb::Attachment& attachment)
{
    auto tr = attachment.startTransaction(true);
    if (!hasVersionTable(attachment, *tr))
        return false;
    const QStringList recorded = column(attachment, *tr, QStringLiteral("SELECT SCRIPT FROM VERSION_BASE"));
    const QStringList scripts = names();
    return !scripts.isEmpty() && recorded.contains(scripts.first());
}

void DatabaseScripts::check(fb::Attachment& attachment)
{
    auto tr = attachment.startTransaction(true);
    QStringList missing;
    const QStringList recorded
        = hasVersionTable(attachment, *tr) ? column(attachment, *tr, QStringLiteral("SELECT SCRIPT FROM VERSION_BASE")) : QStringList();
    for (const QString& name : names() + seedNames())
        if (!recorded.contains(name))
            missing << name;
    const QStringList tables
        = column(attachment, *tr, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    const QStringList procedures
        = column(attachment, *tr, QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    const QMap<QString, QStringList> objects = createdObjects();
    for (const QString& table : objects.value(QStringLiteral("TABLE")))
        if (!tables.contains(table))
            missing << QStringLiteral("table ") + table;
    for (const QString& procedure : objects.value(QStringLiteral("PROCEDURE")))
        if (!procedures.contains(procedure))
            missing << QStringLiteral("procédure ") + procedure;
    if (!missing.isEmpty())
        throw fb::Error(QStringLiteral("Base de données incomplète, il manque : %1").arg(missing.join(QStringLiteral(", "))));
}
