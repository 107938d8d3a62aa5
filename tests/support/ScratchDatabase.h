#pragma once
// A database file of its own for one test, made of the statements given, and a connection to it.

#include "Database.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class ScratchDatabase {
public:
    explicit ScratchDatabase(const QStringList& ddl);
    QString path() const { return path_; }
    // Opens a new connection to the file, registered in the session under that name.
    std::unique_ptr<TDatabase> connect(const QString& databaseName = QStringLiteral("scratch")) const;

private:
    QTemporaryDir dir_;
    QString path_;
};
