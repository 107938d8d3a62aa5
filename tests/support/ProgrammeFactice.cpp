/*
 * Writes a bash script into a temporary folder and reads back the files it leaves there when run.
 * The folder goes with the object, so the object must outlive the process.
 */
#include "ProgrammeFactice.h"

#include <QFile>

#include <stdexcept>

#include <signal.h>

ProgrammeFactice::ProgrammeFactice(const QString& Suite, const QString& Nom)
    : chemin_(dossier_.path() + QLatin1Char('/') + Nom)
{
    QFile script(chemin_);
    if (!script.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the stand-in program");
    const QString dossier = dossier_.path();
    // A NUL ends each argument, as an argument can hold newlines but no NUL.
    script.write(QStringLiteral("#!/bin/bash\n"
                                "printf '%s\\0' \"$@\" > '%1/arguments'\n"
                                "echo $$ > '%1/pid'\n"
                                "%2\n")
                     .arg(dossier, Suite)
                     .toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool ProgrammeFactice::lance() const
{
    return QFile::exists(dossier_.path() + QStringLiteral("/arguments"));
}

QStringList ProgrammeFactice::arguments() const
{
    QFile f(dossier_.path() + QStringLiteral("/arguments"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray octets = f.readAll();
    // With no argument printf still writes one NUL; without it the empty list is returned, where
    // split would give one empty text.
    if (octets.endsWith('\0'))
        octets.chop(1);
    QStringList liste;
    if (octets.isEmpty())
        return liste;
    for (const QByteArray& a : octets.split('\0'))
        liste << QString::fromUtf8(a);
    return liste;
}

qint64 ProgrammeFactice::pid() const
{
    QFile f(dossier_.path() + QStringLiteral("/pid"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

bool ProcessusVivant(qint64 pid)
{
    // Signal 0 only tests that the process exists; the first condition keeps out the 0 that pid()
    // returns when nothing ran.
    return pid > 0 && kill(pid_t(pid), 0) == 0;
}
