#pragma once
// One call of a stored procedure of the article screens.

#include "StoredProc.h"

#include <QVariant>

#include <utility>
#include <vector>

// Unprepares and prepares the procedure, sets the inputs given (the others
// null) and runs it.
void ExecuterProcedure(TStoredProc& Procedure, const std::vector<std::pair<const char*, QVariant>>& Entrees);
