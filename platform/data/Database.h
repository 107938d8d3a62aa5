#pragma once
// A database connection as the datasets see it: one attachment, at most one explicit
// transaction, and statements that commit by themselves outside it.

#include "FbClient.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TDataSet;

class TDatabase : public QObject {
    Q_OBJECT
public:
    explicit TDatabase(QObject* parent = nullptr);
    ~TDatabase() override;

    QString DatabaseName; // the name by which datasets designate this connection
    QString AliasName;
    QString Location; // the database file, or "host:path" / "host/port:path"
    QStringList Params; // "USER NAME=...", "PASSWORD=..."
    bool LoginPrompt = false;
    // Seconds a writing transaction of this connection waits for a row another one holds; 0: the
    // write is refused at once.
    int AttenteVerrou = 0;
    // Opens the attachment; by default attaches an existing file.
    std::function<std::unique_ptr<fb::Attachment>(const fb::ConnectParams&)> Connector;

    void Open();
    void Close();
    bool Connected() const { return attachment_ != nullptr; }
    fb::Attachment& Attachment() const;
    // Tells one attachment from every other of the process: a statement prepared on an earlier
    // one is gone with it.
    quint64 AttachmentSerial() const { return attachmentSerial_; }

    // A read-only transaction refuses every write; the reads of a scope share it (TReadGuard).
    void StartTransaction(bool ReadOnly = false);
    virtual void Commit();
    virtual void Rollback();
    bool InTransaction() const { return transaction_ != nullptr; }
    bool InReadOnlyTransaction() const { return transaction_ != nullptr && readOnly_; }

    // Runs fn in the open transaction, or in one of its own that commits at once.
    void RunInTransaction(const std::function<void(fb::Transaction&)>& fn);
    // One statement with named parameters, committed at once outside a transaction.
    int ExecSQL(const QString& sql, const std::vector<std::pair<QString, QVariant>>& params = {});

    // A dataset applied cached updates in the open transaction: a rollback makes them pending again.
    void NoteApplied(TDataSet* dataSet);
    // A dataset reads its rows by packets: closing the connection reads the rest first.
    void NoteReader(TDataSet* dataSet);

private:
    void EndTransaction(bool commit);

    std::unique_ptr<fb::Attachment> attachment_;
    quint64 attachmentSerial_ = 0;
    std::unique_ptr<fb::Transaction> transaction_;
    bool readOnly_ = false;
    std::vector<QPointer<TDataSet>> applied_;
    std::vector<QPointer<TDataSet>> readers_;
};

// The database components of the program, in creation order (the default database environment).
namespace Session {
const std::vector<TDatabase*>& Databases();
TDatabase* FindDatabase(const QString& databaseName);
} // namespace Session
