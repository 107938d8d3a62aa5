#include "FbClient.h"

#include "FbNative.h"
#include "SqlParams.h"

#include <firebird/Interface.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>

#include <dlfcn.h>
#include <unistd.h>

using namespace Firebird;

namespace fb {

// ------------------------------------------------------------------------------------------------
// Error

Error::Error(const QString& message, std::vector<long> codes, int sqlCode)
    : std::runtime_error(message.toStdString())
    , message_(message)
    , codes_(std::move(codes))
    , sqlCode_(sqlCode)
{
}

bool Error::has(long code) const
{
    for (long c : codes_)
        if (c == code)
            return true;
    return false;
}

bool Error::isLockConflict() const
{
    // 335544510: lock time-out on wait transaction.
    return has(gds::lock_conflict) || has(gds::deadlock) || has(gds::update_conflict) || has(335544510);
}

namespace {

IUtil* util()
{
    return master()->getUtilInterface();
}

Error errorFrom(IStatus* status)
{
    const intptr_t* vector = status->getErrors();
    std::vector<long> codes;
    for (const intptr_t* p = vector; p && *p != isc_arg_end;) {
        const intptr_t arg = *p;
        if (arg == isc_arg_gds)
            codes.push_back(static_cast<long>(p[1]));
        p += arg == isc_arg_cstring ? 3 : 2;
    }
    QByteArray buffer(16384, '\0');
    util()->formatStatus(buffer.data(), static_cast<unsigned>(buffer.size()), status);
    QString message = QString::fromUtf8(buffer.constData(), static_cast<qsizetype>(qstrnlen(buffer.constData(), buffer.size())));
    QStringList lines = message.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    const int sqlCode = vector ? static_cast<int>(isc_sqlcode(vector)) : 0;
    return Error(lines.join(QLatin1Char('\n')), std::move(codes), sqlCode);
}

template <class T> void releaseQuietly(T*& p) noexcept
{
    if (p) {
        p->release();
        p = nullptr;
    }
}

// Shared states: the objects of the API may die in any order; a statement keeps the states of its
// attachment and transaction, and finds their interfaces gone once they are detached or ended.
struct TraState {
    ITransaction* tra = nullptr;
    bool wrote = false; // a statement run in it may have changed data

