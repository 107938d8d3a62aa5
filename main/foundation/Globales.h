#pragma once
// Program-wide state of the main program.

// Set by a start-up step that failed: the program body then ends the program.
inline bool WErreur = false;
