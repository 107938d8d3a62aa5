#pragma once
// The update check of the start-up and of the menu, and the offer that follows a newer version.

// Fetches the version file under the wait window; true when it came. A missing update library
// sets WErreur, which ends the start-up.
bool VerifierMiseAJour();

// After a successful check: offers a newer version than ours. Accepted, the database is backed
// up and restored, then the installer downloaded; a downloaded installer ends the program (WErreur)
// so that the user can install it, a failed download lets the start-up go on.
void ProposerMiseAJour();

// The menu's check: says whether a newer version is published.
void Misejour1Click();
