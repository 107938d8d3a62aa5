#include "ActiviteEntreprise.h"

#include <algorithm>
#include <array>

std::optional<int> CodeActivite(const QString& Caisse, const TDetailActivite& d)
{
    if (Caisse == QLatin1String("A") || Caisse == QLatin1String("T")) {
        int rang = -1;
        if (d.Biens && !d.Services && !d.Liberal)
            rang = 0;
        else if (d.Biens && d.Services && !d.Liberal)
            rang = 1;
        else if (d.Biens && d.Liberal && !d.Services)
            rang = 2;
        else if (!d.Biens && d.Services)
            rang = 3;
        else if (!d.Biens && d.Liberal)
            rang = 4;
        if (rang < 0)
            return std::nullopt;
        return (Caisse == QLatin1String("A") ? 0 : 20) + (d.OutreMer ? 10 : 0) + rang;
    }
    if (Caisse == QLatin1String("C")) {
        int unite = 0;
        if (d.Biens && !d.Liberal)
            unite = 5;
        else if (d.Biens && d.Liberal)
            unite = 6;
        else if (d.Liberal)
            unite = 7;
        else
            return std::nullopt;
        if (d.OutreMer)
            return unite + (d.Reglementee ? 50 : 10);
        if (d.Reglementee)
            return unite + 40;
        return d.SSI ? unite : unite + 60;
    }
    return std::nullopt;
}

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
