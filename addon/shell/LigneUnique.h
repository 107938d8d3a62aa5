#pragma once
// The one-row settings tables of the add-on: the row goes into edit mode, or a new one is started
// on an empty table, with the values a new row needs.

#include <functional>

class TDataSet;

// Nothing while the row is already being edited or inserted.
void EditerLigneUnique(TDataSet& Table, const std::function<void(TDataSet& Nouvelle)>& Initialiser);