    void rollbackQuietly() noexcept
    {
        if (!tra)
            return;
        ITransaction* t = tra;
        tra = nullptr;
        try {
            Status st;
            t->rollback(&st.w); // releases the interface on success
        } catch (...) {
            t->release();
        }
    }
};

struct AttState {
    IAttachment* att = nullptr;
    std::vector<std::weak_ptr<TraState>> transactions;
};

[[noreturn]] void notConnected()
{
    throw Error(QStringLiteral("The database is not attached"));
}

[[noreturn]] void notActive()
{
    throw Error(QStringLiteral("The transaction is not active"));
}

// ------------------------------------------------------------------------------------------------
// Conversions

constexpr int kMaxVarchar = 32765;
// ISC_DATE counts days from 1858-11-17, whose Julian day number is 2400001.
constexpr qint64 kDateOffset = 2400001;

const char* typeName(unsigned type)
{
    switch (type) {
    case SQL_TEXT:
        return "CHAR";
    case SQL_VARYING:
        return "VARCHAR";
    case SQL_SHORT:
        return "SMALLINT";
    case SQL_LONG:
        return "INTEGER";
    case SQL_INT64:
        return "BIGINT";
    case SQL_FLOAT:
        return "FLOAT";
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return "DOUBLE PRECISION";
    case SQL_TYPE_DATE:
        return "DATE";
    case SQL_TYPE_TIME:
        return "TIME";
    case SQL_TIMESTAMP:
        return "TIMESTAMP";
    case SQL_BLOB:
        return "BLOB";
    case SQL_BOOLEAN:
        return "BOOLEAN";
    case SQL_ARRAY:
        return "ARRAY";
    case SQL_NULL:
        return "NULL";
    default:
        return "an unsupported type";
    }
}

int bytesPerChar(unsigned charset)
{
    switch (charset) {
    case 4:
        return 4; // UTF8
    case 3:
        return 3; // UNICODE_FSS
    case 5:
    case 6:
    case 8:
    case 44:
    case 56:
    case 57:
    case 64:
    case 67:
    case 68:
    case 69:
        return 2;
    default:
        return 1;
    }
}

constexpr unsigned kCharsetNone = 0;
constexpr unsigned kCharsetOctets = 1;

QString describe(const QVariant& v)
{
    QString s = v.toString();
    if (s.size() > 40)
        s = s.left(40) + QStringLiteral("...");
    if (s.isEmpty())
        return QStringLiteral("a value of type %1").arg(QString::fromLatin1(v.typeName()));
    return QStringLiteral("'%1'").arg(s);
}

[[noreturn]] void conversionError(const QString& param, const QVariant& v, unsigned type)
{
    throw Error(QStringLiteral("Parameter %1: cannot convert %2 to %3").arg(param, describe(v), QString::fromLatin1(typeName(type))));
}

[[noreturn]] void overflowError(const QString& param, const QVariant& v, unsigned type)
{
    throw Error(QStringLiteral("Parameter %1: %2 is out of range for %3").arg(param, describe(v), QString::fromLatin1(typeName(type))),
        {isc_arith_except, isc_numeric_out_of_range});
}

bool isText(const QVariant& v)
{
    const int t = v.typeId();
    return t == QMetaType::QString || t == QMetaType::QByteArray || t == QMetaType::QChar;
}

bool isIntegral(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloating(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Parses a plain decimal number ("-12.345", "3,5") exactly into an integer scaled by 10^scale,
// rounding half away from zero. False when the text is no such number (an exponent, say).
bool parseDecimal(const QString& text, int scale, qint64& result, bool& overflow)
{
    overflow = false;
    QString s = text.trimmed();
    if (!s.contains(QLatin1Char('.')) && s.count(QLatin1Char(',')) == 1)
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    __int128 value = 0;
    int digits = 0;
    int fraction = -1; // digits seen after the point, -1 before it
    bool roundUp = false;
    const __int128 limit = static_cast<__int128>(std::numeric_limits<qint64>::max()) + 1;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('.')) {
            if (fraction >= 0)
                return false;
            fraction = 0;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        ++digits;
        const int d = c.unicode() - '0';
        if (fraction >= 0) {
            if (fraction >= scale) {
                if (fraction == scale)
                    roundUp = d >= 5;
                ++fraction;
                continue;
            }
            ++fraction;
        }
        if (!overflow) {
            value = value * 10 + d;
            overflow = value > limit;
        }
    }
    if (digits == 0)
        return false;
    for (int k = std::max(fraction, 0); k < scale && !overflow; ++k) {
        value *= 10;
        overflow = value > limit;
    }
    if (roundUp)
        value += 1;
    if (negative)
        value = -value;
    if (overflow || value > std::numeric_limits<qint64>::max() || value < std::numeric_limits<qint64>::min()) {
        overflow = true;
        return true;
    }
    result = static_cast<qint64>(value);
    return true;
}

qint64 pow10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// An exact or scaled integer for SMALLINT, INTEGER, BIGINT and NUMERIC/DECIMAL parameters.
qint64 toScaled(const QString& param, const QVariant& v, unsigned type, int scale, qint64 low, qint64 high)
{
    qint64 result = 0;
    bool overflow = false;
    if (v.typeId() == QMetaType::Bool) {
        result = v.toBool() ? pow10(scale) : 0;
    } else if (isIntegral(v)) {
        if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong) {
            if (v.toULongLong() > static_cast<quint64>(std::numeric_limits<qint64>::max()))
                overflowError(param, v, type);
        }
        const qint64 x = v.toLongLong();
        if (__builtin_mul_overflow(x, pow10(scale), &result))
            overflowError(param, v, type);
    } else {
        QString text;
        double d = 0;
        bool isDouble = false;
        if (isFloating(v)) {
            d = v.toDouble();
            isDouble = true;
            if (!std::isfinite(d))
                overflowError(param, v, type);
            text = QString::number(d, 'f', QLocale::FloatingPointShortest);
        } else if (isText(v)) {
            text = v.toString();
        } else {
            bool ok = false;
            d = v.toDouble(&ok);
            if (!ok)
                conversionError(param, v, type);
            isDouble = true;
            text = QString::number(d, 'f', QLocale::FloatingPointShortest);
        }
        if (!parseDecimal(text, scale, result, overflow)) {
            if (!isDouble) {
                bool ok = false;
                d = QLocale::c().toDouble(text.trimmed(), &ok);
                if (!ok)
                    d = QLocale::system().toDouble(text.trimmed(), &ok);
                if (!ok)
                    conversionError(param, v, type);
            }
            const double scaled = d * static_cast<double>(pow10(scale));
            if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
                overflowError(param, v, type);
            result = std::llround(scaled);
        }
        if (overflow)
            overflowError(param, v, type);
    }
    if (result < low || result > high)
        overflowError(param, v, type);
    return result;
}

double toDouble(const QString& param, const QVariant& v, unsigned type)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    bool ok = false;
    double d = 0;
    if (isText(v)) {
        const QString s = v.toString().trimmed();
        d = QLocale::c().toDouble(s, &ok);
        if (!ok)
            d = QLocale::c().toDouble(QString(s).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    } else {
        d = v.toDouble(&ok);
    }
    if (!ok)
        conversionError(param, v, type);
    return d;
}

bool toBool(const QString& param, const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isIntegral(v))
        return v.toLongLong() != 0;
    if (isFloating(v))
        return v.toDouble() != 0;
    if (isText(v)) {
        const QString s = v.toString().trimmed().toLower();
        static const QStringList yes = {QStringLiteral("true"), QStringLiteral("t"), QStringLiteral("yes"), QStringLiteral("y"), QStringLiteral("1"),
            QStringLiteral("on"), QStringLiteral("oui"), QStringLiteral("o"), QStringLiteral("vrai")};
        static const QStringList no = {QStringLiteral("false"), QStringLiteral("f"), QStringLiteral("no"), QStringLiteral("n"), QStringLiteral("0"),
            QStringLiteral("off"), QStringLiteral("non"), QStringLiteral("faux")};
        if (yes.contains(s))
            return true;
        if (no.contains(s))
            return false;
    }
    conversionError(param, v, SQL_BOOLEAN);
}

QDateTime parseDateTime(const QString& text)
{
    const QString s = text.trimmed();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid()) {
        static const char* const formats[] = {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "dd/MM/yyyy HH:mm:ss",
            "dd/MM/yyyy HH:mm", "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm"};
        for (const char* f : formats) {
            dt = QDateTime::fromString(s, QLatin1String(f));
            if (dt.isValid())
                break;
        }
    }
    return dt;
}

QDate parseDate(const QString& text)
{
    const QString s = text.trimmed();
    QDate d = QDate::fromString(s, Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(s, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = parseDateTime(s).date();
    return d;
}

QTime parseTime(const QString& text)
{
    const QString s = text.trimmed();
    QTime t = QTime::fromString(s, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QTime::fromString(s, Qt::ISODate);
    if (!t.isValid())
        t = parseDateTime(s).time();
    return t;
}

QDate toDate(const QString& param, const QVariant& v)
{
    QDate d;
    if (v.typeId() == QMetaType::QDate)
        d = v.toDate();
    else if (v.typeId() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else if (isText(v))
        d = parseDate(v.toString());
    if (!d.isValid())
        conversionError(param, v, SQL_TYPE_DATE);
    return d;
}

QTime toTime(const QString& param, const QVariant& v)
{
    QTime t;
    if (v.typeId() == QMetaType::QTime)
        t = v.toTime();
    else if (v.typeId() == QMetaType::QDateTime)
        t = v.toDateTime().time();
    else if (isText(v))
        t = parseTime(v.toString());
    if (!t.isValid())
        conversionError(param, v, SQL_TYPE_TIME);
    return t;
}

QDateTime toDateTime(const QString& param, const QVariant& v)
{
    QDateTime dt;
    if (v.typeId() == QMetaType::QDateTime) {
        dt = v.toDateTime();
    } else if (v.typeId() == QMetaType::QDate) {
        dt = QDateTime(v.toDate(), QTime(0, 0));
    } else if (isText(v)) {
        dt = parseDateTime(v.toString());
        if (!dt.isValid()) {
            const QDate d = parseDate(v.toString());
            if (d.isValid())
                dt = QDateTime(d, QTime(0, 0));
        }
    }
    if (!dt.isValid() || !dt.date().isValid())
        conversionError(param, v, SQL_TIMESTAMP);
    return dt;
}

// A null QVariant, or an invalid date or time, is NULL; so is blank text for a type that is not text.
bool isNullFor(const QVariant& v, unsigned type)
{
    if (v.isNull())
        return true;
    const int t = v.typeId();
    if ((t == QMetaType::QDate && !v.toDate().isValid()) || (t == QMetaType::QTime && !v.toTime().isValid())
        || (t == QMetaType::QDateTime && !v.toDateTime().isValid()))
        return true;
    if (type != SQL_TEXT && type != SQL_VARYING && type != SQL_BLOB && isText(v) && v.toString().trimmed().isEmpty())
        return true;
    return false;
}

QByteArray textBytes(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return v.toByteArray();
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toUtf8();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).toUtf8();
    default:
        return v.toString().toUtf8();
    }
}

ISC_DATE encodeDate(const QDate& d)
{
    return static_cast<ISC_DATE>(d.toJulianDay() - kDateOffset);
}

ISC_TIME encodeTime(const QTime& t)
{
    return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10;
}

QDate decodeDate(ISC_DATE d)
{
    return QDate::fromJulianDay(static_cast<qint64>(d) + kDateOffset);
}

QTime decodeTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10));
}

