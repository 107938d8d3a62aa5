#pragma once
// Thin layer over Firebird's own client API: attachments, transactions, prepared statements with
// bound parameters, blobs, and the error status with its gds codes.
//
// Every transaction is read committed, record versions, no wait: a row locked by another
// attachment fails at once instead of waiting. Firebird 3 reports a row locked by another
// transaction as deadlock + update_conflict (+ "concurrent transaction number is N"), and a
// table or other lock-manager conflict as lock_conflict: Error::isLockConflict() covers all three.
//
// Objects may be destroyed in any order: a statement or transaction whose attachment was
// detached (or whose transaction ended) only fails with an Error when used, and its destructor
// just drops it. One attachment and its objects are for one thread at a time.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace fb {

// Well-known gds codes of the engine that callers test.
namespace gds {
constexpr long lock_conflict = 335544345; // lock conflict on no wait transaction
constexpr long deadlock = 335544336; // deadlock
constexpr long update_conflict = 335544451; // update conflicts with concurrent update
constexpr long unique_key = 335544665; // violation of PRIMARY or UNIQUE KEY constraint
constexpr long no_dup = 335544349; // attempt to store duplicate value in unique index
constexpr long check_constraint = 335544558; // check constraint violated
constexpr long except = 335544517; // exception raised by a procedure
constexpr long io_error = 335544344; // I/O error on the database file
constexpr long network_error = 335544721; // unable to complete network request to host
constexpr long login = 335544472; // user name and password are not defined
} // namespace gds

// A failure reported by the engine (or by this layer), with the whole status vector.
class Error : public std::runtime_error {
public:
    Error(const QString& message, std::vector<long> codes = {}, int sqlCode = 0);

    const QString& message() const { return message_; }
    const std::vector<long>& codes() const { return codes_; }
    int sqlCode() const { return sqlCode_; }
    bool has(long code) const;
    // Another transaction holds what this one wanted: lock_conflict, deadlock or update_conflict.
    bool isLockConflict() const;

private:
    QString message_;
    std::vector<long> codes_;
    int sqlCode_;
};

// Type of a column or parameter as the dataset layer sees it.
enum class ColumnType { String, SmallInt, Integer, BigInt, Float, Double, Numeric, Boolean, Date, Time, Timestamp, Text, Blob };

struct Column {
    QString name; // the field or alias name, as the select list gives it
    QString relation; // table name, empty for expressions
    ColumnType type = ColumnType::String;
    int length = 0; // characters for strings (0 for other types)
    int scale = 0; // decimal digits for numerics (0 for other types)
    bool nullable = true;
};

// The settings that locate and open a database.
struct ConnectParams {
    QString location; // a file path (embedded), or "host:path" / "host/port:path" (server)
    QString user = QStringLiteral("SYSDBA");
    QString password; // unused by embedded access
    QString charset = QStringLiteral("UTF8"); // isc_dpb_lc_ctype; text is converted as UTF8
    // Whether the engine waits for each page to reach the disk (isc_dpb_force_write): when set,
    // attach or create stores it in the database's header for every later attachment; unset
    // leaves it as it is (on for a new database).
    std::optional<bool> forcedWrites;
    // Whether attach first sweeps the database (isc_dpb_sweep): every record version that no
    // transaction can see any more is collected before the attachment is given back.
    bool sweep = false;
};

// True when the location names a server ("host:path", "host/port:path"), not a local file.
bool isServerLocation(const QString& location);

// Points the client library at a configuration folder of ours (links to the system's plugins and
// messages, copies of its intl files, and a firebird.conf with ServerMode = SuperClassic) so that
// several processes can open one file at once; a real folder where a link belongs (a copied data
// folder) is replaced by the link. Must run before the first call into the client library;
// later calls do nothing (thread-safe). Sets FIREBIRD to the folder, and FIREBIRD_LOCK to its
// subfolder "lock" (the engine's lock files: processes that open one database must share it); an
// Error when the folder or its firebird.conf cannot be written.
void prepareEnvironment(const QString& configDir);

// Firebird's client library closes every attachment of the process when the process receives
// SIGINT or SIGTERM. A program that ends itself on those signals (its windows closed, then its
// database) keeps them for that while keep is true; false gives the library its way back.
void keepAttachmentsOnSignal(bool keep);

class Attachment;
struct Native; // FbNative.h: the client library's own handles, for RawCursor

