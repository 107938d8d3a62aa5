#pragma once
// What the two import commands share: the Brio file asked for, connected, the user's consent,
// the run, and the notice that the program is about to end.

class QWidget;

// True when the copy ran to its end and the user was told the program ends; false when the user
// gave up or the run failed (its own box told why). A Brio file that cannot be connected throws,
// for the command's own box.
bool ImporterBrioChoisi(QWidget* Appelant);
