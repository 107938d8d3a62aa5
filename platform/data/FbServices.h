#pragma once
// Firebird's services API: backup and restore run by the service manager of the engine that holds
// the database, the embedded engine of this process for a file path, the server's for "host:path"
// or "host/port:path" (the backup files are then paths on the server's machine). Every failure of
// the service, of its manager or of the attachment to it comes as fb::Error.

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

// Backs the database up into the files; returns once the service has ended.
void backupDatabase(const ConnectParams& database, const std::vector<BackupFile>& files, const ServiceOutput& output = {});

struct RestoreOptions {
    bool replace = false; // overwrite the database when it exists; otherwise it must not exist
    bool useAllSpace = false; // fill the data pages completely
    int pageSize = 0; // 0 keeps the page size of the backup
    int pageBuffers = 0; // 0 keeps the engine's default
};

// Restores the backup (its files in order) into the database; returns once the service has ended.
void restoreDatabase(
    const QStringList& backupFiles, const ConnectParams& database, const RestoreOptions& options = {}, const ServiceOutput& output = {});

} // namespace fb