class Transaction {
public:
    ~Transaction(); // rolls back when still active
    void commit(); // an Error when not active; still active when the commit failed
    void rollback(); // nothing when not active
    bool active() const;

private:
    friend class Attachment;
    friend class Statement;
    friend struct Native;
    struct Impl;
    explicit Transaction(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// A prepared statement. Parameters are written ":NAME" in the SQL text (a name may repeat; names
// compare case-insensitively); string literals ('...', q'{...}'), quoted identifiers and comments
// are left alone, and so are the bodies of CREATE/ALTER/RECREATE PROCEDURE, TRIGGER, FUNCTION and
// PACKAGE and of EXECUTE BLOCK (after its AS), whose ":x" are PSQL variables. A parameter never
// bound is NULL.
//
// Binding converts the QVariant to the parameter's SQL type when the statement executes:
// - a null QVariant, an invalid QDate/QTime/QDateTime, or blank text for a non-text parameter is NULL;
// - strings: QString as UTF8, QByteArray as is, QDate/QTime/QDateTime in ISO form, others toString();
// - SMALLINT/INTEGER/BIGINT/NUMERIC/DECIMAL: integers, bool, double (rounded half away from
//   zero to the scale, through its shortest decimal form: 1.005 -> 1.01), or decimal text ("12.5",
//   "12,5"); out of range fails with an Error;
// - BOOLEAN: bool, numbers (non-zero), text true/false/yes/no/1/0/oui/non/vrai/faux;
// - DATE/TIME/TIMESTAMP: QDate/QTime/QDateTime (its wall-clock date and time), a QDate for a
//   TIMESTAMP is midnight, text in ISO form (or dd/MM/yyyy, dd.MM.yyyy);
// - BLOB: QByteArray as is, anything else as UTF8 text.
// Values come back as: CHAR/VARCHAR -> QString (CHAR right-trimmed of blanks; CHARACTER SET OCTETS
// -> QByteArray, untrimmed), SMALLINT/INTEGER -> int, BIGINT -> qlonglong, FLOAT/DOUBLE/NUMERIC/
// DECIMAL -> double, BOOLEAN -> bool, DATE -> QDate, TIME -> QTime (milliseconds), TIMESTAMP ->
// QDateTime (in local time, the stored wall-clock value), BLOB SUB_TYPE TEXT -> QString, other
// BLOB -> QByteArray; NULL -> QVariant().
class Statement {
public:
    Statement(Attachment& attachment, Transaction& transaction, const QString& sql);
    ~Statement();

    const QStringList& paramNames() const; // distinct names, in order of first use
    void bind(const QString& name, const QVariant& value); // a null QVariant binds NULL
    void bind(int index, const QVariant& value); // by position among paramNames()

    const std::vector<Column>& columns() const;
    bool isSelect() const; // yields rows (a SELECT or a selectable procedure call)

    // Runs the statement in the transaction it was prepared with (or a later one given here,
    // which then becomes the statement's transaction). A cursor still open is closed first.
    void execute();
    void execute(Transaction& transaction);
    // After execute() of a select: the next row, false at the end (the cursor is then closed).
    // After execute() of a statement with outputs that is not a select (EXECUTE PROCEDURE,
    // INSERT ... RETURNING), its one row is readable through value() at once, and fetch() returns
    // true once for it too, then false: both ways of reading it work.
    bool fetch();
    QVariant value(int column) const; // null QVariant for NULL; blobs of text as QString
    int affectedRows() const; // for INSERT / UPDATE / DELETE (of the last execute())
    void close(); // closes an open cursor; nothing when none is open

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class Attachment {
public:
    static std::unique_ptr<Attachment> attach(const ConnectParams& params);
    static std::unique_ptr<Attachment> create(const ConnectParams& params); // new database file, page size 16384, UTF8
    ~Attachment(); // detaches

    // Read committed, record versions. A lock conflict fails at once, unless a writing transaction
    // is given lockTimeoutSeconds: it then waits that long for the row another transaction holds.
    std::unique_ptr<Transaction> startTransaction(bool readOnly = false, int lockTimeoutSeconds = 0);

    // Runs one statement (with ":NAME" parameters) in its own transaction and commits it at once;
    // returns affected rows. On failure the transaction is rolled back and the Error thrown.
    int executeImmediate(const QString& sql, const std::vector<std::pair<QString, QVariant>>& params = {});

    // Runs one statement as written, without parameters (schema scripts, whose PSQL bodies use
    // ":variable"), in its own transaction committed at once.
    void executeDdl(const QString& sql);
    // The same in a transaction of the caller's, which commits it or rolls it back.
    void executeDdl(const QString& sql, Transaction& transaction);

    void detach(); // rolls back the transactions still active, then detaches; nothing when detached
    bool connected() const;

private:
    friend class Statement;
    friend class Transaction;
    friend struct Native;
    struct Impl;
    explicit Attachment(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace fb
