/*
 * Reduces the file name announced by a received mail to one that names no folder, falling back on
 * the content id and then on a fixed name.
 */
#include "MailTemporaire.h"

QString NomPieceJointe(const QString& NomFichier, const QString& IdContenu)
{
    QString nom = NomFichier;
    nom.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nom = nom.mid(nom.lastIndexOf(QLatin1Char('/')) + 1);
    nom = nom.left(nom.indexOf(QLatin1Char('@')) < 0 ? nom.size() : nom.indexOf(QLatin1Char('@')));
    // As file names these two would mean the folder itself and its parent.
    if (nom == QLatin1String(".") || nom == QLatin1String(".."))
        nom.clear();
    if (nom.isEmpty())
        for (const QChar c : IdContenu)
            if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'))
                nom += c;
    return nom.isEmpty() ? QStringLiteral("noname.dat") : nom;
}