template <class T> QByteArray rawBytes(const T& value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof(T));
}

QString decodeText(QByteArrayView bytes, unsigned charset)
{
    if (charset == kCharsetNone) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString s = decoder(bytes);
        if (decoder.hasError())
            s = QString::fromLatin1(bytes);
        return s;
    }
    return QString::fromUtf8(bytes);
}

// One field of a message as its metadata describes it.
struct Field {
    unsigned type = 0;
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charset = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

Field describeField(Status& st, IMessageMetadata* meta, unsigned i)
{
    Field f;
    f.type = meta->getType(&st.w, i) & ~1u;
    f.subType = meta->getSubType(&st.w, i);
    f.scale = meta->getScale(&st.w, i);
    f.length = meta->getLength(&st.w, i);
    f.charset = meta->getCharSet(&st.w, i);
    f.offset = meta->getOffset(&st.w, i);
    f.nullOffset = meta->getNullOffset(&st.w, i);
    return f;
}

ColumnType columnType(const Field& f)
{
    switch (f.type) {
    case SQL_SHORT:
        return f.scale < 0 ? ColumnType::Numeric : ColumnType::SmallInt;
    case SQL_LONG:
        return f.scale < 0 ? ColumnType::Numeric : ColumnType::Integer;
    case SQL_INT64:
        return f.scale < 0 ? ColumnType::Numeric : ColumnType::BigInt;
    case SQL_FLOAT:
        return ColumnType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ColumnType::Double;
    case SQL_BOOLEAN:
        return ColumnType::Boolean;
    case SQL_TYPE_DATE:
        return ColumnType::Date;
    case SQL_TYPE_TIME:
        return ColumnType::Time;
    case SQL_TIMESTAMP:
        return ColumnType::Timestamp;
    case SQL_BLOB:
        return f.subType == 1 ? ColumnType::Text : ColumnType::Blob;
    case SQL_ARRAY:
        return ColumnType::Blob;
    default:
        return ColumnType::String;
    }
}

QByteArray readBlob(Status& st, IAttachment* att, ITransaction* tra, ISC_QUAD id)
{
    IBlob* blob = att->openBlob(&st.w, tra, &id, 0, nullptr);
    QByteArray data;
    try {
        QByteArray chunk(65535, Qt::Uninitialized);
        for (;;) {
            unsigned got = 0;
            const int r = blob->getSegment(&st.w, static_cast<unsigned>(chunk.size()), chunk.data(), &got);
            if (r != IStatus::RESULT_OK && r != IStatus::RESULT_SEGMENT)
                break;
            data.append(chunk.constData(), got);
        }
        blob->close(&st.w); // releases the interface on success
    } catch (...) {
        blob->release();
        throw;
    }
    return data;
}

ISC_QUAD writeBlob(Status& st, IAttachment* att, ITransaction* tra, const QByteArray& data)
{
    ISC_QUAD id{};
    IBlob* blob = att->createBlob(&st.w, tra, &id, 0, nullptr);
    try {
        constexpr qsizetype segment = 32768;
        for (qsizetype pos = 0; pos < data.size(); pos += segment) {
            const qsizetype len = std::min(segment, data.size() - pos);
            blob->putSegment(&st.w, static_cast<unsigned>(len), data.constData() + pos);
        }
        blob->close(&st.w);
    } catch (...) {
        blob->release();
        throw;
    }
    return id;
}

QVariant readValue(Status& st, const Field& f, const unsigned char* buffer, IAttachment* att, ITransaction* tra)
{
    if (readAt<short>(buffer + f.nullOffset) != 0)
        return {};
    const unsigned char* p = buffer + f.offset;
    switch (f.type) {
    case SQL_TEXT: {
        // Straight from the message buffer: the text columns of a long list are most of its values.
        const char* texte = reinterpret_cast<const char*>(p);
        if (f.charset == kCharsetOctets)
            return QByteArray(texte, f.length);
        qsizetype end = f.length;
        while (end > 0 && texte[end - 1] == ' ')
            --end;
        return decodeText(QByteArrayView(texte, end), f.charset);
    }
    case SQL_VARYING: {
        const unsigned len = std::min<unsigned>(readAt<unsigned short>(p), f.length);
        const char* texte = reinterpret_cast<const char*>(p + 2);
        if (f.charset == kCharsetOctets)
            return QByteArray(texte, len);
        return decodeText(QByteArrayView(texte, len), f.charset);
    }
    case SQL_SHORT: {
        const short v = readAt<short>(p);
        if (f.scale < 0)
            return static_cast<double>(v) / static_cast<double>(pow10(-f.scale));
        return static_cast<int>(v);
    }
    case SQL_LONG: {
        const ISC_LONG v = readAt<ISC_LONG>(p);
        if (f.scale < 0)
            return static_cast<double>(v) / static_cast<double>(pow10(-f.scale));
        return static_cast<int>(v);
    }
    case SQL_INT64: {
        const ISC_INT64 v = readAt<ISC_INT64>(p);
        if (f.scale < 0) {
            // Integer and fraction apart keep the digits a double can hold.
            const qint64 div = pow10(-f.scale);
            return static_cast<double>(v / div) + static_cast<double>(v % div) / static_cast<double>(div);
        }
        return static_cast<qlonglong>(v);
    }
    case SQL_FLOAT:
        return static_cast<double>(readAt<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return readAt<double>(p);
    case SQL_BOOLEAN:
        return readAt<FB_BOOLEAN>(p) != 0;
    case SQL_TYPE_DATE:
        return decodeDate(readAt<ISC_DATE>(p));
    case SQL_TYPE_TIME:
        return decodeTime(readAt<ISC_TIME>(p));
    case SQL_TIMESTAMP: {
        // A local date-time costs a look-up of the time zone; the rows of a list in date order
        // mostly repeat the one before.
        thread_local ISC_TIMESTAMP dernier = {~ISC_DATE(0), ~ISC_TIME(0)};
        thread_local QDateTime valeur;
        const ISC_TIMESTAMP ts = readAt<ISC_TIMESTAMP>(p);
        if (ts.timestamp_date != dernier.timestamp_date || ts.timestamp_time != dernier.timestamp_time) {
            valeur = QDateTime(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time));
            dernier = ts;
        }
        return valeur;
    }
    case SQL_BLOB: {
        const QByteArray data = readBlob(st, att, tra, readAt<ISC_QUAD>(p));
        if (f.subType == 1)
            return decodeText(data, f.charset);
        return data;
    }
    case SQL_NULL:
        return {};
    default:
        throw Error(QStringLiteral("Column of unsupported type %1").arg(f.type));
    }
}

// A parameter's value ready for the input message: the bytes of its data field, and the type and
// length the message gives it (strings travel as VARCHAR of their own length).
struct InValue {
    bool null = true;
    QByteArray data;
    unsigned type = 0;
    unsigned length = 0;
    bool changed = false;
};

InValue convertParam(Status& st, const QString& param, const QVariant& v, const Field& f, IAttachment* att, ITransaction* tra)
{
    InValue r;
    r.type = f.type;
    r.length = f.length;
    if (f.type == SQL_NULL) {
        r.null = v.isNull();
        return r;
    }
    if (isNullFor(v, f.type))
        return r;
    r.null = false;
    switch (f.type) {
    case SQL_TEXT:
    case SQL_VARYING: {
        const QByteArray bytes = textBytes(v);
        if (bytes.size() > kMaxVarchar)
            throw Error(QStringLiteral("Parameter %1: a string of %2 bytes is longer than a VARCHAR can be").arg(param).arg(bytes.size()),
                {isc_arith_except, isc_string_truncation});
        const auto len = static_cast<unsigned short>(bytes.size());
        r.data = rawBytes(len) + bytes;
        r.type = SQL_VARYING;
        r.length = std::max<unsigned>(f.length, static_cast<unsigned>(bytes.size()));
        r.changed = r.type != f.type || r.length != f.length;
        break;
    }
    case SQL_SHORT:
        r.data = rawBytes(
            static_cast<short>(toScaled(param, v, f.type, -f.scale, std::numeric_limits<short>::min(), std::numeric_limits<short>::max())));
        break;
    case SQL_LONG:
        r.data = rawBytes(
            static_cast<ISC_LONG>(toScaled(param, v, f.type, -f.scale, std::numeric_limits<ISC_LONG>::min(), std::numeric_limits<ISC_LONG>::max())));
        break;
    case SQL_INT64:
        r.data = rawBytes(
            static_cast<ISC_INT64>(toScaled(param, v, f.type, -f.scale, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max())));
        break;
    case SQL_FLOAT:
        r.data = rawBytes(static_cast<float>(toDouble(param, v, f.type)));
        break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        r.data = rawBytes(toDouble(param, v, f.type));
        break;
    case SQL_BOOLEAN:
        r.data = rawBytes(static_cast<FB_BOOLEAN>(toBool(param, v) ? FB_TRUE : FB_FALSE));
        break;
    case SQL_TYPE_DATE:
        r.data = rawBytes(encodeDate(toDate(param, v)));
        break;
    case SQL_TYPE_TIME:
        r.data = rawBytes(encodeTime(toTime(param, v)));
        break;
    case SQL_TIMESTAMP: {
        const QDateTime dt = toDateTime(param, v);
        ISC_TIMESTAMP ts;
        ts.timestamp_date = encodeDate(dt.date());
        ts.timestamp_time = encodeTime(dt.time());
        r.data = rawBytes(ts);
        break;
    }
    case SQL_BLOB: {
        const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : textBytes(v);
        r.data = rawBytes(writeBlob(st, att, tra, bytes));
        break;
    }
    default:
        conversionError(param, v, f.type);
    }
    return r;
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Locations and environment

bool isServerLocation(const QString& location)
{
    const QString s = location.trimmed();
    if (s.isEmpty() || s.startsWith(QLatin1Char('/')) || s.startsWith(QLatin1Char('\\')))
        return false;
    static const char* const protocols[] = {"inet://", "inet4://", "inet6://", "wnet://", "xnet://"};
    for (const char* p : protocols)
        if (s.startsWith(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    qsizetype colon = s.indexOf(QLatin1Char(':'));
    if (s.startsWith(QLatin1Char('['))) { // [IPv6 address]:path
        const qsizetype close = s.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        colon = s.indexOf(QLatin1Char(':'), close);
    }
    if (colon <= 0)
        return false;
    if (colon == 1 && s[0].isLetter()) // a drive letter: C:\data\x.fdb, C:/data/x.fdb
        return false;
    return true;
}

namespace {

bool isFirebirdRoot(const QString& dir)
{
    return QFileInfo::exists(dir + QStringLiteral("/plugins/libEngine12.so")) || QFileInfo::exists(dir + QStringLiteral("/plugins/libEngine13.so"));
}

QString findSystemFirebirdDir()
{
    QStringList candidates;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&fb_get_master_interface), &info) && info.dli_fname) {
        const QFileInfo lib(QFile::decodeName(info.dli_fname));
        if (lib.fileName().contains(QLatin1String("fbclient"))) {
            const QDir libDir = QFileInfo(lib.canonicalFilePath()).dir();
            const QDir versions(libDir.filePath(QStringLiteral("firebird")));
            for (const QString& v : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
                candidates << versions.filePath(v);
            candidates << libDir.filePath(QStringLiteral("firebird")) << QDir::cleanPath(libDir.filePath(QStringLiteral("..")));
        }
    }
    candidates << QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0") << QStringLiteral("/usr/lib/aarch64-linux-gnu/firebird/3.0")
               << QStringLiteral("/usr/lib64/firebird") << QStringLiteral("/usr/lib/firebird/3.0") << QStringLiteral("/usr/lib/firebird")
               << QStringLiteral("/opt/firebird") << QStringLiteral("/usr/local/firebird");
    for (const QString& c : candidates)
        if (isFirebirdRoot(c))
            return c;
    return {};
}

// A real folder where one of our links belongs: a copy of the data folder that followed the links,
// or a restore by a backup tool. Its files may be another engine version's, so it goes and the
// link takes its place.
void removeFolderInTheWay(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        return;
    if (!QDir(path).removeRecursively())
        throw Error(QStringLiteral("Cannot remove the folder %1 that stands where a link belongs").arg(path));
}

// Makes link point at target, replacing whatever was there (another process may race us).
void linkTo(const QString& target, const QString& link)
{
    removeFolderInTheWay(link);
    const QByteArray t = QFile::encodeName(target);
    const QByteArray l = QFile::encodeName(link);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::symlink(t.constData(), l.constData()) == 0)
            return;
        if (errno != EEXIST)
            break;
        if (QFileInfo(link).symLinkTarget() == QFileInfo(target).absoluteFilePath())
            return;
        ::unlink(l.constData());
    }
    throw Error(QStringLiteral("Cannot link %1 to %2: %3").arg(link, target, QString::fromLocal8Bit(std::strerror(errno))));
}

// The engine loads its extra character sets (WIN1252, ISO8859_1 ...) only from a library that is
// a real file under its root: through a link, or in a linked folder, every one of them is "not
// installed". So the intl folder is ours, holding copies of the system's files, refreshed when
// the system's differ (an upgrade). Each copy is written aside and renamed over: a process that
// has the old one loaded keeps it, and two processes may do this at once.
void copyFolder(const QString& source, const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        QFile::remove(folder);
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Cannot create the folder %1").arg(folder));
    const QFileInfoList files = QDir(source).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : files) {
        const QFileInfo copy(folder + QLatin1Char('/') + file.fileName());
        if (!copy.isSymLink() && copy.isFile() && copy.size() == file.size() && copy.lastModified() == file.lastModified())
            continue;
        const QString aside = copy.filePath() + QStringLiteral(".%1.tmp").arg(::getpid());
        QFile::remove(aside);
        if (!QFile::copy(file.filePath(), aside))
            throw Error(QStringLiteral("Cannot copy %1 to %2").arg(file.filePath(), folder));
        QFile written(aside);
        if (!written.open(QIODevice::ReadWrite) || !written.setFileTime(file.lastModified(), QFileDevice::FileModificationTime))
            throw Error(QStringLiteral("Cannot date %1").arg(aside));
        written.close();
        if (::rename(QFile::encodeName(aside).constData(), QFile::encodeName(copy.filePath()).constData()) != 0) {
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            QFile::remove(aside);
            throw Error(QStringLiteral("Cannot put %1 in place: %2").arg(copy.filePath(), why));
        }
    }
}

