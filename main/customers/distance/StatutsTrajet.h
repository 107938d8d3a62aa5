#pragma once
// What the distance log and window say of each status of the mapping service's answer.

#include <QString>

// The French text of a directions status; the service's own word for one it does not know.
QString TexteStatutTrajet(const QString& Statut);
