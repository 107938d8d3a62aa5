#pragma once
// The company's activity code (ENTREPRISE.ACTIVITE) derived from its activity letter and the
// detail of what it sells, as the settings and the first-run wizard both compute it.

#include <QString>

#include <optional>

struct TDetailActivite {
    bool Biens = false; // sale of goods, lodging
    bool Services = false; // commercial or craft services (artisans and traders only)
    bool Liberal = false; // liberal activities
    bool OutreMer = false; // overseas department, Saint-Martin, Saint-Barthélemy
    bool Reglementee = false; // regulated liberal profession
    bool SSI = false; // attached to the self-employed social security
};

// 'A' artisan, 'T' trader, 'C' liberal profession. Nothing when no code fits the detail (nothing
// ticked, goods with services and liberal activities together, another letter).
std::optional<int> CodeActivite(const QString& Caisse, const TDetailActivite& Detail);

// The message the wizard shows when no code fits, by activity letter.
QString MessageTypeActivite(const QString& Caisse);

// Goods only, services only: the activities whose initial turnover and invoices must not hold the
// other kind.
bool ActiviteBiensSeuls(int Activite);
bool ActiviteServicesSeuls(int Activite);
