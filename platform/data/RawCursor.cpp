/*
 * Prepares one statement, sends its parameters in a raw message buffer and decodes each row in
 * place from another, both laid out by Firebird's metadata. The constructor parses the parameter
 * names, prepares the text and sizes the buffers; bind only stores values, execute converts them
 * and opens the cursor, and fetch overwrites the output message that the typed readers look into.
 * A reader throws when there is no current row, so fetch must come first. Attachment and
 * transaction are held by reference and looked up again before each open and fetch.
 */
#include "RawCursor.h"

#include "FbNative.h"
#include "SqlParams.h"

#include <cstring>
#include <vector>

using namespace Firebird;

namespace fb {

namespace {

// ISC_DATE counts days from 1858-11-17, Julian day 2400001.
constexpr qint64 DateOffset = 2400001;

// Goes through memcpy because the buffer is plain bytes: storing through a cast pointer would
// break the aliasing and alignment rules.
template <class T> void writeAt(unsigned char* p, const T& value)
{
    std::memcpy(p, &value, sizeof(T));
}

struct Slot {
    unsigned type = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// Copies the layout of each message field once, so that no value read later has to ask the
// metadata. Firebird marks a nullable field in the lowest bit of its type: clearing it turns 449
// into 448, SQL_VARYING, and one comparison then serves both cases.
std::vector<Slot> describe(ThrowStatusWrapper& w, IMessageMetadata* meta)
{
    std::vector<Slot> slots(meta->getCount(&w));
    for (unsigned i = 0; i < slots.size(); ++i) {
        slots[i].type = meta->getType(&w, i) & ~1u;
        slots[i].scale = meta->getScale(&w, i);
        slots[i].length = meta->getLength(&w, i);
        slots[i].offset = meta->getOffset(&w, i);
        slots[i].nullOffset = meta->getNullOffset(&w, i);
    }
    return slots;
}

[[noreturn]] void notConnected()
{
    throw Error(QStringLiteral("The database is not attached"));
}

[[noreturn]] void notActive()
{
    throw Error(QStringLiteral("The transaction is not active"));
}

[[noreturn]] void unsupported(const QString& what)
{
    throw Error(QStringLiteral("Raw cursor: %1").arg(what));
}

} // namespace

struct RawCursor::Impl {
    Attachment& attachment;
    Transaction& transaction;
    IStatement* stmt = nullptr;
    IMessageMetadata* inMeta = nullptr;
    IMessageMetadata* outMeta = nullptr;
    // Null when no cursor is open: before execute, after the last row and after closeCursor.
    IResultSet* cursor = nullptr;
    QStringList names;
    std::vector<int> order; // for each input slot, its name's index
    // Runs parallel to names; the invalid QVariant each entry starts with is sent as NULL.
    std::vector<QVariant> values;
    std::vector<Slot> in;
    std::vector<Slot> out;
    std::vector<unsigned char> inBuffer;
    std::vector<unsigned char> outBuffer;
    // Kept for every fetch: a read of millions of rows makes no status per row.
    Status fetchStatus;
    // While this is false the readers refuse, as outBuffer then holds no row to decode.
    bool row = false;
    struct LastTimestamp {
        int column = -1;
        ISC_TIMESTAMP raw = {};
        QDateTime value;
    };
    mutable LastTimestamp lastTimestamp;

    Impl(Attachment& a, Transaction& t)
        : attachment(a)
        , transaction(t)
    {
    }

    // Closes the cursor before its statement, and releases the metadata last. A successful free
    // also releases the interface, so stmt is cleared at once to avoid a second release; when free
    // throws or the attachment is gone, stmt is still set and its reference is dropped below.
    ~Impl()
    {
        // Nothing is asked of the library for a statement whose attachment is gone.
        const bool alive = Native::attachment(attachment) != nullptr;
        if (cursor && alive && Native::transaction(transaction))
            closeCursor();
        else if (cursor)
            cursor->release();
        if (stmt) {
            if (alive) {
                try {
                    Status st;
                    stmt->free(&st.w);
                    stmt = nullptr;
                } catch (...) {
                }
            }
            if (stmt)
                stmt->release();
        }
        if (inMeta)
            inMeta->release();
        if (outMeta)
            outMeta->release();
    }

