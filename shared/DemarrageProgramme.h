#pragma once
// The start of both programs: their engine folder in the data folder, and the guard around the
// whole start, so that no failure ends a start without a box that says it.

#include <QString>

#include <functional>

// Prepares the engine's folder of the data folder (DossierDonnees() + "firebird"): false after a
// box that names the folder when it cannot be prepared.
bool PreparerMoteurBase();

// Runs the start and gives its code; a failure it let through ends it with 1, after the box with
// that text (the detail goes to the log: it is the engine's or the system's, in English); a silent
// abort ends it with 1 without a box, its own having been shown.
int DemarrageGarde(const QString& TexteErreur, const std::function<int()>& Demarrage);
