#pragma once
// The settings windows that the accounting recomputation opens when answers are missing.

// Installs them for the program's run.
void InstallerFenetresCalculComptabilite();
