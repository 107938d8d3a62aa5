#pragma once
// A query on a database: its rows are read into memory at Open, or by packets (PacketRecords) for
// a list opened outside a transaction; changes go through its update object, at once or, with
// cached updates, when ApplyUpdates runs.

#include "DataSet.h"
#include "Database.h"
#include "KeptStatement.h"
#include "Params.h"

#include <QPointer>

class TUpdateSQL;

class TQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TQuery(QObject* parent = nullptr);
    ~TQuery() override;

    QString DatabaseName; // resolved through the session when no database is set directly
    void SetDatabase(TDatabase* database) { database_ = database; }
    TDatabase* Database() const override;

    // The SQL text; Params follows it by name and keeps the values of the names that stay.
    void SetSQL(const QString& sql);
    QString SQLText() const { return sql_; }
    void AddSQL(const QString& line); // one more line of text
    TParams& Params();
    TParam& ParamByName(const QString& name) { return Params().ParamByName(name); }

    TUpdateSQL* UpdateObject = nullptr;
    // Cached updates, written to the table by that update object from the key and the columns
    // (every data field when empty).
    void WriteThrough(TUpdateSQL& update, const QString& table, const QStringList& keyFields, const QStringList& columns = {});

    void Prepare();
    void UnPrepare();
    bool Prepared() const { return statement_.Current() != nullptr; }
    // Runs a statement that returns no rows; in the open transaction, else committed at once.
    void ExecSQL();
    int RowsAffected() const { return rowsAffected_; }
    // Closes and opens again, staying on the same record number when it still exists.
    void Refresh();

protected:
    bool InternalOpen() override;
    bool InternalFetch(int count) override;
    void InternalClose() override;
    void InternalApply(TUpdateKind kind) override;

private:
    TDatabase& RequireDatabase() const;
    // Binds and runs the kept statement (prepared when needed), then hands it over.
    void RunStatement(const std::function<void(fb::Statement&)>& fn);
    void BindParams(fb::Statement& statement);
    void ParseParams();
    void DefineFields(const fb::Statement& statement);
    void AppendRow(const fb::Statement& statement);

    QPointer<TDatabase> database_;
    QString sql_;
    QString parsedSql_;
    TParams params_;
    // Prepared at the first run and kept across Close and Open until the text or the attachment
    // changes, or UnPrepare.
    KeptStatement statement_;
    int rowsAffected_ = 0;
    // A list read by packets keeps its cursor in a read-only transaction of its own until its
    // last row is read or it closes.
    std::unique_ptr<fb::Transaction> readTransaction_;
    fb::Statement* reading_ = nullptr;
    std::vector<int> slots_; // the field of each column
};