std::atomic_bool attachmentsKeptOnSignal{false};

// Asked by the client library before it shuts down on a signal: a value other than 0 refuses.
int confirmShutdown(const int reason, const int, void*)
{
    return reason == fb_shutrsn_signal && attachmentsKeptOnSignal ? 1 : 0;
}

} // namespace

void keepAttachmentsOnSignal(bool keep)
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        ISC_STATUS_ARRAY status = {};
        fb_shutdown_callback(status, confirmShutdown, fb_shut_confirmation, nullptr);
    });
    attachmentsKeptOnSignal = keep;
}

void prepareEnvironment(const QString& configDir)
{
    static std::mutex mutex;
    static bool done = false;
    std::lock_guard<std::mutex> lock(mutex);
    if (done)
        return;

    const QString dir = QDir(configDir).absolutePath();
    if (!QDir().mkpath(dir))
        throw Error(QStringLiteral("Cannot create the folder %1").arg(dir));

    const QString system = findSystemFirebirdDir();
    if (!system.isEmpty()) {
        for (const char* name : {"plugins", "firebird.msg"}) {
            const QString target = system + QLatin1Char('/') + QLatin1String(name);
            if (QFileInfo::exists(target))
                linkTo(target, dir + QLatin1Char('/') + QLatin1String(name));
        }
        if (QFileInfo(system + QStringLiteral("/intl")).isDir())
            copyFolder(system + QStringLiteral("/intl"), dir + QStringLiteral("/intl"));
    }

    QSaveFile conf(dir + QStringLiteral("/firebird.conf"));
    conf.setDirectWriteFallback(true);
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Cannot write %1: %2").arg(conf.fileName(), conf.errorString()));
    conf.write("# Written by the application (fb::prepareEnvironment).\n"
               "# SuperClassic: the embedded engine of each process shares the database files with\n"
               "# the other processes instead of locking them for itself. Everything else stays at\n"
               "# the engine's defaults.\n"
               "ServerMode = SuperClassic\n");
    if (!conf.commit())
        throw Error(QStringLiteral("Cannot write %1: %2").arg(conf.fileName(), conf.errorString()));

    // The engine's lock files of our databases live beside this configuration, never in the
    // machine-wide folder that every Firebird user shares: a process killed there could hold a
    // lock that stops every other one. The programs that open one file pass one folder here.
    const QString locks = dir + QStringLiteral("/lock");
    if (!QDir().mkpath(locks))
        throw Error(QStringLiteral("Cannot create the folder %1").arg(locks));
    QFile::setPermissions(locks, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    qputenv("FIREBIRD", QFile::encodeName(dir));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(locks));
    done = true;
}

