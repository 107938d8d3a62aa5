#pragma once
// The Windows-1252 code page ("ANSI" files and digests): Qt 6 no longer ships it.

#include <QByteArray>
#include <QString>

// One byte per character; a character the code page cannot hold becomes '?'.
QByteArray VersAnsi(const QString& texte);

// Every byte has a character: the five bytes Windows leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) give the control characters of the same value, as Windows itself does.
QString DepuisAnsi(const QByteArray& octets);
