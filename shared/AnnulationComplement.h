#pragma once
// The add-on's way to abandon an entry.

#include <vector>

class TQuery;

namespace Complement {
// Reverts the pending changes of the open queries, the record being edited among them. No
// transaction is rolled back: the add-on keeps none open across an entry.
void Annuler(const std::vector<TQuery*>& Requetes);
} // namespace Complement
