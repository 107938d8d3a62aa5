/*
 * Readies a settings table's single row for changes; posting is left to the caller, even after
 * Initialiser.
 */
#include "LigneUnique.h"

#include "DataSet.h"

void EditerLigneUnique(TDataSet& Table, const std::function<void(TDataSet& Nouvelle)>& Initialiser)
{
    if (Table.State() == dsEdit || Table.State() == dsInsert)
        return;
    if (Table.IsEmpty()) {
        Table.Append();
        Initialiser(Table);
    } else
        Table.Edit();
}
