#pragma once
// The template database on a connection of its own, for the tests that read how the engine holds
// the tables, and Firebird's codes of RDB$FIELDS.RDB$FIELD_TYPE.

#include "Query.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <memory>

enum FbType { Smallint = 7, Integer = 8, Date = 12, Char = 14, Double = 27, Timestamp = 35, Varchar = 37, Blob = 261 };

struct BaseModele : ::testing::Test {
    TestHome home;
    TDatabase db;

    void SetUp() override
    {
        db.DatabaseName = QStringLiteral("tables");
        db.Location = home.installDatabase();
        db.Open();
    }

    std::unique_ptr<TQuery> query(const QString& sql, const std::vector<std::pair<QString, QVariant>>& params = {})
    {
        auto q = std::make_unique<TQuery>();
        q->SetDatabase(&db);
        q->SetSQL(sql);
        for (const auto& [name, value] : params)
            q->ParamByName(name).SetValue(value);
        q->Open();
        return q;
    }
};
