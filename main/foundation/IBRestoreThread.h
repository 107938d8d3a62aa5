#pragma once
// The worker thread that puts a backup in place of the database while the program waits for it.
// The backup is restored into a new file beside the database and checked to open; only then does
// it take the database's place, in one rename, and only when no connection uses the database. Any
// failure leaves the database file as it was. It writes no table and shows no message. Use:
// create (nothing runs yet), InitDefaults, set the fields, Resume, WaitUntilDone, read Succeeded.
// The caller closes its own connection first.

#include <QString>
#include <QThread>

class TIBRestoreThread : public QThread {
    Q_OBJECT
public:
    explicit TIBRestoreThread(QObject* parent = nullptr);
    ~TIBRestoreThread() override;

    void InitDefaults();
    // Starts the work one step below the normal priority.
    void Resume();
    // Blocks until the work has ended; processes no events.
    void WaitUntilDone();

    // The database location: a file path, or "host:path" / "host/port:path" of a server of this
    // machine (the files are swapped here).
    QString DatabasePath;
    QString UserName;
    QString Password;
    bool Succeeded = false;
    QString BackupFileName; // in: the full path of the backup file

protected:
    void run() override;

private:
    bool RestaurerBase();
};