    // Clears the member before the call, so that a failing close leaves nothing for the destructor
    // to close again. Resetting row also stops the readers from decoding the old message.
    void closeCursor() noexcept
    {
        IResultSet* c = cursor;
        cursor = nullptr;
        row = false;
        try {
            Status st;
            c->close(&st.w); // releases the interface on success
        } catch (...) {
            c->release();
        }
    }

    // Looks both handles up at each use, since either may end while this object lives. The
    // attachment is tested first, so its error wins when both are gone.
    ITransaction* liveTransaction() const
    {
        if (!Native::attachment(attachment))
            notConnected();
        ITransaction* tra = Native::transaction(transaction);
        if (!tra)
            notActive();
        return tra;
    }

    // Writes one parameter into its slot of the input message. The null flag comes first (-1 for
    // NULL, 0 for a value), and NULL returns before the type checks, so it suits a slot of any
    // type. For the rest, refuse throws out of execute before the cursor is opened, so a
    // half-filled message is never sent.
    void fill(const Slot& s, const QString& name, const QVariant& v)
    {
        unsigned char* p = inBuffer.data() + s.offset;
        writeAt<short>(inBuffer.data() + s.nullOffset, v.isNull() ? -1 : 0);
        if (v.isNull())
            return;
        const auto refuse = [&] { unsupported(QStringLiteral("parameter %1 cannot take %2").arg(name, QString::fromLatin1(v.typeName()))); };
        switch (s.type) {
        case SQL_TYPE_DATE:
            // A date-time is refused here rather than silently losing its time.
            if (v.metaType().id() != QMetaType::QDate)
                refuse();
            // Julian day to days since the ISC epoch: 1858-11-18 is 2400002, stored as 1.
            writeAt<ISC_DATE>(p, static_cast<ISC_DATE>(v.toDate().toJulianDay() - DateOffset));
            return;
        case SQL_TIMESTAMP: {
            QDateTime t;
            if (v.metaType().id() == QMetaType::QDate)
                t = v.toDate().startOfDay();
            else if (v.metaType().id() == QMetaType::QDateTime)
                t = v.toDateTime();
            else
                refuse();
            ISC_TIMESTAMP ts;
            ts.timestamp_date = static_cast<ISC_DATE>(t.date().toJulianDay() - DateOffset);
            // ISC_TIME counts ten-thousandths of a second: 00:00:01.500 is 1500 ms, stored as
            // 15000.
            ts.timestamp_time = static_cast<ISC_TIME>(t.time().msecsSinceStartOfDay()) * 10;
            writeAt(p, ts);
            return;
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            bool ok = false;
            const qlonglong n = v.toLongLong(&ok);
            // A double is refused because the conversion would round it, and a scaled slot
            // (NUMERIC, DECIMAL) because its stored integer would need multiplying first.
            if (!ok || s.scale != 0 || v.metaType().id() == QMetaType::Double)
                refuse();
            if (s.type == SQL_SHORT)
                writeAt<short>(p, static_cast<short>(n));
            else if (s.type == SQL_LONG)
                writeAt<ISC_LONG>(p, static_cast<ISC_LONG>(n));
            else
                writeAt<ISC_INT64>(p, n);
            // Range check by round trip: 40000 narrowed to a short becomes -25536, which differs
            // from n and is refused.
            if (s.type != SQL_INT64 && (s.type == SQL_SHORT ? n != static_cast<short>(n) : n != static_cast<ISC_LONG>(n)))
                refuse();
            return;
        }
        case SQL_VARYING: {
            if (v.metaType().id() != QMetaType::QString)
                refuse();
            const QByteArray bytes = v.toString().toUtf8();
            // The limit is in bytes, not characters: an "é" takes two of them in UTF-8.
            if (static_cast<unsigned>(bytes.size()) > s.length)
                refuse();
            // A VARYING value is a two-byte length followed by its bytes, without a terminator;
            // what lies beyond that length is ignored.
            writeAt<unsigned short>(p, static_cast<unsigned short>(bytes.size()));
            std::memcpy(p + 2, bytes.constData(), static_cast<size_t>(bytes.size()));
            return;
        }
        // Types without a case, CHAR (SQL_TEXT) among them, can only be given NULL.
        default:
            refuse();
        }
    }

