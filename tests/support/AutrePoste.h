#pragma once
// Another workstation on the database of a test: the test program started again, running only the
// one test named, which reads the database file and its task from the environment.

#include <QProcess>
#include <QStringList>

#include <memory>

class TDatabase;

// Starts the test Test ("Suite.Nom") of this program as another workstation on the file Base.
std::unique_ptr<QProcess> DemarrerAutrePoste(const QString& Base, const char* Test, const QStringList& Tache);
// Starts the other workstation as DemarrerAutrePoste does, waits until its output shows Annonce,
// lets it run Ms milliseconds more and kills it (SIGKILL); false, with a failure, when it ended or
// fell silent before telling Annonce. Base is on the local server (PlacerSurServeurLocal): the
// server has dropped the killed attachment, and what it held, before it returns.
bool CouperAutrePoste(const QString& Base, const char* Test, const QStringList& Tache, const QString& Annonce, int Ms);
// Why a test of workstations killed cannot run here: empty when the local Firebird server that the
// test command starts is named (BRENVO_FB_SERVER). A process killed while attached to an embedded
// engine can leave the lock table's mutex held, and the next attachment waiting for ever.
QString SansServeurLocal();
// Moves the database of Base onto the local server (backed up here, restored by the server into
// its folder) and opens Base there, with the server's test account.
void PlacerSurServeurLocal(TDatabase& Base);
// Waits for the other workstation to end: it ran its one test, which passed.
void AttendreAutrePoste(QProcess& Poste);
// Another workstation within this process: Autre attached to the database file Base, the
// statement run in its open transaction, so that the rows it changed stay locked until it rolls back.
void VerrouillerAutrePoste(TDatabase& Autre, const QString& Base, const QString& Sql);
// In a program started as another workstation: Base opened on the database given (through the
// local server with its test account when it is there), and the task; empty otherwise.
QStringList TacheAutrePoste(TDatabase& Base);
