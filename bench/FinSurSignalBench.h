#pragma once
// A timed run ended by the system (SIGTERM from `timeout` or a session's end, SIGINT from a
// terminal). A run has no event loop to wind down through, so a thread of its own takes the
// signal: the engine closes every connection of the process (the run's statement in progress
// fails), a line on the error output says so, and the program ends at once with 128 + the
// signal's number, as the shell reports a program the signal ended.

// Installs the handler, once per program; to call after the first connection, at which the engine
// installs its own.
void FinSurSignalBench();

// Once a signal came, the run's own thread waits here for that end rather than going on (or
// ending) with its connections closed under it; returns at once otherwise.
void AttendreFinSurSignal();