    // Common gate of the typed readers: checks that there is a row, that the column exists and
    // that its type is one of those given. Returns null for an SQL NULL, which each reader turns
    // into its own empty value. A scaled column is refused, as its raw integer 1234 could stand
    // for 12.34.
    const unsigned char* at(int column, std::initializer_list<unsigned> types) const
    {
        if (!row || column < 0 || static_cast<size_t>(column) >= out.size())
            unsupported(QStringLiteral("no column %1 in the current row").arg(column));
        const Slot& s = out[static_cast<size_t>(column)];
        bool known = false;
        for (const unsigned t : types)
            known = known || t == s.type;
        if (!known || s.scale != 0)
            unsupported(QStringLiteral("column %1 is not of the type read").arg(column));
        if (readAt<short>(outBuffer.data() + s.nullOffset) != 0)
            return nullptr;
        return outBuffer.data() + s.offset;
    }
};

// Should a step throw, impl_ is already built, so its destructor frees whatever was prepared up to
// then.
RawCursor::RawCursor(Attachment& attachment, Transaction& transaction, const QString& sql)
    : impl_(std::make_unique<Impl>(attachment, transaction))
{
    Impl& d = *impl_;
    ITransaction* tra = d.liveTransaction();
    ParsedSql parsed = ParseSqlParams(sql);
    d.names = parsed.names;
    d.order = std::move(parsed.slots);
    d.values.assign(static_cast<size_t>(d.names.size()), QVariant());
    guarded([&] {
        Status st;
        const QByteArray text = parsed.sql.toUtf8();
        // The length 0 tells the library that the text ends at its null byte; the prefetch flag
        // brings the metadata along with the prepare, for the calls just below.
        d.stmt = Native::attachment(attachment)->prepare(&st.w, tra, 0, text.constData(), SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
        d.inMeta = d.stmt->getInputMetadata(&st.w);
        d.outMeta = d.stmt->getOutputMetadata(&st.w);
        d.in = describe(st.w, d.inMeta);
        d.out = describe(st.w, d.outMeta);
        d.inBuffer.assign(d.inMeta->getMessageLength(&st.w), 0);
        d.outBuffer.assign(d.outMeta->getMessageLength(&st.w), 0);
    });
    // Such a marker has no name for bind to find, and execute would use its -1 as an index into
    // names.
    for (const int name : d.order)
        if (name < 0)
            unsupported(QStringLiteral("a '?' of its own in the statement"));
}

RawCursor::~RawCursor() = default;

// Only stores the value; its type is checked against the slot in execute. Names match without
// regard to case, and a value stays for later executions until bound again.
void RawCursor::bind(const QString& name, const QVariant& value)
{
    for (int i = 0; i < impl_->names.size(); ++i) {
        if (impl_->names[i].compare(name, Qt::CaseInsensitive) == 0) {
            impl_->values[static_cast<size_t>(i)] = value;
            return;
        }
    }
    throw Error(QStringLiteral("The statement has no parameter :%1").arg(name));
}

void RawCursor::execute()
{
    Impl& d = *impl_;
    ITransaction* tra = d.liveTransaction();
    if (d.cursor)
        d.closeCursor();
    // The n-th input slot is the n-th "?" of the parsed text. A statement using :A, :B, :A has
    // order 0, 1, 0, so the value of A is written twice.
    for (size_t i = 0; i < d.in.size(); ++i) {
        const int name = d.order[i];
        d.fill(d.in[i], d.names[name], d.values[static_cast<size_t>(name)]);
    }
    guarded([&] {
        Status st;
        d.cursor = d.stmt->openCursor(&st.w, tra, d.inMeta, d.in.empty() ? nullptr : d.inBuffer.data(), d.outMeta, 0);
    });
}

// Reaching the end closes the cursor, so further calls return false until execute opens another.
bool RawCursor::fetch()
{
    Impl& d = *impl_;
    if (!d.cursor)
        return false;
    // Called for its check alone: it throws if the transaction ended since execute.
    d.liveTransaction();
    d.row = guarded([&] { return d.cursor->fetchNext(&d.fetchStatus.w, d.outBuffer.data()) == IStatus::RESULT_OK; });
    if (!d.row)
        d.closeCursor();
    return d.row;
}

// Checks no type, so it also works on columns that none of the readers can decode.
bool RawCursor::isNull(int column) const
{
    const Impl& d = *impl_;
    if (!d.row || column < 0 || static_cast<size_t>(column) >= d.out.size())
        unsupported(QStringLiteral("no column %1 in the current row").arg(column));
    return readAt<short>(d.outBuffer.data() + d.out[static_cast<size_t>(column)].nullOffset) != 0;
}

// The view points into outBuffer: the next fetch overwrites it, so copy the bytes to keep them
// longer. NULL gives a view as empty as an empty text; isNull tells them apart.
QByteArrayView RawCursor::text(int column) const
{
    const unsigned char* p = impl_->at(column, {SQL_TEXT, SQL_VARYING});
    if (!p)
        return {};
    const Slot& s = impl_->out[static_cast<size_t>(column)];
    if (s.type == SQL_VARYING)
        return QByteArrayView(reinterpret_cast<const char*>(p + 2), std::min<unsigned>(readAt<unsigned short>(p), s.length));
    // CHAR comes padded to its full length: "AB" in five bytes ends at 2, and a text of blanks
    // alone ends at 0.
    qsizetype end = s.length;
    while (end > 0 && p[end - 1] == ' ')
        --end;
    return QByteArrayView(reinterpret_cast<const char*>(p), end);
}

// NULL reads as 0, so call isNull first where the difference matters.
qint64 RawCursor::integer(int column) const
{
    const unsigned char* p = impl_->at(column, {SQL_SHORT, SQL_LONG, SQL_INT64});
    if (!p)
        return 0;
    switch (impl_->out[static_cast<size_t>(column)].type) {
    case SQL_SHORT:
        return readAt<short>(p);
    case SQL_LONG:
        return readAt<ISC_LONG>(p);
    default:
        return readAt<ISC_INT64>(p);
    }
}

// As with integer, NULL reads as 0.
double RawCursor::number(int column) const
{
    const unsigned char* p = impl_->at(column, {SQL_FLOAT, SQL_DOUBLE, SQL_D_FLOAT});
    if (!p)
        return 0;
    if (impl_->out[static_cast<size_t>(column)].type == SQL_FLOAT)
        return readAt<float>(p);
    return readAt<double>(p);
}

QDate RawCursor::date(int column) const
{
    const unsigned char* p = impl_->at(column, {SQL_TYPE_DATE});
    if (!p)
        return {};
    return QDate::fromJulianDay(static_cast<qint64>(readAt<ISC_DATE>(p)) + DateOffset);
}

QDateTime RawCursor::dateTime(int column) const
{
    const unsigned char* p = impl_->at(column, {SQL_TIMESTAMP});
    if (!p)
        return {};
    // A local date-time costs a look-up of the time zone; rows in date order mostly repeat the
    // one before.
    const ISC_TIMESTAMP ts = readAt<ISC_TIMESTAMP>(p);
    Impl::LastTimestamp& last = impl_->lastTimestamp;
    // One entry serves all columns, so two timestamp columns read in turn replace each other's.
    // The initial column -1 never matches, which forces the first conversion.
    if (last.column != column || ts.timestamp_date != last.raw.timestamp_date || ts.timestamp_time != last.raw.timestamp_time) {
        // The division drops what is finer than a millisecond: 15005 becomes 1500 ms.
        last.value = QDateTime(QDate::fromJulianDay(static_cast<qint64>(ts.timestamp_date) + DateOffset),
            QTime::fromMSecsSinceStartOfDay(static_cast<int>(ts.timestamp_time / 10)));
        last.raw = ts;
        last.column = column;
    }
    return last.value;
}

} // namespace fb
