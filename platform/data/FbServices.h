#pragma once
// Firebird's services API: backup and restore run by the service manager of the engine that holds
// the database, the embedded engine of this process for a file path, the server's for "host:path"
// or "host/port:path". The backup files are always paths of this machine: through a server the
// backup travels over the services API (the server's user may have no right on our folders, and
// it may run on another machine).
//
// A run succeeds only when the service set no error status, wrote no "ERROR:" line and, where it
// writes its verbose output, wrote the closing line of its action ("closing file, committing, and
// finishing" for a backup, "finishing, closing, and going home" for a restore): a truncated backup
// or a run cut short is never taken for a success. Every failure of the service, of its manager,
// of the attachment to it or of the backup file on this machine comes as fb::Error.

#include "FbClient.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace fb {

// The service manager that holds a database location, and the database's path for that manager.
struct ServiceLocation {
    QString manager; // "service_mgr" (embedded), "host:service_mgr", "host/port:service_mgr"
    QString path; // the location without its host part
};
ServiceLocation serviceLocation(const QString& location);

// One file of a backup. Every file but the last takes a length, where the next one begins.
struct BackupFile {
    QString path;
    quint32 length = 0; // bytes; 0 for the last file
};

// Receives each line of a service's verbose output, as the service writes it.
using ServiceOutput = std::function<void(const QString& line)>;

// Backs the database up into the files; returns once the service has ended. Embedded, the engine
// writes the files itself, split where lengths are given, and the verbose output comes line by
// line. Through a server the backup goes into one file (several are an Error), written under a
// temporary name and put in place only once whole, and there is no verbose output (the service's
// data channel carries the backup).
void backupDatabase(const ConnectParams& database, const std::vector<BackupFile>& files, const ServiceOutput& output = {});

struct RestoreOptions {
    bool replace = false; // overwrite the database when it exists; otherwise it must not exist
    bool useAllSpace = false; // fill the data pages completely
    int pageSize = 0; // 0 keeps the page size of the backup
    int pageBuffers = 0; // 0 keeps the engine's default
};

// Restores the backup (its files in order) into the database; returns once the service has ended.
// A backup of one file is read here and sent to the service (embedded too: an engine that reads a
// truncated file itself asks for its next volume on this process's terminal and waits); one of
// several files is read by the embedded engine itself, and cannot go to a server (an Error). The
// verbose output comes line by line. A failed restore may leave the database it was creating.
void restoreDatabase(
    const QStringList& backupFiles, const ConnectParams& database, const RestoreOptions& options = {}, const ServiceOutput& output = {});

} // namespace fb
