#pragma once
// The smallest screen both programs run on.

#include <QSize>

// A screen of at least 1024 by 600 pixels; otherwise the error box, and false.
bool VerifierEcran(const QSize& taille);
