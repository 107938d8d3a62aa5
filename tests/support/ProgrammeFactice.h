#pragma once
// A small shell script standing in for a program of the system (mail composer, print spooler): it
// records the arguments it was started with, then runs the test's own lines. A real process.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ProgrammeFactice {
public:
    // Suite: shell lines run after the arguments are recorded ("exit 3", "sleep 60"...).
    explicit ProgrammeFactice(const QString& Suite = QString(), const QString& Nom = QStringLiteral("programme"));

    QString chemin() const { return chemin_; }
    QString dossier() const { return dossier_.path(); }
    bool lance() const;
    // The arguments of the last start, each whole (newlines and spaces included).
    QStringList arguments() const;
    // The process id the script wrote, 0 when it did not run.
    qint64 pid() const;

private:
    QTemporaryDir dossier_;
    QString chemin_;
};

bool ProcessusVivant(qint64 pid);
