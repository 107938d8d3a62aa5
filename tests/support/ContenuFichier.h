#pragma once
// A file's bytes as the test reads them back; empty when it cannot be read.

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray ContenuFichier(const QString& Chemin)
{
    QFile f(Chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
