#pragma once
// Who learns that data was written: told after every commit that may have written, of a
// transaction that could write or of a statement that committed by itself and changed data.

#include <functional>

class TDatabase;

namespace CommittedWrites {
// The one listener of the process; an empty function removes it.
void Listen(std::function<void(TDatabase& Database)> Listener);
// Called by the database after such a commit.
void Notify(TDatabase& Database);
} // namespace CommittedWrites
