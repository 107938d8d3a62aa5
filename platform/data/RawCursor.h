#pragma once
// A forward-only read for a path that writes millions of values as they come (the FEC): each
// value is read in place in the fetched message, with no QVariant nor QString per value.
// Parameters are written ":NAME" as for Statement; they take dates, date-times, integers and
// texts. The cursor is for the transaction it was made with, which must outlive it.

#include "FbClient.h"

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>

namespace fb {

class RawCursor {
public:
    RawCursor(Attachment& attachment, Transaction& transaction, const QString& sql);
    ~RawCursor();

    void bind(const QString& name, const QVariant& value); // a null QVariant binds NULL
    void execute(); // opens the cursor, closing an earlier one
    bool fetch(); // the next row, false at the end

    // Of the current row; an Error for a column of another type.
    bool isNull(int column) const;
    QByteArrayView text(int column) const; // CHAR right-trimmed of blanks; the stored bytes (UTF8)
    qint64 integer(int column) const; // SMALLINT, INTEGER, BIGINT without decimals
    double number(int column) const; // FLOAT, DOUBLE PRECISION
    QDate date(int column) const; // DATE; invalid for NULL
    QDateTime dateTime(int column) const; // TIMESTAMP, local; invalid for NULL

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fb
