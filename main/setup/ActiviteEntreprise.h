#pragma once
// What the first-run wizard tells when the activity answers give no activity code, and the
// activities of one kind only.

#include "UClassesRegles.h"

#include <QString>

// The message by activity letter.
QString MessageTypeActivite(const QString& Caisse);

