#include "ActiviteEntreprise.h"

#include <algorithm>
#include <array>

QString MessageTypeActivite(const QString& Caisse)
{
    if (Caisse == QLatin1String("A"))
        return QStringLiteral("Vous devez sélectionner votre type d'activité (activité principale)");
    if (Caisse == QLatin1String("C"))
        return QStringLiteral("Vous devez sélectionner votre type d'activité (activité principale ou non)");
    return QStringLiteral("Vous devez sélectionner votre type d'activité");
}

bool ActiviteBiensSeuls(int Activite)
{
    static constexpr std::array codes{0, 5, 10, 15, 20, 30, 45, 55, 65};
    return std::find(codes.begin(), codes.end(), Activite) != codes.end();
}

bool ActiviteServicesSeuls(int Activite)
{
    static constexpr std::array codes{3, 4, 7, 13, 14, 17, 23, 24, 33, 34, 47, 57, 67};
    return std::find(codes.begin(), codes.end(), Activite) != codes.end();
}
