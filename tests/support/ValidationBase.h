#pragma once
// The engine's own full validation of a database file (gfix -v -full, read-only), as the support
// runs it on a customer's file: the test's proof that a base is sound.

#include <QString>

// What the validation reports on the file: empty for a sound database, otherwise its lines (or
// why it could not run). The file must be closed by every other process.
QString ErreursValidation(const QString& Base);
