#pragma once
// ISO 8859-15, the character set the FEC files are written in: Qt 6 has no codec for it. It is
// Latin-1 but for eight places, where the euro sign, Š, š, Ž, ž, Œ, œ and Ÿ stand.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// One byte per character. The typographic quotes, dashes and the ellipsis of word processors
// become their plain forms (', ", -, ...); any other character outside the set becomes '?'.
QByteArray VersIso885915(const QString& Texte);
// The same, appended to Octets.
void AjouterIso885915(QByteArray& Octets, const QString& Texte);
// The same from a text's UTF-8 bytes, without a QString between: malformed bytes go as the
// decoding of a QString would take them.
void AjouterUtf8Iso885915(QByteArray& Octets, QByteArrayView Utf8);

QString DepuisIso885915(const QByteArray& Octets);
