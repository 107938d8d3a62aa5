#pragma once
// The company's activity code (ENTREPRISE.ACTIVITE, 0 to 67), the key of every contribution rate:
// its fund, what it sells, whether it lies overseas and, for a liberal profession, whether it is
// regulated or attached to the SSI.

#include <QString>

// The code of the settings' answers, -1 when they determine none: the fund letter ("A" craftsman,
// "T" trader, "C" liberal profession), goods, commercial or craft services and liberal services
// for "A" and "T", goods and a liberal activity for "C", overseas, regulated profession, SSI.
// A liberal activity of "C" counts whether it is the main activity or not: with goods it gives
// the mixed code, whose goods rate follows ENT_CIPAV_PRINC.
int CalculCodeActivite(const QString& Caisse, bool BiensRSI, bool ServicesRSI, bool LiberalRSI, bool BiensCIPAV, bool LiberalCIPAV, bool OutreMer,
    bool Reglementee, bool SSI);

// Sets Caisse to the fund letter of a code of the table; any other code leaves it as it is.
void LettreActivite(int Activite, QString& Caisse);