// ------------------------------------------------------------------------------------------------
// Transaction

struct Transaction::Impl {
    std::shared_ptr<TraState> state = std::make_shared<TraState>();
};

Transaction::Transaction(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl))
{
}

Transaction::~Transaction()
{
    if (impl_)
        impl_->state->rollbackQuietly();
}

void Transaction::commit()
{
    if (!impl_->state->tra)
        notActive();
    guarded([&] {
        Status st;
        impl_->state->tra->commit(&st.w); // releases the interface on success
        impl_->state->tra = nullptr;
    });
}

void Transaction::rollback()
{
    if (!impl_->state->tra)
        return;
    guarded([&] {
        Status st;
        impl_->state->tra->rollback(&st.w);
        impl_->state->tra = nullptr;
    });
}

bool Transaction::active() const
{
    return impl_->state->tra != nullptr;
}

// ------------------------------------------------------------------------------------------------
// Attachment

struct Attachment::Impl {
    std::shared_ptr<AttState> state = std::make_shared<AttState>();
    ConnectParams params;

    void detach()
    {
        AttState& s = *state;
        for (auto& weak : s.transactions)
            if (auto t = weak.lock())
                t->rollbackQuietly();
        s.transactions.clear();
        if (!s.att)
            return;
        guarded([&] {
            Status st;
            s.att->detach(&st.w); // releases the interface on success
            s.att = nullptr;
        });
    }
};

