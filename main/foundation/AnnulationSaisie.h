#pragma once
// Giving up an entry: at once, or once the user confirms it where the settings ask for that.

bool AnnulationConfirmee();
