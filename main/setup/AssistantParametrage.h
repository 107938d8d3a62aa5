#pragma once
// The first-run wizard as the start-up runs it when no company exists yet.

// Set when a backup was restored from the wizard: the program must end, to be started again.
inline bool FermetureDemandee = false;

// Runs the wizard's windows in turn, from the company details to "Terminer". The start-up then
// reads ENTREPRISE again: the company exists only when the wizard saved it. True when the program
// must end at once (a backup was restored, FermetureDemandee is set).
bool ExecuterAssistantParametrage();
