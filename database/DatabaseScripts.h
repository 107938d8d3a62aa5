#pragma once
// Creates the database file from the scripts of this folder, or brings a file of ours up to date:
// the table VERSION_BASE records each script that ran, and only the newer ones run. After the
// scripts, the reference rows of the seed files not yet recorded are loaded (SeedFiles.h).

#include "FbClient.h"

#include <QString>
#include <QStringList>

namespace DatabaseScripts {

// The script names, in the order they run.
QStringList names();

// Statements of one script: split at the terminator, which "SET TERM x ;" changes as in isql.
QStringList statements(const QString& scriptText);

// The seed file names, in the order they load.
QStringList seedNames();

// Runs every script not yet recorded, then loads every seed file not yet recorded, all of them
// in one transaction; returns the names that ran.
QStringList update(fb::Attachment& attachment);

// True when the database records at least the first of our scripts (its table VERSION_BASE says
// so): a database of this program, maybe of an older version that update() brings forward.
// Another Firebird database is not ours, whatever its tables.
bool isOurs(fb::Attachment& attachment);

// Throws an Error naming what is missing unless every script and seed file is recorded and every
// table and procedure that the scripts create is present: a database of this program, whole.
void check(fb::Attachment& attachment);

// Opens the database, creating the file and its folder when it is missing, then updates it.
std::unique_ptr<fb::Attachment> openOrCreate(const fb::ConnectParams& params);

} // namespace DatabaseScripts
