/*
 * Composes an activity number from a base for fund, overseas and regulation plus a units digit for
 * what is sold, and reads the fund letter back from such a number.
 */
#include "CodeActivite.h"

int CalculCodeActivite(const QString& Caisse, bool BiensRSI, bool ServicesRSI, bool LiberalRSI, bool BiensCIPAV, bool LiberalCIPAV, bool OutreMer,
    bool Reglementee, bool SSI)
{
    if (Caisse == QLatin1String("A") || Caisse == QLatin1String("T")) {
        int contenu = -1;
        // Goods with both kinds of services have no code; services with liberal but no goods count
        // as services, 3.
        if (BiensRSI && !(ServicesRSI && LiberalRSI))
            contenu = ServicesRSI ? 1 : LiberalRSI ? 2 : 0;
        else if (!BiensRSI && ServicesRSI)
            contenu = 3;
        else if (!BiensRSI && LiberalRSI)
            contenu = 4;
        if (contenu < 0)
            return -1;
        return (Caisse == QLatin1String("A") ? 0 : 20) + (OutreMer ? 10 : 0) + contenu;
    }
    if (Caisse != QLatin1String("C") || !(BiensCIPAV || LiberalCIPAV))
        return -1;
    // Liberal alone is 7: regulated overseas it gives 57, on the mainland without SSI 67.
    const int contenu = BiensCIPAV ? (LiberalCIPAV ? 6 : 5) : 7;
    if (OutreMer)
        return contenu + (Reglementee ? 50 : 10);
    if (Reglementee)
        return contenu + 40;
    return SSI ? contenu : contenu + 60;
}

void LettreActivite(int Activite, QString& Caisse)
{
    if (Activite < 0 || Activite > 67)
        return;
    const int unite = Activite % 10;
    const int dizaine = Activite / 10;
    if (unite <= 4 && dizaine <= 3)
        Caisse = QLatin1String(dizaine <= 1 ? "A" : "T");
    else if (unite >= 5 && unite <= 7 && dizaine != 2 && dizaine != 3)
        Caisse = QStringLiteral("C");
}