Attachment::Attachment(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl))
{
}

Attachment::~Attachment()
{
    try {
        impl_->detach();
    } catch (...) {
        releaseQuietly(impl_->state->att);
    }
}

namespace {

// The sweep that isc_dpb_sweep asks for: of the records' versions.
const unsigned char sweepRecords = isc_dpb_records;

IAttachment* openDatabase(const ConnectParams& params, bool create)
{
    return guarded([&] {
        Status st;
        IXpbBuilder* dpb = util()->getXpbBuilder(&st.w, IXpbBuilder::DPB, nullptr, 0);
        IProvider* provider = nullptr;
        try {
            const QString charset = params.charset.isEmpty() ? QStringLiteral("UTF8") : params.charset;
            dpb->insertTag(&st.w, isc_dpb_utf8_filename);
            if (!params.user.isEmpty())
                dpb->insertString(&st.w, isc_dpb_user_name, params.user.toUtf8().constData());
            if (!params.password.isEmpty())
                dpb->insertString(&st.w, isc_dpb_password, params.password.toUtf8().constData());
            dpb->insertString(&st.w, isc_dpb_lc_ctype, charset.toUtf8().constData());
            if (params.forcedWrites)
                dpb->insertInt(&st.w, isc_dpb_force_write, *params.forcedWrites ? 1 : 0);
            if (params.sweep)
                dpb->insertBytes(&st.w, isc_dpb_sweep, &sweepRecords, 1);
            if (create) {
                dpb->insertInt(&st.w, isc_dpb_page_size, 16384);
                dpb->insertString(&st.w, isc_dpb_set_db_charset, "UTF8");
                dpb->insertInt(&st.w, isc_dpb_sql_dialect, 3);
            }
            provider = master()->getDispatcher();
            const QByteArray location = params.location.toUtf8();
            const unsigned length = dpb->getBufferLength(&st.w);
            const unsigned char* buffer = dpb->getBuffer(&st.w);
            IAttachment* att = create ? provider->createDatabase(&st.w, location.constData(), length, buffer)
                                      : provider->attachDatabase(&st.w, location.constData(), length, buffer);
            provider->release();
            dpb->dispose();
            return att;
        } catch (...) {
            if (provider)
                provider->release();
            dpb->dispose();
            throw;
        }
    });
}

} // namespace

std::unique_ptr<Attachment> Attachment::attach(const ConnectParams& params)
{
    auto impl = std::make_unique<Impl>();
    impl->params = params;
    impl->state->att = openDatabase(params, false);
    return std::unique_ptr<Attachment>(new Attachment(std::move(impl)));
}

std::unique_ptr<Attachment> Attachment::create(const ConnectParams& params)
{
    auto impl = std::make_unique<Impl>();
    impl->params = params;
    impl->state->att = openDatabase(params, true);
    return std::unique_ptr<Attachment>(new Attachment(std::move(impl)));
}

