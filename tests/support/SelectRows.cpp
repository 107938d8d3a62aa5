/*
 * Runs a query in a transaction of its own and copies every row into memory before the commit, so
 * the result does not depend on the statement. Parameters are bound by name.
 */
#include "SelectRows.h"

QList<QVariantList> selectRows(fb::Attachment& attachment, const QString& sql, const std::vector<std::pair<QString, QVariant>>& params)
{
    auto tr = attachment.startTransaction(true);
    fb::Statement st(attachment, *tr, sql);
    for (const auto& [name, value] : params)
        st.bind(name, value);
    st.execute();
    QList<QVariantList> rows;
    while (st.fetch()) {
        QVariantList row;
        for (int i = 0; i < int(st.columns().size()); ++i)
            row << st.value(i);
        rows << row;
    }
    tr->commit();
    return rows;
}

QVariant selectValue(fb::Attachment& attachment, const QString& sql, const std::vector<std::pair<QString, QVariant>>& params)
{
    const QList<QVariantList> rows = selectRows(attachment, sql, params);
    // No row gives an invalid QVariant; rows after the first are ignored.
    return rows.isEmpty() ? QVariant() : rows.first().value(0);
}
