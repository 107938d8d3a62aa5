#pragma once
// The base fixture for the tests that read how the engine holds the tables, with Firebird's codes
// of RDB$FIELDS.RDB$FIELD_TYPE.

#include "BaseFixture.h"
#include "Query.h"

#include <gtest/gtest.h>

#include <memory>

enum FbType { Smallint = 7, Integer = 8, Date = 12, Char = 14, Double = 27, Timestamp = 35, Varchar = 37, Blob = 261 };

struct Column {
    const char* name;
    FbType type;
    int length; // characters, for CHAR and VARCHAR
};

struct BaseModele : BaseFixture {
    std::unique_ptr<TQuery> query(const QString& sql, const ParametresSql& params = {})
    {
        auto q = std::make_unique<TQuery>();
        q->SetDatabase(&base());
        q->SetSQL(sql);
        for (const auto& [name, value] : params)
            q->ParamByName(name).SetValue(value);
        q->Open();
        return q;
    }

    // The column's type, its width for CHAR and VARCHAR, and text for a BLOB.
    void expectColumn(const char* table, const Column& c)
    {
        SCOPED_TRACE(std::string(table) + "." + c.name);
        auto q = query(QStringLiteral("SELECT F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_SUB_TYPE "
                                      "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                      "WHERE RF.RDB$RELATION_NAME = :T AND RF.RDB$FIELD_NAME = :C"),
            {{QStringLiteral("T"), QString::fromLatin1(table)}, {QStringLiteral("C"), QString::fromLatin1(c.name)}});
        ASSERT_FALSE(q->IsEmpty());
        EXPECT_EQ(q->Fields(0).AsInteger(), int(c.type));
        if (c.type == Varchar || c.type == Char) {
            EXPECT_EQ(q->Fields(1).AsInteger(), c.length);
        }
        if (c.type == Blob) {
            EXPECT_EQ(q->Fields(2).AsInteger(), 1); // text
        }
    }
};
