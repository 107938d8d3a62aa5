#pragma once
// Creates the database file from the scripts of this folder, or brings a file of ours up to date:
// the table VERSION_BASE records each script that ran, and only the newer ones run. After the
// scripts, the reference rows of the seed files not yet recorded are loaded (SeedFiles.h).
//
// A kill at any moment leaves nothing half done: a new file is built under another name and put
// in place whole, and each script of an update commits together with its record.

#include "FbClient.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace DatabaseScripts {

// The script names, in the order they run.
QStringList names();

// Statements of one script: split at the terminator, which "SET TERM x ;" changes as in isql.
QStringList statements(const QString& scriptText);

// The seed file names, in the order they load.
QStringList seedNames();

// Told after each script or seed file: done of total.
using Progress = std::function<void(int done, int total)>;

// Runs every script not yet recorded, then loads every seed file not yet recorded (the seed files
// in one transaction); returns the names that ran. A script runs in one transaction with its
// VERSION_BASE row; one whose rows need the tables or columns it creates first runs in steps, each
// in one transaction with a row of its own, and the next update goes on at the first step not
// recorded. A new empty file gets its VERSION_BASE; a database with tables that does not record
// our first script is not ours and is refused with an Error, untouched.
//
// The procedures, functions, triggers and views are not in the numbered scripts: each has one
// file of its current definition, and the set of them is applied after the scripts, whenever a
// script ran or a definition changed (VERSION_BASE records the checksum of the set). Before the
// scripts change the tables of a database that has routines, its triggers and views are dropped
// and its procedures left with empty bodies; the statements of a script after its line
// "--@routines" need the routines, and run once the set is applied. The name "routines" among
// the names returned tells that the set was applied.
QStringList update(fb::Attachment& attachment, const Progress& progress = {});

// An update that stops after the script upTo, as an older version of the program left the
// database: the statements of the scripts that need the routines, the routines and the seed files
// are left for the next update.
QStringList update(fb::Attachment& attachment, const QString& upTo, const Progress& progress = {});

// True when the database records at least the first of our scripts (its table VERSION_BASE says
// so): a database of this program, maybe of an older version that update() brings forward.
// Another Firebird database is not ours, whatever its tables.
bool isOurs(fb::Attachment& attachment);

// Throws an Error naming what is missing unless every script and seed file is recorded and every
// table and procedure that the scripts create is present: a database of this program, whole.
void check(fb::Attachment& attachment);

// Puts a new database file at location (a local file), with its folder: make() writes it whole
// under the temporary name creationName() beside it, then it reaches the disk before it is renamed
// into place, so that a kill leaves no database or a whole one. A temporary file that a killed
// creation left is removed first. A file already at the location (another process made it while
// this one waited for it) is left as it is, and make() is not called.
void placeNew(const QString& location, const std::function<void(const QString& building)>& make);

// Makes the database file of params.location (placeNew()) from the scripts: built with every
// script and seed file, with forced writes off, then swept (no old record version is left to
// collect) and its forced writes turned on. The build makes its template so (DatabaseTemplate.h).
void create(const fb::ConnectParams& params, const Progress& progress = {});

// Where placeNew() builds the file of that location.
QString creationName(const QString& location);

// Attaches the database and brings it up to date (update()).
std::unique_ptr<fb::Attachment> open(const fb::ConnectParams& params);

} // namespace DatabaseScripts
