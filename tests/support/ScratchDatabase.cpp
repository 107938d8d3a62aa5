/*
 * Creates a Firebird file in a temporary folder, runs the given statements on it in order, then
 * opens named connections to it; the folder is removed with the object.
 */
#include "ScratchDatabase.h"

ScratchDatabase::ScratchDatabase(const QStringList& ddl)
    : path_(dir_.path() + QStringLiteral("/scratch.fdb"))
{
    fb::ConnectParams params;
    params.location = path_;
    auto attachment = fb::Attachment::create(params);
    for (const QString& statement : ddl)
        attachment->executeDdl(statement);
}

std::unique_ptr<TDatabase> ScratchDatabase::connect(const QString& databaseName) const
{
    auto db = std::make_unique<TDatabase>();
    db->DatabaseName = databaseName;
    db->Location = path_;
    db->Open();
    return db;
}
