/*
 * Formats a value through FormatFloat, then cuts the blanks at its start or just behind a minus
 * sign.
 */
#include "FormatEdition.h"

#include "FormatNombre.h"

QString TexteFormate(const QString& Format, double Valeur)
{
    QString texte = FormatFloat(Format, Valeur);
    const qsizetype signe = texte.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype fin = signe;
    while (fin < texte.size() && texte[fin] == QLatin1Char(' '))
        ++fin;
    return texte.remove(signe, fin - signe);
}
