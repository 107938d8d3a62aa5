#include "ActiviteEntreprise.h"

QString MessageTypeActivite(const QString& Caisse)
{
    if (Caisse == QLatin1String("A"))
        return QStringLiteral("Vous devez sélectionner votre type d'activité (activité principale)");
    if (Caisse == QLatin1String("C"))
        return QStringLiteral("Vous devez sélectionner votre type d'activité (activité principale ou non)");
    return QStringLiteral("Vous devez sélectionner votre type d'activité");
}

