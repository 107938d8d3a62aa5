#pragma once
// Helpers shared by the tests of the Firebird client layer.

#include <QString>

namespace fbtest {

// Points the client library, once per test process, at a SuperClassic configuration folder of
// the process (fb::prepareEnvironment) and returns the folder in force (FIREBIRD).
QString ensureEnvironment();

} // namespace fbtest
