#pragma once
// After a committed save of the settings, the parameter objects the program reads take the saved
// values, read again exactly as at start. The objects stay the same instances; those that do not
// exist are left out.

void ActualiserParametres();
