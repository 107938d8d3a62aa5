#pragma once
// What the first-run wizard tells when the activity answers give no activity code, and the
// activities of one kind only.

#include <QString>

// The message by activity letter.
QString MessageTypeActivite(const QString& Caisse);

// Goods only, services only: the activities whose initial turnover and invoices must not hold the
// other kind.
bool ActiviteBiensSeuls(int Activite);
bool ActiviteServicesSeuls(int Activite);
