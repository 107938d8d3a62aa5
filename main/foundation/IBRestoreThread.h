#pragma once
// The worker thread that puts a backup in place of the database while the program waits for it.
// The backup is restored into a new file beside the database, which must then be a database of
// this program, brought up to date and whole. Only then, and only when no other connection uses
// the database, does it take the database's place: the database is set aside, the new file put at
// its path and opened there, and the set-aside file deleted once it opened. Any failure leaves the
// database file as it was. It writes no table and shows no message. Use: create (nothing runs
// yet), InitDefaults, set the fields, Resume, WaitUntilDone, read Succeeded and BaseOccupee.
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
    // Out: the restore was refused because another connection (another program or workstation)
    // uses the database.
    bool BaseOccupee = false;
    QString BackupFileName; // in: the full path of the backup file

protected:
    void run() override;

private:
    bool RestaurerBase();
};

// After a restore cut short (the program killed meanwhile): puts back the database that it had set
// aside, whatever took its place, and removes the files it left beside the database of that
// location (a file path, or the path on a server of this machine). No restore may be running.
void NettoyerRestaurationInterrompue(const QString& DatabasePath);
