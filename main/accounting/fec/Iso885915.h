#pragma once
// ISO 8859-15, the character set the FEC files are written in: Qt 6 has no codec for it. It is
// Latin-1 but for eight places, where the euro sign, Š, š, Ž, ž, Œ, œ and Ÿ stand.

#include <QByteArray>
#include <QString>

// One byte per character. The typographic quotes, dashes and the ellipsis of word processors
// become their plain forms (', ", -, ...); any other character outside the set becomes '?'.
QByteArray VersIso885915(const QString& Texte);
// The same, appended to Octets.
void AjouterIso885915(QByteArray& Octets, const QString& Texte);

QString DepuisIso885915(const QByteArray& Octets);
