#pragma once
// The worker thread that backs the database up through the service manager of its engine while
// the program waits for it. It writes no table and shows no message: the caller reports and
// records. Use: create (nothing runs yet), InitDefaults, set the fields, Resume, WaitUntilDone,
// read Succeeded and BackupFileName. Both programs back their database up with it, each under
// the file names of its own backups (Prefixe).
// The backup is written under a name of its own in the folder and takes its backup name only once
// the service has reported its end, so that a backup cut short never passes for a whole one.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QThread>

class TIBBackupThread : public QThread {
    Q_OBJECT
public:
    explicit TIBBackupThread(QObject* parent = nullptr);
    ~TIBBackupThread() override;

    void InitDefaults();
    // Starts the work one step below the normal priority.
    void Resume();
    // Blocks until the work has ended; processes no events.
    void WaitUntilDone();

    QStringList Output; // the service's verbose output, one line per entry
    QString BackupFolder; // receives the backup file
    QString DatabasePath; // the database location: a file path, or "host:path" / "host/port:path"
    QString UserName;
    QString Password;
    QString Prefixe; // the backup's name before its moment: "RAVOZEZU-2024-Update-3.08"
    bool Succeeded = false;
    QString BackupFileName; // out: the name of the backup file, without its folder
    QString Erreur; // out: why the backup failed, in the engine's words

protected:
    void run() override;

private:
    bool SauvegarderBase();
};

// The name of a backup made at that moment: the prefix and the moment
// ("RAVOZEZU-2024-Update-3.08-20240131-154502.fbk"). Rang above 1 names the next backups of the
// same second ("...-154502-2.fbk"), whose file the first one already took.
QString NomFichierSauvegarde(const QString& Prefixe, const QDateTime& Moment, int Rang = 1);

// Removes the files that backups cut short (the program killed meanwhile) left in that folder;
// only files under the name a backup has while it is written. No backup may be running.
void NettoyerSauvegardesInterrompues(const QString& Dossier);