std::unique_ptr<Transaction> Attachment::startTransaction(bool readOnly, int lockTimeoutSeconds)
{
    AttState& s = *impl_->state;
    if (!s.att)
        notConnected();
    const unsigned char sansAttente[] = {isc_tpb_version3, static_cast<unsigned char>(readOnly ? isc_tpb_read : isc_tpb_write),
        isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    const unsigned char attente[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait,
        isc_tpb_lock_timeout, 1, static_cast<unsigned char>(std::clamp(lockTimeoutSeconds, 1, 255))};
    const bool attendre = !readOnly && lockTimeoutSeconds > 0;
    const unsigned char* const tpb = attendre ? attente : sansAttente;
    const unsigned taille = attendre ? sizeof(attente) : sizeof(sansAttente);
    auto impl = std::make_unique<Transaction::Impl>();
    impl->state->tra = guarded([&] {
        Status st;
        return s.att->startTransaction(&st.w, taille, tpb);
    });
    std::erase_if(s.transactions, [](const std::weak_ptr<TraState>& w) { return w.expired(); });
    s.transactions.push_back(impl->state);
    return std::unique_ptr<Transaction>(new Transaction(std::move(impl)));
}

int Attachment::executeImmediate(const QString& sql, const std::vector<std::pair<QString, QVariant>>& params)
{
    auto transaction = startTransaction(false);
    try {
        int affected = 0;
        {
            Statement statement(*this, *transaction, sql);
            for (const auto& [name, value] : params)
                statement.bind(name, value);
            statement.execute();
            affected = statement.affectedRows();
            statement.close();
        }
        transaction->commit();
        return affected;
    } catch (...) {
        transaction->impl_->state->rollbackQuietly();
        throw;
    }
}

void Attachment::executeDdl(const QString& sql)
{
    auto transaction = startTransaction(false);
    try {
        executeDdl(sql, *transaction);
        transaction->commit();
    } catch (...) {
        transaction->impl_->state->rollbackQuietly();
        throw;
    }
}

void Attachment::executeDdl(const QString& sql, Transaction& transaction)
{
    AttState& s = *impl_->state;
    TraState& t = *transaction.impl_->state;
    if (!s.att)
        notConnected();
    if (!t.tra)
        notActive();
    guarded([&] {
        Status st;
        const QByteArray text = sql.toUtf8();
        s.att->execute(&st.w, t.tra, 0, text.constData(), SQL_DIALECT_V6, nullptr, nullptr, nullptr, nullptr);
    });
    t.wrote = true;
}

void Attachment::detach()
{
    impl_->detach();
}

bool Attachment::connected() const
{
    return impl_->state->att != nullptr;
}

// ------------------------------------------------------------------------------------------------
// Statement

struct Statement::Impl {
    std::shared_ptr<AttState> att;
    std::shared_ptr<TraState> tra;
    IStatement* stmt = nullptr;
    IMessageMetadata* inMeta = nullptr;
    IMessageMetadata* outMeta = nullptr;
    unsigned type = 0;
    QStringList names;
    std::vector<int> slots;
    std::vector<QVariant> values;
    std::vector<Field> inFields;
    std::vector<Field> outFields;
    std::vector<Column> columns;
    std::vector<unsigned char> outBuffer;
    IResultSet* cursor = nullptr;
    std::shared_ptr<TraState> cursorTra; // the transaction the cursor was opened in
    std::vector<QVariant> row;
    bool pendingRow = false; // the row of an EXECUTE PROCEDURE that fetch() has not returned yet

    ~Impl()
    {
        closeQuietly();
        if (stmt) {
            // The client library must not be called for an object whose attachment is gone (it
            // may hang): then only our reference is dropped.
            if (att->att) {
                try {
                    Status st;
                    stmt->free(&st.w); // releases the interface on success
                    stmt = nullptr;
                } catch (...) {
                }
            }
            releaseQuietly(stmt);
        }
        releaseQuietly(inMeta);
        releaseQuietly(outMeta);
    }

    bool isSelect() const { return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd; }

    // The rows the attachment has inserted, updated and deleted so far, every table together.
    quint64 rowsWritten(Status& st) const
    {
        static const unsigned char items[] = {isc_info_insert_count, isc_info_update_count, isc_info_delete_count, isc_info_end};
        std::vector<unsigned char> buffer(1024);
        for (;;) {
            att->att->getInfo(&st.w, sizeof(items), items, static_cast<unsigned>(buffer.size()), buffer.data());
            if (buffer[0] != isc_info_truncated)
                break;
            buffer.resize(buffer.size() * 4);
        }
        // Little-endian integers: per item its length, then a table number and a count per table.
        const auto entier = [](const unsigned char* p, int octets) {
            quint64 v = 0;
            for (int k = octets - 1; k >= 0; --k)
                v = (v << 8) | p[k];
            return v;
        };
        quint64 total = 0;
        std::size_t i = 0;
        while (i + 3 <= buffer.size() && buffer[i] != isc_info_end) {
            const std::size_t longueur = entier(&buffer[i + 1], 2);
            for (std::size_t k = 0; k + 6 <= longueur && i + 3 + k + 6 <= buffer.size(); k += 6)
                total += entier(&buffer[i + 3 + k + 2], 4);
            i += 3 + longueur;
        }
        return total;
    }

    // After a run: whether it may have changed data. A plain insert, update or delete tells by
    // its rows; a block or DDL is taken as a write.
    bool mayHaveWritten(Status& st) const
    {
        switch (type) {
        case isc_info_sql_stmt_select:
        case isc_info_sql_stmt_select_for_upd:
        case isc_info_sql_stmt_savepoint:
        case isc_info_sql_stmt_start_trans:
        case isc_info_sql_stmt_commit:
        case isc_info_sql_stmt_rollback:
            return false;
        case isc_info_sql_stmt_insert:
        case isc_info_sql_stmt_update:
        case isc_info_sql_stmt_delete:
            return stmt->getAffectedRecords(&st.w) > 0;
        default:
            return true;
        }
    }

    // True while the cursor's attachment and transaction are alive, so that it may be used.
    bool cursorAlive() const { return cursor && att->att && cursorTra && cursorTra->tra; }

    void closeQuietly() noexcept
    {
        try {
            close();
        } catch (...) {
        }
    }

    // Closes the cursor; one whose transaction or attachment has ended is already closed by the
    // library and is only released.
    void close()
    {
        if (!cursor)
            return;
        IResultSet* c = cursor;
        const bool alive = cursorAlive();
        cursor = nullptr;
        cursorTra.reset();
        if (!alive) {
            c->release();
            return;
        }
        try {
            guarded([&] {
                Status st;
                c->close(&st.w); // releases the interface on success
            });
        } catch (...) {
            c->release();
            throw;
        }
    }

    void readRow(Status& st, ITransaction* transaction)
    {
        row.assign(outFields.size(), QVariant());
        for (size_t i = 0; i < outFields.size(); ++i)
            row[i] = readValue(st, outFields[i], outBuffer.data(), att->att, transaction);
    }

    void execute()
    {
        close();
        row.clear();
        pendingRow = false;
        if (!att->att)
            notConnected();
        if (!tra->tra)
            notActive();
        guarded([&] {
            Status st;
            std::vector<unsigned char> inBuffer;
            IMessageMetadata* meta = buildInput(st, inBuffer);
            try {
                void* in = meta ? inBuffer.data() : nullptr;
                // A procedure tells nothing of the rows it writes: the attachment's counts do.
                const bool compter = !tra->wrote && type == isc_info_sql_stmt_exec_procedure;
                const quint64 avant = compter ? rowsWritten(st) : 0;
                if (isSelect()) {
                    cursor = stmt->openCursor(&st.w, tra->tra, meta, in, outMeta, 0);
                    cursorTra = tra;
                } else if (!outFields.empty()) {
                    stmt->execute(&st.w, tra->tra, meta, in, outMeta, outBuffer.data());
                    readRow(st, tra->tra);
                    pendingRow = true;
                } else {
                    stmt->execute(&st.w, tra->tra, meta, in, nullptr, nullptr);
                }
                if (compter ? rowsWritten(st) != avant : !tra->wrote && mayHaveWritten(st))
                    tra->wrote = true;
            } catch (...) {
                releaseQuietly(meta);
                throw;
            }
            releaseQuietly(meta);
        });
    }

    // The input message for the bound values, or nullptr when the statement has no parameters.
    IMessageMetadata* buildInput(Status& st, std::vector<unsigned char>& buffer)
    {
        if (inFields.empty())
            return nullptr;
        std::vector<InValue> in;
        in.reserve(inFields.size());
        bool changed = false;
        for (size_t i = 0; i < inFields.size(); ++i) {
            const int slot = i < slots.size() ? slots[i] : -1;
            const QVariant value = slot >= 0 ? values[static_cast<size_t>(slot)] : QVariant();
            const QString name = slot >= 0 ? QLatin1Char(':') + names[slot] : QStringLiteral("#%1").arg(i + 1);
            in.push_back(convertParam(st, name, value, inFields[i], att->att, tra->tra));
            changed = changed || in.back().changed;
        }
        IMessageMetadata* meta = nullptr;
        if (changed) {
            IMetadataBuilder* builder = inMeta->getBuilder(&st.w);
            try {
                for (unsigned i = 0; i < in.size(); ++i) {
                    if (!in[i].changed)
                        continue;
                    builder->setType(&st.w, i, in[i].type);
                    builder->setLength(&st.w, i, in[i].length);
                }
                meta = builder->getMetadata(&st.w);
            } catch (...) {
                builder->release();
                throw;
            }
            builder->release();
        } else {
            inMeta->addRef();
            meta = inMeta;
        }
        try {
            buffer.assign(meta->getMessageLength(&st.w), 0);
            for (unsigned i = 0; i < in.size(); ++i) {
                const short nullFlag = in[i].null ? -1 : 0;
                std::memcpy(buffer.data() + meta->getNullOffset(&st.w, i), &nullFlag, sizeof nullFlag);
                if (!in[i].null && !in[i].data.isEmpty())
                    std::memcpy(buffer.data() + meta->getOffset(&st.w, i), in[i].data.constData(), static_cast<size_t>(in[i].data.size()));
            }
        } catch (...) {
            meta->release();
            throw;
        }
        return meta;
    }
};

Statement::Statement(Attachment& attachment, Transaction& transaction, const QString& sql)
    : impl_(std::make_unique<Impl>())
{
    Impl& d = *impl_;
    d.att = attachment.impl_->state;
    d.tra = transaction.impl_->state;
    if (!d.att->att)
        notConnected();
    if (!d.tra->tra)
        notActive();
    ParsedSql parsed = ParseSqlParams(sql);
    d.names = parsed.names;
    d.slots = std::move(parsed.slots);
    d.values.assign(static_cast<size_t>(d.names.size()), QVariant());
    guarded([&] {
        Status st;
        const QByteArray text = parsed.sql.toUtf8();
        d.stmt = d.att->att->prepare(&st.w, d.tra->tra, 0, text.constData(), SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
        d.type = d.stmt->getType(&st.w);
        d.inMeta = d.stmt->getInputMetadata(&st.w);
        d.outMeta = d.stmt->getOutputMetadata(&st.w);
        const unsigned inCount = d.inMeta->getCount(&st.w);
        for (unsigned i = 0; i < inCount; ++i)
            d.inFields.push_back(describeField(st, d.inMeta, i));
        const unsigned outCount = d.outMeta->getCount(&st.w);
        for (unsigned i = 0; i < outCount; ++i) {
            const Field f = describeField(st, d.outMeta, i);
            d.outFields.push_back(f);
            Column c;
            c.name = QString::fromUtf8(d.outMeta->getAlias(&st.w, i));
            c.relation = QString::fromUtf8(d.outMeta->getRelation(&st.w, i));
            c.type = columnType(f);
            if (f.type == SQL_TEXT || f.type == SQL_VARYING)
                c.length = static_cast<int>(f.length) / bytesPerChar(f.charset);
            c.scale = f.scale < 0 ? -f.scale : 0;
            c.nullable = d.outMeta->isNullable(&st.w, i);
            d.columns.push_back(c);
        }
        d.outBuffer.assign(d.outMeta->getMessageLength(&st.w), 0);
    });
}

Statement::~Statement() = default;

const QStringList& Statement::paramNames() const
{
    return impl_->names;
}

void Statement::bind(const QString& name, const QVariant& value)
{
    for (int i = 0; i < impl_->names.size(); ++i) {
        if (impl_->names[i].compare(name, Qt::CaseInsensitive) == 0) {
            impl_->values[static_cast<size_t>(i)] = value;
            return;
        }
    }
    throw Error(QStringLiteral("The statement has no parameter :%1").arg(name));
}

void Statement::bind(int index, const QVariant& value)
{
    if (index < 0 || index >= impl_->names.size())
        throw Error(QStringLiteral("The statement has no parameter number %1 (it has %2)").arg(index).arg(impl_->names.size()));
    impl_->values[static_cast<size_t>(index)] = value;
}

const std::vector<Column>& Statement::columns() const
{
    return impl_->columns;
}

bool Statement::isSelect() const
{
    return impl_->isSelect();
}

void Statement::execute()
{
    impl_->execute();
}

void Statement::execute(Transaction& transaction)
{
    impl_->tra = transaction.impl_->state;
    impl_->execute();
}

bool Statement::fetch()
{
    Impl& d = *impl_;
    if (d.pendingRow) {
        d.pendingRow = false;
        return true;
    }
    if (!d.cursor) {
        d.row.clear();
        return false;
    }
    if (!d.cursorAlive()) {
        const bool attached = d.att->att != nullptr;
        d.close();
        d.row.clear();
        if (!attached)
            notConnected();
        notActive();
    }
    const bool got = guarded([&] {
        Status st;
        if (d.cursor->fetchNext(&st.w, d.outBuffer.data()) != IStatus::RESULT_OK)
            return false;
        d.readRow(st, d.cursorTra->tra);
        return true;
    });
    if (!got) {
        d.row.clear();
        d.close();
    }
    return got;
}

QVariant Statement::value(int column) const
{
    if (column < 0 || static_cast<size_t>(column) >= impl_->columns.size())
        throw Error(QStringLiteral("The statement has no column %1 (it has %2)").arg(column).arg(impl_->columns.size()));
    if (static_cast<size_t>(column) >= impl_->row.size())
        return {};
    return impl_->row[static_cast<size_t>(column)];
}

int Statement::affectedRows() const
{
    if (!impl_->att->att)
        notConnected();
    return guarded([&] {
        Status st;
        const ISC_UINT64 n = impl_->stmt->getAffectedRecords(&st.w);
        return static_cast<int>(std::min<ISC_UINT64>(n, static_cast<ISC_UINT64>(std::numeric_limits<int>::max())));
    });
}

void Statement::close()
{
    impl_->close();
    impl_->row.clear();
    impl_->pendingRow = false;
}

// ------------------------------------------------------------------------------------------------
// Native handles

IAttachment* Native::attachment(Attachment& attachment)
{
    return attachment.impl_->state->att;
}

ITransaction* Native::transaction(Transaction& transaction)
{
    return transaction.impl_->state->tra;
}

bool Native::wrote(const Transaction& transaction)
{
    return transaction.impl_->state->wrote;
}

Error Native::error(IStatus* status)
{
    return errorFrom(status);
}

} // namespace fb
