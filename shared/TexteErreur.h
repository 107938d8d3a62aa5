#pragma once
// The words of a failure that both programs quote in their messages.

#include <QString>

#include <exception>

// The failure's own words, for a message that quotes them: a procedure's exception or a check
// without the engine's framing lines, the first line of another engine error, any other's message.
QString TexteErreur(const std::exception& E);
