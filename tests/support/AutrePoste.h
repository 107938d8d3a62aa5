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
// fell silent before telling Annonce. The engine forgets the killed attachment before it returns.
bool CouperAutrePoste(const QString& Base, const char* Test, const QStringList& Tache, const QString& Annonce, int Ms);
// Waits for the other workstation to end: it ran its one test, which passed.
void AttendreAutrePoste(QProcess& Poste);
// Another workstation within this process: Autre attached to the database file Base, the
// statement run in its open transaction, so that the rows it changed stay locked until it rolls back.
void VerrouillerAutrePoste(TDatabase& Autre, const QString& Base, const QString& Sql);
// In a program started as another workstation: Base opened on the database file given, and the
// task; empty otherwise.
QStringList TacheAutrePoste(TDatabase& Base);
