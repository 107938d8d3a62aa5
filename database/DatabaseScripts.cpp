#include "DatabaseScripts.h"

#include "SeedFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString resourceFolder = QStringLiteral(":/database/");
const QString seedFolder = QStringLiteral(":/database/seeds/");
const QString routineFolder = QStringLiteral(":/database/routines/");
// The line of a numbered script after which its statements need the routines: they run once the
// routine set is applied.
const QString afterRoutines = QStringLiteral("--@routines");
// The record of the routine set applied, with the checksum of its text.
const QString routineRecord = QStringLiteral("routines:");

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

void record(fb::Attachment& attachment, fb::Transaction& tr, const QString& name)
{
    fb::Statement st(attachment, tr, recordScript);
    st.bind(0, name);
    st.execute();
}

// Every pending seed file or none: a failure leaves its tables as the scripts made them.
void loadSeeds(fb::Attachment& attachment, const QStringList& names, const std::function<void()>& loaded)
{
    auto tr = attachment.startTransaction();
    for (const QString& name : names) {
        SeedFiles::load(attachment, *tr, name, resource(seedFolder + name, QStringLiteral("Données de référence introuvables : %1")));
        record(attachment, *tr, name);
        loaded();
    }
    tr->commit();
}

bool isBlank(const QString& statement)
{
    QString rest = statement;
    rest.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
    return rest.trimmed().isEmpty();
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

bool hasVersionTable(fb::Attachment& attachment, fb::Transaction& tr)
{
    return !column(attachment, tr, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VERSION_BASE'")).isEmpty();
}

// What VERSION_BASE records: scripts, seed files and steps; nothing when the table is missing.
QStringList recordedScripts(fb::Attachment& attachment, fb::Transaction& tr)
{
    return hasVersionTable(attachment, tr) ? column(attachment, tr, QStringLiteral("SELECT SCRIPT FROM VERSION_BASE")) : QStringList();
}

QStringList userTables(fb::Attachment& attachment, fb::Transaction& tr)
{
    return column(attachment, tr, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
}

// A database of ours records at least the first of our scripts.
bool recordsFirstScript(const QStringList& recorded)
{
    const QStringList scripts = DatabaseScripts::names();
    return !scripts.isEmpty() && recorded.contains(scripts.first());
}

// The records of a database of ours, after giving a new empty file its VERSION_BASE in a
// transaction of its own: the scripts' records can only go into a table committed before them.
QStringList prepareVersionTable(fb::Attachment& attachment)
{
    auto tr = attachment.startTransaction();
    const QStringList recorded = recordedScripts(attachment, *tr);
    if (recordsFirstScript(recorded))
        return recorded;
    QStringList tables = userTables(attachment, *tr);
    tables.removeAll(QStringLiteral("VERSION_BASE"));
    if (!tables.isEmpty())
        throw fb::Error(QStringLiteral("Cette base de données n'est pas celle du programme"));
    if (!hasVersionTable(attachment, *tr)) {
        attachment.executeDdl(
            QStringLiteral("CREATE TABLE VERSION_BASE (SCRIPT VARCHAR(100) NOT NULL PRIMARY KEY, DATE_EXEC TIMESTAMP NOT NULL)"), *tr);
        tr->commit();
    }
    return recorded;
}

// A kill while the engine commits a new table leaves that table's first pages in RDB$PAGES under
// the relation id that the dead transaction gave back. The next table to take the id would take
// them too, and Firebird 3 then fails to make its primary key ("cannot create index"): a table of
// no use, created and dropped, takes each such id out of the way before the scripts run.
void releaseLeftoverRelationIds(fb::Attachment& attachment)
{
    const QString spare = QStringLiteral("ID_RELATION_LIBERE");
    for (;;) {
        bool spareLeft = false;
        bool idTaken = false;
        {
            auto tr = attachment.startTransaction(true);
            spareLeft = userTables(attachment, *tr).contains(spare);
            idTaken = !column(
                attachment, *tr, QStringLiteral("SELECT FIRST 1 1 FROM RDB$PAGES P JOIN RDB$DATABASE D ON P.RDB$RELATION_ID >= D.RDB$RELATION_ID"))
                           .isEmpty();
        }
        if (spareLeft)
            attachment.executeDdl(QStringLiteral("DROP TABLE ") + spare);
        else if (idTaken)
            attachment.executeDdl(QStringLiteral("CREATE TABLE %1 (X INTEGER)").arg(spare));
        else
            return;
    }
}

bool touchesRows(const QString& statement)
{
    static const QRegularExpression dml(
        QStringLiteral("^(INSERT|UPDATE|DELETE|MERGE|EXECUTE|SELECT|WITH)\\b"), QRegularExpression::CaseInsensitiveOption);
    return dml.match(statement).hasMatch();
}

// A script's statements cut into steps that each run in one transaction. Firebird 3 makes a table
// or column that a transaction creates known to DML only once that transaction commits (before,
// "Table unknown"), so a script cannot fill what it creates in one transaction. A statement on
// rows that follows a change of structure begins a new step; each step commits with its own
// record in VERSION_BASE, so that a kill leaves each step done and recorded, or not begun, and the
// next update goes on at the first step not recorded.
QList<QStringList> steps(const QStringList& statements)
{
    QList<QStringList> out{QStringList()};
    bool structureChanged = false;
    for (const QString& statement : statements) {
        const bool rows = touchesRows(statement);
        if (rows && structureChanged) {
            out << QStringList();
            structureChanged = false;
        }
        out.last() << statement;
        structureChanged = structureChanged || !rows;
    }
    return out;
}

// The record of a step before a script's last; the last step replaces them by the script's name.
QString stepName(const QString& script, int step)
{
    return QStringLiteral("%1#%2").arg(script).arg(step);
}

// A script's steps: those of its statements before the marker, then those after it, which need
// the routines. Returns the index of the first step after the marker (the count when none).
QList<QStringList> scriptSteps(const QString& name, int& firstAfterRoutines)
{
    const QString text = scriptText(name);
    const qsizetype marker = text.indexOf(QRegularExpression(QStringLiteral("^%1\\s*$").arg(afterRoutines), QRegularExpression::MultilineOption));
    QList<QStringList> parts = steps(DatabaseScripts::statements(marker < 0 ? text : text.left(marker)));
    firstAfterRoutines = int(parts.size());
    if (marker >= 0)
        parts << steps(DatabaseScripts::statements(text.mid(marker)));
    return parts;
}

enum class Phase { BeforeRoutines, AfterRoutines };

// Runs the steps of the script of that phase not yet recorded; each step commits with its record,
// the last one with the script's name. Returns false when steps are left for the other phase.
bool runScript(fb::Attachment& attachment, const QString& name, QStringList& recorded, Phase phase)
{
    int firstAfterRoutines = 0;
    const QList<QStringList> parts = scriptSteps(name, firstAfterRoutines);
    const int last = int(parts.size()) - 1;
    int first = 0;
    while (first < last && recorded.contains(stepName(name, first + 1)))
        ++first;
    const int end = phase == Phase::BeforeRoutines ? firstAfterRoutines : last + 1;
    for (int i = first; i < end; ++i) {
        auto tr = attachment.startTransaction();
        try {
            for (const QString& statement : parts[i])
                attachment.executeDdl(statement, *tr);
        } catch (const fb::Error& e) {
            throw fb::Error(QStringLiteral("Script %1 : %2").arg(name, e.message()), e.codes(), e.sqlCode());
        }
        if (i == last && last > 0) {
            fb::Statement forget(attachment, *tr, QStringLiteral("DELETE FROM VERSION_BASE WHERE SCRIPT STARTING WITH :STEPS"));
            forget.bind(0, name + QChar('#'));
            forget.execute();
        }
        const QString step = i == last ? name : stepName(name, i + 1);
        record(attachment, *tr, step);
        tr->commit();
        recorded << step;
    }
    return end > last;
}

// A procedure, function, trigger or view of the routine set: one file each, named after it.
struct Routine {
    QString kind;
    QString name;
    QString definition;
};

const QRegularExpression& routineHead()
{
    static const QRegularExpression head(
        QStringLiteral("^CREATE\\s+OR\\s+ALTER\\s+(PROCEDURE|FUNCTION|TRIGGER|VIEW)\\s+([A-Z0-9_$]+)"), QRegularExpression::CaseInsensitiveOption);
    return head;
}

QString routinesText(const QString& path)
{
    return QString::fromUtf8(resource(path, QStringLiteral("Définition de base de données introuvable : %1")));
}

QStringList routineFiles()
{
    return QDir(routineFolder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

// The record of the routine set as it is: the checksum of its files, read at each open, without
// reading the definitions.
const QString& routineChecksum()
{
    static const QString sum = [] {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const QString& file : routineFiles())
            hash.addData(file.toUtf8() + '\n' + resource(routineFolder + file, QStringLiteral("Définition de base de données introuvable : %1")) + '\n');
        return routineRecord + QString::fromLatin1(hash.result().toHex());
    }();
    return sum;
}

// The routine set, in the order of the names.
const QList<Routine>& routineSet()
{
    static const QList<Routine> set = [] {
        QList<Routine> routines;
        for (const QString& file : routineFiles()) {
            const QStringList statements = DatabaseScripts::statements(routinesText(routineFolder + file));
            const auto match = statements.size() == 1 ? routineHead().match(statements.first()) : QRegularExpressionMatch();
            if (!match.hasMatch() || match.captured(2).toUpper() + QStringLiteral(".sql") != file)
                throw fb::Error(QStringLiteral("Définition de base de données illisible : %1").arg(file));
            routines << Routine{match.captured(1).toUpper(), match.captured(2).toUpper(), statements.first()};
        }
        return routines;
    }();
    return set;
}

// Where the header of a procedure or function ends: at its AS, outside brackets, texts and comments.
qsizetype headerEnd(const QString& definition)
{
    int depth = 0;
    const qsizetype n = definition.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = definition[i];
        if (c == QChar('\'') || c == QChar('"')) {
            const qsizetype close = definition.indexOf(c, i + 1);
            i = close < 0 ? n : close;
        } else if (c == QChar('-') && i + 1 < n && definition[i + 1] == QChar('-')) {
            const qsizetype close = definition.indexOf(QChar('\n'), i);
            i = close < 0 ? n : close;
        } else if (c == QChar('/') && i + 1 < n && definition[i + 1] == QChar('*')) {
            const qsizetype close = definition.indexOf(QStringLiteral("*/"), i + 2);
            i = close < 0 ? n : close + 1;
        } else if (c == QChar('(')) {
            ++depth;
        } else if (c == QChar(')')) {
            --depth;
        } else if (depth == 0 && (c == QChar('A') || c == QChar('a')) && i + 1 < n && definition[i + 1].toUpper() == QChar('S')
            && (i == 0 || !(definition[i - 1].isLetterOrNumber() || definition[i - 1] == QChar('_')))
            && (i + 2 >= n || !(definition[i + 2].isLetterOrNumber() || definition[i + 2] == QChar('_')))) {
            return i;
        }
    }
    return -1;
}

// The procedure or function with its final parameters and a body that reads nothing: what the
// bodies that call it need to compile, whatever order they come in.
QString declaration(const Routine& routine)
{
    const qsizetype end = headerEnd(routine.definition);
    if (end < 0)
        throw fb::Error(QStringLiteral("Définition de base de données illisible : %1").arg(routine.name));
    static const QRegularExpression suspend(QStringLiteral("\\bSUSPEND\\b"), QRegularExpression::CaseInsensitiveOption);
    const QString body = routine.kind == QStringLiteral("FUNCTION") ? QStringLiteral("AS BEGIN RETURN NULL; END")
        : suspend.match(routine.definition, end).hasMatch()           ? QStringLiteral("AS BEGIN SUSPEND; END")
                                                                      : QStringLiteral("AS BEGIN END");
    return routine.definition.left(end) + body;
}

QList<const Routine*> ofKind(const QString& kind)
{
    QList<const Routine*> out;
    for (const Routine& routine : routineSet())
        if (routine.kind == kind)
            out << &routine;
    return out;
}

// The views, each after the views it reads.
QList<const Routine*> viewsInOrder()
{
    QList<const Routine*> pending = ofKind(QStringLiteral("VIEW"));
    QList<const Routine*> ordered;
    while (!pending.isEmpty()) {
        const qsizetype before = pending.size();
        for (qsizetype i = 0; i < pending.size();) {
            const QString body = pending[i]->definition.mid(routineHead().match(pending[i]->definition).capturedEnd());
            const bool waits = std::any_of(pending.begin(), pending.end(), [&](const Routine* other) {
                return other != pending[i] && body.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(other->name)));
            });
            if (waits) {
                ++i;
            } else {
                ordered << pending.takeAt(i);
            }
        }
        if (pending.size() == before)
            throw fb::Error(QStringLiteral("Vues qui se lisent l'une l'autre : %1").arg(pending.first()->name));
    }
    return ordered;
}

QStringList ourRoutineNames(fb::Attachment& attachment, fb::Transaction& tr)
{
    return column(attachment, tr,
        QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                       "UNION ALL SELECT RDB$FUNCTION_NAME FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                       "UNION ALL SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                       "UNION ALL SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NOT NULL AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
}

void forgetRoutineRecord(fb::Attachment& attachment, fb::Transaction& tr)
{
    fb::Statement forget(attachment, tr, QStringLiteral("DELETE FROM VERSION_BASE WHERE SCRIPT STARTING WITH :ROUTINES"));
    forget.bind(0, routineRecord);
    forget.execute();
}

// Before the numbered scripts change the tables of a database that has routines, they all go:
// its triggers, then its views, procedures and functions, each after those that read it, so that
// no routine holds a column or a table a script changes and no old trigger fires on a script's
// rows. The routine record goes with them: the set is applied whole after the scripts.
void clearRoutines(fb::Attachment& attachment)
{
    auto tr = attachment.startTransaction();
    const auto names = [&](const QString& sql) { return column(attachment, *tr, sql); };
    for (const QString& trigger : names(QStringLiteral("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        attachment.executeDdl(QStringLiteral("DROP TRIGGER \"%1\"").arg(trigger), *tr);
    QMap<QString, QString> kinds;
    for (const QString& view : names(QStringLiteral(
             "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NOT NULL AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        kinds[view] = QStringLiteral("VIEW");
    for (const QString& procedure : names(QStringLiteral(
             "SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL")))
        kinds[procedure] = QStringLiteral("PROCEDURE");
    for (const QString& function : names(QStringLiteral(
             "SELECT RDB$FUNCTION_NAME FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL")))
        kinds[function] = QStringLiteral("FUNCTION");
    QMultiMap<QString, QString> readers; // what reads each routine
    {
        // A view reads through its columns too: a column's dependency counts as its view's.
        fb::Statement deps(attachment, *tr,
            QStringLiteral("SELECT DISTINCT COALESCE(RF.RDB$RELATION_NAME, D.RDB$DEPENDENT_NAME), D.RDB$DEPENDED_ON_NAME "
                           "FROM RDB$DEPENDENCIES D LEFT JOIN RDB$RELATION_FIELDS RF ON D.RDB$DEPENDENT_TYPE = 3 "
                           "AND RF.RDB$FIELD_SOURCE = D.RDB$DEPENDENT_NAME "
                           "WHERE D.RDB$DEPENDENT_TYPE IN (1, 3, 5, 15) AND D.RDB$DEPENDED_ON_TYPE IN (0, 1, 5, 15)"));
        deps.execute(*tr);
        while (deps.fetch()) {
            const QString reader = deps.value(0).toString().trimmed();
            const QString read = deps.value(1).toString().trimmed();
            if (reader != read && kinds.contains(reader) && kinds.contains(read))
                readers.insert(read, reader);
        }
    }
    while (!kinds.isEmpty()) {
        QStringList free;
        for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) {
            bool read = false;
            for (auto r = readers.constFind(it.key()); r != readers.cend() && r.key() == it.key(); ++r)
                read = read || kinds.contains(r.value());
            if (!read)
                free << it.key();
        }
        if (free.isEmpty())
            throw fb::Error(QStringLiteral("Procédures qui s'appellent l'une l'autre : %1").arg(kinds.keys().join(QStringLiteral(", "))));
        for (const QString& name : free)
            attachment.executeDdl(QStringLiteral("DROP %1 \"%2\"").arg(kinds.take(name), name), *tr);
    }
    forgetRoutineRecord(attachment, *tr);
    tr->commit();
}

// Every routine of the set with its current definition, in one transaction with its record: the
// procedures and functions declared first, then the views, the bodies, the triggers.
void applyRoutines(fb::Attachment& attachment)
{
    auto tr = attachment.startTransaction();
    const auto run = [&](const QString& name, const QString& sql) {
        try {
            attachment.executeDdl(sql, *tr);
        } catch (const fb::Error& e) {
            throw fb::Error(QStringLiteral("%1 : %2").arg(name, e.message()), e.codes(), e.sqlCode());
        }
    };
    const QList<const Routine*> callables = ofKind(QStringLiteral("PROCEDURE")) + ofKind(QStringLiteral("FUNCTION"));
    for (const Routine* routine : callables)
        run(routine->name, declaration(*routine));
    for (const Routine* view : viewsInOrder())
        run(view->name, view->definition);
    for (const Routine* routine : callables)
        run(routine->name, routine->definition);
    for (const Routine* trigger : ofKind(QStringLiteral("TRIGGER")))
        run(trigger->name, trigger->definition);
    forgetRoutineRecord(attachment, *tr);
    record(attachment, *tr, routineChecksum());
    tr->commit();
}

// The tables and procedures that the scripts create, by kind ("TABLE", "PROCEDURE"), but for
// those a later script drops.
QMap<QString, QStringList> createdObjects()
{
    static const QRegularExpression create(QStringLiteral("^(?:CREATE|RECREATE|CREATE\\s+OR\\s+ALTER)\\s+(TABLE|PROCEDURE)\\s+([A-Z0-9_$]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drop(QStringLiteral("^DROP\\s+(TABLE|PROCEDURE)\\s+([A-Z0-9_$]+)"), QRegularExpression::CaseInsensitiveOption);
    QMap<QString, QStringList> objects;
    for (const QString& name : DatabaseScripts::names())
        for (const QString& statement : DatabaseScripts::statements(scriptText(name))) {
            if (const auto match = create.match(statement); match.hasMatch())
                objects[match.captured(1).toUpper()] << match.captured(2).toUpper();
            else if (const auto dropped = drop.match(statement); dropped.hasMatch())
                objects[dropped.captured(1).toUpper()].removeAll(dropped.captured(2).toUpper());
        }
    for (const Routine& routine : routineSet())
        objects[routine.kind] << routine.name;
    return objects;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What the file holds reaches the disk before the rename makes it the database.
void flushToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        throw fb::Error(QStringLiteral("Écriture sur disque impossible de %1 : %2").arg(path, systemError(error)));
    }
    ::close(fd);
}

// Held while a database is built in a folder: a second creation there would remove the first's
// file while it is built. The kernel lets go of it when its process ends, killed or not.
class FolderLock {
public:
    explicit FolderLock(const QString& folder)
        : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        int result = fd_ < 0 ? -1 : ::flock(fd_, LOCK_EX);
        while (result != 0 && fd_ >= 0 && errno == EINTR)
            result = ::flock(fd_, LOCK_EX);
        if (result != 0) {
            const int error = errno;
            if (fd_ >= 0)
                ::close(fd_);
            throw fb::Error(QStringLiteral("Verrouillage impossible du dossier %1 : %2").arg(folder, systemError(error)));
        }
    }
    ~FolderLock() { ::close(fd_); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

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

QStringList DatabaseScripts::update(fb::Attachment& attachment, const Progress& progress)
{
    return update(attachment, QString(), progress);
}

QStringList DatabaseScripts::update(fb::Attachment& attachment, const QString& upTo, const Progress& progress)
{
    QStringList done = prepareVersionTable(attachment);
    QStringList scripts;
    for (const QString& name : names()) {
        if (!done.contains(name))
            scripts << name;
        if (name == upTo)
            break;
    }
    const QString& checksum = routineChecksum();
    const bool partial = !upTo.isEmpty();
    const bool routinesDue = !partial && (!scripts.isEmpty() || !done.contains(checksum));
    QStringList seeds;
    for (const QString& name : partial ? QStringList() : seedNames())
        if (!done.contains(name))
            seeds << name;
    if (!scripts.isEmpty())
        releaseLeftoverRelationIds(attachment);
    const int total = int(scripts.size() + (routinesDue ? 1 : 0) + seeds.size());
    int step = 0;
    const auto advance = [&] {
        if (progress)
            progress(++step, total);
    };
    if (!scripts.isEmpty() || routinesDue) {
        bool hasRoutines = false;
        {
            auto tr = attachment.startTransaction(true);
            hasRoutines = !ourRoutineNames(attachment, *tr).isEmpty();
        }
        if (hasRoutines)
            clearRoutines(attachment);
    }
    QStringList waiting;
    for (const QString& name : scripts) {
        if (!runScript(attachment, name, done, Phase::BeforeRoutines))
            waiting << name;
        advance();
    }
    if (routinesDue) {
        applyRoutines(attachment);
        advance();
        for (const QString& name : waiting)
            runScript(attachment, name, done, Phase::AfterRoutines);
    }
    if (!seeds.isEmpty())
        loadSeeds(attachment, seeds, advance);
    if (routinesDue)
        scripts << QStringLiteral("routines");
    return scripts << seeds;
}

QString DatabaseScripts::creationName(const QString& location)
{
    return QFileInfo(location).absoluteFilePath() + QStringLiteral(".creation");
}

void DatabaseScripts::placeNew(const QString& location, const std::function<void(const QString& building)>& make)
{
    if (fb::isServerLocation(location))
        throw fb::Error(QStringLiteral("Une base de données se crée sur ce poste, pas sur un serveur : %1").arg(location));
    const QString target = QFileInfo(location).absoluteFilePath();
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        throw fb::Error(QStringLiteral("Création du dossier %1 impossible").arg(folder));
    const QString building = creationName(target);
    const FolderLock lock(folder);
    if (QFileInfo::exists(target))
        return;
    if (QFileInfo::exists(building) && !QFile::remove(building))
        throw fb::Error(QStringLiteral("Suppression impossible de %1, reste d'une création interrompue").arg(building));
    make(building);
    flushToDisk(building);
    if (!QFile::rename(building, target))
        throw fb::Error(QStringLiteral("Mise en place impossible de la base de données %1").arg(target));
    flushToDisk(folder);
}

void DatabaseScripts::create(const fb::ConnectParams& params, const Progress& progress)
{
    placeNew(params.location, [&](const QString& building) {
        fb::ConnectParams temporary = params;
        temporary.location = building;
        // Nothing of this file counts before the rename: waiting for the disk at each page would
        // only make the creation several times slower.
        temporary.forcedWrites = false;
        {
            const auto attachment = fb::Attachment::create(temporary);
            update(*attachment, progress);
            attachment->detach();
        }
        // The scripts leave the old versions of the rows they changed (the parameters of every
        // procedure altered, among others) for the engine to collect on their next read; a kill
        // while it collects them leaves system indexes short. A sweep before the rename collects
        // them where a kill loses nothing but a file under construction.
        fb::ConnectParams sweep = temporary;
        sweep.forcedWrites.reset();
        sweep.sweep = true;
        fb::Attachment::attach(sweep)->detach();
        temporary.forcedWrites = true;
        fb::Attachment::attach(temporary)->detach();
    });
}

std::unique_ptr<fb::Attachment> DatabaseScripts::open(const fb::ConnectParams& params)
{
    auto attachment = fb::Attachment::attach(params);
    update(*attachment);
    return attachment;
}

bool DatabaseScripts::isOurs(fb::Attachment& attachment)
{
    auto tr = attachment.startTransaction(true);
    return recordsFirstScript(recordedScripts(attachment, *tr));
}

void DatabaseScripts::check(fb::Attachment& attachment)
{
    auto tr = attachment.startTransaction(true);
    QStringList missing;
    const QStringList recorded = recordedScripts(attachment, *tr);
    const QString& checksum = routineChecksum();
    for (const QString& name : names() + seedNames())
        if (!recorded.contains(name))
            missing << name;
    if (!recorded.contains(checksum))
        missing << QStringLiteral("procédures, déclencheurs et vues à jour");
    const QStringList tables = userTables(attachment, *tr);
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
