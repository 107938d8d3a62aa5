#pragma once
// Passes a printable key of an edit through a key filter of the date and time fields, which may
// rewrite the text (separators typed for the user) and swallow the key.

#include "UClassesDates.h"

class QKeyEvent;
class QLineEdit;

using TFiltreTouche = void (*)(QChar& Key, TChampSaisie& Champ);

// True when the key was handled here; false for a key the edit handles itself (not printable).
bool FiltrerTouche(QLineEdit& Edit, const QKeyEvent& Evenement, TFiltreTouche Filtre);
