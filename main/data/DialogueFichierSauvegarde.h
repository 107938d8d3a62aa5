#pragma once
// The file-open dialog in which the user picks a backup file to restore by hand. Kept apart so
// that the restore window reads like its other commands.

#include <QString>

class QWidget;

// The full path of the existing .fbk file the user confirmed with "Restaurer", or empty when
// cancelled.
QString SelectionnerFichierSauvegarde(QWidget* Parent);
