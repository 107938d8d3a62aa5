#pragma once
// Helpers shared by the tests of the Firebird client layer.

#include <QString>

namespace fbtest {

// Points the client library, once per test process, at a SuperClassic configuration folder of
// the process (fb::prepareEnvironment) and returns the folder in force (FIREBIRD). TestMain
// already does so before the tests; this keeps the tests right when run under another main.
QString ensureEnvironment();

} // namespace fbtest
