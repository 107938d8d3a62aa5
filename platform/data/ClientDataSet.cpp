/*
 * Empties the dataset by reopening it: closing drops records and change log, and the open loads
 * nothing.
 */
#include "ClientDataSet.h"

void TClientDataSet::EmptyDataSet()
{
    Close();
    Open();
}
