#include "TexteCellule.h"

#include <QRegularExpression>

TCelluleLue CelluleNombre(double Valeur)
{
    QString texte = QString::number(Valeur, 'g', 15);
    if (texte.contains(QLatin1Char('e')))
        texte = QString::number(Valeur, 'f', 15).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    texte.replace(QLatin1Char('.'), QLatin1Char(','));
    return {texte, true, Valeur};
}

TCelluleLue CelluleDate(const QDate& Date)
{
    return {Date.toString(QStringLiteral("dd/MM/yyyy")), false, 0};
}
