#pragma once
// The main window's backup of the database and its closing step. They need nothing of the window
// itself, so they live here and the window forwards to them (SauvegarderDonnees from the menu
// item "Sauvegarde", FermetureSauvegarde from its closing).

#include <QDateTime>

class TParamGeneraux;

enum class TDecisionSauvegarde {
    Aucune, // no backup
    Directe, // a backup without a question
    Rappel, // the last backup is old: ask
};

// What the closing does, from the backup settings of the general parameters: automatic backup
// on closing backs up; automatic backup with the reminder asks once the last backup is older
// than its age in days; no automatic backup with the reminder backs up while none was ever made.
TDecisionSauvegarde DecisionFermeture(const TParamGeneraux& Param, const QDateTime& Maintenant);

// One backup of the database into the backup folder, under the wait window, recorded in
// SAUVEGARDE and as the date of the last backup, with its messages. A backup that could not be
// recorded shows the database's error and is not reported as a success.
void SauvegarderDonnees();

// The same backup without its success box: the backup's full path, or an empty text after the
// box that said why there is none.
QString SauvegardeEnregistree();

// The closing step of the main window: the backup as DecisionFermeture says, then the dashboard's
// chart options stored in the general parameters (a failure there is rolled back silently).
void FermetureSauvegarde();
